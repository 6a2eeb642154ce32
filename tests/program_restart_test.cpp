// A program restarted on an app made once plays as a fresh program does,
// whatever the previous run left in the app, the game-wide state and the kit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programOutcome.h"
#include "programRestart.h"
#include "scriptedPlay.h"

namespace {

using gameTest::Outcome;

// A run of another program that leaves something behind in every place a
// restart has to clear.
void messUp(ofApp& app) {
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

struct RestartCase {
  unsigned kitSeed;
  int width, height;
};

class ProgramRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(ProgramRestart, PlaysAsAFreshProgram) {
  const RestartCase c = GetParam();

  Outcome fresh;
  int freshBuilds = 0;
  {
    std::unique_ptr<ofApp> app = gameTest::startProgram(c.kitSeed, c.width, c.height);
    freshBuilds = gameTest::playScript(*app);
    fresh = gameTest::outcomeOf(*app);
  }
  // The script must reach a system and the way home, or it tests little.
  ASSERT_GE(freshBuilds, 2);

  std::unique_ptr<ofApp> app = gameTest::startProgram(c.kitSeed + 100, c.width, c.height);
  messUp(*app);
  gameTest::restartProgram(*app, c.kitSeed, c.width, c.height);
  const int levelBuilds = gameTest::playScript(*app);
  const Outcome again = gameTest::outcomeOf(*app);

  EXPECT_EQ(levelBuilds, freshBuilds);
  gameTest::expectSameOutcome(again, fresh);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramRestart,
                         ::testing::Values(RestartCase{1, 1024, 768}, RestartCase{5, 1024, 768},
                                           RestartCase{3, 640, 480}));

}  // namespace
