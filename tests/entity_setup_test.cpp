/*
 * Checks tavEntityClass::setup and its parts setupStarClass, setupPlanetType and setupMyPickup for
 * creatures (type 0), stars (100) and planets (200) by counting and replaying the seeded random
 * stream. The free functions mirror the class's row thresholds, with the same float or double
 * comparison per row, and the number of draws each row and name takes, so a test can predict
 * randomDrawCount for a seed. drawAt, as these tests use it, gives the value of a numbered draw
 * after seeding. That lets tests find seeds that reach rare rows and compute expected values
 * without building every body. Further tests pin value ranges, which fields setup leaves alone,
 * where bounds are taken in double, and a fixed-seed dump of three bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "bodyCompare.h"
#include "kitPrinters.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "tavEntityClass.h"

namespace {

using ofkit::headless::randomDrawCount;

// True only for a non-empty string whose first character is uppercase and whose others are all
// lowercase; the casts keep chars above 127 from being passed as negative values to the ctype
// calls.
bool onlyFirstUpper(const std::string& s) {
  if (s.empty() || !std::isupper(static_cast<unsigned char>(s[0])))
    return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::islower(static_cast<unsigned char>(s[i])))
      return false;
  return true;
}

// Seeds first and then builds; construction takes no draws, so every draw counted afterwards is
// setup's.
tavEntityClass madeWith(int seed, int type, float level) {
  ofSeedRandom(seed);
  tavEntityClass e;
  e.setup(type, level);
  return e;
}

// Positions of a star's and a planet's class roll in the stream.
constexpr int kStarClassDraw = 13;
// Draw 5 of a star is its level-bonus roll; a result below 10 costs one more draw, which pushes
// the class roll from draw 13 to 14.
constexpr int kStarLevelRollDraw = 5;
// The planet's type roll is draw 10.
constexpr int kPlanetTypeDraw = 10;

// Last class row a star runs for roll c, with the comparisons of the rows.
int starRowFor(float c) {
  // Rows compare in double except row 4: 0.6f lies above 0.6 and fails its test, so it ends at row
  // 4, while 0.13f lies below 0.13 and reaches row 6.
  if (static_cast<double>(c) <= 0.13)
    return 6;
  if (static_cast<double>(c) <= 0.6)
    return 5;
  if (c <= 3.0f)
    return 4;
  if (static_cast<double>(c) <= 7.6)
    return 3;
  if (static_cast<double>(c) <= 12.1)
    return 2;
  return 1;
}

// Draws of rows 1..row together.
int starRowDraws(int row) {
  // perRow[r] is the number of draws row r takes; a star ending at row 3 has taken 4 + 3 + 3 = 10.
  const int perRow[] = {0, 4, 3, 3, 4, 3, 3};
  int n = 0;
  for (int r = 1; r <= row; ++r)
    n += perRow[r];
  return n;
}

// Rows 7 and 8 compare in double, the others in float; 0.001f lies above 0.001, so a roll of
// 0.001f stops at row 7.
int planetRowFor(float t) {
  if (static_cast<double>(t) < 0.001)
    return 8;
  if (static_cast<double>(t) < 0.01)
    return 7;
  if (t < 2.0f)
    return 6;
  if (t < 5.0f)
    return 5;
  if (t < 10.0f)
    return 4;
  if (t < 20.0f)
    return 3;
  if (t < 80.0f)
    return 2;
  return 1;
}

int planetRowDraws(int row) {
  // Rows 1 to 4 take one draw each and rows 5 to 8 two; a planet ending at row 8 has taken 12.
  const int perRow[] = {0, 1, 1, 1, 1, 2, 2, 2, 2};
  int n = 0;
  for (int r = 1; r <= row; ++r)
    n += perRow[r];
  return n;
}

int nameDraws(const tavEntityClass& e) {
  // Each character of a generated name costs two draws.
  return 2 * static_cast<int>(e.name.size());
}

class EntitySetup : public ::testing::Test {
protected:
  // Every test starts from a 1024 by 768 window; the spawn range of 4096 follows from that width.
  void SetUp() override { ofkit::headless::install(1024, 768, 1); }
};

// ---- random streams ----------------------------------------------------------

TEST_F(EntitySetup, CreatureDrawsByItsBranches) {
  std::set<int> modes, directions;
  std::set<bool> longLived, shooters;
  for (int seed = 1; seed <= 3000; ++seed) {
    tavEntityClass e = madeWith(seed, 0, 0.0f);
    const bool longLife = e.lifeSpan >= 299;
    const bool shooter = e.fireTimer != -1;
    // Every creature takes 22 draws, 2 common and 20 of its own, plus 1 for a long life, 2 for a
    // weapon and 3 for drift mode 1: a long-lived shooting drifter takes 28.
    const uint64_t expected =
        2 + 20 + (longLife ? 1 : 0) + (shooter ? 2 : 0) + (e.moveMode == 1 ? 3 : 0);
    ASSERT_EQ(randomDrawCount(), expected) << "seed " << seed;
    modes.insert(e.moveMode);
    longLived.insert(longLife);
    shooters.insert(shooter);
    if (shooter)
      directions.insert(static_cast<int>(e.shotDirection));
  }
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(longLived.size(), 2u);
  EXPECT_EQ(shooters.size(), 2u);
  // Shot directions seen among shooters: the values 0 to 3 and 90, 180, 270 and 360.
  EXPECT_EQ(directions, (std::set<int>{0, 1, 2, 3, 90, 180, 270, 360}));
}

TEST_F(EntitySetup, StarDrawsByItsClassRowsAndLevelRoll) {
  std::set<int> rows, nameLengths;
  std::set<bool> levelBonus;
  for (int seed = 1; seed <= 20000; ++seed) {
    // The level bonus draw, when it happens, comes before the class roll.
    const bool bonus = static_cast<int>(drawAt(seed, kStarLevelRollDraw, 0, 100)) < 10;
    const float c = drawAt(seed, kStarClassDraw + (bonus ? 1 : 0), 0.0001f, 99.9f);
    const int row = starRowFor(c);
    // Past the first 2000 seeds only stars of a row not yet seen are built, so rare rows are found
    // by replaying two draws rather than building every star.
    if (seed > 2000 && rows.count(row))
      continue;
    tavEntityClass e = madeWith(seed, 100, 0.0f);
    // 2 common draws, 12 star draws, the bonus draw, the class rows, 2 more, then the name: a
    // bonus star ending at row 2 with a five-letter name takes 2 + 12 + 1 + 7 + 2 + 10 = 34.
    const uint64_t expected = 2 + 12 + (bonus ? 1 : 0) + starRowDraws(row) + 2 + nameDraws(e);
    ASSERT_EQ(randomDrawCount(), expected) << "seed " << seed << " row " << row;
    rows.insert(row);
    levelBonus.insert(bonus);
    nameLengths.insert(static_cast<int>(e.name.size()));
  }
  EXPECT_EQ(rows, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(levelBonus.size(), 2u);
  EXPECT_EQ(nameLengths, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(EntitySetup, PlanetDrawsByItsTypeRows) {
  // Rows 7 and 8 need a type roll below 0.01 and 0.001; the roll is replayed
  // to find such seeds without building every planet.
  std::set<int> rows, nameLengths;
  // Stops once all eight rows have been seen, or after three million seeds.
  for (int seed = 1; seed <= 3000000 && rows.size() < 8; ++seed) {
    const int row = planetRowFor(drawAt(seed, kPlanetTypeDraw, 0.0001f, 99.9f));
    if (seed > 2000 && rows.count(row))
      continue;
    tavEntityClass e = madeWith(seed, 200, 0.0f);
    // 2 common draws, 10 planet draws, the type rows, one more, then the name.
    const uint64_t expected = 2 + 10 + planetRowDraws(row) + 1 + nameDraws(e);
    ASSERT_EQ(randomDrawCount(), expected) << "seed " << seed << " row " << row;
    rows.insert(row);
    nameLengths.insert(static_cast<int>(e.name.size()));
    if (row == 8) {
      // Row 8 adds at least 1300 to the planet's starting value, which is at least 10.
      EXPECT_GE(e.value, 1310);
      EXPECT_GE(e.hitPoints, 10);
      EXPECT_LT(e.hitPoints, 20);
    }
  }
  EXPECT_EQ(rows, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(nameLengths, (std::set<int>{4, 5, 6, 7, 8}));
}

TEST_F(EntitySetup, OtherTypesRunOnlyTheCommonParts) {
  for (int type : {-1, 1, 99, 150, 300}) {
    tavEntityClass e = madeWith(5, type, 0.0f);
    // Each of these types gets only the 2 common draws and the fixed common fields below.
    EXPECT_EQ(randomDrawCount(), 2u) << type;
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.hitPoints, 1);
    EXPECT_EQ(e.damage, 1);
    EXPECT_EQ(e.size, 5);
    EXPECT_EQ(e.vel, ofVec3f(4, 0, 0));
    EXPECT_EQ(e.pos, ofVec3f(400, 400, 0));
    EXPECT_EQ(e.maxSpeed, 0.0f);
    EXPECT_EQ(e.lifeSpan, -1);
  }
}

// ---- star class rows and planet type rows, rolled directly --------------------

TEST_F(EntitySetup, StarClassRowsFollowTheirOwnPrecision) {
  struct Case {
    float c;
    int lastRow;
  };
  // 12.1f and 0.6f lie above 12.1 and 0.6, so the double test fails on them;
  // 7.6f and 0.13f lie below their bounds; 3.0 is compared in float.
  const Case cases[] = {
      {99.0f, 1},
      {12.1f, 1},
      {std::nextafter(12.1f, 0.0f), 2},
      {7.6f, 3},
      {std::nextafter(7.6f, 100.0f), 2},
      {3.0f, 4},
      {std::nextafter(3.0f, 100.0f), 3},
      {0.6f, 4},
      {std::nextafter(0.6f, 0.0f), 5},
      {0.13f, 6},
      {std::nextafter(0.13f, 1.0f), 5},
      {0.1f, 6},
  };
  for (const Case& k : cases) {
    // The same seed in every case, so only the row reached changes the draw count and the ranges.
    ofSeedRandom(11);
    tavEntityClass e;
    e.setupStarClass(k.c);
    // Called alone, it takes exactly the draws of the rows it runs.
    EXPECT_EQ(randomDrawCount(), static_cast<uint64_t>(starRowDraws(k.lastRow))) << k.c;
    const int h = e.hitPoints;
    switch (k.lastRow) {
      case 1:
        EXPECT_TRUE(h >= 3 && h <= 6) << k.c;
        break;
      case 2:
        EXPECT_TRUE(h >= 7 && h <= 9) << k.c;
        EXPECT_EQ(e.color, ofColor(251, 190, 233, 255));
        break;
      case 3:
        EXPECT_TRUE(h >= 9 && h <= 10) << k.c;
        EXPECT_EQ(e.color, ofColor(214, 212, 125, 255));
        break;
      case 4:
        EXPECT_TRUE(h >= 11 && h <= 14) << k.c;
        EXPECT_TRUE(e.color.r >= 114 && e.color.r <= 227 && e.color.g >= 116 && e.color.g <= 231 &&
                    e.color.b >= 248 && e.color.b <= 254)
            << k.c;
        break;
      case 5:
        EXPECT_TRUE(h >= 14 && h <= 17) << k.c;
        EXPECT_TRUE(e.color.r >= 92 && e.color.r <= 185 && e.color.g >= 102 && e.color.g <= 203 &&
                    e.color.b == 255)
            << k.c;
        break;
      case 6:
        EXPECT_TRUE(h >= 18 && h <= 65) << k.c;
        EXPECT_TRUE(e.color.r >= 81 && e.color.r <= 161 && e.color.g >= 92 && e.color.g <= 184 &&
                    e.color.b == 255)
            << k.c;
        break;
    }
    EXPECT_EQ(e.color.a, 255);
  }
}

TEST_F(EntitySetup, StarOfRowOneOnlyTakesAPaletteColour) {
  const std::set<uint32_t> palette = {0xC19681, 0xF7CDB1, 0xD5A59D, 0xFFCEB7, 0xF2C6AA,
                                      0xFDD3B7, 0xFDEBEF, 0xD38865, 0xE1C3BC};
  std::set<uint32_t> seen;
  for (int seed = 1; seed <= 400; ++seed) {
    ofSeedRandom(seed);
    tavEntityClass e;
    e.setupStarClass(50.0f);
    // Packs the channels as 0xRRGGBB to match the palette entries.
    const uint32_t rgb = (e.color.r << 16) | (e.color.g << 8) | e.color.b;
    EXPECT_TRUE(palette.count(rgb)) << std::hex << rgb;
    seen.insert(rgb);
  }
  // All nine palette colours turn up within 400 seeds.
  EXPECT_EQ(seen, palette);
}

TEST_F(EntitySetup, PlanetTypeRowsAddTheirBonuses) {
  struct Case {
    float t;
    int lastRow;
  };
  // 0.01f lies below 0.01, so row 7 runs for it in double though not in float.
  const Case cases[] = {{99.0f, 1},   {80.0f, 1},  {79.9f, 2}, {20.0f, 2},   {19.9f, 3},
                        {10.0f, 3},   {9.99f, 4},  {5.0f, 4},  {4.99f, 5},   {2.0f, 5},
                        {1.99f, 6},   {0.02f, 6},  {0.01f, 7}, {0.0011f, 7}, {0.001f, 7},
                        {0.0009f, 8}, {0.0001f, 8}};
  for (const Case& k : cases) {
    ofSeedRandom(23);
    tavEntityClass e;
    // A known starting value, so value - 10 is the bonus the rows added.
    e.value = 10;
    e.setupPlanetType(k.t);
    EXPECT_EQ(randomDrawCount(), static_cast<uint64_t>(planetRowDraws(k.lastRow))) << k.t;
    const int h = e.hitPoints;
    switch (k.lastRow) {
      case 2:
      case 3:
        EXPECT_TRUE(h >= 50 && h <= 199) << k.t;
        break;
      case 4:
        EXPECT_TRUE(h >= 8 && h <= 14) << k.t;
        break;
      default:
        EXPECT_TRUE(h >= 10 && h <= 19) << k.t;
    }
    // Range of the total bonus for a planet whose last row is r; a planet stopping in rows 1 to 4
    // gets none.
    const int minBonus[] = {0, 0, 0, 0, 0, 50, 100, 250, 1300};
    const int maxBonus[] = {0, 0, 0, 0, 0, 99, 198, 1197, 11196};
    EXPECT_GE(e.value - 10, minBonus[k.lastRow]) << k.t;
    EXPECT_LE(e.value - 10, maxBonus[k.lastRow]) << k.t;
  }
}

// ---- values --------------------------------------------------------------------

TEST_F(EntitySetup, CreatureAtLevelZero) {
  for (int seed = 1; seed <= 2000; ++seed) {
    tavEntityClass e = madeWith(seed, 0, 0.0f);
    SCOPED_TRACE(seed);
    EXPECT_GE(e.kind, 10);
    EXPECT_LE(e.kind, 19);
    EXPECT_GE(e.hitPoints, 2);
    EXPECT_LE(e.hitPoints, 9);
    // With integer division, 6 hit points give damage 3 × 6 / 10 + 1 = 2 and size 15.
    EXPECT_EQ(e.damage, 3 * e.hitPoints / 10 + 1);
    EXPECT_GE(e.deathCounter, 17);
    EXPECT_LE(e.deathCounter, 24);
    EXPECT_EQ(e.size, 2 * e.hitPoints + 3);
    EXPECT_EQ(e.maxSpeed, 0.0f);
    EXPECT_EQ(e.shotSpeed, 0.0f);
    EXPECT_GE(e.vel.x, 1.0f);
    EXPECT_EQ(e.vel.z, 0.0f);
    const bool longLife = e.lifeSpan >= 299;
    EXPECT_TRUE(longLife ? e.lifeSpan <= 998 : (e.lifeSpan >= 99 && e.lifeSpan <= 298));
    if (e.moveMode == 0 || e.moveMode == 1) {
      // In these two modes the mode follows the life length: a long life gives mode 0, a short one
      // mode 1.
      EXPECT_EQ(longLife, e.moveMode == 0);
    }
    if (e.fireTimer == -1) {
      EXPECT_EQ(e.firePeriod, 100);
      EXPECT_EQ(e.shotDirection, e.moveMode == 3 ? 3.0f : 0.0f);
    } else {
      EXPECT_GE(e.firePeriod, 10);
      EXPECT_LE(e.firePeriod, 199);
      // A shooter's timer starts one below its period.
      EXPECT_EQ(e.fireTimer, e.firePeriod - 1);
    }
    EXPECT_TRUE(e.moveMode != 3 || e.shotDirection == 3.0f);
    EXPECT_FALSE(e.fireReady);
    EXPECT_GE(e.shotSize, 1.0f);
    EXPECT_LT(e.shotSize, 20.0f);
    EXPECT_TRUE(e.color.r >= 80 && e.color.g >= 80 && e.color.b >= 80 && e.color.a == 255);
    EXPECT_GE(e.pos.x, -4096.0f);
    EXPECT_LT(e.pos.x, 4096.0f);
    EXPECT_GE(e.pos.y, -4096.0f);
    EXPECT_LT(e.pos.y, 4096.0f);
    // 4 × the 1024 window width; positions stay in the square [-4096, 4096).
    EXPECT_EQ(e.spawnRange, 4096);
    EXPECT_EQ(e.name, " ");
    EXPECT_EQ(e.systemLevel, 1.0f);
    EXPECT_EQ(e.value, 0);
    EXPECT_TRUE(e.canBirth);
    EXPECT_FALSE(e.dead);
    EXPECT_EQ(e.animCounter, 1);
    EXPECT_GE(e.systemSeed, 1);
    EXPECT_LT(e.systemSeed, 2147483648LL);
  }
}

TEST_F(EntitySetup, CreatureOfLevelTenIsCappedAtTen) {
  std::set<int> modes;
  int dampedFollowers = 0;
  for (int seed = 1; seed <= 3000; ++seed) {
    tavEntityClass e = madeWith(seed, 0, 10.0f);
    SCOPED_TRACE(seed);
    EXPECT_GE(e.hitPoints, 12);
    EXPECT_LE(e.hitPoints, 19);
    // A drifter's shot speed is its x velocity, capped at the level; one
    // whose x velocity fell below 1 got 4 instead and a shot speed of 10.
    const float drifterShot = e.vel.x == 4.0f ? 10.0f : std::min(e.vel.x, 10.0f);
    EXPECT_EQ(e.shotSpeed, e.moveMode == 1 ? drifterShot : 10.0f);
    // A damped creature whose follow roll also hit keeps the follower's cut.
    const int followDraw = 20 + (e.lifeSpan >= 299 ? 1 : 0) + (e.fireTimer != -1 ? 2 : 0);
    const bool followed = static_cast<int>(drawAt(seed, followDraw, 0, 100)) < 5;
    if (e.moveMode == 2 || (e.moveMode == 3 && followed)) {
      // A fifth of a draw in [10.1, 11).
      EXPECT_GE(e.maxSpeed, 2.02f);
      EXPECT_LT(e.maxSpeed, 2.2f);
      if (e.moveMode == 3)
        ++dampedFollowers;
    } else if (e.moveMode == 0 || e.moveMode == 3) {
      EXPECT_EQ(e.maxSpeed, 10.0f);
    }
    if (e.moveMode != 1) {
      EXPECT_GE(e.vel.y, -10.0f);
      EXPECT_LT(e.vel.y, 10.0f);
    }
    modes.insert(e.moveMode);
  }
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GT(dampedFollowers, 0);
}

TEST_F(EntitySetup, StarAtLevelZero) {
  for (int seed = 1; seed <= 2000; ++seed) {
    tavEntityClass e = madeWith(seed, 100, 0.0f);
    SCOPED_TRACE(seed);
    EXPECT_EQ(e.kind, -2);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_EQ(e.moveMode, 1);
    EXPECT_EQ(e.lifeSpan, -1);
    EXPECT_EQ(e.vel, ofVec3f(4, 0, 0));
    EXPECT_EQ(e.maxSpeed, 0.0f);
    EXPECT_EQ(e.shotSpeed, 0.0f);
    EXPECT_EQ(e.fireTimer, -1);
    EXPECT_GE(e.hitPoints, 3);
    EXPECT_LE(e.hitPoints, 65);
    EXPECT_EQ(e.size, 2 * e.hitPoints + 3);
    EXPECT_EQ(e.damage, 3 * e.hitPoints / 10 + 1);
    EXPECT_GE(e.systemLevel, 1.0f);
    EXPECT_LT(e.systemLevel, 11.0f);
    EXPECT_GE(e.name.size(), 5u);
    EXPECT_LE(e.name.size(), 8u);
    EXPECT_TRUE(onlyFirstUpper(e.name)) << e.name;
    EXPECT_TRUE(std::fabs(e.pos.x) <= 4096.0f && std::fabs(e.pos.y) <= 4096.0f);
    EXPECT_EQ(e.value, 0);
    EXPECT_EQ(e.color.a, 255);
  }
}

TEST_F(EntitySetup, PlanetAtLevelZero) {
  for (int seed = 1; seed <= 2000; ++seed) {
    tavEntityClass e = madeWith(seed, 200, 0.0f);
    SCOPED_TRACE(seed);
    EXPECT_EQ(e.kind, -3);
    EXPECT_EQ(e.maxSpeed, 0.0f);
    EXPECT_EQ(e.size, 2 * e.hitPoints + 3);
    EXPECT_EQ(e.damage, 3 * e.hitPoints / 10 + 1);
    EXPECT_GE(e.value, 10);
    EXPECT_GE(e.vel.x, 1.0f);
    EXPECT_GE(e.vel.y, -1.001f);
    EXPECT_LT(e.vel.y, 1.001f);
    EXPECT_TRUE(e.color.r >= 100 && e.color.g >= 100 && e.color.b >= 100 && e.color.a == 255);
    EXPECT_GE(e.name.size(), 4u);
    EXPECT_LE(e.name.size(), 8u);
    EXPECT_TRUE(onlyFirstUpper(e.name)) << e.name;
    EXPECT_EQ(e.systemLevel, 1.0f);
    EXPECT_EQ(e.lifeSpan, -1);
  }
}

TEST_F(EntitySetup, SetupLeavesItsUntouchedFieldsAlone) {
  for (int type : {0, 100, 200, 7}) {
    ofSeedRandom(31);
    tavEntityClass e;
    e.steer.set(1, 2, 0);
    e.canBirth = false;
    e.recruited = true;
    e.recruitSoundDone = true;
    e.explored = true;
    e.animPeriod = 9;
    e.animCounter = 4;
    e.followOffset.set(-5, 6, 0);
    e.givesExploders = 1;
    e.savedFirePeriod = 12.5f;
    e.damping = 0.5f;
    e.name = "Before";
    e.systemLevel = 3.5f;
    e.value = 77;
    e.setup(type, 0.0f);
    SCOPED_TRACE(type);
    EXPECT_EQ(e.steer, ofVec3f(1, 2, 0));
    EXPECT_FALSE(e.canBirth);
    EXPECT_TRUE(e.recruited);
    EXPECT_TRUE(e.recruitSoundDone);
    EXPECT_TRUE(e.explored);
    EXPECT_EQ(e.animPeriod, 9);
    // setup advances animCounter by one from whatever it held, here 4 to 5.
    EXPECT_EQ(e.animCounter, 5);
    EXPECT_EQ(e.followOffset, ofVec3f(-5, 6, 0));
    EXPECT_EQ(e.givesExploders, 1);
    EXPECT_EQ(e.savedFirePeriod, 12.5f);
    EXPECT_EQ(e.damping, 0.5f);
    // Only the star and planet branches write name, only the star's writes systemLevel, and only
    // the planet's changes value.
    EXPECT_EQ(e.name == "Before", type == 0 || type == 7);
    EXPECT_EQ(e.systemLevel == 3.5f, type != 100);
    EXPECT_EQ(e.value == 77, type != 200);
  }
}

TEST_F(EntitySetup, SetupResetsABodyInUse) {
  ofSeedRandom(2);
  tavEntityClass e;
  e.dead = true;
  e.exploding = true;
  e.markA = true;
  e.markB = true;
  e.playerSide = true;
  e.recruitable = true;
  e.fireReady = true;
  e.index = 12;
  e.shotLife = 5;
  e.shotFireTimer = -1;
  e.setup(0, 0.0f);
  EXPECT_FALSE(e.dead);
  EXPECT_FALSE(e.exploding);
  EXPECT_FALSE(e.markA);
  EXPECT_FALSE(e.markB);
  EXPECT_FALSE(e.playerSide);
  EXPECT_FALSE(e.recruitable);
  EXPECT_FALSE(e.fireReady);
  EXPECT_EQ(e.index, 0);
  EXPECT_EQ(e.shotLife, 0.0f);
  EXPECT_EQ(e.shotFireTimer, 0.0f);
}

TEST_F(EntitySetup, SpawnSquareFollowsTheWindowWidthAtEachCall) {
  ofkit::headless::setWindowSize(300, 900);
  for (int seed = 1; seed <= 200; ++seed) {
    tavEntityClass e = madeWith(seed, 100, 0.0f);
    // spawnRange is 4 × width, 4 × 300 = 1200, read when setup runs.
    EXPECT_EQ(e.spawnRange, 1200);
    EXPECT_TRUE(std::fabs(e.pos.x) <= 1200.0f && std::fabs(e.pos.y) <= 1200.0f);
  }
}

TEST_F(EntitySetup, LevelBelowOneLeavesBothSpeedsAtTheLevel) {
  for (int seed = 1; seed <= 300; ++seed) {
    // Below level 1 both speeds equal the level, here 0.5, in every mode.
    tavEntityClass e = madeWith(seed, 0, 0.5f);
    EXPECT_EQ(e.maxSpeed, 0.5f) << seed;
    EXPECT_EQ(e.shotSpeed, 0.5f) << seed;
  }
}

// ---- precision -------------------------------------------------------------------

// With L = 0.02 the first velocity's bound s = L + 0.1 is 0.119999997 in double
// but 0.120000005 in float. A creature that is not drifting keeps that velocity.
TEST_F(EntitySetup, FirstVelocityBoundIsTakenInDouble) {
  const float L = 0.02f;
  const float sDouble = static_cast<float>(static_cast<double>(L) + 0.1);
  const float sFloat = L + 0.1f;
  ASSERT_NE(sDouble, sFloat);
  int distinguishing = 0;
  for (int seed = 1; seed <= 2000; ++seed) {
    tavEntityClass e = madeWith(seed, 0, L);
    if (e.moveMode == 1)
      continue;
    // A creature that is not drifting keeps draw 5, taken within ±s where s = L + 0.1 in double.
    const float expected = drawAt(seed, 5, -sDouble, sDouble);
    EXPECT_EQ(e.vel.y, expected) << seed;
    // Counts seeds where the float bound would give another value, so the test can tell the two
    // apart.
    if (drawAt(seed, 5, -sFloat, sFloat) != expected)
      ++distinguishing;
  }
  EXPECT_GT(distinguishing, 0);
}

// At level 0 the drift bound s + 1.001 is 1.10099995 in double, 1.10100007 in float.
TEST_F(EntitySetup, DriftVelocityBoundIsTakenInDouble) {
  const float s = 0.1f;
  const float bDouble = static_cast<float>(static_cast<double>(s) + 1.001);
  const float bFloat = s + 1.001f;
  ASSERT_NE(bDouble, bFloat);
  int distinguishing = 0, drifting = 0;
  for (int seed = 1; seed <= 500; ++seed) {
    tavEntityClass e = madeWith(seed, 0, 0.0f);
    if (e.moveMode != 1)
      continue;
    ++drifting;
    // Drift draws begin at 22, or 24 after a weapon's 2; vel.y is the next draw within ±(s +
    // 1.001) times the one after it, in [1, 2.9).
    const int first = 22 + (e.fireTimer != -1 ? 2 : 0);
    const float f = drawAt(seed, first + 2, 1, 2.9f);
    const float expected = drawAt(seed, first + 1, -bDouble, bDouble) * f;
    EXPECT_EQ(e.vel.y, expected) << seed;
    if (drawAt(seed, first + 1, -bFloat, bFloat) * f != expected)
      ++distinguishing;
  }
  EXPECT_GT(drifting, 100);
  EXPECT_GT(distinguishing, 0);
}

// A follower keeps a fifth of its drawn speed, the product taken in double.
// (The lower bound s + 0.1 of that draw is also taken in double; for the
// levels at which the fifth survives the common end, s >= 4.9, float and
// double give the same bound.)
TEST_F(EntitySetup, FollowerSpeedIsAFifthInDouble) {
  const float L = 6.0f;
  const float s = static_cast<float>(static_cast<double>(L) + 0.1);
  const float lo = static_cast<float>(static_cast<double>(s) + 0.1);
  int followers = 0, distinguishing = 0;
  for (int seed = 1; seed <= 4000; ++seed) {
    tavEntityClass e = madeWith(seed, 0, L);
    if (e.moveMode != 2)
      continue;
    ++followers;
    // A follower's speed is draw 13, between s + 0.1 and s + 1, of which it keeps a fifth computed
    // in double.
    const float drawn = drawAt(seed, 13, lo, s + 1.0f);
    const float expected = static_cast<float>(static_cast<double>(drawn) * 0.2);
    EXPECT_EQ(e.maxSpeed, expected) << seed;
    if (drawn * 0.2f != expected)
      ++distinguishing;
  }
  EXPECT_GT(followers, 50);
  EXPECT_GT(distinguishing, 0);
}

// ---- ally weapons ------------------------------------------------------------------

TEST_F(EntitySetup, AllyWeaponByItsRoll) {
  struct Row {
    float shotDirection;
    int periodFactor;  // 0: a fixed period
    int fixedPeriod;
  };
  // Indexed by roll / 10: roll 64 falls in row 6, doubling the period and taking a third draw for
  // shot size; rows 7 and 8 fix the period at 1000 or 100, and row 9 also gives exploders.
  const Row rows[10] = {{0, 1, 0}, {360, 1, 0}, {270, 1, 0},     {180, 1, 0},    {90, 1, 0},
                        {1, 1, 0}, {1, 2, 0},   {6000, 0, 1000}, {7000, 0, 100}, {1, 2, 0}};
  std::set<int> rolls;
  for (int seed = 1; seed <= 3000; ++seed) {
    // Draw 0 is the weapon roll in [0, 100) and draw 1 the period in [20, 50); the timer starts at
    // that period in every row.
    const int roll = static_cast<int>(drawAt(seed, 0, 0, 100));
    const int period = static_cast<int>(drawAt(seed, 1, 20, 50));
    ofSeedRandom(seed);
    tavEntityClass e;
    e.shotSize = 1.0f;
    e.setupMyPickup();
    SCOPED_TRACE(roll);
    ASSERT_LT(roll, 100);
    const int row = roll / 10;
    const Row& r = rows[row];
    EXPECT_EQ(randomDrawCount(), row == 6 ? 3u : 2u);
    EXPECT_EQ(e.shotDirection, r.shotDirection);
    EXPECT_EQ(e.firePeriod, r.periodFactor ? r.periodFactor * period : r.fixedPeriod);
    EXPECT_EQ(e.fireTimer, period);
    EXPECT_GE(period, 20);
    EXPECT_LE(period, 49);
    if (row == 6) {
      EXPECT_EQ(e.shotSize, drawAt(seed, 2, 10, 20));
    } else {
      EXPECT_EQ(e.shotSize, 1.0f);
    }
    EXPECT_EQ(e.givesExploders, row == 9 ? 1 : 0);
    rolls.insert(roll);
  }
  // 3000 seeds cover every roll from 0 to 99.
  EXPECT_EQ(rolls.size(), 100u);
}

// ---- golden stream ----------------------------------------------------------------

TEST_F(EntitySetup, FixedSeedGivesTheSameBodies) {
  // The three bodies share one stream, so their order matters: a change in any draw count of the
  // creature shifts every drawn field of the star and planet after it. Together they take 84
  // draws.
  ofSeedRandom(4242);
  tavEntityClass creature, star, planet;
  creature.setup(0, 1.0f);
  star.setup(100, 0.0f);
  planet.setup(200, 0.0f);
  EXPECT_EQ(bodyCompare::fieldsOf(creature),
            "index=0 pos=(2482.38916,3020.1853,0) vel=(4,-0.653377473,0) steer=(0,0,0) maxSpeed=1 "
            "size=15 color=(189,213,226,255) moveMode=2 lifeSpan=111 dead=0 fireReady=0 "
            "canBirth=1 recruited=0 fireTimer=11 firePeriod=12 kind=13 shotSpeed=1 shotLife=0 "
            "shotFireTimer=0 shotDirection=1 shotSize=6.55838156 alpha=230 hitPoints=6 damage=2 "
            "deathCounter=19 recruitable=0 playerSide=0 systemLevel=1 recruitSoundDone=0 "
            "systemSeed=475847264 name=  markA=0 markB=0 spawnRange=4096 animCounter=1 "
            "animPeriod=500 explored=0 value=0 followOffset=(0,0,0) exploding=0 givesExploders=0 "
            "savedFirePeriod=50 damping=0.899999976 nameGen=(1, )");
  EXPECT_EQ(bodyCompare::fieldsOf(star),
            "index=0 pos=(3343.98877,-11.0124969,0) vel=(4,0,0) steer=(0,0,0) maxSpeed=0 size=15 "
            "color=(253,211,183,255) moveMode=1 lifeSpan=-1 dead=0 fireReady=0 canBirth=1 "
            "recruited=0 fireTimer=-1 firePeriod=100 kind=-2 shotSpeed=0 shotLife=0 "
            "shotFireTimer=0 shotDirection=0 shotSize=10.6512976 alpha=255 hitPoints=6 damage=2 "
            "deathCounter=100 recruitable=0 playerSide=0 systemLevel=5.40372372 "
            "recruitSoundDone=0 systemSeed=2138080512 name=Tlsog markA=0 markB=0 spawnRange=4096 "
            "animCounter=1 animPeriod=500 explored=0 value=0 followOffset=(0,0,0) exploding=0 "
            "givesExploders=0 savedFirePeriod=50 damping=0.899999976 nameGen=(101,Tlsog)");
  EXPECT_EQ(bodyCompare::fieldsOf(planet),
            "index=0 pos=(3872.74902,2969.89819,0) vel=(4,0.713977635,0) steer=(0,0,0) maxSpeed=0 "
            "size=351 color=(162,234,137,255) moveMode=1 lifeSpan=-1 dead=0 fireReady=0 "
            "canBirth=1 recruited=0 fireTimer=-1 firePeriod=100 kind=-3 shotSpeed=0 shotLife=0 "
            "shotFireTimer=0 shotDirection=0 shotSize=18.1714802 alpha=230 hitPoints=174 "
            "damage=53 deathCounter=100 recruitable=0 playerSide=0 systemLevel=1 "
            "recruitSoundDone=0 systemSeed=2036738816 name=Tnetsmi markA=0 markB=0 "
            "spawnRange=4096 animCounter=1 animPeriod=500 explored=0 value=94 "
            "followOffset=(0,0,0) exploding=0 givesExploders=0 savedFirePeriod=50 "
            "damping=0.899999976 nameGen=(101,Tnetsmi)");
  EXPECT_EQ(randomDrawCount(), 84u);
}

}  // namespace
