// The world scroll: the ship holds the centre, the world moves by the ship's
// velocity of the last tick, every body steers, moves and ages, the galaxy's
// drift is stored, and the ship is put back on the centre after the contacts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

class Scroll : public ::testing::Test {
protected:
  std::unique_ptr<ofApp> app;

  void SetUp() override {
    ofkit::headless::install(1024, 768, 1);
    app = std::make_unique<ofApp>();
    globalData::kemMouseX = 100;
    globalData::kemMouseY = 100;
    globalData::gameinGalaxyMode = true;
    app->entities.push_back(ship({512, 384, 0}, {0, 0, 0}));
  }

  static tavEntityClass ship(ofVec3f pos, ofVec3f vel) {
    tavEntityClass s;
    s.kind = -1;
    s.playerSide = true;
    s.moveMode = 0;
    s.maxSpeed = 4.0f;
    s.lifeSpan = -1;
    s.hitPoints = 20;
    s.pos = pos;
    s.vel = vel;
    return s;
  }

  // A body that moves only with the world: maxSpeed 0 clamps its own velocity away.
  static tavEntityClass star(ofVec3f pos) {
    tavEntityClass s;
    s.kind = -2;
    s.moveMode = 1;
    s.maxSpeed = 0;
    s.lifeSpan = -1;
    s.hitPoints = 5;
    s.pos = pos;
    return s;
  }

  tavEntityClass& body(size_t i) { return app->entities.at(i); }
};

TEST_F(Scroll, TheWorldMovesByTheShipsLastVelocityNegated) {
  body(0).moveMode = 1;  // keep the ship's velocity as it is
  body(0).vel.set(3, -2, 0);
  app->entities.push_back(star({500, 500, 0}));
  nonActiveEntities background;
  background.pos.set(300, 200, 0);
  background.parallax = 0.5f;
  app->nonActives.push_back(background);

  app->scrollEverything();

  EXPECT_EQ(body(1).pos, ofVec3f(497, 502, 0));
  EXPECT_EQ(body(0).pos, ofVec3f(512, 384, 0));  // shifted back, then moved on by its velocity
  nonActiveEntities expected = background;
  expected.updateNScroll(-3, 2);
  EXPECT_EQ(app->nonActives[0].pos, expected.pos);
  EXPECT_EQ(app->scrollX, 0.0f);
  EXPECT_EQ(app->scrollY, 0.0f);
}

TEST_F(Scroll, OnlyAGalaxyStoresTheShipsDrift) {
  struct Case {
    bool galaxy;
    float storedX, storedY;
  };
  const Case cases[] = {{true, 13.0f, -7.0f}, {false, 10.0f, -5.0f}};
  for (const Case& c : cases) {
    globalData::gameinGalaxyMode = c.galaxy;
    app->storedScrollX = 10;
    app->storedScrollY = -5;
    body(0).moveMode = 1;
    body(0).vel.set(3, -2, 0);
    app->scrollEverything();
    EXPECT_EQ(app->storedScrollX, c.storedX) << "galaxy " << c.galaxy;
    EXPECT_EQ(app->storedScrollY, c.storedY) << "galaxy " << c.galaxy;
  }
}

TEST_F(Scroll, EveryBodyLearnsItsSlot) {
  for (int i = 0; i < 4; ++i) {
    app->entities.push_back(star({100.0f * i, 0, 0}));
    app->entities.back().index = 77;
  }
  app->scrollEverything();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(body(i).index, i);
  }
}

TEST_F(Scroll, TheShipAloneLeavesWithItsDampedAndBrakedVelocity) {
  globalData::kemMouseX = 812;  // 300 pixels right of the ship: full speed
  globalData::kemMouseY = 384;
  app->scrollEverything();
  EXPECT_EQ(body(0).pos, ofVec3f(516, 384, 0));
  EXPECT_EQ(body(0).vel.x, 4.0f * 0.9f * 0.8f);
  EXPECT_EQ(body(0).vel.y, 0.0f);
}

TEST_F(Scroll, WithOthersTheShipLeavesSteeredFromWhereItMoved) {
  globalData::kemMouseX = 812;
  globalData::kemMouseY = 384;
  app->entities.push_back(star({0, 0, 0}));
  app->scrollEverything();
  EXPECT_EQ(body(0).pos, ofVec3f(516, 384, 0));
  EXPECT_FLOAT_EQ(body(0).vel.x, 4.0f);  // 296 pixels away: still full speed
  EXPECT_EQ(body(0).vel.y, 0.0f);
}

// An ally 54 pixels from the ship steers towards where the ship moved this
// tick (50 pixels away), so it pushes at half its speed.
TEST_F(Scroll, AFollowerSteersTowardsTheShipsMovedPosition) {
  globalData::kemMouseX = 812;
  globalData::kemMouseY = 384;
  tavEntityClass ally = star({566, 384, 0});
  ally.kind = -1;
  ally.moveMode = 2;
  ally.maxSpeed = 1.0f;
  app->entities.push_back(ally);

  app->scrollEverything();
  EXPECT_FLOAT_EQ(body(1).pos.x, 565.5f);
  // The last body keeps what its push left.
  EXPECT_FLOAT_EQ(body(1).vel.x, -0.5f * 0.9f);

  app->entities.push_back(star({0, 0, 0}));
  body(1).pos.set(566, 384, 0);
  body(0).pos.set(512, 384, 0);
  body(0).vel.set(0, 0, 0);
  app->scrollEverything();
  // Any later body steers it again, from 49.5 pixels: undamped.
  EXPECT_FLOAT_EQ(body(1).pos.x, 565.5f);
  EXPECT_FLOAT_EQ(body(1).vel.x, -0.495f);
}

TEST_F(Scroll, BodiesWrapBackIntoTheWorldOrDieOutsideIt) {
  const float W = 1024;
  struct Case {
    ofVec3f from, to;
    bool dies;
  };
  const Case cases[] = {
      {{-3 * W - 10, 0, 0}, {-10, 0, 0}, false},
      {{6.5f * W, 0, 0}, {3.5f * W, 0, 0}, true},
      {{0, -7 * W, 0}, {0, -4 * W, 0}, false},
  };
  body(0).moveMode = 1;  // no scroll: the ship stands still
  for (const Case& c : cases) {
    app->entities.resize(1);
    app->entities.push_back(star(c.from));
    app->scrollEverything();
    EXPECT_EQ(body(1).pos, c.to) << c.from.x << ", " << c.from.y;
    EXPECT_EQ(body(1).dead, c.dies) << c.from.x << ", " << c.from.y;
  }
}

// The only draws of a tick are the creatures' first-push draws, so they come
// in slot order; a dying creature draws nothing.
TEST_F(Scroll, RandomDrawsComeBodyByBodyInSlotOrder) {
  body(0).moveMode = 1;
  for (int i = 0; i < 3; ++i) {
    tavEntityClass creature = star({100.0f + i, 100, 0});
    creature.kind = 12;
    creature.vel.set(1, 0, 0);
    app->entities.push_back(creature);
  }
  body(2).dead = true;
  ofSeedRandom(3);
  const float first = ofRandom(-4, 4);
  const float second = ofRandom(-4, 4);
  ofSeedRandom(3);

  app->scrollEverything();

  EXPECT_EQ(body(1).maxSpeed, first);
  EXPECT_EQ(body(2).maxSpeed, 0.0f);
  EXPECT_EQ(body(3).maxSpeed, second);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 2u);
}

// A dead ship is put in drift mode: it is not steered and its push leaves its
// velocity alone, so the world goes on scrolling at its last speed.
TEST_F(Scroll, ADeadDriftingShipKeepsTheWorldScrolling) {
  body(0).dead = true;
  body(0).moveMode = 1;
  body(0).vel.set(2, 1, 0);
  app->entities.push_back(star({500, 500, 0}));
  for (int t = 0; t < 3; ++t) {
    app->scrollEverything();
    app->shuntPlayerToCenter();
  }
  EXPECT_EQ(body(0).vel, ofVec3f(2, 1, 0));
  EXPECT_EQ(body(1).pos, ofVec3f(494, 497, 0));
}

TEST_F(Scroll, TheShuntPutsTheShipOnTheCentreOfTheCurrentWindow) {
  struct Case {
    int w, h;
    float x, y;
  };
  const Case cases[] = {{1024, 768, 512, 384}, {1023, 767, 511.5f, 383.5f}};
  for (const Case& c : cases) {
    ofkit::headless::setWindowSize(c.w, c.h);
    body(0).pos.set(530, 371, 0);
    body(0).vel.set(-1.5f, 2, 0);
    app->shuntPlayerToCenter();
    EXPECT_EQ(body(0).pos, ofVec3f(c.x, c.y, 0)) << c.w << " x " << c.h;
    EXPECT_EQ(body(0).vel, ofVec3f(-1.5f, 2, 0));
  }
}

}  // namespace
