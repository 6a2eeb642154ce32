#pragma once
// The game-wide variables and clocks as a fresh program holds them, for tests
// and benchmarks that start one program after another in one process.
#include "globals.h"
#include "ofApp.h"

namespace gameTest {

// So that a run does not inherit what the previous one left behind.
inline void resetProgramState() {
  metaNextTrigger = 0.0f;
  metaTurnTrigger = 20.0f;
  nextTrigger = 10.0f;
  turnTrigger = 5.0f;
  globalData::kemMouseX = 100;
  globalData::kemMouseY = 100;
  globalData::gameinGalaxyMode = true;
  globalData::maxEntities = 200;
  globalData::gameSeed = 0;
  globalData::gameScore = 0;
  globalData::musicVolume = 1.0f;
  globalData::voiceVolume = 0.1f;
  globalData::globalReturnTimer = 300;
}

}  // namespace gameTest
