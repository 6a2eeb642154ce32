/*
 * Checks how tavEntityClass behaves tick by tick against a headless 1024 by 768 window. pushMyself
 * clamps, filters, damps and moves a body, wraps it in a world three window widths wide and kills
 * it outside. updateLifeSpan ages it, reloads its fire timer and sizes it from hit points,
 * navigateMyself steers it, and amIOnScreenCheck places the screen edge. The body helper builds a
 * body of kind -2 with a given position, velocity and speed, so most tests start from a known
 * state without calling setup. Many tests read randomDrawCount to tell which branches drew random
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kitPrinters.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "tavEntityClass.h"

namespace {

using ofkit::headless::randomDrawCount;

class EntityMotion : public ::testing::Test {
protected:
  // Runs before each test, so every test starts from a 1024 by 768 window; the ±3 × 1024 world
  // bound and the on-screen margins below are worked out from these sizes.
  void SetUp() override { ofkit::headless::install(1024, 768, 1); }

  // A star-like body: no creature draws, moves only by the velocity it is given.
  static tavEntityClass body(ofVec3f pos, ofVec3f vel, float maxSpeed) {
    tavEntityClass e;
    // A kind of 0 or below keeps pushMyself from drawing a speed for a zero maxSpeed, as
    // CreatureGetsItsSpeedOnItsFirstLivePush shows; -2 is the kind setup gives a star.
    e.kind = -2;
    e.pos = pos;
    e.vel = vel;
    e.maxSpeed = maxSpeed;
    return e;
  }
};

// ---- pushMyself: clamp, dead zone, damping ---------------------------------------

TEST_F(EntityMotion, PushClampsEachAxisThenDropsTinyComponents) {
  // The next float above 0.01f, the smallest value the dead zone lets through.
  const float justAbove = std::nextafter(0.01f, 1.0f);
  struct Case {
    ofVec3f in;
    float maxSpeed;
    ofVec3f out;
  };
  // Each axis is clamped to [-maxSpeed, maxSpeed], then any component whose size is at most 0.01
  // becomes 0: (5, -7) with limit 3 gives (3, -3), and a zero limit stops the body outright.
  const Case cases[] = {
      {{5, -7}, 3, {3, -3}},
      {{2, -2}, 3, {2, -2}},
      // With a negative limit both tests hold: every component ends at the limit.
      {{0, 0}, -2, {-2, -2}},
      {{10, -10}, -1.5f, {-1.5f, -1.5f}},
      {{0.005f, -0.009f}, 3, {0, 0}},
      // 0.01f lies just below 0.01, so the double test zeroes it.
      {{0.01f, -0.01f}, 3, {0, 0}},
      {{justAbove, -justAbove}, 3, {justAbove, -justAbove}},
      {{0.02f, 0}, 3, {0.02f, 0}},
      {{0, 4}, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    tavEntityClass e = body({100, 200, 0}, k.in, k.maxSpeed);
    e.pushMyself();
    EXPECT_EQ(e.vel, k.out) << k.in.x << "," << k.in.y << " max " << k.maxSpeed;
    // The move uses the velocity after clamping and the dead zone; body() leaves moveMode at its
    // default 1, which is not damped, so vel ends exactly at the clamped value.
    EXPECT_EQ(e.pos, ofVec3f(100, 200, 0) + k.out);
  }
}

TEST_F(EntityMotion, PushDampsEveryModeButDriftAndBrakesTheShip) {
  struct Case {
    int moveMode;
    bool playerSide;
    bool damped, braked;
  };
  // Mode 1 alone escapes the 0.9 damping, and an unlisted mode such as 7 is damped too; playerSide
  // adds a 0.8 brake in every listed mode.
  const Case cases[] = {{0, false, true, false}, {1, false, false, false}, {2, false, true, false},
                        {3, false, true, false}, {7, false, true, false},  {0, true, true, true},
                        {1, true, false, true}};
  for (const Case& k : cases) {
    tavEntityClass e = body({0, 0, 0}, {1.5f, -1.0f, 0}, 5);
    e.moveMode = k.moveMode;
    e.playerSide = k.playerSide;
    e.pushMyself();
    SCOPED_TRACE(k.moveMode);
    // The position takes the velocity as it stood before damping, so damping and braking are
    // applied after the move.
    EXPECT_EQ(e.pos, ofVec3f(1.5f, -1.0f, 0));
    // One factor after the other, each rounded to float.
    ofVec3f expected(1.5f, -1.0f, 0);
    if (k.damped)
      expected *= 0.9f;
    if (k.braked)
      expected *= 0.8f;
    EXPECT_EQ(e.vel, expected);
  }
}

TEST_F(EntityMotion, CreatureGetsItsSpeedOnItsFirstLivePush) {
  struct Case {
    int kind;
    float maxSpeed;
    float velX;
    bool dead;
    uint64_t draws;
  };
  // A live body of positive kind draws once when maxSpeed is 0 and once when vel.x is 0, giving 2,
  // 1, 1 or 0 draws; kinds -1, 0 and -3 and a dead body draw nothing.
  const Case cases[] = {{12, 0, 0, false, 2}, {12, 0, 1, false, 1}, {12, 2, 0, false, 1},
                        {12, 2, 1, false, 0}, {-1, 0, 0, false, 0}, {0, 0, 0, false, 0},
                        {-3, 0, 0, false, 0}, {12, 0, 0, true, 0}};
  for (const Case& k : cases) {
    // Twenty seeds show the count does not depend on the values drawn; it is checked after each
    // ofSeedRandom.
    for (int seed = 1; seed <= 20; ++seed) {
      ofSeedRandom(seed);
      tavEntityClass e = body({0, 0, 0}, {k.velX, 0.5f, 0}, k.maxSpeed);
      e.kind = k.kind;
      e.dead = k.dead;
      e.pushMyself();
      ASSERT_EQ(randomDrawCount(), k.draws) << "kind " << k.kind << " seed " << seed;
      if (k.kind > 0 && !k.dead && k.maxSpeed == 0) {
        // The speed is the first draw after seeding, between -4 and 4, so it may be negative.
        EXPECT_EQ(e.maxSpeed, drawAt(seed, 0, -4, 4));
      }
    }
  }
}

TEST_F(EntityMotion, CreatureWithNegativeSpeedDriftsUpAndLeftEvenWhenSteered) {
  int seed = 1;
  // Finds the first seed whose speed roll falls below -0.5, so the creature gets a clearly
  // negative limit m.
  while (drawAt(seed, 0, -4, 4) >= -0.5f)
    ++seed;
  const float m = drawAt(seed, 0, -4, 4);

  for (int mode : {0, 1, 2, 3}) {
    ofSeedRandom(seed);
    // maxSpeed 0 makes the first push draw the speed; vel.x of 3 is nonzero, so no second draw is
    // taken.
    tavEntityClass e = body({500, 500, 0}, {3, 0, 0}, 0);
    e.kind = 15;
    e.moveMode = mode;
    ofVec3f before = e.pos;
    for (int tick = 0; tick < 3; ++tick) {
      e.navigateMyself({900, 100, 0}, {100, 900, 0});
      e.pushMyself();
      EXPECT_EQ(e.maxSpeed, m);
      // With a negative limit both clamp tests hold on each axis, so vel becomes (m, m) whatever
      // navigateMyself chose, and the body moves m in x and y each tick, toward smaller
      // coordinates.
      EXPECT_EQ(e.pos, before + ofVec3f(m, m, 0)) << "mode " << mode << " tick " << tick;
      before = e.pos;
    }
  }
}

TEST_F(EntityMotion, StarsAndPlanetsMoveOnlyWithTheScroll) {
  for (int seed = 1; seed <= 50; ++seed) {
    ofSeedRandom(seed);
    tavEntityClass e;
    // Odd seeds make a star, even seeds a planet; setup gives both maxSpeed 0, so the clamp zeroes
    // their velocity before the move, and the position is reset inside the world so no wrap
    // applies.
    e.setup(seed % 2 ? 100 : 200, 0.0f);
    e.pos.set(100, 200, 0);
    const ofVec3f p = e.pos;
    e.pushMyself();
    EXPECT_EQ(e.pos, p);
    EXPECT_EQ(e.vel, ofVec3f(0, 0, 0));
  }
}

// ---- pushMyself: world wrap and death outside --------------------------------------

TEST_F(EntityMotion, WorldWrapsByThreeWidthsOnBothAxes) {
  const float W = 1024;
  struct Case {
    ofVec3f in;
    ofVec3f out;
    bool dies;
  };
  // A coordinate beyond ±3W is shifted 3W toward the origin, once per push and only when strictly
  // beyond: -3W - 10 becomes -10. Death depends on x alone, after the shift: x not strictly
  // between -3W and 3W kills, so 6.5W shifts to 3.5W and dies, while y at -4W or exactly 3W does
  // not.
  const Case cases[] = {
      {{-3 * W - 10, 0}, {-10, 0}, false},
      {{6.5f * W, 0}, {3.5f * W, 0}, true},
      {{0, -7 * W}, {0, -4 * W}, false},
      {{3 * W + 0.5f, 3 * W + 1}, {0.5f, 1}, false},
      // Exactly on the bound: not moved, and not strictly inside.
      {{3 * W, 0}, {3 * W, 0}, true},
      {{-3 * W, 0}, {-3 * W, 0}, true},
      {{0, 3 * W}, {0, 3 * W}, false},
      {{-10 * W, 10 * W}, {-7 * W, 7 * W}, true},
  };
  for (const Case& k : cases) {
    tavEntityClass e = body(k.in, {0, 0, 0}, 0);
    e.pushMyself();
    SCOPED_TRACE(testing::Message() << k.in.x << "," << k.in.y);
    EXPECT_EQ(e.pos, k.out);
    EXPECT_EQ(e.dead, k.dies);
    EXPECT_EQ(e.canBirth, !k.dies);
    // Dying inside a push also takes one step off deathCounter at once, so the default 100 reads
    // 99.
    EXPECT_EQ(e.deathCounter, k.dies ? 99 : 100);
  }
}

TEST_F(EntityMotion, FarAwayYIsWalkedBackOneWorldPerTickWithoutDying) {
  tavEntityClass e = body({0, -7 * 1024.0f, 0}, {0, 0, 0}, 0);
  e.pushMyself();
  EXPECT_EQ(e.pos.y, -4 * 1024.0f);
  e.pushMyself();
  // Each push walks y one shift of 3 × 1024 closer; at -1024 it is inside the bound and stays.
  EXPECT_EQ(e.pos.y, -1024.0f);
  e.pushMyself();
  EXPECT_EQ(e.pos.y, -1024.0f);
  EXPECT_FALSE(e.dead);
}

TEST_F(EntityMotion, WorldBoundFollowsTheWindowWidth) {
  ofkit::headless::setWindowSize(500, 2000);
  tavEntityClass e = body({1600, 1600, 0}, {0, 0, 0}, 0);
  // The bound is 3 × 500 = 1500, taken from the width alone, so 1600 on both axes shifts to 100;
  // the height 2000 is not used.
  e.pushMyself();
  EXPECT_EQ(e.pos, ofVec3f(100, 100, 0));
  EXPECT_FALSE(e.dead);
}

TEST_F(EntityMotion, DeadBodyCountsDownAndNoLongerMovesByItself) {
  tavEntityClass e = body({10, 20, 0}, {2, 3, 0}, 5);
  e.kind = 12;
  e.moveMode = 0;
  e.dead = true;
  e.deathCounter = 3;
  // One step of the countdown is taken per push, and it goes on below zero.
  for (int expected : {2, 1, 0, -1}) {
    e.pushMyself();
    EXPECT_EQ(e.deathCounter, expected);
  }
  // A dead body is neither moved nor damped, though mode 0 would otherwise scale vel by 0.9, and
  // it draws nothing though its kind is positive.
  EXPECT_EQ(e.pos, ofVec3f(10, 20, 0));
  EXPECT_EQ(e.vel, ofVec3f(2, 3, 0));
  EXPECT_EQ(randomDrawCount(), 0u);
}

// ---- updateLifeSpan -----------------------------------------------------------------

TEST_F(EntityMotion, LifeSpanRunsOutAtZero) {
  struct Case {
    int lifeSpan;
    int after;
    bool dies;
  };
  // A positive span drops by one and the body dies when it reaches 0; a span of 0 stays 0 and
  // dies; a negative span is left unchanged, which the 1000-call loop below relies on for a body
  // that never ages.
  const Case cases[] = {{1, 0, true}, {0, 0, true}, {5, 4, false}, {-1, -1, false}};
  for (const Case& k : cases) {
    tavEntityClass e;
    e.lifeSpan = k.lifeSpan;
    e.updateLifeSpan();
    EXPECT_EQ(e.lifeSpan, k.after) << k.lifeSpan;
    EXPECT_EQ(e.dead, k.dies) << k.lifeSpan;
    EXPECT_EQ(e.canBirth, !k.dies) << k.lifeSpan;
  }

  tavEntityClass forever;
  forever.lifeSpan = -1;
  for (int i = 0; i < 1000; ++i)
    forever.updateLifeSpan();
  EXPECT_FALSE(forever.dead);
}

TEST_F(EntityMotion, FireTimerReloadsFromItsPeriod) {
  // Calls after which fireReady appears, the flag being consumed each time.
  auto readyCalls = [](int period, int timer, int calls) {
    tavEntityClass e;
    // The default lifeSpan of 1 would kill the body on its first call; -1 keeps it alive through
    // all the calls.
    e.lifeSpan = -1;
    e.firePeriod = period;
    e.fireTimer = timer;
    std::vector<int> ready;
    for (int call = 1; call <= calls; ++call) {
      e.updateLifeSpan();
      if (e.fireReady)
        ready.push_back(call);
      e.fireReady = false;
    }
    return std::make_pair(ready, e.fireTimer);
  };

  tavEntityClass once;
  once.lifeSpan = -1;
  once.firePeriod = 10;
  once.fireTimer = 0;
  once.updateLifeSpan();
  EXPECT_TRUE(once.fireReady);
  EXPECT_EQ(once.fireTimer, 9);

  // Timer 0 fires at once and reloads to period - 1 = 9; nine calls bring it to 0 again and the
  // eleventh fires, so shots come every period calls. Timer 3 counts 2, 1, 0 and fires on call 4.
  EXPECT_EQ(readyCalls(10, 0, 31).first, (std::vector<int>{1, 11, 21, 31}));
  EXPECT_EQ(readyCalls(10, 3, 25).first, (std::vector<int>{4, 14, 24}));
  // Period 0 fires on every call and leaves the timer at 0; a timer of -1 never fires and is not
  // changed.
  EXPECT_EQ(readyCalls(0, 0, 4).first, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(readyCalls(0, 0, 4).second, 0);
  EXPECT_TRUE(readyCalls(50, -1, 200).first.empty());
  EXPECT_EQ(readyCalls(50, -1, 200).second, -1);
}

TEST_F(EntityMotion, AnimationCounterWrapsPastItsPeriod) {
  tavEntityClass e;
  e.lifeSpan = -1;
  for (int call = 1; call <= 500; ++call)
    e.updateLifeSpan();
  // The counter rises by one per call up to animPeriod, 500 by default; the call that would pass
  // it resets it to 0.
  EXPECT_EQ(e.animCounter, 500);
  e.updateLifeSpan();
  EXPECT_EQ(e.animCounter, 0);
  e.updateLifeSpan();
  EXPECT_EQ(e.animCounter, 1);
}

TEST_F(EntityMotion, SizeFollowsHitPointsAndNoneLeftKills) {
  // Pairs of hit points and the size they give, size = 2 × hitPoints + 3 (10 gives 23, -2 gives
  // -1); the preset 77 is overwritten, and hitPoints at or below 0 kills.
  const int cases[][2] = {{1, 5}, {10, 23}, {0, 3}, {-2, -1}};
  for (const auto& k : cases) {
    tavEntityClass e;
    e.lifeSpan = -1;
    e.size = 77;
    e.hitPoints = k[0];
    e.updateLifeSpan();
    EXPECT_EQ(e.size, k[1]);
    EXPECT_EQ(e.dead, k[0] <= 0);
    EXPECT_EQ(e.canBirth, k[0] > 0);
  }
}

TEST_F(EntityMotion, AgeingNeverRevivesADeadBody) {
  tavEntityClass e;
  e.dead = true;
  e.lifeSpan = 50;
  e.hitPoints = 5;
  e.updateLifeSpan();
  // Life and hit points left over do not clear dead.
  EXPECT_TRUE(e.dead);
}

// ---- navigateMyself -----------------------------------------------------------------

TEST_F(EntityMotion, SteeringToTheMouseSlowsInsideAHundredPixels) {
  struct Case {
    float distance;
    float speed;
  };
  // Inside 100 pixels the speed is maxSpeed × distance × 0.01, so 50 pixels gives 3 × 0.5 = 1.5;
  // from 100 pixels on it is maxSpeed. The old velocity (9, 9) is replaced, and at 0 pixels the
  // body stops.
  const Case cases[] = {{400, 3}, {100, 3}, {50, 1.5f}, {10, 0.3f}, {0, 0}};
  for (const Case& k : cases) {
    tavEntityClass e = body({200, 300, 0}, {9, 9, 0}, 3);
    e.moveMode = 0;
    e.navigateMyself({200, 300 - k.distance, 0}, {0, 0, 0});
    EXPECT_EQ(e.vel.x, 0.0f) << k.distance;
    EXPECT_NEAR(e.vel.y, -k.speed, 1e-6) << k.distance;
  }
  // Steering takes no random draws.
  EXPECT_EQ(randomDrawCount(), 0u);
}

// The slowing factor is d * 0.01 in double; at 30 pixels that is 0.3f, while
// 30 * 0.01f would round to 0.29999998f.
TEST_F(EntityMotion, SlowingFactorIsTakenInDouble) {
  tavEntityClass e = body({0, 0, 0}, {0, 0, 0}, 3);
  e.moveMode = 0;
  e.navigateMyself({30, 0, 0}, {0, 0, 0});
  // The 30-pixel offset scaled to length maxSpeed, before the slowing factor.
  const float full = 30.0f * (3.0f / 30.0f);
  const float inDouble = full * static_cast<float>(30.0 * 0.01);
  const float inFloat = full * (30.0f * 0.01f);
  ASSERT_NE(inDouble, inFloat);
  EXPECT_EQ(e.vel.x, inDouble);

  // The ally's slowing in follow mode uses the same factor, on the direction.
  tavEntityClass ally = body({0, 0, 0}, {0, 0, 0}, 3);
  ally.moveMode = 2;
  ally.kind = -1;
  ally.navigateMyself({0, 0, 0}, {30, 0, 0});
  // Here the factor multiplies the offset before it is scaled to maxSpeed, so the rounding happens
  // in a different order from the mouse case.
  EXPECT_EQ(ally.vel.x, (30.0f * static_cast<float>(30.0 * 0.01)) * (3.0f / 30.0f));
}

TEST_F(EntityMotion, OnlyThePlayersFollowersBrakeNearTheirMark) {
  struct Case {
    int kind;
    float distance;
    float speed;
  };
  // Only kind -1 in mode 2 slows near its mark: at 50 pixels it moves at 1, half of maxSpeed 2.
  // Creatures (12) and planets (-3) keep full speed even 5 pixels away.
  const Case cases[] = {{-1, 50, 1}, {-1, 200, 2}, {12, 50, 2},
                        {12, 5, 2},  {12, 200, 2}, {-3, 50, 2}};
  for (const Case& k : cases) {
    tavEntityClass e = body({0, 0, 0}, {0, 0, 0}, 2);
    e.moveMode = 2;
    e.kind = k.kind;
    // With the ship at (d, -20) and this offset the mark is (d, 0), d pixels along +x; the mouse
    // at (999, 999) plays no part in mode 2.
    e.followOffset.set(0, 20, 0);
    // The mark is the ship's position plus the offset.
    e.navigateMyself({999, 999, 0}, {k.distance, -20, 0});
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " at " << k.distance);
    EXPECT_NEAR(e.vel.x, k.speed, 1e-6);
    EXPECT_NEAR(e.vel.y, 0, 1e-6);
  }
}

TEST_F(EntityMotion, DriftersAndDampedBodiesAreNotSteered) {
  // Modes 1, 3 and 4, and a negative mode, leave vel exactly as it was.
  for (int mode : {1, 3, 4, -1}) {
    tavEntityClass e = body({0, 0, 0}, {0.5f, -0.25f, 0}, 2);
    e.moveMode = mode;
    e.navigateMyself({300, 300, 0}, {-300, 0, 0});
    EXPECT_EQ(e.vel, ofVec3f(0.5f, -0.25f, 0)) << mode;
  }
}

// ---- amIOnScreenCheck -----------------------------------------------------------------

TEST_F(EntityMotion, OnScreenBoundsAreStrict) {
  struct Case {
    float x, y;
    bool on;
  };
  // size 4 gives a margin of 20 pixels around 1024 x 768.
  const Case cases[] = {{-19.9f, 300, true}, {-20, 300, false},   {1043.9f, 300, true},
                        {1044, 300, false},  {500, -19.9f, true}, {500, -20, false},
                        {500, 787.9f, true}, {500, 788, false},   {512, 384, true}};
  // Inside means strictly between minus the margin and the window size plus the margin: x in (-20,
  // 1044), y in (-20, 788).
  for (const Case& k : cases) {
    tavEntityClass e;
    e.size = 4;
    e.pos.set(k.x, k.y, 0);
    EXPECT_EQ(e.amIOnScreenCheck(), k.on) << k.x << "," << k.y;
  }
}

TEST_F(EntityMotion, OnScreenFollowsTheWindowSize) {
  tavEntityClass e;
  e.size = 2;
  e.pos.set(700, 300, 0);
  EXPECT_TRUE(e.amIOnScreenCheck());
  // The window size is read at each call; size 2 gives a margin of 10, so x = 700 needs a width
  // above 690.
  ofkit::headless::setWindowSize(600, 400);
  EXPECT_FALSE(e.amIOnScreenCheck());
  ofkit::headless::setWindowSize(690, 400);
  EXPECT_FALSE(e.amIOnScreenCheck());
  ofkit::headless::setWindowSize(691, 400);
  EXPECT_TRUE(e.amIOnScreenCheck());
}

}  // namespace
