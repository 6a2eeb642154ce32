// The contact pass skips the pairs that a cheap test rules out. The rule it
// must match, every ordered pair through the full test (contactsLiteral.h),
// runs side by side with it from the same state: every bit of every body, the
// app's counters and records, every sound call and the random stream must
// agree, over random worlds and built levels, star contacts mid-pass among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bodyCompare.h"
#include "bodyContact.h"
#include "contactsLiteral.h"
#include "gameFixture.h"
#include "programOutcome.h"
#include "testDraws.h"

namespace {

using ofkit::headless::SoundCall;

// Everything of the game that a tick's contacts read or write, as a test sets it.
struct Scene {
  std::vector<tavEntityClass> entities;
  std::vector<bool> exploredStars;
  int graceTimer = 0;
  int graceDuration = 100;
  int warpTimer = 0;
  float storedScrollX = 0;
  float storedScrollY = 0;
  int pendingPoints = 0;
  int combo = 0;
  int kivoraTimer = 0;
  bool galaxyMode = true;
  bool introPlaying = false;
  int64_t gameSeed = 0;
  int mouseX = 700;
  int mouseY = 200;
  int streamSeed = 0;
};

// What the pass left, and the next draw of the random stream.
struct Outcome {
  gameTest::Outcome program;
  float nextDraw;
};

class SceneMaker : public TestDraws {
public:
  using TestDraws::TestDraws;

  // count bodies, the ship first, the others within `spread` of it on each
  // axis; a share of them placed right at the edge of touching another.
  Scene make(size_t count, float spread) {
    Scene s;
    s.graceTimer = choose({0, 0, 0, 0, 0, 2});
    s.graceDuration = choose({100, 100, 0});
    s.galaxyMode = pick(2) == 0;
    s.introPlaying = pick(3) == 0;
    s.combo = choose({0, 5, 29, 30});
    s.kivoraTimer = choose({0, 0, 0, 7});
    s.pendingPoints = uniformInt(0, 50);
    s.warpTimer = choose({0, 0, 33});
    s.storedScrollX = uniform(-3000, 3000);
    s.storedScrollY = uniform(-3000, 3000);
    s.gameSeed = uniformInt(0, 9999999);
    s.streamSeed = uniformInt(0, 1 << 30);

    tavEntityClass ship;
    ship.kind = -1;
    ship.playerSide = true;
    ship.moveMode = choose({0, 0, 0, 1});
    ship.maxSpeed = choose({4.0f, 5.0f});
    ship.hitPoints = choose({20, 20, 3, 0});
    ship.size = choose({40, 43, 9});
    ship.damage = 4;
    ship.dead = pick(8) == 0;
    ship.lifeSpan = -1;
    ship.firePeriod = choose({25, 49});
    ship.pos.set(512 + uniform(-30, 30), 384 + uniform(-30, 30), 0);
    ship.vel.set(uniform(-4, 4), uniform(-4, 4), 0);
    s.entities.push_back(ship);
    for (size_t i = 1; i < count; ++i) {
      s.entities.push_back(body(s, spread));
    }
    s.exploredStars.resize(static_cast<size_t>(uniformInt(0, static_cast<int>(count) + 5)));
    for (size_t i = 0; i < s.exploredStars.size(); ++i) {
      s.exploredStars[i] = pick(4) == 0;
    }
    return s;
  }

private:
  tavEntityClass body(const Scene& s, float spread) {
    tavEntityClass b;
    b.kind = choose({-1, -1, -2, -3, 0, 10, 13, 19});
    b.size = choose({0, 1, 3, 5, 8, 20, 27, 40, -3, 300});
    b.hitPoints = choose({-2, 0, 1, 6, 17});
    b.damage = choose({0, 1, 3});
    b.dead = pick(6) == 0;
    b.moveMode = choose({0, 1, 1, 2, 3});
    b.maxSpeed = uniform(0, 5);
    b.vel.set(uniform(-6, 6), uniform(-6, 6), 0);
    b.lifeSpan = choose({-1, 1, 300});
    b.firePeriod = choose({0, 3, 33, 100});
    b.fireTimer = choose({-1, 0, 12});
    b.canBirth = pick(2) == 0;
    if (b.kind == -1) {
      b.recruitable = pick(2) == 0;
      b.recruited = pick(2) == 0;
      b.recruitSoundDone = pick(2) == 0;
      b.shotDirection = choose({1.0f, 0.0f, 6000.0f, 7000.0f});
      b.followOffset.set(uniform(-102, 102), uniform(-76, 76), 0);
    }
    if (b.kind == -2 || b.kind == -3) {
      b.explored = pick(3) == 0;
      b.value = uniformInt(0, 60);
      b.name = choose({"Vessinora", "Ek", " "});
      b.markA = b.kind == -2 && pick(3) == 0;
      b.markB = b.kind == -2 && pick(3) == 0;
      b.systemSeed = choose<int64_t>({1, 7, 4242, uniformInt(1, 2147483647)});
      b.systemLevel = uniform(1, 10.99f);
      b.index = uniformInt(0, static_cast<int>(s.entities.size()) + 3);
    }

    const ofVec3f& ship = s.entities[0].pos;
    switch (pick(10)) {
      case 0:
      case 1: {
        // Right at the edge of another body's reach, along one axis or both.
        const tavEntityClass& other =
            s.entities[static_cast<size_t>(uniformInt(0, static_cast<int>(s.entities.size()) - 1))];
        const float reach = static_cast<float>(other.size + b.size);
        const float edge = choose({reach, std::nextafter(reach, 1e30f),
                                   std::nextafter(reach, -1e30f), reach / std::sqrt(2.0f)});
        const float sx = pick(2) == 0 ? 1.0f : -1.0f;
        const float sy = pick(2) == 0 ? 1.0f : -1.0f;
        switch (pick(3)) {
          case 0:
            b.pos.set(other.pos.x + sx * edge, other.pos.y, 0);
            break;
          case 1:
            b.pos.set(other.pos.x, other.pos.y + sy * edge, 0);
            break;
          default:
            b.pos.set(other.pos.x + sx * edge, other.pos.y + sy * edge, 0);
        }
        break;
      }
      case 2:
        // Numbers no body should hold: they must not upset either form.
        b.pos.set(choose({std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), 1e38f, -1e-40f}),
                  ship.y + uniform(-50, 50), 0);
        if (pick(2) == 0) {
          std::swap(b.pos.x, b.pos.y);
        }
        break;
      default:
        b.pos.set(ship.x + uniform(-spread, spread), ship.y + uniform(-spread, spread), 0);
    }
    return b;
  }
};

}  // namespace

class ContactsEquivalence : public GameFixture {
protected:
  nameGenClass wordGenAtStart;
  std::vector<nonActiveEntities> backgroundAtStart;

  void SetUp() override {
    GameFixture::SetUp();
    wordGenAtStart = app->wordGen;
    backgroundAtStart = app->nonActives;
  }

  void enter(const Scene& s) {
    app->entities = s.entities;
    app->exploredStars = s.exploredStars;
    app->graceTimer = s.graceTimer;
    app->graceDuration = s.graceDuration;
    app->warpTimer = s.warpTimer;
    app->warpDuration = 120;
    app->storedScrollX = s.storedScrollX;
    app->storedScrollY = s.storedScrollY;
    app->pendingPoints = s.pendingPoints;
    app->combo = s.combo;
    app->comboThreshold = 30;
    app->kivoraTimer = s.kivoraTimer;
    app->currentSaying.clear();
    app->popUp.lines.clear();
    app->popUp.timer = 0;
    app->wordGen = wordGenAtStart;
    app->nonActives = backgroundAtStart;
    globalData::gameinGalaxyMode = s.galaxyMode;
    globalData::gameSeed = s.gameSeed;
    globalData::kemMouseX = s.mouseX;
    globalData::kemMouseY = s.mouseY;
    turnTrigger = 5.0f;
    ofSetBackgroundColor(1, 2, 3, 255);
    // Nothing left playing from the run before: the channels a play takes
    // are part of the outcome.
    for (ofSoundPlayer* p : {&app->hushPlayer, &app->chimePlayer, &app->beatPlayer,
                             &app->hush2Player, &app->leadPlayer}) {
      p->stop();
    }
    // The intro is the one sound whose state the contacts ask about.
    app->introPlayer.load("sounds/introTOLVEX.wav", false);
    if (s.introPlaying) {
      app->introPlayer.play();
    } else {
      app->introPlayer.unload();
    }
    ofkit::headless::soundCalls().clear();
    ofkit::headless::drawCalls().clear();
    ofSeedRandom(s.streamSeed);
  }

  // ticks == 0: the contact pass alone; otherwise that many game ticks with
  // the pass in their place between the scroll and the births.
  Outcome run(const Scene& s, int ticks, bool literal) {
    enter(s);
    auto pass = [&] {
      if (literal) {
        checkAllCollisionsLiteral(*app);
      } else {
        app->checkAllCollisions();
      }
    };
    if (ticks == 0) {
      pass();
    }
    // The game tick's steps, the new-game check aside.
    for (int t = 0; t < ticks; ++t) {
      if (app->graceTimer > 0) {
        app->graceTimer -= 1;
      }
      if (app->warpTimer > 0) {
        app->warpTimer -= 1;
      }
      if (app->warpTimer == 1) {
        for (nonActiveEntities& star : app->nonActives) {
          star.setup();
        }
      }
      app->scrollEverything();
      pass();
      app->shuntPlayerToCenter();
      app->checkBirths();
    }
    Outcome o{gameTest::outcomeOf(*app), 0};
    o.nextDraw = ofRandom(0, 1);
    return o;
  }

  // What the literal pass did in one scene, so that a test can show that its
  // worlds reach every rule.
  struct Coverage {
    int touches = 0, fights = 0, wins = 0, visits = 0, rebuilds = 0, kivora = 0;
    void add(const Coverage& c) {
      touches += c.touches;
      fights += c.fights;
      wins += c.wins;
      visits += c.visits;
      rebuilds += c.rebuilds;
      kivora += c.kivora;
    }
  };
  // Runs both forms from the same scene and holds their outcomes against each
  // other; returns what the literal pass, run last, did.
  Coverage expectSame(const Scene& s, int ticks, const std::string& where) {
    const Outcome b = run(s, ticks, false);
    const Outcome a = run(s, ticks, true);
    const Coverage c = coverageOfLastRun(s);
    SCOPED_TRACE(where);
    gameTest::expectSameOutcome(a.program, b.program);
    EXPECT_TRUE(bodyCompare::same(a.nextDraw, b.nextDraw));
    return c;
  }

  Coverage coverageOfLastRun(const Scene& s) {
    Coverage c;
    for (size_t i = 0; i < s.entities.size(); ++i) {
      for (size_t j = 0; j < s.entities.size(); ++j) {
        c.touches += i != j && bodyContact::touching(s.entities[i], s.entities[j]);
      }
    }
    for (const SoundCall& call : ofkit::headless::soundCalls()) {
      const bool play = call.kind == SoundCall::Play;
      c.fights +=
          play && (call.player == app->hushPlayer.id() || call.player == app->hush2Player.id());
      c.wins += play && call.player == app->chimePlayer.id();
      c.visits += call.kind == SoundCall::Load && call.file.rfind("sounds/explore", 0) == 0;
    }
    c.rebuilds = app->warpTimer == 120;
    c.kivora = app->kivoraTimer == 500 && s.kivoraTimer == 0;
    return c;
  }
};

TEST_F(ContactsEquivalence, MatchesEveryPairInFullBitForBitOnRandomWorlds) {
  SceneMaker maker(20260611);
  const size_t sizes[] = {1, 2, 3, 5, 8, 17, 40, 101, 200, 220};
  const float spreads[] = {40, 150, 600, 4000};
  Coverage total;
  int worlds = 0;
  for (int round = 0; round < 6; ++round) {
    for (size_t n : sizes) {
      for (float spread : spreads) {
        const Scene s = maker.make(n, spread);
        const std::string where = "world " + std::to_string(worlds) + " (" + std::to_string(n) +
                                  " bodies over " + std::to_string((int)spread) + " px)";
        const Coverage c = expectSame(s, 0, where);
        if (HasFatalFailure()) {
          return;
        }
        total.add(c);
        ++worlds;
      }
    }
  }
  // The worlds reach every rule, many times over.
  EXPECT_GT(total.touches, 100000);
  EXPECT_GT(total.fights, 1000);
  EXPECT_GT(total.wins, 50);
  EXPECT_GT(total.visits, 20);
  EXPECT_GT(total.rebuilds, 30);
  EXPECT_GT(total.kivora, 20);
}

// A star contact with no grace period: the pass goes on over the rebuilt
// list, whose footprints have nothing to do with those it started with. The
// star stands where the rebuilt list keeps the ship's followers, so that the
// rest of its row and the rows after it meet touching pairs, and the old list
// is as long as the rebuilt one, or a little shorter or longer.
TEST_F(ContactsEquivalence, MatchesWhenTheTestsGoOnOverARebuiltList) {
  SceneMaker maker(77);
  const int lengthChanges[] = {0, 0, -3, 9};
  int rebuilds = 0;
  for (int w = 0; w < 32; ++w) {
    Scene s = maker.make(1, 0);
    s.graceTimer = 0;
    s.graceDuration = 0;
    s.galaxyMode = w % 2 == 0;
    const ofVec3f ship = s.entities[0].pos;
    const int followerCount = maker.uniformInt(10, 60);
    std::vector<tavEntityClass> followers;
    for (int f = 0; f < followerCount; ++f) {
      tavEntityClass a;
      // Allies, and creatures that the build keeps as followers too: pairs of
      // the two kinds score, so a skipped pair among them shows.
      a.kind = f % 3 == 0 ? 12 : -1;
      a.recruitable = true;
      a.recruited = true;
      a.moveMode = 2;
      a.size = 20;
      a.lifeSpan = -1;
      a.pos = ship + ofVec3f(maker.uniform(-100, 100), maker.uniform(-100, 100), 0);
      followers.push_back(a);
    }
    tavEntityClass star;
    star.kind = -2;
    star.size = 30;
    star.name = "Vessinora";
    star.systemSeed = maker.choose<int64_t>({7, 4242, 99});
    star.systemLevel = maker.uniform(1, 10);
    star.markA = w % 3 == 0;
    star.index = 3;
    star.pos = ship + ofVec3f(10, -5, 0);

    // The length of the list this star's contact builds: the grace period
    // stops the pass right after the build.
    Scene probe = s;
    probe.graceDuration = 100;
    probe.entities.push_back(star);
    probe.entities.insert(probe.entities.end(), followers.begin(), followers.end());
    run(probe, 0, true);
    ASSERT_EQ(app->warpTimer, 120);
    const size_t built = app->entities.size();

    const size_t length = built + lengthChanges[w % 4];
    Scene others = maker.make(length - followers.size(), 4000);
    s.entities = others.entities;
    s.entities[0].pos = ship;
    s.entities.insert(s.entities.end() - 1, followers.begin(), followers.end());
    const size_t slot = built - static_cast<size_t>(maker.uniformInt(4, followerCount));
    s.entities[slot] = star;
    ASSERT_EQ(s.entities.size(), length);

    const Coverage c = expectSame(s, 0, "world " + std::to_string(w));
    if (HasFatalFailure()) {
      return;
    }
    rebuilds += c.rebuilds;
  }
  EXPECT_EQ(rebuilds, 32);
}

// Every body within a few pixels of every other, as in a window one pixel
// wide: stars overlapping stars by the hundred, the ship's side among them or
// just out of their reach, so that calls with a star as A come in every row.
TEST_F(ContactsEquivalence, MatchesWhenEveryBodyStandsOnOnePoint) {
  SceneMaker maker(1);
  int rebuilds = 0;
  for (int w = 0; w < 24; ++w) {
    Scene s = maker.make(maker.choose<size_t>({30, 100, 200}), 2);
    if (w % 2 == 0) {
      s.entities[0].pos += ofVec3f(0, 500, 0);
    }
    for (size_t i = 1; i < s.entities.size(); i += 2) {
      s.entities[i].kind = -2;
      s.entities[i].explored = maker.pick(3) == 0;
    }
    const std::string where = "world " + std::to_string(w);
    const Coverage c = expectSame(s, 0, where);
    expectSame(s, 3, where + ", 3 ticks");
    if (HasFatalFailure()) {
      return;
    }
    rebuilds += c.rebuilds;
  }
  EXPECT_GT(rebuilds, 3);
}

// The levels the game builds, crowded round the ship with allies, shots and
// creatures, played for a few dozen ticks: fights, wins, visits and star
// contacts as they come.
TEST_F(ContactsEquivalence, MatchesEveryPairInFullOnBuiltLevels) {
  SceneMaker maker(4242);
  const std::pair<int, float> levels[] = {{-1, 1.0f},   {-99, 3.5f},    {7, 1.0f},
                                          {4242, 5.0f}, {123456, 9.0f}, {31, 2.0f}};
  for (const auto& [seed, level] : levels) {
    for (int crowd = 0; crowd < 2; ++crowd) {
      globalData::gameinGalaxyMode = seed < 0;
      app->entities.resize(1);
      app->setupLevel(seed, level);
      Scene s;
      s.entities = app->entities;
      s.exploredStars = app->exploredStars;
      s.galaxyMode = seed < 0;
      s.gameSeed = globalData::gameSeed;
      s.streamSeed = seed;
      s.combo = 20;
      // Contacts resume soon after a star contact, on the level it built.
      s.graceDuration = 3;
      const ofVec3f ship = s.entities[0].pos;
      // Pull a share of the level close to the ship, and add what a long
      // game gathers round it: won allies, free ones and shots.
      for (size_t i = 1; i < s.entities.size(); i += crowd ? 2 : 5) {
        s.entities[i].pos = ship + ofVec3f(maker.uniform(-250, 250), maker.uniform(-250, 250), 0);
        if (s.entities[i].kind > 0 && maker.pick(4) == 0) {
          s.entities[i].moveMode = 3;
        }
      }
      while (s.entities.size() < (crowd ? 200u : 150u)) {
        tavEntityClass b;
        b.setup(0, 0.0f);
        b.kind = -1;
        b.lifeSpan = -1;
        b.recruitable = maker.pick(2) == 0;
        b.recruited = b.recruitable && maker.pick(2) == 0;
        b.moveMode = b.recruited ? 2 : 1;
        b.shotDirection = maker.choose({1.0f, 6000.0f, 7000.0f});
        b.followOffset.set(maker.uniform(-102, 102), maker.uniform(-76, 76), 0);
        b.pos = ship + ofVec3f(maker.uniform(-150, 150), maker.uniform(-150, 150), 0);
        b.size = b.recruitable ? 20 : 5;
        s.entities.push_back(b);
      }
      const std::string where = "level " + std::to_string(seed) + (crowd ? ", crowded" : "");
      expectSame(s, 40, where);
      if (HasFatalFailure()) {
        return;
      }
    }
  }
}

// The cheap test turns down only pairs that the exact one turns down, also
// for NaN, infinities, subnormal and huge differences, and right at the
// edge, where the exact test narrows a double to float.
TEST(ContactsCheapTest, RulesOutOnlyPairsThatDoNotTouch) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float dx, dy;
    int reach;
    bool touches;
  };
  const Case cases[] = {
      {40, 0, 40, true},
      {0, -40, 40, true},
      {std::nextafter(40.0f, 100.0f), 0, 40, false},
      {28.28f, 28.28f, 40, true},
      {28.3f, 28.3f, 40, false},
      {0, 0, 0, true},
      {0, 0, -1, false},
      {1e-45f, 0, 0, false},
      {nan, 0, 40, false},
      {0, nan, 40, false},
      {inf, 0, 40, false},
      {-inf, nan, 40, false},
      {1e38f, 1e38f, 2000000000, false},
      {16777216, 0, 16777217, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy) + " within " +
                 std::to_string(c.reach));
    tavEntityClass a, b;
    a.pos.set(c.dx, c.dy, 0);
    b.pos.set(0, 0, 0);
    a.size = c.reach;
    b.size = 0;
    EXPECT_EQ(bodyContact::touching(a, b), c.touches);
    if (bodyContact::beyondReach(a.pos.x - b.pos.x, a.pos.y - b.pos.y, (float)c.reach)) {
      EXPECT_FALSE(c.touches);
    }
  }

  // Every reach up to 300 and differences a few float steps round it, on one
  // axis and on both: nothing that touches is ever ruled out.
  TestDraws draws(5);
  int ruledOut = 0;
  for (int reach = -2; reach <= 300; ++reach) {
    for (int k = 0; k < 400; ++k) {
      float dx = static_cast<float>(reach);
      for (int step = k % 5; step > 0; --step) {
        dx = std::nextafter(dx, k % 2 ? 1e30f : -1e30f);
      }
      const float dy = k < 200 ? draws.uniform(-400, 400) : (k % 3 ? 0.0f : dx * 0.70710677f);
      tavEntityClass a, b;
      b.pos.set(0, 0, 0);
      a.pos.set(k % 4 < 2 ? dx : -dx, dy, 0);
      a.size = reach;
      b.size = 0;
      const bool out = bodyContact::beyondReach(a.pos.x - b.pos.x, a.pos.y - b.pos.y, (float)reach);
      ASSERT_FALSE(out && bodyContact::touching(a, b)) << dx << ", " << dy << " within " << reach;
      ruledOut += out;
    }
  }
  // And it does rule pairs out, or it would save nothing.
  EXPECT_GT(ruledOut, 30000);
}
