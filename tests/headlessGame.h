#pragma once
// A run of the program on the kit's headless backend, for the suites and for
// the programs that drive a game for a long time: the kit installed at a
// window size and start seed, the game-wide variables and clocks as a fresh
// program holds them, and one app after setup at time 0.
#include <cstdint>
#include <memory>

#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace gameTest {

// The game-wide variables and clocks as a fresh program holds them, so that a
// run does not inherit what the previous one left behind.
inline void resetProgramState() {
  globalData::resetToProgramStart();
  resetFrameClocks();
}

// A new run of the program: kit, game-wide state, app, setup at time 0.
inline std::unique_ptr<ofApp> startProgram(unsigned kitSeed, int width = 1024, int height = 768) {
  ofkit::headless::install(width, height, kitSeed);
  resetProgramState();
  ofkit::headless::setTime(0);
  auto app = std::make_unique<ofApp>();
  ofkit::headless::runSetup(*app);
  return app;
}

// The first whole millisecond from t on at which the game tick is due.
inline uint64_t gameTickDueFrom(uint64_t t) {
  while (!(static_cast<float>(t) > nextTrigger)) {
    ++t;
  }
  return t;
}

}  // namespace gameTest
