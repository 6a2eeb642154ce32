#pragma once
#include <string>

#include "ofColor.h"
#include "ofConstants.h"
#include "ofVec3f.h"

// Immediate drawing in window pixels (origin top left, y down) under the
// kit's 60-degree perspective, where z = 0 maps one unit to one pixel.

void ofBackground(int r, int g, int b, int a = 255);
void ofBackground(const ofColor& c);
void ofSetBackgroundColor(int r, int g, int b, int a = 255);
void ofSetBackgroundColor(const ofColor& c);
ofColor ofGetBackgroundColor();
void ofBackgroundGradient(const ofColor& inner, const ofColor& outer,
                          ofGradientMode mode = OF_GRADIENT_CIRCULAR);

void ofSetColor(const ofColor& c);
void ofSetColor(const ofColor& c, int a);
void ofSetColor(int r, int g, int b);
void ofSetColor(int r, int g, int b, int a);
void ofSetColor(int gray);

void ofFill();
void ofNoFill();
bool ofGetFill();
void ofSetLineWidth(float width);

void ofDrawCircle(const ofVec3f& p, float radius);
void ofDrawCircle(float x, float y, float radius);
void ofCircle(const ofVec3f& p, float radius);
void ofCircle(float x, float y, float radius);

void ofDrawLine(const ofVec3f& a, const ofVec3f& b);
void ofDrawLine(float x1, float y1, float x2, float y2);
void ofLine(const ofVec3f& a, const ofVec3f& b);
void ofLine(float x1, float y1, float x2, float y2);

void ofSetSphereResolution(int res);
void ofDrawSphere(const ofVec3f& p, float radius);

void ofDrawBox(const ofVec3f& p, float size);
void ofDrawBox(const ofVec3f& p, float w, float h, float d);

// The built-in 8 x 13 bitmap font: left end of the baseline at (x, y).
void ofDrawBitmapString(const std::string& text, float x, float y);
void ofDrawBitmapString(const std::string& text, const ofVec3f& p);
