#pragma once
#include <string>

std::string ofToString(int value);
// Default stream form: six significant digits, no trailing zeros.
std::string ofToString(float value);
std::string ofToString(double value);

// The folder data/ beside the executable, then the path.
std::string ofToDataPath(const std::string& path);
