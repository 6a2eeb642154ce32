// Start-up and a new game: what the first game holds, which sounds start in
// which order, what a new game resets and what it leaves alone.
#include <algorithm>
#include <sstream>

#include "gameFixture.h"

using ofkit::headless::SoundCall;

namespace {

// Index of the first sound call of the given kind on the player, from start.
long findSound(SoundCall::Kind kind, int player, size_t start = 0) {
  // The headless kit records every sound call in the order it happened, so an index into this log
  // also gives the order between calls.
  const auto& calls = ofkit::headless::soundCalls();
  for (size_t i = start; i < calls.size(); ++i) {
    if (calls[i].kind == kind && calls[i].player == player) {
      return static_cast<long>(i);
    }
  }
  // Returns -1 when no call matches. A test that compares this with another index without
  // asserting it first then compares against -1.
  return -1;
}

}  // namespace

// Builds the app without starting it, so this checks only the values that construction itself
// gives.
TEST(AppConstruction, EveryScalarStartsAtZero) {
  ofkit::headless::install(1024, 768, 1);
  ofApp app;
  EXPECT_EQ(app.scrollX, 0.0f);
  EXPECT_EQ(app.scrollY, 0.0f);
  EXPECT_EQ(app.warpDuration, 0);
  EXPECT_EQ(app.warpTimer, 0);
  EXPECT_EQ(app.storedScrollX, 0.0f);
  EXPECT_EQ(app.storedScrollY, 0.0f);
  EXPECT_EQ(app.graceTimer, 0);
  EXPECT_EQ(app.graceDuration, 0);
  EXPECT_EQ(app.pendingPoints, 0);
  EXPECT_EQ(app.combo, 0);
  EXPECT_EQ(app.comboThreshold, 0);
  EXPECT_EQ(app.comboDecayCounter, 0);
  EXPECT_EQ(app.kivoraTimer, 0);
  EXPECT_EQ(app.comboMeter, 0.0f);
  EXPECT_FALSE(app.shipDestroyed);
  EXPECT_TRUE(app.entities.empty());
  EXPECT_TRUE(app.exploredStars.empty());
  EXPECT_TRUE(app.nonActives.empty());
  EXPECT_TRUE(app.sayings.empty());
  EXPECT_TRUE(app.currentSaying.empty());
  // Nothing but the ticker's font is loaded at construction.
  EXPECT_FALSE(app.sayingFont.isLoaded());
  EXPECT_TRUE(app.popUp.font.isLoaded());
  // Construction alone starts no sound: the log is still empty.
  EXPECT_TRUE(ofkit::headless::soundCalls().empty());
}

using AppStart = GameFixture;

// GameFixture has already started a game. The ship sits at index 0, and every later body must be a
// star that is not yet explored.
TEST_F(AppStart, FirstGameHoldsTheShipAndTheHomeGalaxyOnly) {
  const auto& bodies = app->entities;
  ASSERT_GE(bodies.size(), 103u);
  ASSERT_LE(bodies.size(), 110u);
  EXPECT_TRUE(bodies[0].playerSide);
  EXPECT_EQ(bodies[0].kind, -1);
  EXPECT_EQ(bodies[0].hitPoints, 20);
  for (size_t i = 1; i < bodies.size(); ++i) {
    SCOPED_TRACE("body " + std::to_string(i));
    EXPECT_EQ(bodies[i].kind, -2);
    EXPECT_FALSE(bodies[i].explored);
  }
  // Keeps one flag per body, the ship's slot included, so its length follows the entity count.
  ASSERT_EQ(app->exploredStars.size(), bodies.size());
  EXPECT_TRUE(std::none_of(app->exploredStars.begin(), app->exploredStars.end(),
                           [](bool flag) { return flag; }));
  EXPECT_EQ(app->nonActives.size(), 100u);
  EXPECT_TRUE(globalData::gameinGalaxyMode);
}

TEST_F(AppStart, FirstGameSettings) {
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(208, 231, 250, 255));
  EXPECT_EQ(globalData::kemMouseX, 100);
  EXPECT_EQ(globalData::kemMouseY, 100);
  EXPECT_EQ(globalData::maxEntities, 200);
  EXPECT_EQ(globalData::gameScore, 0);
  EXPECT_EQ(globalData::musicVolume, 1.0f);
  EXPECT_EQ(globalData::voiceVolume, 0.1f);
  EXPECT_EQ(globalData::globalReturnTimer, 300);
  EXPECT_EQ(app->warpDuration, 120);
  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_EQ(app->graceDuration, 100);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->comboThreshold, 30);
  EXPECT_EQ(app->comboDecayCounter, 20);
  EXPECT_EQ(app->pendingPoints, 0);
  EXPECT_EQ(app->comboMeter, 0.0f);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(app->playerColor, ofColor(242, 233, 123, 255));
  EXPECT_EQ(app->gradientInner, ofColor(255, 255, 255, 80));
  EXPECT_EQ(app->gradientOuter, ofColor(0, 0, 0, 80));
  EXPECT_EQ(app->sayings.size(), 41u);
  // 768 * 0.04 = 30.72.
  EXPECT_EQ(app->sayingFont.getSize(), 30);
  EXPECT_TRUE(ofkit::headless::cursorHidden());
  // turnTrigger is read as a free variable here and in the reset test, which expects a new game to
  // put it back to 5.
  EXPECT_EQ(turnTrigger, 5.0f);
}

// Reseeding with the kit's seed and taking one draw must reproduce gameSeed. This holds only if
// that draw is the first one made after the start seeds the generator.
TEST_F(AppStart, GameSeedIsTheFirstDrawFromTheKitsSeed) {
  ofSeedRandom(static_cast<int>(kitSeed));
  EXPECT_EQ(globalData::gameSeed, static_cast<int64_t>(ofRandom(0, 9999999)));
}

TEST_F(AppStart, HomeGalaxyMusicStartsBeforeTheIntroLoadsAndPlays) {
  int beat = app->beatPlayer.id();
  int lead = app->leadPlayer.id();
  int intro = app->introPlayer.id();
  long beatPlay = findSound(SoundCall::Play, beat);
  long leadPlay = findSound(SoundCall::Play, lead);
  long introLoad = findSound(SoundCall::Load, intro);
  // If the intro never plays, this is -1 and the comparison below fails instead of asserting.
  long introPlay = findSound(SoundCall::Play, intro);
  ASSERT_GE(beatPlay, 0);
  ASSERT_GE(leadPlay, 0);
  ASSERT_GE(introLoad, 0);
  EXPECT_LT(beatPlay, introLoad);
  EXPECT_LT(leadPlay, introLoad);
  EXPECT_LT(introLoad, introPlay);
  EXPECT_EQ(ofkit::headless::soundCalls()[introLoad].file, "sounds/introTOLVEX.wav");
  // Intro played once: no second play of it follows.
  EXPECT_EQ(findSound(SoundCall::Play, intro, introPlay + 1), -1);
}

TEST_F(AppStart, NewGameLoadsTheContactSoundsBeforeTheLevelMusic) {
  // Clearing the log makes calls[0] the first sound call that resetGame makes.
  ofkit::headless::soundCalls().clear();
  app->resetGame();
  const auto& calls = ofkit::headless::soundCalls();
  // Guards the fixed indexes 0 to 3 read below.
  ASSERT_GE(calls.size(), 4u);
  int hush = app->hushPlayer.id();
  int hush2 = app->hush2Player.id();
  EXPECT_EQ(calls[0].kind, SoundCall::Load);
  EXPECT_EQ(calls[0].player, hush);
  EXPECT_EQ(calls[0].file, "sounds/hush.wav");
  EXPECT_EQ(calls[1].kind, SoundCall::Load);
  EXPECT_EQ(calls[1].player, hush2);
  EXPECT_EQ(calls[1].file, "sounds/hush2.wav");
  EXPECT_EQ(calls[2].kind, SoundCall::Volume);
  EXPECT_EQ(calls[2].player, hush);
  EXPECT_EQ(calls[2].value, 1.0f);
  EXPECT_EQ(calls[3].kind, SoundCall::MultiPlay);
  EXPECT_EQ(calls[3].player, hush);
  EXPECT_EQ(calls[3].value, 1.0f);
  // hush2 keeps the kit's default volume and single play.
  EXPECT_EQ(findSound(SoundCall::Volume, hush2), -1);
  EXPECT_EQ(findSound(SoundCall::MultiPlay, hush2), -1);
}

TEST_F(AppStart, SameKitSeedGivesTheSameFirstGame) {
  std::vector<tavEntityClass> firstBodies = app->entities;
  std::vector<nonActiveEntities> firstStars = app->nonActives;
  std::vector<std::string> firstFiles = gameTest::loadedFiles();
  int64_t firstSeed = globalData::gameSeed;

  // Restarts with the same kit seed. The bodies, the background stars and the files loaded must
  // all come out the same as in the first start.
  startProgram(kitSeed);
  EXPECT_EQ(globalData::gameSeed, firstSeed);
  gameTest::expectSameBodies(app->entities, firstBodies);
  ASSERT_EQ(app->nonActives.size(), firstStars.size());
  for (size_t i = 0; i < firstStars.size(); ++i) {
    // An empty list of differing fields means the two stars match.
    std::vector<std::string> d = bodyCompare::differences(app->nonActives[i], firstStars[i]);
    EXPECT_TRUE(d.empty()) << "background star " << i << ": " << bodyCompare::describe(d);
  }
  EXPECT_EQ(gameTest::loadedFiles(), firstFiles);

  // A different kit seed must lead to a different game seed.
  startProgram(kitSeed + 1);
  EXPECT_NE(globalData::gameSeed, firstSeed);
}

TEST_F(AppStart, NewGameResetsTheGameButNotTheRun) {
  // A game well under way, in Kivora mode, inside a system, with a follower.
  app->kivoraTimer = 250;
  turnTrigger = 20.0f;
  app->comboMeter = 7.5f;
  app->comboDecayCounter = 42;
  app->pendingPoints = 3;
  app->currentSaying = "still here";
  app->combo = 12;
  app->warpTimer = 0;
  app->graceTimer = 0;
  globalData::kemMouseX = 640;
  globalData::kemMouseY = 20;
  globalData::gameinGalaxyMode = false;
  globalData::gameScore = 77;
  globalData::globalReturnTimer = 123;
  ofBackground(80, 80, 120);
  std::fill(app->exploredStars.begin(), app->exploredStars.end(), true);
  tavEntityClass follower = app->entities[1];
  follower.kind = -1;
  follower.recruitable = true;
  follower.moveMode = 2;
  // This extra follower has to be gone after the reset, since every body after the ship must be a
  // star again.
  app->entities.push_back(follower);

  app->resetGame();

  // The values that come before combo are left alone by resetGame, even though the game changed
  // them.
  EXPECT_EQ(app->kivoraTimer, 250);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->comboMeter, 7.5f);
  EXPECT_EQ(app->comboDecayCounter, 42);
  EXPECT_EQ(app->pendingPoints, 3);
  EXPECT_EQ(app->currentSaying, "still here");
  EXPECT_EQ(globalData::globalReturnTimer, 123);

  // From here on, the values are the ones a new game sets again.
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(globalData::kemMouseX, 100);
  EXPECT_EQ(globalData::kemMouseY, 100);
  EXPECT_TRUE(globalData::gameinGalaxyMode);
  EXPECT_EQ(globalData::gameScore, 0);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(208, 231, 250, 255));
  for (size_t i = 1; i < app->entities.size(); ++i) {
    SCOPED_TRACE("body " + std::to_string(i));
    EXPECT_EQ(app->entities[i].kind, -2);
    EXPECT_FALSE(app->entities[i].explored);
  }
  // The explored flags are rebuilt to the new entity count, all of them false.
  EXPECT_EQ(app->exploredStars, std::vector<bool>(app->entities.size(), false));
}

// On standard output, where the real-window test reads them; nothing goes wrong
// in a start, so standard error stays empty.
TEST_F(AppStart, OneNoticeLinePerAllyOfTheHomeGalaxy) {
  testing::internal::CaptureStdout();
  // Stderr is captured as well, so that a start can be shown to write nothing there.
  testing::internal::CaptureStderr();
  startProgram(kitSeed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::string out = testing::internal::GetCapturedStdout();

  // The home galaxy's ally count comes from the fixed seed -1: the fifth draw
  // after the reseed is k, and k - 1 allies are made.
  ofSeedRandom(-1);
  // These four draws are thrown away, so that the next draw is the fifth one after the reseed.
  for (int i = 0; i < 4; ++i) {
    ofRandom(0, 1);
  }
  // Truncating a draw between 2 and 4 gives 2 or 3, so there are 1 or 2 allies.
  int allies = static_cast<int>(ofRandom(2, 4)) - 1;

  std::istringstream lines(out);
  std::string line;
  int notices = 0;
  while (std::getline(lines, line)) {
    // rfind starting at position 0 works as a prefix test: only lines that begin with the tag are
    // counted.
    if (line.rfind("[notice ]", 0) == 0) {
      EXPECT_EQ(line, "[notice ] 1");
      ++notices;
    }
  }
  EXPECT_EQ(notices, allies);
}
