// Contacts: bodies of different kinds wear each other down, the ship wins
// allies over, visits planets and enters stars, and a star contact rebuilds
// the world from inside the pair loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bodyCompare.h"
#include "gameFixture.h"
#include "starContact.h"

namespace {

using ofkit::headless::SoundCall;

// Snapshot of the pending points and the combo. A test takes one before a contact and subtracts it
// afterwards, so the expectation is the change that contact made and not an absolute value.
struct Tally {
  int pending;
  int combo;
};

// The player's ship: kind -1 with playerSide set, size 40, 20 hit points and damage 4. For
// example, at (500, 400) it touches a size-5 creature at (510, 400), because 10 <= 40 + 5.
tavEntityClass shipAt(float x, float y) {
  tavEntityClass s;
  s.kind = -1;
  s.playerSide = true;
  s.moveMode = 0;
  s.hitPoints = 20;
  s.damage = 4;
  s.size = 40;
  s.maxSpeed = 4.0f;
  s.lifeSpan = -1;
  s.pos.set(x, y, 0);
  return s;
}

// A creature of a positive kind, 10 by default, with size 5. Two creatures of the same kind count
// as one faction and never hurt each other. A different kind, such as 11, fights silently.
tavEntityClass foeAt(float x, float y, int kind = 10, int hitPoints = 10, int damage = 3) {
  tavEntityClass f;
  f.kind = kind;
  f.hitPoints = hitPoints;
  f.damage = damage;
  f.size = 5;
  f.pos.set(x, y, 0);
  return f;
}

// An ally as a level build leaves it: free, drifting, not yet won.
tavEntityClass allyAt(float x, float y, float code = 1.0f) {
  // shotDirection carries the code the win reads: 6000 adds the ally's hit points to the ship and
  // 7000 speeds the ship up. fireTimer starts at 33, so the win's reset to 0 is visible.
  tavEntityClass a;
  a.kind = -1;
  a.recruitable = true;
  a.moveMode = 1;
  a.canBirth = false;
  a.maxSpeed = 1.0f;
  a.lifeSpan = -1;
  a.hitPoints = 6;
  a.damage = 2;
  a.size = 20;
  a.shotDirection = code;
  a.fireTimer = 33;
  a.firePeriod = 33;
  a.pos.set(x, y, 0);
  return a;
}

// A shot: kind -1 but neither playerSide nor recruitable. It has 1 hit point, so a creature's
// damage of 3 takes it to 0 and not below.
tavEntityClass shotAt(float x, float y) {
  tavEntityClass s;
  s.kind = -1;
  s.hitPoints = 1;
  s.damage = 1;
  s.size = 5;
  s.pos.set(x, y, 0);
  return s;
}

// A planet is kind -3. A first visit scores twice its value, so a value of 57 gives 114 points.
// The name goes to the pop-up.
tavEntityClass planetAt(float x, float y, int value, const std::string& name) {
  tavEntityClass p;
  p.kind = -3;
  p.value = value;
  p.name = name;
  p.hitPoints = 5;
  p.size = 10;
  p.lifeSpan = -1;
  p.canBirth = false;
  p.pos.set(x, y, 0);
  return p;
}

// A star is kind -2. Its 12 hit points let the fight cases show that creatures never wear it down.
tavEntityClass starAt(float x, float y) {
  tavEntityClass s;
  s.kind = -2;
  s.hitPoints = 12;
  s.size = 27;
  s.name = "Vessinora";
  s.pos.set(x, y, 0);
  return s;
}

// The first seed whose first draw in [0, 5) has the integer part v.
int seedForJingleDraw(int v) {
  // Reseeds the global stream for every candidate seed, so callers must seed again before they use
  // the result. The loop has no bound: it returns only when some seed's truncated draw equals v,
  // which can only be 0 to 4.
  for (int seed = 1;; ++seed) {
    ofSeedRandom(seed);
    if ((int)ofRandom(0, 5) == v) {
      return seed;
    }
  }
}

}  // namespace

// Contacts tests drive collideTestPair or checkAllCollisions on hand-placed bodies. They read the
// headless sound log from a mark taken just before, so calls from setup never count.
class Contacts : public GameFixture {
protected:
  // Current length of the sound log. playsSince and loadsOf read only the entries after it.
  static size_t soundMark() { return ofkit::headless::soundCalls().size(); }

  // Maps a sound player id to a short name. Any player not listed becomes "other", so an
  // unexpected play still shows by name in a failure message.
  std::string playerName(int id) const {
    if (id == app->hushPlayer.id())
      return "hush";
    if (id == app->hush2Player.id())
      return "hush2";
    if (id == app->chimePlayer.id())
      return "chime";
    if (id == app->leadPlayer.id())
      return "lead";
    if (id == app->beatPlayer.id())
      return "beat";
    if (id == app->introPlayer.id())
      return "intro";
    return "other";
  }

  // Only Play calls are kept, in log order. The expected lists therefore fix the order, for
  // example "hush2" before "hush".
  std::vector<std::string> playsSince(size_t mark) const {
    std::vector<std::string> out;
    const auto& calls = ofkit::headless::soundCalls();
    for (size_t i = mark; i < calls.size(); ++i) {
      if (calls[i].kind == SoundCall::Play) {
        out.push_back(playerName(calls[i].player));
      }
    }
    return out;
  }

  // File names of the Load calls made on one player since the mark. Loads on other players are
  // ignored.
  std::vector<std::string> loadsOf(const ofSoundPlayer& p, size_t mark) const {
    std::vector<std::string> out;
    const auto& calls = ofkit::headless::soundCalls();
    for (size_t i = mark; i < calls.size(); ++i) {
      if (calls[i].kind == SoundCall::Load && calls[i].player == p.id()) {
        out.push_back(calls[i].file);
      }
    }
    return out;
  }

  Tally tally() const { return {app->pendingPoints, app->combo}; }

  // A world of just these bodies, slots written as the motion pass would,
  // with contacts open.
  void world(const std::vector<tavEntityClass>& bodies) {
    // Replaces the whole list. Each body's index is set to its slot, and the grace timer is
    // cleared so the pass tests pairs at once.
    app->entities = bodies;
    for (size_t i = 0; i < app->entities.size(); ++i) {
      app->entities[i].index = (int)i;
    }
    app->graceTimer = 0;
  }

  // Moves the fake clock on by 30 minutes. The planet test then asserts that the intro is no
  // longer playing.
  void outlastTheIntro() { setTime(now() + 30 * 60 * 1000); }

  // at() makes a missing ship throw instead of reading past the end.
  tavEntityClass& ship() { return app->entities.at(0); }

  // Returns 0 when the level holds no plain star. Slot 0 is always the ship, so callers use
  // ASSERT_GT to stop there.
  size_t lastPlainStar() const {
    std::vector<size_t> stars = starContact::plainStars(*app);
    return stars.empty() ? 0 : stars.back();
  }

  // The list must be what a build with this seed and level makes from the
  // ship as it stood at the contact (a galaxy build shifts the ship too).
  void expectBuiltBy(int seed, float level, const tavEntityClass& shipAtContact) {
    // Keeps the list the contact built and puts the ship back as it stood at the contact. It then
    // rebuilds with setupLevel and compares body by body. This rewrites app->entities, so it comes
    // last in a test.
    std::vector<tavEntityClass> built = app->entities;
    app->entities[0] = shipAtContact;
    app->setupLevel(seed, level);
    gameTest::expectSameBodies(built, app->entities);
  }

  // Replays the stream from seed: drawsBefore throwaway draws, then three draws in [100, 200)
  // truncated to r, g, b, with alpha 255. For example, backgroundAfter(4242, 1) skips the one
  // unused draw a galaxy star makes.
  static ofColor backgroundAfter(int seed, int drawsBefore) {
    ofSeedRandom(seed);
    for (int i = 0; i < drawsBefore; ++i) {
      ofRandom(0, 1);
    }
    int r = (int)ofRandom(100, 200);
    int g = (int)ofRandom(100, 200);
    int b = (int)ofRandom(100, 200);
    return ofColor(r, g, b, 255);
  }
};

// ---- touching ------------------------------------------------------------

TEST_F(Contacts, BodiesTouchWhenTheNarrowedDistanceIsAtMostTheSumOfSizes) {
  struct Case {
    const char* what;
    float dx, dy, dz;
    int sizeA, sizeB;
    bool touch;
  };
  // Worked case: (3, 4) is 5 away and the sizes sum to 2 + 3 = 5, so the bodies touch. With 4.001
  // the distance is about 5.0006, past the sum.
  const Case cases[] = {
      {"exactly the sum", 3, 4, 0, 2, 3, true},
      {"just past the sum", 3, 4.001f, 0, 2, 3, false},
      {"other side", -3, -4, 0, 2, 3, true},
      // In double the distance is 10.00000005; narrowed to float it is 10.
      {"past the sum only in double", 10, 0.001f, 0, 4, 6, true},
      {"same place, no size", 0, 0, 0, 0, 0, true},
      {"z plays no part", 3, 4, 500, 2, 3, true},
      {"far apart", 300, 0, 0, 40, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A is kind 10 and B is kind 11 with damage 2. A touch therefore takes A from 10 to 8 hit
    // points, and no touch leaves it at 10.
    tavEntityClass a = foeAt(c.dx, c.dy, 10);
    a.pos.z = c.dz;
    a.size = c.sizeA;
    tavEntityClass b = foeAt(0, 0, 11, 10, 2);
    b.size = c.sizeB;
    app->collideTestPair(a, b);
    EXPECT_EQ(a.hitPoints, c.touch ? 8 : 10);
  }
}

// ---- rule 1: bodies meet ---------------------------------------------------

TEST_F(Contacts, FightsHurtTheFirstBodyWithSoundsAndPointsByKind) {
  struct Case {
    const char* what;
    // Factories, so each case starts from fresh bodies that no earlier case has changed.
    std::function<tavEntityClass()> a, b;
    int aHitPoints, bHitPoints;
    std::vector<std::string> sounds;
    int points;
  };
  auto ship = [] { return shipAt(500, 400); };
  auto deadShip = [] {
    tavEntityClass s = shipAt(500, 400);
    s.dead = true;
    return s;
  };
  auto foe = [] { return foeAt(510, 400); };
  auto deadFoe = [] {
    tavEntityClass f = foeAt(510, 400);
    f.dead = true;
    return f;
  };
  auto otherFaction = [] { return foeAt(510, 400, 11, 10, 2); };
  auto sameFaction = [] { return foeAt(510, 400, 10, 10, 2); };
  auto ally = [] {
    tavEntityClass a = allyAt(500, 400);
    a.recruited = true;
    a.moveMode = 2;
    return a;
  };
  auto shot = [] { return shotAt(500, 400); };
  auto star = [] { return starAt(500, 400); };
  auto planet = [] { return planetAt(500, 400, 3, "Ombrel"); };
  auto farFoe = [] { return foeAt(900, 400); };

  // A is always the body that loses B's damage. For example, a creature with 10 hit points against
  // the ship's damage of 4 drops to 6, and the ship on a creature drops 20 - 3 = 17. A point, and
  // the same rise in combo, go only with a sound.
  const Case cases[] = {
      {"creature on the ship: the ship's damage, both hushes, a point",
       foe,
       ship,
       6,
       20,
       {"hush2", "hush"},
       1},
      {"ship on a creature: the creature's damage, silent", ship, foe, 17, 10, {}, 0},
      {"creature on an ally: hush and a point", foe, ally, 8, 6, {"hush"}, 1},
      {"ally on a creature: allies lose nothing", ally, foe, 6, 10, {}, 0},
      {"creature on a shot: hush and a point", foe, shot, 9, 1, {"hush"}, 1},
      {"shot on a creature: down to 0, not below", shot, foe, 0, 10, {}, 0},
      {"factions fight silently", foe, otherFaction, 8, 10, {}, 0},
      {"a faction never hurts itself", foe, sameFaction, 10, 10, {}, 0},
      {"a dead creature does nothing", deadFoe, ship, 10, 20, {}, 0},
      {"nothing fights a dead body", foe, deadShip, 10, 20, {}, 0},
      {"a star is nothing to a creature", foe, star, 10, 12, {}, 0},
      {"nor a creature to a star", star, foe, 12, 10, {}, 0},
      {"a planet is nothing to a creature", foe, planet, 10, 5, {}, 0},
      {"the ship on a planet: no fight", ship, planet, 20, 5, {}, 0},
      {"apart", farFoe, ship, 10, 20, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tavEntityClass a = c.a();
    tavEntityClass b = c.b();
    Tally before = tally();
    size_t mark = soundMark();
    // Seeding just before means randomDrawCount counts this call alone. Fights must draw nothing
    // from the stream.
    ofSeedRandom(77);
    app->collideTestPair(a, b);
    EXPECT_EQ(a.hitPoints, c.aHitPoints);
    EXPECT_EQ(b.hitPoints, c.bHitPoints);
    EXPECT_EQ(playsSince(mark), c.sounds);
    EXPECT_EQ(app->pendingPoints - before.pending, c.points);
    EXPECT_EQ(app->combo - before.combo, c.points);
    EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  }
}

TEST_F(Contacts, ALiveCreatureInModeThreeReversesWhatTouchesIt) {
  struct Case {
    const char* what;
    bool creatureIsA;
    bool creatureDead;
    bool reversed;
  };
  const Case cases[] = {
      {"creature first: the ship bounces", true, false, true},
      {"ship first: nothing reverses", false, false, false},
      {"a dead creature bounces nothing", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tavEntityClass s = shipAt(500, 400);
    // Both axes are non-zero, so a reversal of each one shows.
    s.vel.set(1.5f, -2.0f, 0);
    tavEntityClass f = foeAt(510, 400);
    f.moveMode = 3;
    f.dead = c.creatureDead;
    if (c.creatureIsA) {
      app->collideTestPair(f, s);
    } else {
      app->collideTestPair(s, f);
    }
    EXPECT_EQ(s.vel, c.reversed ? ofVec3f(-1.5f, 2.0f, 0) : ofVec3f(1.5f, -2.0f, 0));
    // The creature's velocity stays at its default zero; only the other body is reversed.
    EXPECT_EQ(f.vel, ofVec3f(0, 0, 0));
  }
}

TEST_F(Contacts, EachTickBothBodiesOfAFightLoseOnceInTheirOwnCall) {
  // The bodies are 20 apart, within 40 + 5. Each pass calls the pair both ways, so the ship loses
  // 3 and the creature loses 4.
  world({shipAt(500, 400), foeAt(520, 400)});
  size_t mark = soundMark();
  Tally before = tally();
  for (int tick = 1; tick <= 3; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    app->checkAllCollisions();
    EXPECT_EQ(app->entities[0].hitPoints, 20 - 3 * tick);
    // After tick t the creature has 10 - 4t, clamped at 0. Tick 3 leaves it at 0 instead of -2.
    EXPECT_EQ(app->entities[1].hitPoints, std::max(0, 10 - 4 * tick));
  }
  // The third tick leaves the creature at 0, but it is not yet dead: only
  // ageing kills, so it still fights and scores.
  std::vector<std::string> perTick = {"hush2", "hush"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    expected.insert(expected.end(), perTick.begin(), perTick.end());
  }
  EXPECT_EQ(playsSince(mark), expected);
  EXPECT_EQ(app->pendingPoints - before.pending, 3);
}

TEST_F(Contacts, NoPairIsTestedWhileTheGraceTimerRuns) {
  struct Case {
    int grace;
    bool tested;
  };
  // Any grace value above zero blocks the pass, even 1. The planet at 480 also touches the ship,
  // so its explored flag shows whether any pair ran.
  for (const Case& c : {Case{100, false}, Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE("grace " + std::to_string(c.grace));
    world({shipAt(500, 400), foeAt(520, 400), planetAt(480, 400, 4, "Drim")});
    app->graceTimer = c.grace;
    size_t mark = soundMark();
    app->checkAllCollisions();
    EXPECT_EQ(app->entities[1].hitPoints == 10, !c.tested);
    EXPECT_EQ(app->entities[2].explored, c.tested);
    EXPECT_EQ(playsSince(mark).empty(), !c.tested);
    // The pass leaves the timer as it was; counting it down is the tick's job.
    EXPECT_EQ(app->graceTimer, c.grace);
  }
}

// ---- winning allies ----------------------------------------------------------

TEST_F(Contacts, WinningAFreeAllyDrawsFiveNumbersInOrder) {
  struct Case {
    const char* what;
    float code;
    int shipHitPoints;
    bool shipDead;
  };
  const Case cases[] = {
      {"a weapon ally", 1.0f, 20, false},
      {"6000 adds the ally's hit points on top", 6000.0f, 20, false},
      {"7000 speeds the ship up before the ally's speed is taken", 7000.0f, 20, false},
      {"a ship with no hit points is brought back", 1.0f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tavEntityClass s = shipAt(500, 400);
    s.hitPoints = c.shipHitPoints;
    s.dead = c.shipDead;
    world({s, allyAt(520, 400, c.code)});
    Tally before = tally();
    size_t mark = soundMark();

    // A win makes five draws. The replay below reads them in order: lift [1, 5), life [5000,
    // 20000), one unused [0, 4), then pace [0.91, 0.99). The fifth draw is not checked.
    ofSeedRandom(31337);
    app->checkAllCollisions();
    EXPECT_EQ(ofkit::headless::randomDrawCount(), 5u);

    ofSeedRandom(31337);
    const float lift = ofRandom(1, 5);
    const float life = ofRandom(5000, 20000);
    ofRandom(0, 4);
    const float pace = ofRandom(0.91f, 0.99f);

    const tavEntityClass& ship = app->entities[0];
    const tavEntityClass& ally = app->entities[1];
    // Hit points plus lift, truncated. For example, 20 + 3.7 gives 23 and a size of 46, and code
    // 6000 adds the ally's 6 for 29. A ship at 0 is brought back, and dead is cleared.
    const int lifted = (int)((float)c.shipHitPoints + lift);
    EXPECT_EQ(ship.hitPoints, lifted + (c.code == 6000.0f ? 6 : 0));
    EXPECT_EQ(ship.size, 2 * lifted);
    EXPECT_FALSE(ship.dead);
    // With code 7000 the ship's speed goes from 4 to 5 before the ally copies it. The ally's speed
    // is then 5 * pace, for example 4.75 at a pace of 0.95.
    const float shipSpeed = c.code == 7000.0f ? 5.0f : 4.0f;
    EXPECT_EQ(ship.maxSpeed, shipSpeed);

    EXPECT_TRUE(ally.recruited);
    // allyAt starts canBirth false. The win sets it true except under code 7000.
    EXPECT_EQ(ally.canBirth, c.code != 7000.0f);
    EXPECT_EQ(ally.lifeSpan, (int)life);
    EXPECT_EQ(ally.fireTimer, 0);
    EXPECT_EQ(ally.moveMode, 2);
    EXPECT_EQ(ally.maxSpeed, shipSpeed * pace);
    EXPECT_TRUE(ally.recruitSoundDone);
    EXPECT_EQ(ally.hitPoints, 6);

    EXPECT_EQ(playsSince(mark), std::vector<std::string>{"chime"});
    EXPECT_EQ(app->pendingPoints - before.pending, 1);
    EXPECT_EQ(app->combo - before.combo, 1);
  }
}

TEST_F(Contacts, AWonAllyOnlyTakesAFreshSpeedOnEveryContact) {
  world({shipAt(500, 400), allyAt(520, 400)});
  app->checkAllCollisions();
  const tavEntityClass won = app->entities[1];
  const int shipHitPoints = app->entities[0].hitPoints;
  Tally before = tally();
  size_t mark = soundMark();

  ofSeedRandom(5);
  app->checkAllCollisions();
  // Contact with an already won ally makes a single draw, the pace. It brings no lift, life, sound
  // or points.
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 1u);
  ofSeedRandom(5);
  const float pace = ofRandom(0.91f, 0.99f);

  EXPECT_EQ(app->entities[1].maxSpeed, 4.0f * pace);
  EXPECT_EQ(app->entities[1].lifeSpan, won.lifeSpan);
  EXPECT_EQ(app->entities[0].hitPoints, shipHitPoints);
  EXPECT_TRUE(playsSince(mark).empty());
  EXPECT_EQ(app->pendingPoints, before.pending);
  EXPECT_EQ(app->combo, before.combo);
}

TEST_F(Contacts, AnAllyThatTheShipDoesNotTouchFirstIsNotWon) {
  struct Case {
    const char* what;
    bool shipFirst;
    float gap;
  };
  // The ally's reach with the ship is 40 + 20 = 60. A gap of 61 is just past it, while a gap of 20
  // touches but puts the ally first.
  for (const Case& c : {Case{"ally as the first body", false, 20}, Case{"apart", true, 61}}) {
    SCOPED_TRACE(c.what);
    tavEntityClass s = shipAt(500, 400);
    tavEntityClass a = allyAt(500 + c.gap, 400);
    size_t mark = soundMark();
    ofSeedRandom(9);
    if (c.shipFirst) {
      app->collideTestPair(s, a);
    } else {
      app->collideTestPair(a, s);
    }
    EXPECT_FALSE(a.recruited);
    EXPECT_EQ(a.moveMode, 1);
    EXPECT_EQ(s.hitPoints, 20);
    EXPECT_TRUE(playsSince(mark).empty());
    EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  }
}

// ---- planets -----------------------------------------------------------------

TEST_F(Contacts, AFirstPlanetVisitScoresTwiceItsValueAndPlaysAJingle) {
  struct Case {
    const char* what;
    bool introSilent;
    bool shipDead;
  };
  const Case cases[] = {
      {"the jingle plays once the intro is over", true, false},
      {"while the intro plays the jingle is loaded, not played", false, false},
      {"a ship with no hit points gains some and stays dead", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarts the program, so the intro is playing again unless outlastTheIntro follows.
    startProgram(1);
    if (c.introSilent) {
      outlastTheIntro();
    }
    ASSERT_EQ(app->introPlayer.isPlaying(), !c.introSilent);
    tavEntityClass s = shipAt(500, 400);
    s.hitPoints = c.shipDead ? 0 : 20;
    s.dead = c.shipDead;
    world({s, planetAt(520, 400, 57, "Quelbarin")});
    Tally before = tally();
    size_t mark = soundMark();

    ofSeedRandom(2024);
    app->checkAllCollisions();
    // Two draws: the jingle number in [0, 5), truncated, then the lift in [1, 5). The replay below
    // maps a jingle draw of 0 to 1.
    EXPECT_EQ(ofkit::headless::randomDrawCount(), 2u);
    ofSeedRandom(2024);
    int jingle = (int)ofRandom(0, 5);
    const float lift = ofRandom(1, 5);
    jingle = jingle == 0 ? 1 : jingle;

    EXPECT_TRUE(app->entities[1].explored);
    EXPECT_EQ(app->pendingPoints - before.pending, 114);
    EXPECT_EQ(app->combo - before.combo, 1);
    ASSERT_FALSE(app->popUp.lines.empty());
    EXPECT_EQ(app->popUp.lines.back(), "Quelbarin");
    // A dead ship with 0 hit points gains the lift but stays dead. An ally win, by contrast,
    // brings the ship back.
    EXPECT_EQ(app->entities[0].hitPoints, (int)((float)s.hitPoints + lift));
    EXPECT_EQ(app->entities[0].dead, c.shipDead);
    // The jingle is loaded on the lead player whether or not the intro plays. A lead play follows
    // only when the intro is silent.
    EXPECT_EQ(loadsOf(app->leadPlayer, mark),
              std::vector<std::string>{"sounds/explore" + std::to_string(jingle) + ".wav"});
    std::vector<std::string> plays;
    if (c.introSilent) {
      plays.push_back("lead");
    }
    EXPECT_EQ(playsSince(mark), plays);

    // The second touch of the same planet does nothing at all.
    const std::vector<tavEntityClass> visited = app->entities;
    const size_t lines = app->popUp.lines.size();
    before = tally();
    mark = soundMark();
    ofSeedRandom(2024);
    app->checkAllCollisions();
    EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
    gameTest::expectSameBodies(visited, app->entities);
    EXPECT_EQ(app->popUp.lines.size(), lines);
    // The log has not grown at all, so not even a load was made.
    EXPECT_EQ(ofkit::headless::soundCalls().size(), mark);
    EXPECT_EQ(app->pendingPoints, before.pending);
  }
}

TEST_F(Contacts, TheJingleDrawOfZeroCountsAsOne) {
  // Pairs of truncated draw and file number: a draw of 0 loads explore1, and the rest map to
  // themselves.
  const std::pair<int, int> drawToFile[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (const auto& [draw, file] : drawToFile) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    world({shipAt(500, 400), planetAt(520, 400, 1, "Ek")});
    const int seed = seedForJingleDraw(draw);
    size_t mark = soundMark();
    // seedForJingleDraw leaves the stream past its draw, so the found seed is set again here.
    ofSeedRandom(seed);
    app->checkAllCollisions();
    EXPECT_EQ(loadsOf(app->leadPlayer, mark),
              std::vector<std::string>{"sounds/explore" + std::to_string(file) + ".wav"});
  }
}

// ---- stars -------------------------------------------------------------------

TEST_F(Contacts, AGalaxyStarLeadsIntoItsSystem) {
  const size_t slot = lastPlainStar();
  ASSERT_GT(slot, 0u);
  onlyTouching(slot);
  const tavEntityClass star = app->entities[slot];
  const tavEntityClass shipAtContact = app->entities[0];
  const size_t recordSize = app->exploredStars.size();
  // The record already covers the slot, so this case has no growth; the growth case is tested
  // separately.
  ASSERT_LT(slot, recordSize);
  app->warpTimer = 0;
  Tally before = tally();
  size_t mark = soundMark();

  ofSeedRandom(4242);
  app->checkAllCollisions();

  // A star contact sets the warp timer to 120 and the grace timer to 100, and it leaves galaxy
  // mode.
  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_FALSE(globalData::gameinGalaxyMode);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(app->pendingPoints - before.pending, 1);
  EXPECT_EQ(app->combo - before.combo, 1);
  ASSERT_FALSE(app->popUp.lines.empty());
  EXPECT_EQ(app->popUp.lines.back(), star.name);
  ASSERT_EQ(app->exploredStars.size(), recordSize);
  // Only the entered star's flag is set; every other flag stays false.
  for (size_t i = 0; i < recordSize; ++i) {
    EXPECT_EQ(app->exploredStars[i], i == slot) << "flag " << i;
  }
  // One unused draw comes before the build's background draws.
  EXPECT_EQ(ofGetBackgroundColor(), backgroundAfter(4242, 1));
  // Only the build's music: no contact sound after the star.
  for (const std::string& p : playsSince(mark)) {
    EXPECT_TRUE(p == "beat" || p == "lead") << p;
  }
  // The whole list is the system of that seed and level, untouched by any
  // pair after the star's.
  expectBuiltBy((int)star.systemSeed, star.systemLevel, shipAtContact);
}

TEST_F(Contacts, AGatewayStarOpensANewAreaOnAFreshRecord) {
  // The starting level must hold a gateway star (markA) in slot 1, or the test stops here.
  ASSERT_TRUE(app->entities[1].markA);
  onlyTouching(1);
  const tavEntityClass gateway = app->entities[1];
  const tavEntityClass shipAtContact = app->entities[0];
  // A flag set beforehand shows that the gateway clears the record instead of keeping it.
  app->exploredStars[5] = true;
  const size_t leftBehind = app->entities.size();
  Tally before = tally();

  ofSeedRandom(4242);
  app->checkAllCollisions();

  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_TRUE(globalData::gameinGalaxyMode);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(app->pendingPoints, before.pending);
  EXPECT_EQ(app->combo, before.combo);
  ASSERT_FALSE(app->popUp.lines.empty());
  EXPECT_EQ(app->popUp.lines.back(), "Entering new area");
  EXPECT_EQ(std::count(app->popUp.lines.begin(), app->popUp.lines.end(), gateway.name), 0);
  // Reset before the build: as long as the list that was left, all false.
  EXPECT_EQ(app->exploredStars, std::vector<bool>(leftBehind, false));
  EXPECT_EQ(app->storedScrollX, 0.0f);
  EXPECT_EQ(app->storedScrollY, 0.0f);
  // No draw before the build's background.
  EXPECT_EQ(ofGetBackgroundColor(), backgroundAfter(4242, 0));
  // The gateway builds with its system seed negated, and galaxy mode stays on.
  expectBuiltBy(-(int)gateway.systemSeed, gateway.systemLevel, shipAtContact);
}

TEST_F(Contacts, ALocalStarLeadsBackToTheHomeGalaxyWithTheVisitedStarExplored) {
  const size_t entered = lastPlainStar();
  onlyTouching(entered);
  // First enter a system, so that its local stars (markB) exist.
  app->checkAllCollisions();
  ASSERT_FALSE(globalData::gameinGalaxyMode);

  size_t local = 0;
  for (size_t i = 1; i < app->entities.size() && local == 0; ++i) {
    if (app->entities[i].markB) {
      local = i;
    }
  }
  ASSERT_GT(local, 0u);
  onlyTouching(local);
  const tavEntityClass shipAtContact = app->entities[0];
  // A non-zero warp timer shows that the contact sets it back to 120.
  app->warpTimer = 7;
  Tally before = tally();
  const size_t lines = app->popUp.lines.size();

  app->checkAllCollisions();

  EXPECT_TRUE(globalData::gameinGalaxyMode);
  EXPECT_EQ(app->warpTimer, 120);
  EXPECT_EQ(app->graceTimer, 100);
  EXPECT_EQ(app->pendingPoints, before.pending);
  EXPECT_EQ(app->combo, before.combo);
  // Unlike a galaxy star, returning adds no pop-up line and no points.
  EXPECT_EQ(app->popUp.lines.size(), lines);
  // The rebuilt home galaxy marks the star entered earlier as explored, in the same slot.
  EXPECT_TRUE(app->entities.at(entered).explored);
  expectBuiltBy(-1, 1.0f, shipAtContact);

  // The star once entered is closed: touching it changes nothing.
  onlyTouching(entered);
  app->warpTimer = 0;
  const std::vector<tavEntityClass> still = app->entities;
  before = tally();
  ofSeedRandom(3);
  app->checkAllCollisions();
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  EXPECT_TRUE(globalData::gameinGalaxyMode);
  EXPECT_EQ(app->warpTimer, 0);
  EXPECT_EQ(app->pendingPoints, before.pending);
  gameTest::expectSameBodies(still, app->entities);
}

TEST_F(Contacts, AStarPastTheEndOfTheRecordGrowsTheRecordToHoldItsFlag) {
  // As in a new area larger than the list its record was started from.
  const size_t recordSize = app->exploredStars.size();
  const tavEntityClass spare = app->entities.at(lastPlainStar());
  // Copies of a plain star pad the list to 40 slots past the record. The star touched sits beyond
  // the record's end.
  while (app->entities.size() < recordSize + 40) {
    app->entities.push_back(spare);
  }
  const size_t slot = app->entities.size() - 1;
  onlyTouching(slot);
  const tavEntityClass star = app->entities[slot];
  const tavEntityClass shipAtContact = app->entities[0];

  app->checkAllCollisions();

  EXPECT_FALSE(globalData::gameinGalaxyMode);
  // The record grows to exactly slot + 1. The new flags are false except the star's own.
  ASSERT_EQ(app->exploredStars.size(), slot + 1);
  for (size_t i = 0; i <= slot; ++i) {
    EXPECT_EQ(app->exploredStars[i], i == slot) << "flag " << i;
  }
  expectBuiltBy((int)star.systemSeed, star.systemLevel, shipAtContact);
}

TEST_F(Contacts, AStarContactThatGrowsTheListEndsTheTickSafely) {
  // A list of two with no room to spare: the rebuild moves the list
  // elsewhere, and neither body of the pair may be touched after it.
  const tavEntityClass star = app->entities.at(lastPlainStar());
  world({app->entities[0], star});
  // Capacity now equals the size of 2. A build of over 100 bodies must move the storage, so any
  // reference to the pair's bodies held across it would dangle.
  app->entities.shrink_to_fit();
  onlyTouching(1);
  const tavEntityClass shipAtContact = app->entities[0];
  size_t mark = soundMark();

  app->checkAllCollisions();

  EXPECT_FALSE(globalData::gameinGalaxyMode);
  EXPECT_GT(app->entities.size(), 100u);
  EXPECT_TRUE(app->exploredStars.at(1));
  for (const std::string& p : playsSince(mark)) {
    EXPECT_TRUE(p == "beat" || p == "lead") << p;
  }
  expectBuiltBy((int)star.systemSeed, star.systemLevel, shipAtContact);
}

TEST_F(Contacts, TheLoopsNeverReachPastARebuiltListThatShrankEvenWithoutGrace) {
  // Without the grace timer the tick would go on over a list much shorter
  // than the slot of the star: nothing past its end may be fetched. The old
  // storage stays allocated, so only checked indexing (_GLIBCXX_ASSERTIONS)
  // turns such a fetch into a failure.
  const tavEntityClass spare = app->entities.at(lastPlainStar());
  while (app->entities.size() < 250) {
    app->entities.push_back(spare);
  }
  // Slot 180 is well past the end of the rebuilt list, which the test expects to be shorter.
  const size_t slot = 180;
  onlyTouching(slot);
  // With no grace period the pass goes on after the rebuild, so its loops must re-read the list's
  // length.
  app->graceDuration = 0;

  app->checkAllCollisions();

  EXPECT_FALSE(globalData::gameinGalaxyMode);
  EXPECT_LT(app->entities.size(), slot);
  // The contact sets the grace timer to graceDuration, which is 0 here.
  EXPECT_EQ(app->graceTimer, 0);
  EXPECT_TRUE(app->entities[0].playerSide);
  // at() throws unless the record grew to hold slot 180.
  EXPECT_TRUE(app->exploredStars.at(slot));
}

TEST_F(Contacts, StarsAndPlanetsActOnlyWhenTheShipTouchesThemSecond) {
  struct Case {
    const char* what;
    std::vector<tavEntityClass> bodies;
  };
  tavEntityClass exploredStar = starAt(510, 400);
  exploredStar.explored = true;
  tavEntityClass exploredPlanet = planetAt(510, 400, 9, "Vog");
  exploredPlanet.explored = true;
  // The ship at -900 touches nothing. The star or planet is touched only by creatures, allies or
  // shots, and an explored one also by the ship second.
  const Case cases[] = {
      {"an explored star", {shipAt(500, 400), exploredStar}},
      {"an explored planet", {shipAt(500, 400), exploredPlanet}},
      {"a star among creatures and allies",
       {shipAt(-900, 400), starAt(510, 400), foeAt(515, 400), allyAt(505, 400)}},
      {"a planet among creatures and shots",
       {shipAt(-900, 400), planetAt(510, 400, 9, "Vog"), foeAt(515, 400), shotAt(505, 400)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world(c.bodies);
    app->warpTimer = 0;
    const std::vector<tavEntityClass> before = app->entities;
    size_t mark = soundMark();
    app->checkAllCollisions();
    // Only a fight between the creature and the ally or shot may happen.
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i].kind == -2 || before[i].kind == -3) {
        SCOPED_TRACE("slot " + std::to_string(i));
        gameTest::expectSameBody(before[i], app->entities[i]);
      }
    }
    EXPECT_TRUE(globalData::gameinGalaxyMode);
    EXPECT_EQ(app->warpTimer, 0);
    for (const std::string& p : playsSince(mark)) {
      // A creature hitting an ally or a shot plays hush. No other sound may come from these
      // worlds.
      EXPECT_EQ(p, "hush");
    }
  }
}
