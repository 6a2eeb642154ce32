#include "popUpTextClass.h"

popUpTextClass::popUpTextClass() {
  timer = 0;
  lines.clear();
  font.loadFont("spartan.ttf", 42, true, false, false, 0.3f, 0);
  // Taken once: the lines keep this spacing whatever the window does later.
  charWidth = static_cast<float>(ofGetWindowHeight() * 0.015);
  displayTime = 100;
}

void popUpTextClass::addPopUpLine(std::string line) {
  lines.push_back(line);
  // A line queued while the timer still runs (behind another, or in the empty
  // run after the last one left) gets only what is left of it.
  if (timer == 0) {
    timer = displayTime;
  }
}

void popUpTextClass::updatePopUp() {
  if (timer > 0) {
    timer--;
  }
  if (timer == 0 && !lines.empty()) {
    lines.erase(lines.begin());
    // Restarts also when the queue is now empty, which holds back the next line's full time.
    timer = displayTime;
  }
}

void popUpTextClass::drawPopUp() {
  if (timer <= 0 || lines.empty()) {
    return;
  }
  bool second = lines.size() >= 2;
  // The length times charWidth is a float product; the rest of each
  // coordinate is worked in double and narrowed only for the font.
  float offset0 = lines[0].length() * charWidth;
  float offset1 = second ? lines[1].length() * charWidth : 0.0f;
  int lineGap = 2 * font.getSize();

  ofFill();
  if (timer < 55) {
    ofSetColor(0, 0, 0, timer);
  } else {
    ofSetColor(0, 0, 0);
  }
  font.drawString(lines[0], static_cast<float>(ofGetWindowWidth() * 0.5 + 4 - offset0),
                  static_cast<float>(ofGetWindowHeight() * 0.81 + 4 + 40));
  if (second) {
    font.drawString(lines[1], static_cast<float>(ofGetWindowWidth() * 0.5 + 4 - offset1),
                    static_cast<float>(ofGetWindowHeight() * 0.81 + 4 + 40 + lineGap));
  }

  if (timer < 55) {
    // Truncated in double: 25, 45 and 50 give 114, 206 and 229.
    ofSetColor(255, 255, 255, static_cast<int>(timer * 4.6));
  } else {
    ofSetColor(255, 255, 255);
  }
  ofNoFill();
  font.drawString(lines[0], static_cast<float>(ofGetWindowWidth() * 0.5 - offset0),
                  static_cast<float>(ofGetWindowHeight() * 0.81 + 40));
  if (second) {
    font.drawString(lines[1], static_cast<float>(ofGetWindowWidth() * 0.5 + 2 - offset1),
                    static_cast<float>(ofGetWindowHeight() * 0.81 + 40 + lineGap));
  }
}
