// The two frame clocks: strict due times, one tick of each at most per frame,
// the restart countdown, the warp's re-scatter and single-precision time.
#include "gameFixture.h"

namespace {

struct Ticks {
  bool meta;
  bool game;
};

}  // namespace

class Clocks : public GameFixture {
protected:
  // Runs a frame at ms and tells which clocks ticked in it.
  Ticks frameTicks(uint64_t ms) {
    float meta = metaNextTrigger;
    int grace = app->graceTimer;
    frameAt(ms);
    return {metaNextTrigger != meta, app->graceTimer != grace};
  }
};

TEST_F(Clocks, ATickIsDueOnlyStrictlyAfterItsDueTime) {
  // Program start: meta due after 0, game after 10; then every 20 and 5 ms
  // from the time of the tick.
  struct Step {
    uint64_t ms;
    bool meta, game;
  };
  const Step steps[] = {
      {0, false, false},   // both exactly at or before their due times
      {1, true, false},    // meta now due at 21
      {10, false, false},  // game exactly at 10
      {11, false, true},   // game next at 16
      {16, false, false},  //
      {17, false, true},   // game next at 22
      {21, false, false},  // meta exactly at 21
      {22, true, false},   // meta next at 42; game exactly at 22
      {23, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("frame at " + std::to_string(s.ms));
    Ticks t = frameTicks(s.ms);
    EXPECT_EQ(t.meta, s.meta);
    EXPECT_EQ(t.game, s.game);
  }
  EXPECT_EQ(metaNextTrigger, 42.0f);
  EXPECT_EQ(nextTrigger, 28.0f);
  EXPECT_EQ(metaTurnTrigger, 20.0f);
}

TEST_F(Clocks, ALongPauseRunsOneTickOfEachAndNoBacklog) {
  frameAt(100);
  int grace = app->graceTimer;
  int warp = app->warpTimer;
  frameAt(10000);
  EXPECT_EQ(app->graceTimer, grace - 1);
  EXPECT_EQ(app->warpTimer, warp - 1);
  EXPECT_EQ(metaNextTrigger, 10020.0f);
  EXPECT_EQ(nextTrigger, 10005.0f);
  Ticks next = frameTicks(10001);
  EXPECT_FALSE(next.meta);
  EXPECT_FALSE(next.game);
}

TEST_F(Clocks, TimeIsSinglePrecisionPast2To24Milliseconds) {
  // 2^24 + 1 reads as 2^24; 2^24 + 5 rounds to the 2 ms grid at 2^24 + 4.
  const uint64_t base = 1u << 24;
  frameAt(base + 1);
  EXPECT_EQ(nextTrigger, static_cast<float>(base + 4));
  EXPECT_EQ(metaNextTrigger, static_cast<float>(base + 20));
  // 2^24 + 5 reads as 2^24 + 4: equal, not due.
  EXPECT_FALSE(frameTicks(base + 5).game);
  EXPECT_TRUE(frameTicks(base + 6).game);
}

TEST_F(Clocks, RestartCountdownRunsOutOnThe301stTickWithoutHitPoints) {
  app->entities[0].hitPoints = 0;
  int64_t oldSeed = globalData::gameSeed;
  runGameTicks(300);
  EXPECT_EQ(globalData::globalReturnTimer, 0);
  EXPECT_EQ(globalData::gameSeed, oldSeed);
  EXPECT_EQ(app->entities[0].hitPoints, 0);

  runGameTicks(1);
  EXPECT_EQ(globalData::globalReturnTimer, 300);
  EXPECT_NE(globalData::gameSeed, oldSeed);
  EXPECT_EQ(app->entities[0].hitPoints, 20);
  // The rest of the restart tick already ran on the new game.
  EXPECT_EQ(app->graceTimer, 99);
  EXPECT_EQ(app->warpTimer, 119);
}

TEST_F(Clocks, CountdownHoldsWhileTheShipHasHitPoints) {
  app->entities[0].hitPoints = 0;
  runGameTicks(10);
  EXPECT_EQ(globalData::globalReturnTimer, 290);
  app->entities[0].hitPoints = 3;
  app->entities[0].dead = false;
  runGameTicks(10);
  EXPECT_EQ(globalData::globalReturnTimer, 290);
}

TEST_F(Clocks, WarpScattersTheBackgroundOnTheTickItReachesOne) {
  // The home galaxy holds no creature; with the ship's gun silenced the warp's
  // scatter (8 draws for each of the 100 background stars) is the only thing
  // that draws in a tick.
  app->entities[0].fireTimer = -1;
  app->entities[0].fireReady = false;
  runGameTicks(117);
  ASSERT_EQ(app->warpTimer, 3);
  struct Step {
    int warpAfter;
    uint64_t draws;
  };
  const Step steps[] = {{2, 0}, {1, 800}, {0, 0}, {0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE("tick to warpTimer " + std::to_string(s.warpAfter));
    uint64_t before = ofkit::headless::randomDrawCount();
    runGameTicks(1);
    EXPECT_EQ(app->warpTimer, s.warpAfter);
    EXPECT_EQ(ofkit::headless::randomDrawCount() - before, s.draws);
  }
}

TEST_F(Clocks, GameTickPutsTheShipBackOnTheCentreAfterMoving) {
  globalData::kemMouseX = 900;
  globalData::kemMouseY = 700;
  runGameTicks(5);
  EXPECT_EQ(app->entities[0].pos, ofVec3f(512, 384, 0));
  EXPECT_NE(app->entities[0].vel, ofVec3f(0, 0, 0));
}
