// Level builds: the home galaxy, new areas and star systems come from their
// seeds, with their music, their followers, their explored stars and the
// galaxy's stored drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bodyCompare.h"
#include "gameFixture.h"

namespace {

using ofkit::headless::SoundCall;

// The files the beat, chime and lead players loaded during one build; the field named bass holds
// the chime player's file.
struct Music {
  std::string beat, bass, lead;
  bool operator==(const Music& o) const {
    return beat == o.beat && bass == o.bass && lead == o.lead;
  }
};

// Lets gtest print a mismatched Music readably.
std::ostream& operator<<(std::ostream& os, const Music& m) {
  return os << m.beat << " / " << m.bass << " / " << m.lead;
}

// Joins times copies of line; a count of zero or less gives an empty string.
std::string repeated(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) {
    s += line;
  }
  return s;
}

class Levels : public GameFixture {
protected:
  // The current length of the sound recording; calls at or after this index belong to whatever
  // runs next.
  static size_t soundMark() { return ofkit::headless::soundCalls().size(); }

  // Keeps only the calls made on player p from index from on, in their recorded order.
  static std::vector<SoundCall> callsOf(const ofSoundPlayer& p, size_t from) {
    std::vector<SoundCall> out;
    const auto& calls = ofkit::headless::soundCalls();
    for (size_t i = from; i < calls.size(); ++i) {
      if (calls[i].player == p.id()) {
        out.push_back(calls[i]);
      }
    }
    return out;
  }

  static int countOf(const ofSoundPlayer& p, SoundCall::Kind kind, size_t from) {
    int n = 0;
    for (const SoundCall& c : callsOf(p, from)) {
      // The bool comparison adds 1 for each matching call and 0 otherwise.
      n += c.kind == kind;
    }
    return n;
  }

  // The file of the last Load since the mark, or an empty string if the player loaded nothing.
  static std::string loaded(const ofSoundPlayer& p, size_t from) {
    std::string file;
    for (const SoundCall& c : callsOf(p, from)) {
      if (c.kind == SoundCall::Load) {
        file = c.file;
      }
    }
    return file;
  }

  // The last volume set since the mark; -1 means none was set, which keeps it apart from a volume
  // of 0.
  static float volume(const ofSoundPlayer& p, size_t from) {
    float v = -1;
    for (const SoundCall& c : callsOf(p, from)) {
      if (c.kind == SoundCall::Volume) {
        v = c.value;
      }
    }
    return v;
  }

  Music musicSince(size_t from) const {
    return {loaded(app->beatPlayer, from), loaded(app->chimePlayer, from),
            loaded(app->leadPlayer, from)};
  }

  // Runs one setupLevel and returns the files each music player loaded during it.
  Music build(int seed, float level) {
    size_t mark = soundMark();
    app->setupLevel(seed, level);
    return musicSince(mark);
  }

  // Long past the intro, then the build that finds it silent and releases it.
  void outlastTheIntro() {
    // Thirty minutes on, the intro is taken to have finished.
    setTime(now() + 30 * 60 * 1000);
    build(-1, 1.0f);
  }

  // at() throws on a slot past the end instead of reading outside the list.
  tavEntityClass& body(size_t i) { return app->entities.at(i); }

  // Searches from slot 1 on, past the ship in slot 0, so a result of 0 can only mean that no slot
  // matched.
  size_t firstSlot(bool (*test)(const tavEntityClass&)) const {
    for (size_t i = 1; i < app->entities.size(); ++i) {
      if (test(app->entities[i])) {
        return i;
      }
    }
    return 0;
  }

  // A body that follows the ship, as a won ally does.
  static tavEntityClass follower(const std::string& tag, bool recruitable, int moveMode) {
    // setup() runs first and every field checked afterwards is then overwritten, so a build that
    // touched the follower would show up in the comparisons.
    tavEntityClass f;
    f.setup(0, 0.0f);
    f.name = tag;
    f.recruitable = recruitable;
    f.moveMode = moveMode;
    f.kind = -1;
    f.pos.set(300, -40, 0);
    f.hitPoints = 7;
    f.fireTimer = 3;
    f.recruited = true;
    f.explored = false;
    return f;
  }
};

// Creature kinds run from 10 to 19 inclusive.
bool isCreature(const tavEntityClass& b) {
  return b.kind >= 10 && b.kind <= 19;
}

struct SystemCase {
  int seed;
  float level;
  size_t firstBlock;
  // The level as setupLevel prints it in its notice lines.
  const char* logged;
};

// Expected layout: the ship in slot 0, creatures in slots 1 to k-1, three stars in slots k to k+2,
// creatures remade at level 0 up to slot n, k-1 allies from n, then planets up to the end.
TEST_F(Levels, AStarSystemIsLaidOutInItsSlots) {
  const SystemCase cases[] = {
      {4321, 1.0f, 101, "1"},
      {88, 3.5f, 104, "3.5"},
      {7, 5.0f, 105, "5"},
      {123456, 10.9f, 111, "10.9"},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", level " + c.logged);
    testing::internal::CaptureStdout();
    app->setupLevel(c.seed, c.level);
    const std::string out = testing::internal::GetCapturedStdout();

    // k comes from a draw between 2 and 4 that is cut to an integer, so the first star sits in
    // slot 2 or 3.
    const size_t k = firstSlot([](const tavEntityClass& b) { return b.markB; });
    ASSERT_TRUE(k == 2 || k == 3) << k;
    for (size_t i = 1; i < k; ++i) {
      EXPECT_TRUE(isCreature(body(i)) && body(i).maxSpeed > 0) << "slot " << i;
    }
    for (size_t i = k; i < k + 3; ++i) {
      const tavEntityClass& star = body(i);
      EXPECT_TRUE(star.markB && star.kind == -2 && star.name == " " && star.alpha == 180)
          << "slot " << i;
      EXPECT_EQ(star.color, ofColor(255, 255, 255, 255));
      EXPECT_GE(star.hitPoints, 10);
      EXPECT_LE(star.hitPoints, 19);
    }
    const size_t n = firstSlot([](const tavEntityClass& b) { return b.kind == -1; });
    EXPECT_EQ(n, c.firstBlock);
    for (size_t i = k + 3; i < n; ++i) {
      // Remade at level 0: a creature's speed comes only on its first push.
      EXPECT_TRUE(isCreature(body(i)) && body(i).maxSpeed == 0) << "slot " << i;
    }
    // There are as many allies as creatures before the stars: k-1.
    for (size_t i = n; i < n + k - 1; ++i) {
      const tavEntityClass& ally = body(i);
      EXPECT_TRUE(ally.kind == -1 && ally.recruitable && !ally.canBirth) << "slot " << i;
      EXPECT_EQ(ally.moveMode, 1);
      EXPECT_EQ(ally.size, 20);
      EXPECT_EQ(ally.lifeSpan, -1);
      EXPECT_EQ(ally.maxSpeed, 1.0f);
      EXPECT_EQ(ally.shotLife, 200.0f);
      EXPECT_GE(ally.shotSpeed, 2.1f);
      EXPECT_LT(ally.shotSpeed, 3.1f);
      EXPECT_EQ(ally.color, app->playerColor);
      EXPECT_LE(std::abs(ally.followOffset.x), 102.0f);
      EXPECT_LE(std::abs(ally.followOffset.y), 76.0f);
    }
    // The planets are whatever follows the allies: 1 to 7 of them, each with a size twice its hit
    // points.
    const size_t planets = app->entities.size() - (n + k - 1);
    EXPECT_GE(planets, 1u);
    EXPECT_LE(planets, 7u);
    for (size_t i = n + k - 1; i < app->entities.size(); ++i) {
      const tavEntityClass& planet = body(i);
      EXPECT_TRUE(planet.kind == -3 && !planet.canBirth && planet.lifeSpan == -1) << "slot " << i;
      EXPECT_EQ(planet.size, 2 * planet.hitPoints);
    }
    // One notice per creature before the stars: for example k = 3 at level 3.5 gives "[notice ]
    // 3.5\n" twice.
    EXPECT_EQ(out, repeated("[notice ] " + std::string(c.logged) + "\n", static_cast<int>(k) - 1));
    EXPECT_EQ(app->graceTimer, app->graceDuration);
  }
}

TEST_F(Levels, TheSameSeedGivesTheSameSystemWhateverCameBefore) {
  const Music music = build(2024, 2.5f);
  // Slot 0 (the ship) is left out; only the bodies the build made are compared.
  const std::vector<tavEntityClass> first(app->entities.begin() + 1, app->entities.end());

  // Another run of the program, some flying, a follower, a galaxy build.
  startProgram(99);
  globalData::kemMouseX = 700;
  runGameTicks(30);
  app->storedScrollX = 123;
  app->entities.push_back(follower("keep", true, 2));
  build(-1, 1.0f);
  ofRandom(0, 1);

  EXPECT_EQ(build(2024, 2.5f), music);
  // The rebuilt list also holds the ship in front and the kept follower at the end.
  ASSERT_EQ(app->entities.size(), first.size() + 2);  // the ship, then the follower last
  for (size_t i = 0; i < first.size(); ++i) {
    std::vector<std::string> d = bodyCompare::differences(first[i], body(i + 1));
    EXPECT_TRUE(d.empty()) << "slot " << i + 1 << ": " << bodyCompare::describe(d);
  }
  EXPECT_EQ(app->entities.back().name, "keep");
}

TEST_F(Levels, TheSameGameSeedGivesTheSameFirstGame) {
  // Two runs from game seed 5 must agree on the seed, the files loaded and every body, the ship
  // included.
  startProgram(5);
  const std::vector<tavEntityClass> bodies = app->entities;
  const std::vector<std::string> files = gameTest::loadedFiles();
  const int64_t seed = globalData::gameSeed;

  startProgram(5);
  EXPECT_EQ(globalData::gameSeed, seed);
  EXPECT_EQ(gameTest::loadedFiles(), files);
  ASSERT_EQ(app->entities.size(), bodies.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    std::vector<std::string> d = bodyCompare::differences(bodies[i], body(i));
    EXPECT_TRUE(d.empty()) << "slot " << i << ": " << bodyCompare::describe(d);
  }
}

// The music and the number of stars follow the fixed seed -1, the stars
// themselves the game seed.
TEST_F(Levels, EveryGameHasTheSameHomeMusicAndStarCountButItsOwnStars) {
  std::vector<Music> music;
  std::vector<std::vector<tavEntityClass>> galaxies;
  for (int64_t seed : {1234, 98765, 5550123}) {
    globalData::gameSeed = seed;
    music.push_back(build(-1, 1.0f));
    galaxies.push_back(app->entities);
  }
  EXPECT_EQ(music[0].lead, "sounds/leaving1.wav");
  for (size_t g = 0; g < galaxies.size(); ++g) {
    EXPECT_EQ(music[g], music[0]);
    const std::vector<tavEntityClass>& stars = galaxies[g];
    EXPECT_EQ(stars.size(), galaxies[0].size());
    // 102 to 109 stars, not counting the ship in slot 0.
    EXPECT_GE(stars.size() - 1, 102u);
    EXPECT_LE(stars.size() - 1, 109u);
    size_t gateways = 0;
    for (size_t i = 1; i < stars.size(); ++i) {
      EXPECT_EQ(stars[i].kind, -2) << "slot " << i;
      EXPECT_EQ(stars[i].name.size(), 9u);
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(stars[i].name[0])));
      // The gateways take slots 1, 2, 3 and so on with no gap, so each slot index equals the
      // running gateway count.
      if (stars[i].markA) {
        EXPECT_EQ(i, ++gateways) << "gateways fill the first slots";
      }
    }
    EXPECT_GE(gateways, 3u);
    EXPECT_LE(gateways, 6u);
  }
  // Different game seeds put no star in the same place in the same slot.
  int samePlace = 0;
  for (size_t i = 1; i < galaxies[0].size(); ++i) {
    samePlace += galaxies[0][i].pos == galaxies[1][i].pos;
  }
  EXPECT_EQ(samePlace, 0);
}

TEST_F(Levels, AGalaxyLiesWhereItHadDriftedTo) {
  app->storedScrollX = 0;
  app->storedScrollY = 0;
  build(-1, 1.0f);
  const std::vector<tavEntityClass> still = app->entities;

  app->storedScrollX = 40.5f;
  app->storedScrollY = -12.0f;
  build(-1, 1.0f);
  ASSERT_EQ(app->entities.size(), still.size());
  for (size_t i = 0; i < still.size(); ++i) {  // the ship too
    // Every position is shifted by minus the stored drift: with a drift of (40.5, -12), a star at
    // (100, 50) lies at (59.5, 62).
    EXPECT_EQ(body(i).pos, ofVec3f(still[i].pos.x - 40.5f, still[i].pos.y + 12.0f, 0))
        << "slot " << i;
  }
  // A home build keeps the stored drift it used.
  EXPECT_EQ(app->storedScrollX, 40.5f);
  EXPECT_EQ(app->storedScrollY, -12.0f);
}

// A gateway passes its system seed negated: seed 1 gives -1, the home galaxy.
TEST_F(Levels, AGatewayWithSystemSeedOneLeadsHomeKeepingTheDrift) {
  globalData::gameSeed = 777;
  app->storedScrollX = 25;
  app->storedScrollY = 5;
  const Music homeMusic = build(-1, 1.0f);
  const std::vector<tavEntityClass> home = app->entities;

  // At level 6.25, home still loads home's music and keeps the drift.
  EXPECT_EQ(build(-1, 6.25f), homeMusic);
  EXPECT_EQ(app->storedScrollX, 25.0f);
  EXPECT_EQ(app->storedScrollY, 5.0f);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(208, 231, 250, 255));
  // Only the slots both builds have are compared, so a difference in length does not fail the
  // loop.
  const size_t common = std::min(home.size(), app->entities.size());
  for (size_t i = 1; i < common; ++i) {
    EXPECT_EQ(body(i).pos, home[i].pos) << "slot " << i;
    EXPECT_EQ(body(i).name, home[i].name) << "slot " << i;
    EXPECT_EQ(body(i).systemSeed, home[i].systemSeed) << "slot " << i;
  }
}

TEST_F(Levels, ANewAreaStartsItsOwnDriftFromItsSeed) {
  app->storedScrollX = 25;
  app->storedScrollY = 5;
  const Music area = build(-3, 2.0f);
  // A new area sets the stored drift back to zero.
  EXPECT_EQ(app->storedScrollX, 0.0f);
  EXPECT_EQ(app->storedScrollY, 0.0f);
  EXPECT_NE(area.lead, "sounds/leaving1.wav");
  const std::vector<tavEntityClass> first = app->entities;

  // The stored drift is ignored here: with other values, the area's bodies still take the same
  // places.
  app->storedScrollX = -100;
  app->storedScrollY = 7;
  EXPECT_EQ(build(-3, 2.0f), area);
  for (size_t i = 1; i < first.size(); ++i) {
    EXPECT_EQ(body(i).pos, first[i].pos) << "slot " << i;
  }

  // Its stars come from the seed's absolute value.
  ofSeedRandom(3);
  // Seeded with 3 for area -3, the first star a fresh setup(100) makes matches slot 1.
  tavEntityClass star;
  star.setup(100, 0.0f);
  EXPECT_EQ(body(1).pos, star.pos);
  EXPECT_EQ(body(1).systemSeed, star.systemSeed);
}

TEST_F(Levels, AGalaxyMarksTheStarsOfItsFlaggedSlotsExplored) {
  struct Case {
    size_t recordLength;
    std::set<size_t> flagged;
  };
  const Case cases[] = {
      {400, {2, 5, 60, 300}},  // longer than the list: 300 is ignored
      {10, {3, 9}},            // shorter: everything past slot 9 stays unexplored
  };
  for (const Case& c : cases) {
    // The record is indexed by slot; a body is explored exactly when its slot lies inside the
    // record and is flagged.
    app->exploredStars.assign(c.recordLength, false);
    for (size_t i : c.flagged) {
      app->exploredStars[i] = true;
    }
    build(-1, 1.0f);
    for (size_t i = 1; i < app->entities.size(); ++i) {
      EXPECT_EQ(body(i).explored, c.flagged.count(i) == 1)
          << "slot " << i << ", record of " << c.recordLength;
    }
  }
}

TEST_F(Levels, FollowersComeLastInTheirOldOrderUnchanged) {
  for (int seed : {-1, 31, -4}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Only the ship is kept before the bodies that may or may not follow.
    app->entities.resize(1);
    const tavEntityClass a = follower("keepA", true, 2);
    tavEntityClass d = follower("keepD", true, 2);
    d.pos.set(-5, 900, 0);
    app->entities.push_back(a);
    app->entities.push_back(follower("dropB", true, 1));   // not following
    app->entities.push_back(follower("dropC", false, 2));  // not an ally
    app->entities.push_back(d);
    app->storedScrollX = 33;
    app->storedScrollY = -9;
    // Every star is marked explored, so the build changes more than usual around the followers.
    app->exploredStars.assign(300, true);

    build(seed, 2.0f);

    const size_t count = app->entities.size();
    ASSERT_GE(count, 3u);
    // The two kept followers come last, in their old order, unchanged even though the drift is
    // (33, -9) and every star is explored.
    std::vector<std::string> diffA = bodyCompare::differences(body(count - 2), a);
    std::vector<std::string> diffD = bodyCompare::differences(body(count - 1), d);
    EXPECT_TRUE(diffA.empty()) << bodyCompare::describe(diffA);
    EXPECT_TRUE(diffD.empty()) << bodyCompare::describe(diffD);
    // No other slot may hold either dropped body or a second copy of a kept one.
    for (size_t i = 0; i < count - 2; ++i) {
      EXPECT_NE(body(i).name.substr(0, 4), "drop");
      EXPECT_NE(body(i).name.substr(0, 4), "keep");
    }
  }
}

TEST_F(Levels, TheFirstHomeGalaxysMusicStartsWithTheIntro) {
  const auto& calls = ofkit::headless::soundCalls();
  // The index of p's first call of that kind, or -1 if it never made one.
  auto firstIndex = [&](const ofSoundPlayer& p, SoundCall::Kind kind) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].player == p.id() && calls[i].kind == kind) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  const int introLoad = firstIndex(app->introPlayer, SoundCall::Load);
  ASSERT_GE(introLoad, 0);
  EXPECT_EQ(calls[introLoad].file, "sounds/introTOLVEX.wav");
  // The beat and the lead first start playing before the intro is loaded.
  for (const ofSoundPlayer* p : {&app->beatPlayer, &app->leadPlayer}) {
    const int play = firstIndex(*p, SoundCall::Play);
    EXPECT_GE(play, 0);
    EXPECT_LT(play, introLoad);
  }
  EXPECT_TRUE(app->introPlayer.isPlaying());
  EXPECT_TRUE(app->beatPlayer.isPlaying());
}

TEST_F(Levels, WhileTheIntroPlaysABuildLoadsItsMusicButStartsNone) {
  ASSERT_TRUE(app->introPlayer.isPlaying());
  size_t mark = soundMark();
  const Music music = build(55, 2.0f);
  EXPECT_FALSE(music.beat.empty());
  EXPECT_FALSE(music.bass.empty());
  EXPECT_FALSE(music.lead.empty());
  EXPECT_EQ(countOf(app->beatPlayer, SoundCall::Play, mark), 0);
  EXPECT_EQ(countOf(app->leadPlayer, SoundCall::Play, mark), 0);
  EXPECT_EQ(countOf(app->introPlayer, SoundCall::Unload, mark), 0);
  EXPECT_FALSE(app->beatPlayer.isPlaying());  // the load stopped the old beat
  EXPECT_TRUE(app->introPlayer.isPlaying());

  // The first build after the intro has ended starts its music and lets the intro go.
  setTime(now() + 30 * 60 * 1000);
  ASSERT_FALSE(app->introPlayer.isPlaying());
  mark = soundMark();
  // Now that the intro is silent, this build starts the beat and the lead once each, never the
  // chime, and unloads the intro.
  build(56, 2.0f);
  EXPECT_EQ(countOf(app->beatPlayer, SoundCall::Play, mark), 1);
  EXPECT_EQ(countOf(app->leadPlayer, SoundCall::Play, mark), 1);
  EXPECT_EQ(countOf(app->chimePlayer, SoundCall::Play, mark), 0);
  EXPECT_GE(countOf(app->introPlayer, SoundCall::Unload, mark), 1);
  EXPECT_FALSE(app->introPlayer.isLoaded());
  EXPECT_TRUE(app->beatPlayer.isPlaying());

  // Later builds start the music again, once per player.
  mark = soundMark();
  build(57, 2.0f);
  EXPECT_EQ(countOf(app->beatPlayer, SoundCall::Play, mark), 1);
  EXPECT_EQ(countOf(app->leadPlayer, SoundCall::Play, mark), 1);
}

TEST_F(Levels, TheMuteKeyReachesTheMusicAtTheNextBuild) {
  outlastTheIntro();
  struct Case {
    bool muted;
    float beat, music;
  };
  // Unmuted, the beat gets 0.1 and the chime and lead get 1; muted, all three get 0.
  const Case cases[] = {{false, 0.1f, 1.0f}, {true, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    if (c.muted) {
      // The key press itself sets no volume; the new volumes appear only at the build that
      // follows.
      app->keyReleased('l');
    }
    const size_t mark = soundMark();
    build(12, 1.5f);
    EXPECT_EQ(volume(app->beatPlayer, mark), c.beat) << "muted " << c.muted;
    EXPECT_EQ(volume(app->chimePlayer, mark), c.music) << "muted " << c.muted;
    EXPECT_EQ(volume(app->leadPlayer, mark), c.music) << "muted " << c.muted;
  }
  // One more build, still muted, is used to check how each player loops.
  const size_t mark = soundMark();
  build(12, 1.5f);
  // The beat loops, the lead plays once.
  for (const SoundCall& call : callsOf(app->beatPlayer, mark)) {
    if (call.kind == SoundCall::Loop) {
      EXPECT_EQ(call.value, 1.0f);
    }
  }
  for (const SoundCall& call : callsOf(app->leadPlayer, mark)) {
    EXPECT_FALSE(call.kind == SoundCall::Loop && call.value == 1.0f);
  }
}

// Kivora mode slows the game tick to 20 ms; only the home galaxy puts it back.
TEST_F(Levels, OnlyTheHomeGalaxyResetsTheGameTickDuringKivoraMode) {
  const struct {
    int seed;
    float tick;
  } cases[] = {{-1, 5.0f}, {12, 20.0f}, {-12, 20.0f}};
  for (const auto& c : cases) {
    app->kivoraTimer = 250;
    turnTrigger = 20.0f;
    build(c.seed, 1.0f);
    EXPECT_EQ(turnTrigger, c.tick) << "seed " << c.seed;
    // The build does not touch the mode's timer.
    EXPECT_EQ(app->kivoraTimer, 250);
  }
}

// Drawn before the reseed, the background is the one thing a seed does not fix.
TEST_F(Levels, TheBackgroundComesFromTheStreamBeforeTheReseed) {
  for (int seed : {12, -12}) {
    // The colour is the first three draws of whatever stream is current when the build starts,
    // each between 100 and 200, cut to an integer.
    ofSeedRandom(4000 + seed);
    const int r = static_cast<int>(ofRandom(100, 200));
    const int g = static_cast<int>(ofRandom(100, 200));
    const int b = static_cast<int>(ofRandom(100, 200));
    ofSeedRandom(4000 + seed);
    build(seed, 1.0f);
    EXPECT_EQ(ofGetBackgroundColor(), ofColor(r, g, b, 255)) << "seed " << seed;
  }
  // Home always gets this fixed background.
  build(-1, 1.0f);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(208, 231, 250, 255));
}

// The draws of a system, replayed in the order the builder makes them: the
// unused ones too, or every body after them would differ.
TEST_F(Levels, ASystemMakesItsDrawsInOrder) {
  const int seed = 60606;
  const float level = 2.5f;
  const Music music = build(seed, level);
  const uint64_t drawsMade = ofkit::headless::randomDrawCount();
  const std::vector<tavEntityClass> built = app->entities;

  // The build reseeds with the system seed, then draws the beat (1 to 63), an unused draw (0 to
  // 5), the bass (0 to 51), the lead (1 to 49) and k (2 or 3).
  ofSeedRandom(seed);
  const int beat = static_cast<int>(ofRandom(1, 64));
  ofRandom(0, 6);
  const int bass = static_cast<int>(ofRandom(0, 52));
  const int lead = static_cast<int>(ofRandom(1, 50));
  const int k = static_cast<int>(ofRandom(2, 4));
  // 103 bodies, slot 0 included, are set up at the level first; then those from k+3 on are made
  // again at level 0, and the three stars are made with one hit point draw after each.
  std::vector<tavEntityClass> bodies(103);
  for (tavEntityClass& b : bodies) {
    b.setup(0, level);
  }
  for (size_t i = k + 3; i < bodies.size(); ++i) {
    bodies[i].setup(0, 0.0f);
  }
  std::vector<int> starHitPoints;
  for (int i = k; i < k + 3; ++i) {
    bodies[i].setup(100, 0.0f);
    starHitPoints.push_back(static_cast<int>(ofRandom(10, 20)));
  }
  // Each ally draws its offset x and y, its shot speed, an unused draw (5 to 79) and whatever
  // setupMyPickup draws.
  for (int a = 0; a < k - 1; ++a) {
    tavEntityClass ally;
    ally.setup(0, 0.0f);
    const float x = ofRandom(-102, 102);
    const float y = ofRandom(-76, 76);
    ally.followOffset.set(x, y, 0);
    // One draw in [0, 1) plus 2.1 gives a shot speed of 2.1 up to 3.1.
    ally.shotSpeed = static_cast<float>(ofRandom(0, 1) + 2.1);
    ally.shotSize = 1.0f;
    ofRandom(5, 80);
    ally.setupMyPickup();
    bodies.push_back(ally);
  }
  const int planets = static_cast<int>(ofRandom(1, 8));
  for (int p = 0; p < planets; ++p) {
    tavEntityClass planet;
    planet.setup(200, 0.0f);
    bodies.push_back(planet);
  }

  // The same total count shows that the replay made no draw too many or too few.
  EXPECT_EQ(drawsMade, ofkit::headless::randomDrawCount());
  // The drawn numbers go into the file names, for example a beat draw of 7 gives
  // "sounds/beat1407.wav".
  EXPECT_EQ(music, (Music{"sounds/beat140" + std::to_string(beat) + ".wav",
                          "sounds/bassDB0" + std::to_string(bass) + ".wav",
                          "sounds/synthLead0" + std::to_string(lead) + ".wav"}));
  ASSERT_EQ(built.size(), bodies.size());
  for (size_t i = 1; i < bodies.size(); ++i) {
    EXPECT_EQ(built[i].pos, bodies[i].pos) << "slot " << i;
    EXPECT_EQ(built[i].systemSeed, bodies[i].systemSeed) << "slot " << i;
    EXPECT_EQ(built[i].shotSize, bodies[i].shotSize) << "slot " << i;
    EXPECT_EQ(built[i].firePeriod, bodies[i].firePeriod) << "slot " << i;
    EXPECT_EQ(built[i].followOffset, bodies[i].followOffset) << "slot " << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(built[k + i].hitPoints, starHitPoints[i]);
  }
  // The allies sit in slots 103 up to 101 + k.
  for (size_t i = 103; i < 103 + static_cast<size_t>(k) - 1; ++i) {
    EXPECT_EQ(built[i].shotSpeed, bodies[i].shotSpeed) << "slot " << i;
    EXPECT_EQ(built[i].shotDirection, bodies[i].shotDirection) << "slot " << i;
  }
}

// After the second reseed a galaxy draws only its stars, their names and the gateways.
TEST_F(Levels, AGalaxysStarsAreTheGameSeedsDraws) {
  globalData::gameSeed = 424242;
  app->storedScrollX = 0;
  app->storedScrollY = 0;
  build(-1, 1.0f);
  const uint64_t drawsMade = ofkit::headless::randomDrawCount();

  // After the reseed with the game seed, each slot takes one star setup and then one 8-letter name
  // draw.
  ofSeedRandom(424242);
  nameGenClass names;
  for (size_t i = 1; i < app->entities.size(); ++i) {
    tavEntityClass star;
    star.setup(100, 0.0f);
    EXPECT_EQ(body(i).pos, star.pos) << "slot " << i;
    EXPECT_EQ(body(i).systemLevel, star.systemLevel) << "slot " << i;
    EXPECT_EQ(body(i).name, names.getName(8)) << "slot " << i;
  }
  // One more draw, m from 4 to 7, marks slots 1 to m-1 as gateways: 3 to 6 of them.
  const int m = static_cast<int>(ofRandom(4, 8));
  EXPECT_EQ(drawsMade, ofkit::headless::randomDrawCount());
  EXPECT_TRUE(body(m - 1).markA);
  EXPECT_FALSE(body(m).markA);
  EXPECT_FALSE(body(0).markA);
}

TEST_F(Levels, TheShipsRecordTakesOneDrawAfterItsFixedValues) {
  // Slot 0 is made a star first, so any field setupPlayer leaves alone can be recognised
  // afterwards.
  app->entities.assign(1, tavEntityClass());
  app->entities[0].setup(100, 0.0f);
  const tavEntityClass star = app->entities[0];
  // The fire period is the first draw after seeding with 5 (20 to 49); the reseed lets setupPlayer
  // make that same draw.
  ofSeedRandom(5);
  const int period = static_cast<int>(ofRandom(20, 50));
  ofSeedRandom(5);

  app->setupPlayer();

  const tavEntityClass& ship = body(0);
  // setupPlayer makes exactly one draw.
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 1u);
  EXPECT_EQ(ship.firePeriod, period);
  EXPECT_EQ(ship.fireTimer, period);
  EXPECT_EQ(ship.kind, -1);
  EXPECT_EQ(ship.lifeSpan, -1);
  EXPECT_EQ(ship.maxSpeed, 4.0f);
  EXPECT_EQ(ship.moveMode, 0);
  EXPECT_EQ(ship.shotSpeed, 2.1f);
  EXPECT_EQ(ship.shotLife, 120.0f);
  EXPECT_EQ(ship.shotFireTimer, -1.0f);
  EXPECT_EQ(ship.shotDirection, 0.0f);
  EXPECT_EQ(ship.shotSize, 1.0f);
  EXPECT_EQ(ship.pos, ofVec3f(512, 384, 0));
  EXPECT_EQ(ship.hitPoints, 20);
  EXPECT_EQ(ship.size, 40);
  EXPECT_EQ(ship.color, ofColor(242, 233, 123, 255));
  EXPECT_TRUE(ship.playerSide);
  EXPECT_EQ(ship.damage, 4);
  EXPECT_EQ(ship.alpha, 255);
  EXPECT_TRUE(ship.canBirth);
  // What the ship does not set stays the star's.
  EXPECT_EQ(ship.name, star.name);
  EXPECT_EQ(ship.systemSeed, star.systemSeed);
  EXPECT_EQ(ship.vel, star.vel);
}

TEST_F(Levels, ResettingTheRecordGivesOneClearFlagPerBody) {
  app->entities.resize(110);
  app->exploredStars.assign(300, true);
  // The record is resized to one flag per body and every flag cleared: 110 bodies give 110 false
  // flags, whatever the 300 flags held before.
  app->resetExplorationData();
  EXPECT_EQ(app->exploredStars, std::vector<bool>(110, false));
}

}  // namespace
