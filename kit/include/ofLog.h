#pragma once
#include <sstream>
#include <string>

#include "ofConstants.h"

// Writes "[" + level name padded to seven characters + "] " + message: verbose
// lines and notices to standard output, warnings and errors to standard error.
void ofLog(ofLogLevel level, const std::string& message);
void ofLogNotice(const std::string& message);
void ofLogWarning(const std::string& message);
void ofLogError(const std::string& message);
