#pragma once
#include <string>
#include <vector>

#include "ofMain.h"

// The two-line message ticker near the bottom of the window.
class popUpTextClass {
public:
  int timer;
  float charWidth;
  ofTrueTypeFont font;
  std::vector<std::string> lines;
  int displayTime;

  popUpTextClass();

  void addPopUpLine(std::string line);
  void updatePopUp();
  void drawPopUp();
};
