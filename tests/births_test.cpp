// Shots, births and deaths: the one pass that lets ready bodies fire (a shot,
// or for a creature now and then an offspring) and takes out the dead whose
// animation has run out, with every random draw in its place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameFixture.h"

namespace {

uint64_t draws() {
  // Counts draws since the last ofSeedRandom, so after pass() it holds only the draws made by
  // checkBirths.
  return ofkit::headless::randomDrawCount();
}

// The ship as a game start leaves it, with a velocity so that its shots
// show where theirs comes from.
tavEntityClass shipBody() {
  tavEntityClass s;
  s.kind = -1;
  s.playerSide = true;
  s.moveMode = 0;
  s.maxSpeed = 4.0f;
  s.shotSpeed = 2.1f;
  s.shotLife = 120.0f;
  // A shotFireTimer of -1 passes on to the ship's shots as a fireTimer of -1, so they never fire.
  s.shotFireTimer = -1.0f;
  s.shotDirection = 0.0f;
  s.shotSize = 1.0f;
  s.pos.set(512, 384, 0);
  s.vel.set(1.5f, -2.5f, 0);
  s.hitPoints = 20;
  s.size = 43;
  s.lifeSpan = -1;
  s.damage = 4;
  s.alpha = 255;
  s.color = ofColor(40, 200, 90, 255);
  s.firePeriod = 30;
  s.fireTimer = 12;
  return s;
}

// A star: never ready, never dead.
tavEntityClass idleBody() {
  tavEntityClass b;
  // It only pads the list to a chosen length; lifeSpan -1 and no fireReady keep it out of every
  // case.
  b.kind = -2;
  b.lifeSpan = -1;
  b.maxSpeed = 0;
  b.pos.set(700, 600, 0);
  return b;
}

// A creature of faction 13, ready to fire, on screen.
tavEntityClass creature(float code, float shotSpeed = 1.5f) {
  tavEntityClass c;
  c.kind = 13;
  c.pos.set(300, 200, 0);
  // At shotSpeed 1.5 a shot gets this velocity times 1.5, which is (1.875, -1.125), and a maxSpeed
  // of 2 x 1.5 = 3.
  c.vel.set(1.25f, -0.75f, 0);
  c.maxSpeed = 2.0f;
  c.shotSpeed = shotSpeed;
  c.shotDirection = code;
  c.shotSize = 4.7f;
  c.hitPoints = 6;
  c.size = 15;
  c.lifeSpan = 90;
  c.color = ofColor(100, 150, 200, 255);
  c.fireReady = true;
  return c;
}

// A won-over ally of the player's side, ready to fire, on screen.
tavEntityClass ally(float code) {
  tavEntityClass a;
  a.kind = -1;
  // With recruited set, the ally's shots come out with canBirth false unless recruitable is
  // cleared, as the shooter-field cases show.
  a.recruitable = true;
  a.recruited = true;
  a.moveMode = 2;
  a.pos.set(450, 420, 0);
  a.vel.set(-1.0f, 0.5f, 0);
  a.maxSpeed = 3.75f;
  a.shotSpeed = 2.5f;
  a.shotLife = 200.0f;
  a.shotSize = 1.0f;
  a.shotDirection = code;
  a.hitPoints = 8;
  a.size = 20;
  a.lifeSpan = 9000;
  a.color = ofColor(40, 200, 90, 255);
  a.fireReady = true;
  return a;
}

// A dying body of faction 15 whose animation has deathCounter ticks left.
tavEntityClass dyingBody(int deathCounter) {
  tavEntityClass d;
  d.kind = 15;
  d.dead = true;
  // canBirth false keeps it from firing, and a deathCounter of 0 or less gets it taken out in the
  // pass.
  d.canBirth = false;
  d.moveMode = 0;
  d.deathCounter = deathCounter;
  d.pos.set(640, 100, 0);
  d.vel.set(2, 1, 0);
  d.color = ofColor(250, 3, 120, 255);
  d.alpha = 50;
  return d;
}

// What the generator gives a new shot at a seed: setup(0, 0) on a default
// body, the birth roll for a creature's shot (and the offspring's setup when
// the roll is below 5), then the colour drift.
struct ShotReplay {
  tavEntityClass base;
  // -1 marks a replay for a shooter that makes no birth roll.
  int roll = -1;
  // The value later added to all three colour channels of the shot.
  float drift = 0;
  uint64_t draws = 0;
};

// Mirrors the draw order of one firing: setup's draws, the birth roll for a creature only, a
// second setup with the roll as level when it is below 5, and the colour drift last.
ShotReplay replayShot(unsigned seed, bool creatureShooter) {
  ShotReplay r;
  ofSeedRandom(static_cast<int>(seed));
  r.base.setup(0, 0.0f);
  if (creatureShooter) {
    r.roll = static_cast<int>(ofRandom(0, 100));
    if (r.roll < 5)
      r.base.setup(0, static_cast<float>(r.roll));
  }
  r.drift = ofRandom(-2, 2);
  r.draws = draws();
  return r;
}

unsigned findSeed(bool creatureShooter, const std::function<bool(const ShotReplay&)>& wanted) {
  // Tries seeds from 1 upward and returns the first that satisfies wanted; it loops forever if
  // none does.
  for (unsigned seed = 1;; ++seed) {
    if (wanted(replayShot(seed, creatureShooter)))
      return seed;
  }
}

// A creature's shot at this seed stays a shot.
unsigned shotSeed() {
  // Static, so the search runs once and later tests reuse the seed.
  static const unsigned seed = findSeed(true, [](const ShotReplay& r) { return r.roll >= 5; });
  return seed;
}

// The explosion body that E leaves at a seed: setup(0, 0), then one drift.
tavEntityClass replayExplosion(unsigned seed, const tavEntityClass& e, uint64_t& drawsMade) {
  // Reseeding first makes setup and the single drift take the same draws the pass makes for an
  // explosion, provided nothing else fired before it.
  ofSeedRandom(static_cast<int>(seed));
  tavEntityClass x;
  x.setup(0, 0.0f);
  x.pos = e.pos;
  x.vel.set(0, 0, 0);
  x.moveMode = 1;
  x.hitPoints = 40;
  x.size = 40;
  x.lifeSpan = 6;
  x.kind = e.kind;
  x.color = e.color + ofRandom(-2, 2);
  x.alpha = 80;
  x.deathCounter = 55;
  drawsMade = draws();
  return x;
}

// Velocities compare by value (a turned-round shot may carry a -0 in z);
// every other field bit for bit.
void expectSameShot(const tavEntityClass& actual, tavEntityClass expected) {
  // Comparing by value first, then copying actual's vel over, lets a -0 in z pass while the
  // remaining fields still compare bit for bit.
  EXPECT_EQ(actual.vel, expected.vel);
  expected.vel = actual.vel;
  gameTest::expectSameBody(actual, expected);
}

class Births : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Replaces whatever the base fixture left with the ship alone, so slot indices below are
    // fixed.
    restart();
  }

  // The list holds the ship alone; the ticker is empty.
  void restart() {
    app->entities.clear();
    app->entities.push_back(shipBody());
    app->popUp.lines.clear();
    // At 200 the creature cap is 0.7 x 200 = 140 bodies and the player's side may fire below 200.
    globalData::maxEntities = 200;
  }

  tavEntityClass& body(size_t i) { return app->entities.at(i); }
  size_t count() const { return app->entities.size(); }
  void add(const tavEntityClass& b) { app->entities.push_back(b); }
  void fillTo(size_t n) {
    while (app->entities.size() < n)
      add(idleBody());
  }

  // One pass from a freshly seeded generator; the draws it made.
  uint64_t pass(unsigned seed) {
    // Seeding both fixes the stream and resets the draw count returned below.
    ofSeedRandom(static_cast<int>(seed));
    app->checkBirths();
    return draws();
  }
};

// ---- shots ------------------------------------------------------------------

TEST_F(Births, EachWeaponCodeGivesItsShotModeAndVelocity) {
  // -99 marks a field the shot keeps from its setup() rather than from the case.
  const int keep = -99;  // the moveMode or maxSpeed that setup left
  struct Case {
    const char* name;
    float code;
    float shotSpeed;
    int moveMode;
    ofVec3f vel;
    float maxSpeed;
    ofVec3f steer;
  };
  const Case cases[] = {
      {"homing on the mouse", 0, 1.5f, 0, {1.875f, -1.125f, 0}, 3.0f, {}},
      {"straight on", 1, 1.5f, 1, {1.875f, -1.125f, 0}, 3.0f, {}},
      // Steered with setup's maxSpeed of 0: at rest, the steering vector kept.
      {"homing on the ship", 2, 1.5f, 2, {0, 0, 0}, 3.0f, {212, 184, 0}},
      {"up at speed 0", 360, 0, 1, {0, -6, 0}, keep, {}},
      {"up at speed 2", 360, 2, 1, {0, -12, 0}, 4.0f, {}},
      {"up", 360, 1.5f, 1, {0, -6.75f, 0}, 3.0f, {}},
      {"down", 180, 1.5f, 1, {0, 6.75f, 0}, 3.0f, {}},
      {"down at speed 0", 180, 0, 1, {0, 6, 0}, keep, {}},
      {"left", 270, 1.5f, 1, {-6.75f, 0, 0}, 3.0f, {}},
      {"right", 90, 1.5f, 1, {6.75f, 0, 0}, 3.0f, {}},
      // Aimed right at 3 x 1.5, then multiplied by the negative speed.
      {"right at speed -1.5", 90, -1.5f, 1, {-6.75f, 0, 0}, -3.0f, {}},
      {"no aim", 3, 1.5f, keep, {1.875f, -1.125f, 0}, 3.0f, {}},
      {"grow gift", 6000, 1.5f, keep, {1.875f, -1.125f, 0}, 3.0f, {}},
      {"speed gift at speed 0", 7000, 0, keep, {1.25f, -0.75f, 0}, keep, {}},
  };
  const unsigned seed = shotSeed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    add(creature(c.code, c.shotSpeed));
    const uint64_t made = pass(seed);

    // Replaying the same seed gives the setup fields and drift that the pass drew.
    ShotReplay r = replayShot(seed, true);
    tavEntityClass expected = r.base;
    expected.kind = 13;
    expected.pos.set(300, 200, 0);
    expected.vel = c.vel;
    // The shot's hitPoints are the shooter's shotSize truncated: 4.7 gives 4, as 2.9 gives 2 in
    // the ship cases.
    expected.hitPoints = 4;
    if (c.moveMode != keep)
      expected.moveMode = c.moveMode;
    if (c.maxSpeed != keep)
      expected.maxSpeed = c.maxSpeed;
    expected.steer = c.steer;
    expected.color = ofColor(100, 150, 200, 255) + r.drift;
    // The pass already gave the new shot one timer step, so the expectation takes one too.
    expected.updateLifeSpan();

    // Shots are appended after the shooter: ship, creature, shot.
    ASSERT_EQ(count(), 3u);
    expectSameShot(body(2), expected);
    EXPECT_EQ(made, r.draws);
    // Firing clears the shooter's fireReady.
    EXPECT_FALSE(body(1).fireReady);
  }
}

TEST_F(Births, ShooterFieldsMakeExplodingShortLivedOrSilentShots) {
  struct Case {
    const char* name;
    int givesExploders;
    float shotLife;
    float shotFireTimer;
    bool recruitable;
    bool exploding;
    int lifeSpan;  // -99: setup's, after one timer step
    bool fireTimerOff;
    bool canBirth;
  };
  // A lifeSpan of 199 is the shotLife of 200 after one step, and 7.9 truncates to 7 and steps to
  // 6. Only a shotFireTimer of exactly -1 silences, and only a shooter that is not recruitable
  // passes canBirth on.
  const Case cases[] = {
      {"an ally's shot", 0, 200, 0, true, false, 199, false, false},
      {"exploders", 1, 200, 0, true, true, 199, false, false},
      {"only code 1 explodes", 2, 200, 0, true, false, 199, false, false},
      {"no shot life keeps setup's", 0, 0, 0, true, false, -99, false, false},
      {"shot life truncated", 0, 7.9f, 0, true, false, 6, false, false},
      {"shots that never fire", 0, 200, -1, true, false, 199, true, false},
      {"only -1 silences", 0, 200, -0.5f, true, false, 199, false, false},
      {"not an ally: its shots may fire", 0, 200, 0, false, false, 199, false, true},
  };
  // A seed at which setup makes a shooter, so that silencing shows.
  const unsigned seed = findSeed(false, [](const ShotReplay& r) { return r.base.fireTimer > 0; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    tavEntityClass a = ally(1);
    a.givesExploders = c.givesExploders;
    a.shotLife = c.shotLife;
    a.shotFireTimer = c.shotFireTimer;
    a.recruitable = c.recruitable;
    add(a);
    const uint64_t made = pass(seed);

    ShotReplay r = replayShot(seed, false);
    ASSERT_EQ(count(), 3u);
    const tavEntityClass& p = body(2);
    EXPECT_EQ(p.kind, -1);
    EXPECT_EQ(p.exploding, c.exploding);
    EXPECT_EQ(p.lifeSpan, c.lifeSpan == -99 ? r.base.lifeSpan - 1 : c.lifeSpan);
    // A positive setup timer has counted down by one; zero or negative is left as it was.
    const int setupTimer = r.base.fireTimer > 0 ? r.base.fireTimer - 1 : r.base.fireTimer;
    EXPECT_EQ(p.fireTimer, c.fireTimerOff ? -1 : setupTimer);
    EXPECT_EQ(p.canBirth, c.canBirth);
    EXPECT_EQ(p.maxSpeed, 3.75f * 2.5f);  // kind -1 is never held to the ship's speed
    EXPECT_EQ(made, r.draws);             // no birth roll for the player's side
  }
}

TEST_F(Births, TheShipsShotHomesNeverFiresAndHitsByTheShipsHitPoints) {
  struct Case {
    int shipHitPoints;
    float shotSize;
    int damage;
    int hitPoints;
  };
  // Damage matches the ship's hitPoints divided by 3 and rounded up: 20 gives 7 and 1 gives 1. The
  // shot's hitPoints are the shotSize truncated.
  const Case cases[] = {
      {20, 1.0f, 7, 1},
      {30, 1.0f, 10, 1},
      {9, 1.0f, 3, 1},
      {1, 2.9f, 1, 2},
  };
  const unsigned seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shipHitPoints);
    restart();
    body(0).hitPoints = c.shipHitPoints;
    body(0).shotSize = c.shotSize;
    body(0).fireReady = true;
    const uint64_t made = pass(seed);

    ShotReplay r = replayShot(seed, false);
    tavEntityClass expected = r.base;
    expected.kind = -1;
    expected.pos.set(512, 384, 0);
    // The ship's shot scales the ship's velocity and maxSpeed by its shotSpeed of 2.1 and keeps
    // homing (moveMode 0).
    expected.vel = ofVec3f(1.5f, -2.5f, 0) * 2.1f;
    expected.moveMode = 0;
    expected.maxSpeed = 4.0f * 2.1f;
    expected.lifeSpan = 120;
    expected.fireTimer = -1;
    expected.color = ofColor(40, 200, 90, 255) + r.drift;
    expected.hitPoints = c.hitPoints;
    expected.damage = c.damage;
    expected.updateLifeSpan();

    ASSERT_EQ(count(), 2u);
    expectSameShot(body(1), expected);
    // The shotLife of 120 after the pass's one timer step.
    EXPECT_EQ(body(1).lifeSpan, 119);
    EXPECT_EQ(made, r.draws);
    EXPECT_FALSE(body(0).fireReady);
  }
}

TEST_F(Births, ColourDriftMovesAllThreeChannelsTogetherAndClampsAtTheEnds) {
  // Drifts beyond ±1 change the truncated channels, and the channels at 0 and 255 show the clamp.
  const unsigned down = findSeed(false, [](const ShotReplay& r) { return r.drift < -1; });
  const unsigned up = findSeed(false, [](const ShotReplay& r) { return r.drift > 1; });
  for (unsigned seed : {down, up}) {
    restart();
    body(0).color = ofColor(0, 128, 255, 200);
    body(0).fireReady = true;
    pass(seed);
    const float d = replayShot(seed, false).drift;
    SCOPED_TRACE(d);
    const ofColor c = body(1).color;
    // With d = -1.5, red clamps to 0, green becomes 126 and blue 253; with d = 1.5, red becomes 1,
    // green 129 and blue stays clamped at 255.
    EXPECT_EQ(c.r, d < 0 ? 0 : static_cast<int>(d));
    EXPECT_EQ(c.g, static_cast<int>(128 + d));
    EXPECT_EQ(c.b, d < 0 ? static_cast<int>(255 + d) : 255);
    EXPECT_EQ(c.a, 200);  // the shooter's alpha, never drifted
  }
}

TEST_F(Births, CreatureShotsAreHeldJustAboveTheShipsSpeed) {
  struct Case {
    const char* name;
    float shipSpeed;
    int kind;
    float speed;  // the shooter's maxSpeed; its shotSpeed is 1
    float expected;
  };
  // A creature shot's maxSpeed is the shooter's times 1. When it exceeds the ship's maxSpeed +
  // 0.1, worked in double, it is set to the ship's + 0.01, so 4.2 becomes 4.01 while 4.05 and 4.1f
  // stay.
  const Case cases[] = {
      {"within the margin", 4, 13, 4.05f, 4.05f},
      {"4.1f lies below 4 + 0.1 in double", 4, 13, 4.1f, 4.1f},
      {"above the margin", 4, 13, 4.2f, static_cast<float>(4.0 + 0.01)},
      // In float 8 + 0.1f rounds up to this very value and would keep it.
      {"compared in double", 8, 13, 8.10000038f, static_cast<float>(8.0 + 0.01)},
      {"the player's side is never held", 4, -1, 8.0f, 8.0f},
  };
  const unsigned seed = shotSeed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    body(0).maxSpeed = c.shipSpeed;
    tavEntityClass s = creature(1, 1.0f);
    s.kind = c.kind;
    s.maxSpeed = c.speed;
    add(s);
    pass(seed);
    ASSERT_EQ(count(), 3u);
    EXPECT_EQ(body(2).maxSpeed, c.expected);
  }
}

// ---- offspring ----------------------------------------------------------------

TEST_F(Births, ABirthRollBelowFiveMakesACreatureOfThatLevel) {
  for (int roll = 0; roll <= 5; ++roll) {
    SCOPED_TRACE(roll);
    // Each roll from 0 to 5 gets its own seed; 5 is the first roll that gives a plain shot.
    const unsigned seed = findSeed(true, [roll](const ShotReplay& r) { return r.roll == roll; });
    restart();
    // Everything a shot would take from its shooter, none of which an offspring keeps.
    tavEntityClass s = creature(1, 1.5f);
    s.kind = 17;
    s.givesExploders = 1;
    s.shotLife = 40;
    s.shotFireTimer = -1;
    add(s);
    const uint64_t made = pass(seed);

    ShotReplay r = replayShot(seed, true);
    tavEntityClass expected = r.base;
    expected.kind = 17;
    expected.color = ofColor(100, 150, 200, 255) + r.drift;
    // At roll 5 the shot takes the shooter's fields: code 1 with givesExploders 1 makes it
    // exploding, shotLife 40 becomes its lifeSpan, and a shotFireTimer of -1 silences it.
    if (roll == 5) {  // a plain shot
      expected.pos.set(300, 200, 0);
      expected.vel = ofVec3f(1.875f, -1.125f, 0);
      expected.moveMode = 1;
      expected.hitPoints = 4;
      expected.maxSpeed = 3.0f;
      expected.exploding = true;
      expected.lifeSpan = 40;
      expected.fireTimer = -1;
    }
    expected.updateLifeSpan();

    ASSERT_EQ(count(), 3u);
    const tavEntityClass& p = body(2);
    expectSameShot(p, expected);
    EXPECT_EQ(made, r.draws);
    // The offspring's exact fields come from the level setup in the replay; these bounds spell out
    // what a roll-level offspring looks like.
    if (roll < 5) {
      EXPECT_NE(p.pos, s.pos);
      EXPECT_LT(std::abs(p.pos.x), 4 * 1024.0f);
      EXPECT_LT(std::abs(p.pos.y), 4 * 1024.0f);
      EXPECT_FALSE(p.exploding);
      // hitPoints fall in roll + 2 up to roll + 10 and maxSpeed is at most the roll, so roll 0
      // gives a still creature.
      EXPECT_GE(p.hitPoints, roll + 2);
      EXPECT_LT(p.hitPoints, roll + 10);
      EXPECT_LE(p.maxSpeed, static_cast<float>(roll));
    }
  }
}

// ---- the caps -------------------------------------------------------------------

TEST_F(Births, TheListsLengthDecidesWhoMayFire) {
  struct Case {
    const char* name;
    size_t bodies;  // with the shooter, before the pass
    int kind;
    bool onScreen;
    bool canBirth;
    bool fires;
  };
  // A creature fires only below 140 bodies, even off screen; the player's side only below 200 and
  // only on screen; a body without canBirth never fires.
  const Case cases[] = {
      {"creature at 139", 139, 13, true, true, true},
      {"creature at 140", 140, 13, true, true, false},
      {"creature off screen", 10, 13, false, true, true},
      {"player's side at 140", 140, -1, true, true, true},
      {"player's side at 199", 199, -1, true, true, true},
      {"player's side at 200", 200, -1, true, true, false},
      {"player's side off screen", 10, -1, false, true, false},
      {"player's side off screen at 150", 150, -1, false, true, false},
      {"may not breed", 10, 13, true, false, false},
  };
  const unsigned seed = shotSeed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // Padding to bodies - 1 puts the shooter last, at index bodies - 1.
    fillTo(c.bodies - 1);
    tavEntityClass s = c.kind == -1 ? ally(1) : creature(1);
    s.recruitable = false;
    s.canBirth = c.canBirth;
    if (!c.onScreen)
      s.pos.set(-200, 300, 0);  // beyond 5 x size of the left edge
    add(s);
    const uint64_t made = pass(seed);

    EXPECT_EQ(count(), c.fires ? c.bodies + 1 : c.bodies);
    EXPECT_EQ(body(c.bodies - 1).fireReady, !c.fires);
    if (!c.fires) {
      // A body that does not fire makes no draws at all, not even its setup's.
      EXPECT_EQ(made, 0u);
    }
  }
}

TEST_F(Births, SeventyPercentOfTheCapIsNotRoundedDown) {
  // 0.7 x 5 = 3.5: a creature fires with 3 bodies and not with 4.
  for (size_t bodies : {3u, 4u}) {
    // The cap is compared unrounded against 3.5: 3 bodies fire, 4 do not.
    SCOPED_TRACE(bodies);
    restart();
    globalData::maxEntities = 5;
    fillTo(bodies - 1);
    add(creature(1));
    pass(shotSeed());
    const bool fires = bodies == 3;
    EXPECT_EQ(count(), fires ? bodies + 1 : bodies);
    EXPECT_EQ(body(bodies - 1).fireReady, !fires);
  }
}

TEST_F(Births, LowerSlotsTakeTheLastFreePlaces) {
  // With 139 bodies the creature at 137 fires and brings the list to 140, so the one at 138 meets
  // the cap.
  fillTo(137);
  add(creature(1));
  add(creature(1));
  ASSERT_EQ(count(), 139u);
  pass(shotSeed());
  EXPECT_EQ(count(), 140u);
  EXPECT_FALSE(body(137).fireReady);
  EXPECT_TRUE(body(138).fireReady);  // it waits, and keeps its turn
}

TEST_F(Births, ABodyTakenOutEarlierInThePassFreesAPlace) {
  // The dying body in slot 1 goes first and brings the list back to 139, so the creature, shifted
  // down to slot 138, may still fire.
  add(dyingBody(0));
  fillTo(139);
  add(creature(1));
  ASSERT_EQ(count(), 140u);
  pass(shotSeed());
  EXPECT_EQ(count(), 140u);  // one out, one shot in
  EXPECT_FALSE(body(138).fireReady);
  EXPECT_EQ(body(139).kind, 13);
}

TEST_F(Births, AnAllyReadyOffScreenFiresOnceWhenBackOnScreen) {
  // Off screen the ally makes no shot and keeps fireReady for later.
  tavEntityClass a = ally(90);
  a.pos.set(-200, 300, 0);
  add(a);
  pass(3);
  EXPECT_EQ(count(), 2u);
  EXPECT_TRUE(body(1).fireReady);

  body(1).pos.set(100, 300, 0);
  pass(3);
  EXPECT_EQ(count(), 3u);
  EXPECT_FALSE(body(1).fireReady);
  // fireReady was cleared by that one shot, so a third pass adds nothing.
  pass(3);
  EXPECT_EQ(count(), 3u);
}

// ---- deaths -------------------------------------------------------------------

TEST_F(Births, ADeadBodyIsTakenOutOnceItsAnimationHasRunOut) {
  struct Case {
    bool dead;
    int deathCounter;
    bool removed;
  };
  // A dead body goes when its deathCounter is 0 or less; 1 keeps it, and a live body at 0 stays.
  const Case cases[] = {
      {true, 1, false},
      {true, 0, true},
      {true, -4, true},
      {false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deathCounter);
    restart();
    tavEntityClass before = idleBody();
    before.pos.set(1, 1, 0);
    tavEntityClass after = idleBody();
    after.pos.set(2, 2, 0);
    tavEntityClass d = dyingBody(c.deathCounter);
    d.dead = c.dead;
    add(before);
    add(d);
    add(after);
    // Removals take no random draws.
    EXPECT_EQ(pass(5), 0u);

    if (c.removed) {
      ASSERT_EQ(count(), 3u);
      EXPECT_EQ(body(1).pos, ofVec3f(1, 1, 0));
      EXPECT_EQ(body(2).pos, ofVec3f(2, 2, 0));
    } else {
      ASSERT_EQ(count(), 4u);
      // A dead body that stays has its moveMode set to 1, while a live one keeps 0.
      EXPECT_EQ(body(2).moveMode, c.dead ? 1 : 0);  // a dying body steers no more
      EXPECT_EQ(body(2).deathCounter, c.deathCounter);
    }
  }
}

TEST_F(Births, NeighbouringDeadBodiesLeaveOnePerTick) {
  // After slot 1 is removed, the next body slides into it and is not looked at again that pass, so
  // the second dead body leaves one pass later.
  add(dyingBody(0));
  add(dyingBody(-2));
  add(idleBody());
  pass(5);
  ASSERT_EQ(count(), 3u);
  EXPECT_EQ(body(1).deathCounter, -2);
  pass(5);
  ASSERT_EQ(count(), 2u);
  EXPECT_EQ(body(1).kind, -2);
}

TEST_F(Births, TheBodyThatMovesIntoAFreedSlotFiresNextTick) {
  add(dyingBody(0));
  add(creature(1));
  // The creature slides into the freed slot and is skipped, so this pass draws nothing and the
  // shot comes next pass.
  EXPECT_EQ(pass(shotSeed()), 0u);
  ASSERT_EQ(count(), 2u);
  EXPECT_TRUE(body(1).fireReady);
  pass(shotSeed());
  EXPECT_EQ(count(), 3u);
  EXPECT_FALSE(body(1).fireReady);
}

TEST_F(Births, TheShipIsNeverTakenOutAndItsAnimationStartsOver) {
  struct Case {
    int deathCounter;
    int after;
  };
  // A dead ship whose counter has run out restarts it at 100; a counter still running is left
  // alone.
  const Case cases[] = {{0, 100}, {-3, 100}, {7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deathCounter);
    restart();
    body(0).dead = true;
    body(0).canBirth = false;
    body(0).hitPoints = 0;
    body(0).deathCounter = c.deathCounter;
    add(idleBody());
    EXPECT_EQ(pass(5), 0u);
    ASSERT_EQ(count(), 2u);
    EXPECT_TRUE(body(0).playerSide);
    EXPECT_EQ(body(0).deathCounter, c.after);
    EXPECT_EQ(body(0).moveMode, 1);
  }
}

TEST_F(Births, AnExplodingBodyLeavesAnExplosionWhereItDied) {
  tavEntityClass e = dyingBody(0);
  e.exploding = true;
  add(e);
  const unsigned seed = 9;
  // The explosion is appended before the dead body is removed, leaving ship then explosion.
  const uint64_t made = pass(seed);

  uint64_t expectedDraws = 0;
  tavEntityClass x = replayExplosion(seed, e, expectedDraws);
  ASSERT_EQ(count(), 2u);
  // No timer step yet: size 40 and a life of 6 until the next tick.
  gameTest::expectSameBody(body(1), x);
  // Size 40 and deathCounter 55 are still the replay's values, untouched by any timer step this
  // pass.
  EXPECT_EQ(body(1).size, 40);
  EXPECT_EQ(body(1).deathCounter, 55);
  EXPECT_FALSE(body(1).exploding);
  EXPECT_EQ(made, expectedDraws);
}

TEST_F(Births, ExplosionsAreAddedBeyondTheCap) {
  tavEntityClass e = dyingBody(0);
  e.exploding = true;
  add(e);
  // The body that slides into the freed slot is skipped, and the one at index 200 is the ally.
  fillTo(200);
  add(ally(1));  // on screen, ready, but the list is full
  ASSERT_EQ(count(), 201u);
  pass(9);
  // The explosion goes in though the list is past the cap: one out, one in, still 201.
  EXPECT_EQ(count(), 201u);
  EXPECT_EQ(body(200).deathCounter, 55);
  // The ally keeps fireReady because the list stays above the player's-side cap of 200.
  EXPECT_TRUE(body(199).fireReady);
}

TEST_F(Births, LosingTheSpeedAllyTakesTheSpeedBack) {
  struct Case {
    const char* name;
    float code;
    bool recruited;
    int deathCounter;
    bool lost;
  };
  // Only a won-over ally with code 7000 whose counter has run out takes the speed back.
  const Case cases[] = {
      {"won-over speed ally", 7000, true, 0, true},
      {"speed ally never won", 7000, false, 0, false},
      {"grow ally", 6000, true, 0, false},
      {"speed ally still dying", 7000, true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    body(0).maxSpeed = 5.3f;
    tavEntityClass a = ally(c.code);
    a.recruited = c.recruited;
    a.dead = true;
    a.canBirth = false;
    a.deathCounter = c.deathCounter;
    add(a);
    EXPECT_EQ(pass(5), 0u);

    // The ship loses 1.0, subtracted in double and stored as float, and the ticker gets one line.
    EXPECT_EQ(body(0).maxSpeed, c.lost ? static_cast<float>(5.3f - 1.0) : 5.3f);
    if (c.lost) {
      EXPECT_EQ(app->popUp.lines, std::vector<std::string>{"Speed boost gone!"});
    } else {
      EXPECT_TRUE(app->popUp.lines.empty());
    }
  }
}

// ---- the order of the draws ----------------------------------------------------------

TEST_F(Births, AFiringBodyDrawsBeforeAnExplosionBehindIt) {
  add(creature(1));
  tavEntityClass e = dyingBody(0);
  e.exploding = true;
  add(e);
  const unsigned seed = shotSeed();
  const uint64_t made = pass(seed);

  // Replay the whole stream once: the shot's draws, then the explosion's.
  ofSeedRandom(static_cast<int>(seed));
  tavEntityClass shot;
  shot.setup(0, 0.0f);
  const int roll = static_cast<int>(ofRandom(0, 100));
  ASSERT_GE(roll, 5);
  const float shotDrift = ofRandom(-2, 2);
  tavEntityClass x;
  x.setup(0, 0.0f);
  const float explosionDrift = ofRandom(-2, 2);
  EXPECT_EQ(made, draws());

  ASSERT_EQ(count(), 4u);  // ship, shooter, shot, explosion
  EXPECT_EQ(body(2).kind, 13);
  // systemSeed comes from setup's draws, so a match shows which share of the stream each body
  // took.
  EXPECT_EQ(body(2).systemSeed, shot.systemSeed);
  EXPECT_EQ(body(2).color, ofColor(100, 150, 200, 255) + shotDrift);
  EXPECT_EQ(body(3).kind, 15);
  EXPECT_EQ(body(3).systemSeed, x.systemSeed);
  EXPECT_EQ(body(3).color, ofColor(250, 3, 120, 255) + explosionDrift);
}

TEST_F(Births, AnExplosionInALowerSlotDrawsBeforeAShotAboveIt) {
  tavEntityClass e = dyingBody(0);
  e.exploding = true;
  add(e);
  add(idleBody());
  add(creature(1));
  const unsigned seed = 21;
  const uint64_t made = pass(seed);

  // Here the explosion for slot 1 comes first; the idle body slides into slot 1 and is skipped,
  // and the creature then fires.
  ofSeedRandom(static_cast<int>(seed));
  tavEntityClass x;
  x.setup(0, 0.0f);
  ofRandom(-2, 2);
  tavEntityClass shot;
  shot.setup(0, 0.0f);
  const int roll = static_cast<int>(ofRandom(0, 100));
  ofRandom(-2, 2);
  EXPECT_EQ(made, draws());

  // The explosion went in before the dead body left; the shot came after.
  ASSERT_EQ(count(), 5u);
  // The ship and idle body come first, then the creature, the explosion, then the shot.
  EXPECT_EQ(body(3).kind, 15);
  EXPECT_EQ(body(3).systemSeed, x.systemSeed);
  EXPECT_EQ(body(4).kind, 13);
  ASSERT_GE(roll, 5);
  EXPECT_EQ(body(4).systemSeed, shot.systemSeed);
}

TEST_F(Births, OneBodyFiresBeforeItIsTakenOut) {
  // Not a state the game makes (dying clears canBirth), but it fixes the
  // order of the two steps within a slot.
  tavEntityClass e = dyingBody(0);
  e.exploding = true;
  e.canBirth = true;
  e.fireReady = true;
  e.shotDirection = 1;
  add(e);
  // Within one slot the firing step runs before the removal step, so the shot's draws come before
  // the explosion's.
  const unsigned seed = shotSeed();
  pass(seed);

  ofSeedRandom(static_cast<int>(seed));
  tavEntityClass shot;
  shot.setup(0, 0.0f);
  ofRandom(0, 100);
  ofRandom(-2, 2);
  tavEntityClass x;
  x.setup(0, 0.0f);

  // The dead body is gone; the shot is at slot 1 and the explosion after it.
  ASSERT_EQ(count(), 3u);  // ship, shot, explosion
  EXPECT_EQ(body(1).systemSeed, shot.systemSeed);
  EXPECT_EQ(body(1).pos, e.pos);
  EXPECT_EQ(body(2).systemSeed, x.systemSeed);
  EXPECT_EQ(body(2).deathCounter, 55);
}

// ---- in play ---------------------------------------------------------------------

using BirthsInPlay = GameFixture;

TEST_F(BirthsInPlay, AStarSystemBreedsAndDiesAroundTheShipInSlotZero) {
  // Runs the normal level loop outside galaxy mode with a fixed seed, so the run repeats.
  globalData::gameinGalaxyMode = false;
  app->setupLevel(12345, 3.0f);
  bool grew = false;
  bool shrank = false;
  for (int tick = 0; tick < 1000; ++tick) {
    const size_t before = app->entities.size();
    runGameTicks(1);
    const size_t after = app->entities.size();
    grew = grew || after > before;
    shrank = shrank || after < before;
    ASSERT_FALSE(app->entities.empty());
    // Across 1000 ticks of births and deaths the ship must stay in slot 0, and the list must both
    // grow and shrink at least once.
    ASSERT_TRUE(app->entities[0].playerSide) << "tick " << tick;
  }
  EXPECT_TRUE(grew);
  EXPECT_TRUE(shrank);
}

}  // namespace
