// A game always goes on: a destroyed ship leads to a new game however it won
// hit points back, and a galaxy rebuilt after any drift keeps all its stars.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gameFixture.h"

namespace {

struct Drift {
  float x, y;
};

}  // namespace

class StuckGames : public GameFixture {
protected:
  const tavEntityClass& ship() const { return app->entities.at(0); }

  float worldBound() const { return static_cast<float>(3 * ofGetWindowWidth()); }

  // Every star of the level alive and inside the world, and the ship alive.
  void expectWholeLevel(size_t stars) {
    EXPECT_FALSE(ship().dead);
    EXPECT_GT(ship().hitPoints, 0);
    size_t alive = 0, outside = 0;
    for (const tavEntityClass& b : app->entities) {
      if (b.kind == -2) {
        alive += !b.dead;
        outside += !(std::abs(b.pos.x) < worldBound() && std::abs(b.pos.y) < worldBound());
      }
    }
    EXPECT_EQ(alive, stars);
    EXPECT_EQ(outside, 0u);
  }

  size_t starCount() const {
    size_t n = 0;
    for (const tavEntityClass& b : app->entities) {
      n += b.kind == -2;
    }
    return n;
  }

  // A new game as the player sees one: the ship whole and steering again.
  void expectNewGame(int64_t oldSeed) {
    EXPECT_NE(globalData::gameSeed, oldSeed);
    EXPECT_FALSE(app->shipDestroyed);
    EXPECT_FALSE(ship().dead);
    EXPECT_EQ(ship().hitPoints, 20);
    EXPECT_EQ(ship().moveMode, 0);
  }

  size_t firstSlotOf(const std::function<bool(const tavEntityClass&)>& test) const {
    for (size_t i = 1; i < app->entities.size(); ++i) {
      if (test(app->entities[i])) {
        return i;
      }
    }
    return 0;
  }

  void enterSystem(int seed, float level) {
    globalData::gameinGalaxyMode = false;
    app->setupLevel(seed, level);
    runGameTicks(1);
  }
};

// The home galaxy of a new game is built shifted by the drift the last game
// left; beyond one and a half windows that shift used to push stars, and the
// ship itself, out of the world on their first step.
TEST_F(StuckGames, ANewGameAfterAnyDriftKeepsTheShipAndEveryStar) {
  const Drift drifts[] = {{0, 0},         {4000, 2000},     {7000, 3500},
                          {20000, 10000}, {-20000, -10000}, {-7000, 30000}};
  for (const Drift& d : drifts) {
    SCOPED_TRACE("drift " + std::to_string(d.x) + ", " + std::to_string(d.y));
    startProgram(kitSeed);
    const size_t stars = starCount();
    app->storedScrollX = d.x;
    app->storedScrollY = d.y;
    app->entities[0].hitPoints = 0;
    ofkit::headless::queueKeyRelease(' ');
    frame();
    runGameTicks(3);
    // The drift carries over into the new game, as it always has.
    EXPECT_NEAR(app->storedScrollX, d.x, 50);
    EXPECT_NEAR(app->storedScrollY, d.y, 50);
    expectWholeLevel(stars);
  }
}

TEST_F(StuckGames, AReturnFromASystemAfterALongDriftKeepsEveryStar) {
  const size_t stars = starCount();
  enterSystem(4321, 2.0f);
  app->storedScrollX = 20000;
  app->storedScrollY = -10000;
  const size_t local = firstSlotOf([](const tavEntityClass& b) { return b.markB; });
  ASSERT_GT(local, 0u);
  onlyTouching(local);
  runGameTicks(1);
  ASSERT_TRUE(globalData::gameinGalaxyMode);
  runGameTicks(3);
  expectWholeLevel(stars);
  EXPECT_EQ(ship().pos, ofVec3f(512, 384, 0));
}

// Within the bound the shift stays the plain subtraction, every float of it.
TEST_F(StuckGames, ABuildWithinTheBoundIsTheLiteralShift) {
  const Drift drifts[] = {{1500, 1500}, {-1500, 1500}, {1500, -1500}, {0.1f, -999.75f}};
  for (const Drift& d : drifts) {
    SCOPED_TRACE("drift " + std::to_string(d.x) + ", " + std::to_string(d.y));
    const tavEntityClass shipBefore = app->entities[0];
    app->storedScrollX = 0;
    app->storedScrollY = 0;
    app->setupLevel(-1, 1.0f);
    std::vector<tavEntityClass> literal = app->entities;
    for (tavEntityClass& b : literal) {
      b.pos.x -= d.x;
      b.pos.y -= d.y;
    }

    app->entities[0] = shipBefore;
    app->storedScrollX = d.x;
    app->storedScrollY = d.y;
    app->setupLevel(-1, 1.0f);
    gameTest::expectSameBodies(literal, app->entities);
    app->entities[0] = shipBefore;
  }
}

// Beyond the bound a body moves by whole world widths until it is inside it.
TEST_F(StuckGames, ABuildBeyondTheBoundMovesBodiesByWholeWorldWidths) {
  const float B = worldBound();
  const float T = 2 * B - 512;
  const tavEntityClass shipBefore = app->entities[0];
  app->storedScrollX = 0;
  app->storedScrollY = 0;
  app->setupLevel(-1, 1.0f);
  const std::vector<tavEntityClass> still = app->entities;

  app->entities[0] = shipBefore;
  app->storedScrollX = 30000;
  app->storedScrollY = -12000;
  app->setupLevel(-1, 1.0f);
  ASSERT_EQ(app->entities.size(), still.size());
  for (size_t i = 0; i < still.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const ofVec3f p = app->entities[i].pos;
    EXPECT_LE(std::abs(p.x), T);
    EXPECT_LE(std::abs(p.y), T);
    // Whole world widths from the plain shift, to within the float grid.
    const double wx = (p.x - (still[i].pos.x - 30000.0)) / B;
    const double wy = (p.y - (still[i].pos.y + 12000.0)) / B;
    EXPECT_NEAR(wx, std::round(wx), 1e-3);
    EXPECT_NEAR(wy, std::round(wy), 1e-3);
  }
}

// A ship destroyed in this game always has a way out: the countdown or the
// space bar, whatever it won back.
TEST_F(StuckGames, ADestroyedShipAlwaysLeadsToANewGame) {
  enum class Revival { Planet, Ally };
  enum class Then { Ticks, Space };
  struct Case {
    const char* what;
    Revival revival;
    Then then;
  };
  const Case cases[] = {
      {"revived by a planet, then the countdown", Revival::Planet, Then::Ticks},
      {"revived by a planet, then space", Revival::Planet, Then::Space},
      {"revived by an ally, then space", Revival::Ally, Then::Space},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startProgram(kitSeed);
    enterSystem(4321, 2.0f);
    const size_t slot = c.revival == Revival::Planet
                            ? firstSlotOf([](const tavEntityClass& b) { return b.kind == -3; })
                            : firstSlotOf([](const tavEntityClass& b) { return b.recruitable; });
    ASSERT_GT(slot, 0u);
    onlyTouching(slot);
    app->entities[slot].pos.y -= 20000;  // kept away while the ship dies
    globalData::globalReturnTimer = 300;
    const int64_t oldSeed = globalData::gameSeed;

    // The ship dies alone; then the body that revives it comes by. A planet
    // gives it hit points and leaves it dead, an ally clears the flag too.
    app->entities[0].hitPoints = 0;
    runGameTicks(1);
    ASSERT_TRUE(ship().dead);
    ASSERT_TRUE(app->shipDestroyed);
    app->entities[slot].pos = ship().pos + ofVec3f(10, 0, 0);
    runGameTicks(1);
    ASSERT_GT(ship().hitPoints, 0);
    ASSERT_EQ(ship().dead, c.revival == Revival::Planet);
    EXPECT_EQ(ship().moveMode, 1);

    if (c.then == Then::Ticks) {
      runGameTicks(globalData::globalReturnTimer);
      EXPECT_EQ(globalData::gameSeed, oldSeed);
      EXPECT_EQ(globalData::globalReturnTimer, 0);
      runGameTicks(1);
      EXPECT_EQ(globalData::globalReturnTimer, 300);
    } else {
      if (c.revival == Revival::Ally) {
        // A ship an ally brought back holds the countdown, as before.
        const int held = globalData::globalReturnTimer;
        runGameTicks(50);
        EXPECT_EQ(globalData::globalReturnTimer, held);
        EXPECT_EQ(globalData::gameSeed, oldSeed);
      }
      ofkit::headless::queueKeyRelease(' ');
      frame();
    }
    expectNewGame(oldSeed);
  }
}
