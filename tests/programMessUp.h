#pragma once
// A stretch of another program that leaves something behind in every place
// a new run or a restored one has to set: bodies, the app's counters and
// records, the game-wide variables, the clocks, the kit's window, clock,
// queue, held buttons and drawing state.
#include "headlessGame.h"

namespace gameTest {

inline void messUp(ofApp& app) {
  uint64_t now = 0;
  for (int tick = 0; tick < 60; ++tick) {
    ofkit::headless::queueMouseMove(static_cast<float>(30 * tick), 500);
    now = gameTest::gameTickDueFrom(now);
    ofkit::headless::setTime(now);
    ofkit::headless::runFrame(app);
  }
  ofkit::headless::queueMousePress(5, 5, 0);  // never released
  ofkit::headless::queueKeyRelease('f');
  ofkit::headless::queueKeyRelease('l');
  ofkit::headless::queueKeyPress(OF_KEY_ESC);
  ofkit::headless::setWindowSize(333, 222);
  ofkit::headless::setTime(now + 1000000);
  ofkit::headless::runFrame(app);
  ofSetColor(1, 2, 3);
  ofNoFill();
  ofSetLineWidth(7);
  ofBackground(9, 9, 9);
  app.scrollX = 3.5f;
  app.storedScrollX = 1234.5f;
  app.storedScrollY = -77.25f;
  app.pendingPoints = 40;
  app.comboDecayCounter = 150;
  app.comboMeter = 12.3f;
  app.kivoraTimer = 300;
  app.currentSaying = "left over";
  app.popUp.addPopUpLine("left over");
  app.wordGen.getName(5);
  app.graceDuration = 7;
  globalData::globalReturnTimer = 17;
  globalData::maxEntities = 3;
  turnTrigger = 20.0f;
  nextTrigger = 5e6f;
  // Queued after the last frame: a restart must drop them.
  ofkit::headless::queueKeyRelease(' ');
  ofkit::headless::queueMouseMove(1, 1);
}

}  // namespace gameTest
