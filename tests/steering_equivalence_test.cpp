// The world scroll steers with 2N - 1 calls a tick. The rule it must match,
// the game's own form of N full passes of N calls (steeringLiteral.h), runs
// side by side with it over many random worlds: every bit of every body, the
// background, the scroll store and the random stream must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bodyCompare.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "steeringLiteral.h"
#include "testDraws.h"

namespace {

// The starting state of one run: the bodies with the ship in slot 0, the background stars, the
// scroll store, the mouse point, the galaxy-mode flag and the seed of the random stream. `run`
// loads all of it into the app and the globals, so the literal form and the game's form each start
// from the same state.
struct World {
  std::vector<tavEntityClass> entities;
  std::vector<nonActiveEntities> nonActives;
  float storedScrollX = 0;
  float storedScrollY = 0;
  int mouseX = 0;
  int mouseY = 0;
  bool galaxyMode = true;
  int streamSeed = 0;
};

// Everything the two forms are held to after a run. `drawsMade` and `nextDraw` catch a form that
// takes a different number of random draws, even when every body happens to agree.
struct Outcome {
  std::vector<tavEntityClass> entities;
  std::vector<nonActiveEntities> nonActives;
  float storedScrollX, storedScrollY, scrollX, scrollY;
  uint64_t drawsMade;
  float nextDraw;
};

// Builds random worlds from TestDraws' `pick`, `uniform`, `uniformInt` and `choose`, so a fixed
// seed gives the same run of worlds.
class WorldMaker : public TestDraws {
public:
  using TestDraws::TestDraws;

  World make(size_t count) {
    const float W = 1024, H = 768;
    World w;
    // The mouse is sometimes at the screen's centre (512, 384) and otherwise anywhere, up to 200
    // to 300 pixels off screen.
    w.mouseX = pick(8) == 0 ? 512 : uniformInt(-200, 1300);
    w.mouseY = pick(8) == 0 ? 384 : uniformInt(-200, 1000);
    w.galaxyMode = pick(2) == 0;
    w.storedScrollX = uniform(-5000, 5000);
    w.storedScrollY = uniform(-5000, 5000);
    w.streamSeed = uniformInt(0, 1 << 30);

    // The ship sits in slot 0 because both forms steer every body towards `entities[0].pos`. Its
    // zero speed, zero or low hit points and dead flag are there to reach the edge cases.
    tavEntityClass ship;
    ship.kind = -1;
    ship.playerSide = true;
    ship.moveMode = choose({0, 0, 0, 0, 1, 2, 3});
    ship.maxSpeed = choose({4.0f, 4.0f, 5.5f, 0.0f});
    ship.pos.set(W * 0.5f, H * 0.5f, 0);
    ship.vel.set(uniform(-6, 6), uniform(-6, 6), 0);
    ship.lifeSpan = -1;
    ship.hitPoints = choose({20, 20, 3, 0});
    ship.dead = pick(6) == 0;
    ship.followOffset.set(uniform(-50, 50), uniform(-50, 50), 0);
    w.entities.push_back(ship);

    // `count` includes the ship, so `make(1)` gives a world with only the ship in it.
    for (size_t i = 1; i < count; ++i) {
      w.entities.push_back(body(w, W));
    }
    for (int i = 0; i < 12; ++i) {
      nonActiveEntities s;
      s.pos.set(uniform(-150, W + 150), uniform(-150, H + 150), 0);
      s.parallax = uniform(0.2f, 0.9f);
      w.nonActives.push_back(s);
    }
    return w;
  }

private:
  tavEntityClass body(const World& w, float W) {
    tavEntityClass b;
    b.kind = choose({-1, -2, -3, 0, 10, 13, 19});
    b.moveMode = choose({0, 1, 2, 3, 7});
    b.followOffset.set(uniform(-102, 102), uniform(-76, 76), 0);
    // B = 3W = 3072. The edge case puts bodies on ±B, just past it (B + 3, -B - 10) or at 6.5W.
    const float B = 3 * W;
    switch (pick(6)) {
      case 0:  // near or past the world's edges
        b.pos.set(choose({-B - 10, B + 3, 6.5f * W, -B, B}), uniform(-7 * W, 7 * W), 0);
        break;
      case 1:  // right on the mouse point, or on its mark beside the ship
        // This puts a body at zero distance from its target. A body in move mode 2 sits on its
        // mark at the ship plus its follow offset, and any other body sits on the mouse point.
        b.pos = b.moveMode == 2
                    ? w.entities[0].pos + b.followOffset
                    : ofVec3f(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY), 0);
        break;
      case 2:  // inside the slowing radius of the ship
        b.pos = w.entities[0].pos + ofVec3f(uniform(-90, 90), uniform(-90, 90), 0);
        break;
      default:
        b.pos.set(uniform(-4 * W, 4 * W), uniform(-4 * W, 4 * W), 0);
    }
    switch (pick(4)) {
      case 0:
        b.vel.set(0, uniform(-3, 3), 0);  // a creature's x draw
        break;
      case 1:
        b.vel.set(uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f), 0);  // dead zone
        break;
      default:
        b.vel.set(uniform(-12, 12), uniform(-12, 12), 0);
    }
    // Zero and negative top speeds are included as well as ordinary ones.
    b.maxSpeed = choose({0.0f, 0.0f, 1.0f, 2.5f, 11.0f, -2.75f, uniform(-4, 4)});
    b.dead = pick(8) == 0;
    b.lifeSpan = choose({-1, -1, 0, 1, 2, 250});
    b.hitPoints = choose({0, 1, 4, 17});
    b.firePeriod = choose({0, 10, 100});
    b.fireTimer = choose({-1, 0, 5});
    b.animCounter = choose({0, 499, 500});
    b.deathCounter = uniformInt(0, 30);
    b.recruitable = pick(3) == 0;
    b.canBirth = pick(2) == 0;
    return b;
  }
};

class SteeringEquivalence : public ::testing::Test {
protected:
  std::unique_ptr<ofApp> app;

  void SetUp() override {
    ofkit::headless::install(1024, 768, 1);
    app = std::make_unique<ofApp>();
  }

  // Both forms of a world run on the same app, so every input that steering reads is set again
  // here. That includes zeroing the pending scroll and reseeding the stream, so that nothing
  // carries over from the previous run.
  Outcome run(const World& w, int ticks, bool literal) {
    app->entities = w.entities;
    app->nonActives = w.nonActives;
    app->storedScrollX = w.storedScrollX;
    app->storedScrollY = w.storedScrollY;
    app->scrollX = 0;
    app->scrollY = 0;
    globalData::kemMouseX = w.mouseX;
    globalData::kemMouseY = w.mouseY;
    globalData::gameinGalaxyMode = w.galaxyMode;
    ofSeedRandom(w.streamSeed);
    for (int t = 0; t < ticks; ++t) {
      if (literal) {
        scrollEverythingLiteral(*app);
      } else {
        app->scrollEverything();
      }
    }
    Outcome o{app->entities,
              app->nonActives,
              app->storedScrollX,
              app->storedScrollY,
              app->scrollX,
              app->scrollY,
              0,
              0};
    // `nextDraw` takes one more draw after the count is read, so it compares where each stream
    // stands, not only how many draws were made.
    o.drawsMade = ofkit::headless::randomDrawCount();
    o.nextDraw = ofRandom(0, 1);
    return o;
  }
};

// Sizes and bodies use ASSERT, so a run stops at the first body that differs, and
// `bodyCompare::describe` names its fields. For the stars, only their positions are compared.
void expectSame(const Outcome& a, const Outcome& b, const std::string& where) {
  using bodyCompare::same;
  ASSERT_EQ(a.entities.size(), b.entities.size()) << where;
  for (size_t i = 0; i < a.entities.size(); ++i) {
    std::vector<std::string> d = bodyCompare::differences(a.entities[i], b.entities[i]);
    ASSERT_TRUE(d.empty()) << where << ", body " << i << ": " << bodyCompare::describe(d);
  }
  ASSERT_EQ(a.nonActives.size(), b.nonActives.size()) << where;
  for (size_t i = 0; i < a.nonActives.size(); ++i) {
    ASSERT_TRUE(same(a.nonActives[i].pos, b.nonActives[i].pos)) << where << ", star " << i;
  }
  EXPECT_TRUE(same(a.storedScrollX, b.storedScrollX)) << where;
  EXPECT_TRUE(same(a.storedScrollY, b.storedScrollY)) << where;
  EXPECT_TRUE(same(a.scrollX, b.scrollX)) << where;
  EXPECT_TRUE(same(a.scrollY, b.scrollY)) << where;
  EXPECT_EQ(a.drawsMade, b.drawsMade) << where;
  EXPECT_TRUE(same(a.nextDraw, b.nextDraw)) << where;
}

TEST_F(SteeringEquivalence, MatchesTheFullPassesBitForBitOnRandomWorlds) {
  // The fixed seed repeats the same 270 worlds each time: 30 rounds over 9 sizes, each run for 5
  // ticks.
  WorldMaker maker(20240611);
  const size_t sizes[] = {1, 2, 3, 4, 17, 101, 140, 200, 220};
  int worlds = 0;
  for (int round = 0; round < 30; ++round) {
    for (size_t n : sizes) {
      World w = maker.make(n);
      const std::string where = "world " + std::to_string(worlds) + " of " + std::to_string(n);
      expectSame(run(w, 5, true), run(w, 5, false), where);
      // Stops at the first world that differs, since later worlds would only repeat the failure.
      if (HasFatalFailure()) {
        return;
      }
      ++worlds;
    }
  }
}

// A steered body's draws and moves must not depend on how often it was
// steered, only on when: check the worlds the game really makes too.
TEST_F(SteeringEquivalence, MatchesTheFullPassesOnBuiltLevels) {
  app->playerColor = ofColor(242, 233, 123, 255);
  app->graceDuration = 100;
  const int seeds[] = {-1, 7, 4242, -99, 123456};
  for (int seed : seeds) {
    // Each seed starts from a single default body, so `setupPlayer` and `setupLevel` build a fresh
    // level and don't add to the previous one.
    app->entities.assign(1, tavEntityClass());
    app->setupPlayer();
    app->setupLevel(seed, 3.5f);
    World w;
    w.entities = app->entities;
    // Some of the system's creatures follow the ship, as won allies do.
    for (size_t i = 1; i < w.entities.size(); i += 9) {
      w.entities[i].moveMode = 2;
      w.entities[i].kind = i % 2 ? -1 : 12;
    }
    // The mouse is fixed near the top right. The 40 ticks let followers and other bodies close in
    // on their targets over many steering steps.
    w.mouseX = 900;
    w.mouseY = 40;
    w.streamSeed = seed;
    expectSame(run(w, 40, true), run(w, 40, false), "level " + std::to_string(seed));
  }
}

}  // namespace
