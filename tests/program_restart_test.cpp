// A program restarted on an app made once plays as a fresh program does,
// whatever the previous run left in the app, the game-wide state and the kit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programMessUp.h"
#include "programOutcome.h"
#include "programRestart.h"
#include "scriptedPlay.h"

namespace {

using gameTest::Outcome;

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
  gameTest::messUp(*app);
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
