#pragma once
// A whole game, headless: a 1024 x 768 window, a clock the test sets, the
// kit's recorded calls, and the app right after setup.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bodyExpect.h"
#include "headlessGame.h"
#include "kitPrinters.h"
#include "starContact.h"

namespace gameTest {

inline std::vector<std::string> loadedFiles() {
  std::vector<std::string> files;
  for (const auto& c : ofkit::headless::soundCalls()) {
    if (c.kind == ofkit::headless::SoundCall::Load) {
      files.push_back(c.file);
    }
  }
  return files;
}

}  // namespace gameTest

class GameFixture : public ::testing::Test {
protected:
  // The seed the kit starts the generator with; the first game's seed is
  // drawn from it. Set it in a derived fixture's constructor.
  unsigned kitSeed = 1;
  std::unique_ptr<ofApp> app;

  void SetUp() override { startProgram(kitSeed); }
  void TearDown() override { app.reset(); }

  // A new run of the program: kit, game-wide state, app, setup at time 0.
  void startProgram(unsigned seed) {
    app.reset();
    app = gameTest::startProgram(seed);
  }

  uint64_t now() const { return ofkit::headless::time(); }
  void setTime(uint64_t ms) { ofkit::headless::setTime(ms); }

  // One frame of the kit's loop at the current time.
  void frame() { ofkit::headless::runFrame(*app); }
  // One frame at the given time.
  void frameAt(uint64_t ms) {
    setTime(ms);
    frame();
  }
  // One frame ms milliseconds after the current time.
  void frameAfter(uint64_t ms) { frameAt(now() + ms); }

  // n frames, each at the first millisecond past the game tick's due time, so
  // each runs exactly one game tick (and a meta tick whenever that is due).
  // Only the last frame's drawing is kept.
  void runGameTicks(int n) {
    for (int i = 0; i < n; ++i) {
      ofkit::headless::drawCalls().clear();
      frameAt(gameTest::gameTickDueFrom(now()));
    }
  }

  // Only the ship and the body in slot s near each other, contacts open.
  void onlyTouching(size_t s) { starContact::onlyTouching(*app, s); }

  ofkit::headless::DrawCall drawn(size_t i) const { return ofkit::headless::drawCalls().at(i); }
};
