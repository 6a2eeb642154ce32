#pragma once
// A new run of the program on an app made once: for programs that run many
// short games one after another (the fuzz target), where building the kit and
// the app anew for each would cost more than the game itself. The app ends up
// as a fresh program's app after setup, but for what only its construction
// fixes (the ticker's font and letter spacing, taken at the first window size)
// and for the sayings, which setup fills once.
#include "headlessGame.h"

namespace gameTest {

inline void restartProgram(ofApp& app, unsigned kitSeed, int width = 1024, int height = 768) {
  ofkit::headless::restart(width, height, kitSeed);
  resetProgramState();
  // What only the constructor gives and no game sets again.
  app.storedScrollX = 0.0f;
  app.storedScrollY = 0.0f;
  app.kivoraTimer = 0;
  app.currentSaying.clear();
  app.popUp.lines.clear();
  app.popUp.timer = 0;
  app.sayings.clear();
  ofkit::headless::setTime(0);
  ofkit::headless::runSetup(app);
}

}  // namespace gameTest
