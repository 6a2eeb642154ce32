// The game reads nothing back from what it draws: a run with most frames left
// undrawn comes out as the same run drawn frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "programOutcome.h"
#include "scriptedPlay.h"

namespace {

TEST(UnseenFrames, LeaveTheWorldAsDrawnFramesDo) {
  gameTest::Outcome drawn;
  int drawnBuilds = 0;
  {
    std::unique_ptr<ofApp> app = gameTest::startProgram(2);
    drawnBuilds = gameTest::playScript(*app);
    drawn = gameTest::outcomeOf(*app);
  }
  ASSERT_GE(drawnBuilds, 2);

  std::unique_ptr<ofApp> app = gameTest::startProgram(2);
  // Drawn now and then, so that the last frame starts from the drawing state
  // a drawn frame leaves.
  const int builds = gameTest::playScript(*app, 50);
  EXPECT_EQ(builds, drawnBuilds);
  gameTest::expectSameOutcome(gameTest::outcomeOf(*app), drawn);
}

}  // namespace
