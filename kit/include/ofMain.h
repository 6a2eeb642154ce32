#pragma once
// The one header the game includes.

#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofColor.h"
#include "ofConstants.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofSoundPlayer.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"
#include "ofVec3f.h"
