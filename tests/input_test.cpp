// The mouse point and the five keys, delivered through the kit's event queue
// after a frame's update and drawing.
#include "gameFixture.h"

using ofkit::headless::SoundCall;

class Input : public GameFixture {
protected:
  // A frame at the current time after a tick has just run: no clock is due, so
  // only the queued events act.
  void deliver() {
    // The tick runs in its own frame first, so the frame that follows at the same millisecond has
    // no game tick due.
    runGameTicks(1);
    frame();
  }
  void release(int key) {
    runGameTicks(1);
    // Queued only after the tick's frame, so the release is handled in a frame where no clock is
    // due.
    ofkit::headless::queueKeyRelease(key);
    frame();
  }
};

TEST_F(Input, PlainMovesSetTheSteeringPointDragsDoNot) {
  // The point keeps whole pixels with the fraction dropped: 300.7 gives 300, not 301, and 200.2
  // gives 200.
  ofkit::headless::queueMouseMove(300.7f, 200.2f);
  deliver();
  EXPECT_EQ(globalData::kemMouseX, 300);
  EXPECT_EQ(globalData::kemMouseY, 200);

  // A move between press and release is a drag, so the point stays where the plain move left it.
  ofkit::headless::queueMousePress(300, 200, 0);
  ofkit::headless::queueMouseMove(600, 500);
  ofkit::headless::queueMouseRelease(600, 500, 0);
  deliver();
  EXPECT_EQ(globalData::kemMouseX, 300);
  EXPECT_EQ(globalData::kemMouseY, 200);

  // Nothing clamps the point.
  ofkit::headless::queueMouseMove(-40, 5000);
  deliver();
  EXPECT_EQ(globalData::kemMouseX, -40);
  EXPECT_EQ(globalData::kemMouseY, 5000);
}

TEST_F(Input, SpaceDoesNothingWhileTheShipHasHitPoints) {
  int64_t seed = globalData::gameSeed;
  // The counts are read after this tick, so any change would have to come from the frame that
  // handles the space release.
  runGameTicks(1);
  uint64_t draws = ofkit::headless::randomDrawCount();
  int grace = app->graceTimer;
  ofkit::headless::queueKeyRelease(' ');
  frame();
  EXPECT_EQ(globalData::gameSeed, seed);
  EXPECT_EQ(app->graceTimer, grace);
  // An unchanged draw count shows the release drew nothing from the shared random stream.
  EXPECT_EQ(ofkit::headless::randomDrawCount(), draws);
}

TEST_F(Input, SpaceWithoutHitPointsStartsANewGameAndKeepsTheCountdown) {
  app->entities[0].hitPoints = 0;
  // Starting from 300 and dropping by one each tick with no hit points, the countdown reaches 5
  // after 295 ticks, with the old game still running.
  runGameTicks(295);
  ASSERT_EQ(globalData::globalReturnTimer, 5);
  int64_t oldSeed = globalData::gameSeed;

  // Only the release acts: a press alone leaves the old game.
  ofkit::headless::queueKeyPress(' ');
  frame();
  EXPECT_EQ(globalData::gameSeed, oldSeed);

  ofkit::headless::queueKeyRelease(' ');
  frame();
  EXPECT_NE(globalData::gameSeed, oldSeed);
  // The new game restores the ship's 20 hit points and sets the warp and grace timers, yet leaves
  // the countdown where space found it.
  EXPECT_EQ(app->entities[0].hitPoints, 20);
  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(globalData::globalReturnTimer, 5);

  // The next death counts on from 5: six ticks instead of 301.
  app->entities[0].hitPoints = 0;
  int64_t secondSeed = globalData::gameSeed;
  // Five ticks take the countdown from 5 to 0 with no restart; the sixth starts a game and sets
  // the countdown back to 300.
  runGameTicks(5);
  EXPECT_EQ(globalData::gameSeed, secondSeed);
  runGameTicks(1);
  EXPECT_NE(globalData::gameSeed, secondSeed);
  EXPECT_EQ(globalData::globalReturnTimer, 300);
}

TEST_F(Input, KGathersTheCreaturesOnALine) {
  struct Case {
    size_t slot;
    int kind;
    bool moved;
  };
  // Kinds 10, 19 and 1 are gathered; kinds 0, -1 and -3 are left in place.
  const Case cases[] = {
      {2, 10, true}, {3, 19, true}, {4, 1, true}, {5, 0, false}, {6, -1, false}, {7, -3, false},
  };
  for (const Case& c : cases) {
    tavEntityClass& body = app->entities[c.slot];
    body.kind = c.kind;
    // A far position makes a gathered body's jump plain, and canBirth set lets the test see it
    // cleared.
    body.pos.set(-700, 1234, 0);
    body.vel.set(1.5f, -2.5f, 0);
    body.canBirth = true;
  }
  runGameTicks(1);
  std::vector<tavEntityClass> before = app->entities;
  ofkit::headless::queueKeyRelease('k');
  frame();

  ASSERT_EQ(app->entities.size(), before.size());
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " kind " + std::to_string(c.kind));
    const tavEntityClass& body = app->entities[c.slot];
    if (c.moved) {
      // Each gathered body lands at x equal to its slot plus 200, on y 100: slot 3 goes to (203,
      // 100).
      EXPECT_EQ(body.pos, ofVec3f(static_cast<float>(c.slot + 200), 100, 0));
      EXPECT_FALSE(body.canBirth);
    } else {
      EXPECT_EQ(body.pos, before[c.slot].pos);
      EXPECT_TRUE(body.canBirth);
    }
    EXPECT_EQ(body.vel, before[c.slot].vel);
    EXPECT_EQ(body.kind, c.kind);
  }
  EXPECT_EQ(app->entities[0].pos, before[0].pos);
}

TEST_F(Input, ShiftedLettersDoNothing) {
  app->entities[2].kind = 12;
  app->entities[2].pos.set(-700, 1234, 0);
  for (int key : {'K', 'L', 'F', 'G'}) {
    release(key);
  }
  // Upper-case K does not gather: the body in slot 2 is not at (202, 100).
  EXPECT_NE(app->entities[2].pos, ofVec3f(202, 100, 0));
  EXPECT_TRUE(app->entities[2].canBirth);
  // The volumes stay at the values a fresh program holds.
  EXPECT_EQ(globalData::musicVolume, 1.0f);
  EXPECT_EQ(globalData::voiceVolume, 0.1f);
  EXPECT_TRUE(ofkit::headless::fullscreenCalls().empty());
}

TEST_F(Input, FAndGSwitchFullScreenThroughTheKit) {
  release('f');
  release('f');
  release('g');
  // f asks for full screen each time rather than toggling, so two presses record true twice and g
  // records false.
  EXPECT_EQ(ofkit::headless::fullscreenCalls(), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(ofkit::headless::isFullscreen());
}

TEST_F(Input, LSilencesTheMusicFromTheNextLevelBuildUntilTheNextGame) {
  ofkit::headless::soundCalls().clear();
  release('l');
  EXPECT_EQ(globalData::musicVolume, 0.0f);
  EXPECT_EQ(globalData::voiceVolume, 0.0f);
  // Nothing playing changes at once.
  for (const auto& c : ofkit::headless::soundCalls()) {
    EXPECT_NE(c.kind, SoundCall::Volume);
    EXPECT_NE(c.kind, SoundCall::Stop);
  }

  // The last volume recorded for the player, or -1 when none was.
  auto volumeOf = [](int player) {
    float v = -1;
    for (const auto& c : ofkit::headless::soundCalls()) {
      if (c.kind == SoundCall::Volume && c.player == player) {
        v = c.value;
      }
    }
    return v;
  };

  ofkit::headless::soundCalls().clear();
  // The next level build is where the silence takes effect, on the beat, chime and lead players.
  app->setupLevel(4321, 2.0f);
  EXPECT_EQ(volumeOf(app->beatPlayer.id()), 0.0f);
  EXPECT_EQ(volumeOf(app->chimePlayer.id()), 0.0f);
  EXPECT_EQ(volumeOf(app->leadPlayer.id()), 0.0f);

  ofkit::headless::soundCalls().clear();
  // A new game brings the volumes back: 1 for hush, chime and lead, 0.1 for the beat.
  app->resetGame();
  EXPECT_EQ(volumeOf(app->hushPlayer.id()), 1.0f);
  EXPECT_EQ(volumeOf(app->beatPlayer.id()), 0.1f);
  EXPECT_EQ(volumeOf(app->chimePlayer.id()), 1.0f);
  EXPECT_EQ(volumeOf(app->leadPlayer.id()), 1.0f);
}
