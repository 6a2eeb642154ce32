/*
 * Checks tavEntityClass as a value record: the defaults a fresh body holds, that building one
 * draws no random numbers and ignores the window, that copies and moves are independent and keep
 * every field, and that bodyCompare::differences notices each field. The change overloads alter a
 * field of each type by a fixed step. The X-macros BODY_FIELDS and NAME_GEN_FIELDS apply those
 * overloads across the field list, so changedInEveryField yields a body changed in every listed
 * field. The later tests use that body as the source for copies and moves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bodyCompare.h"
#include "kitPrinters.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "tavEntityClass.h"

namespace {

class EntityRecord : public ::testing::Test {
protected:
  // Runs before each test with a 1024 by 768 window.
  void SetUp() override { ofkit::headless::install(1024, 768, 7); }
};

TEST_F(EntityRecord, DefaultBodyHasTheRecordDefaults) {
  tavEntityClass e;

  EXPECT_EQ(e.index, 0);
  EXPECT_EQ(e.pos, ofVec3f(2000, 400, 0));
  EXPECT_EQ(e.vel, ofVec3f(0, 0, 0));
  EXPECT_EQ(e.steer, ofVec3f(0, 0, 0));
  EXPECT_EQ(e.maxSpeed, 2.0f);
  EXPECT_EQ(e.size, 1);
  EXPECT_EQ(e.color, ofColor(255, 100, 100, 255));
  EXPECT_EQ(e.moveMode, 1);
  EXPECT_EQ(e.lifeSpan, 1);
  EXPECT_FALSE(e.dead);
  EXPECT_FALSE(e.fireReady);
  EXPECT_TRUE(e.canBirth);
  EXPECT_FALSE(e.recruited);
  EXPECT_EQ(e.fireTimer, -1);
  EXPECT_EQ(e.firePeriod, 100);
  EXPECT_EQ(e.kind, 0);
  EXPECT_EQ(e.shotSpeed, 0.0f);
  EXPECT_EQ(e.shotLife, 0.0f);
  EXPECT_EQ(e.shotFireTimer, 0.0f);
  EXPECT_EQ(e.shotDirection, 0.0f);
  EXPECT_EQ(e.shotSize, 1.0f);
  EXPECT_EQ(e.alpha, 230);
  EXPECT_EQ(e.hitPoints, 1);
  EXPECT_EQ(e.damage, 1);
  EXPECT_EQ(e.deathCounter, 100);
  EXPECT_FALSE(e.recruitable);
  EXPECT_FALSE(e.playerSide);
  EXPECT_EQ(e.systemLevel, 1.0f);
  EXPECT_FALSE(e.recruitSoundDone);
  EXPECT_EQ(e.systemSeed, 1);
  EXPECT_EQ(e.name, " ");
  EXPECT_FALSE(e.markA);
  EXPECT_FALSE(e.markB);
  EXPECT_EQ(e.spawnRange, 3000);
  EXPECT_EQ(e.animCounter, 0);
  EXPECT_EQ(e.animPeriod, 500);
  EXPECT_FALSE(e.explored);
  EXPECT_EQ(e.value, 0);
  EXPECT_EQ(e.followOffset, ofVec3f(0, 0, 0));
  EXPECT_FALSE(e.exploding);
  EXPECT_EQ(e.givesExploders, 0);
  EXPECT_EQ(e.savedFirePeriod, 50.0f);
  EXPECT_EQ(e.damping, 0.9f);
}

// Construction takes no random draws and does not read the window: with this 300-wide window setup
// would derive a spawnRange of 1200, yet both bodies keep the record defaults.
TEST_F(EntityRecord, MakingBodiesDrawsNothingAndIgnoresTheWindow) {
  ofSeedRandom(3);
  ofkit::headless::setWindowSize(300, 200);
  tavEntityClass a;
  tavEntityClass b[10];
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  EXPECT_EQ(a.spawnRange, 3000);
  EXPECT_EQ(b[9].pos, ofVec3f(2000, 400, 0));
}

// A star's seed is a 64-bit field, whatever range setup draws it from.
static_assert(std::is_same_v<decltype(tavEntityClass::systemSeed), int64_t>,
              "systemSeed is a signed 64-bit integer");

// Each copy owns its name and name generator buffer: changing either side afterwards does not show
// on the other, for copy construction and copy assignment alike.
TEST_F(EntityRecord, CopiesShareNothing) {
  tavEntityClass original;
  original.name = "Vessa";
  original.pos.set(10, 20, 0);
  original.nameGen.buffer = "abc";

  tavEntityClass copy = original;
  copy.name = "Orin";
  copy.pos.x = 99;
  copy.nameGen.buffer = "xyz";
  EXPECT_EQ(original.name, "Vessa");
  EXPECT_EQ(original.pos, ofVec3f(10, 20, 0));
  EXPECT_EQ(original.nameGen.buffer, "abc");

  original.name = "Tal";
  original.vel.set(1, 2, 0);
  EXPECT_EQ(copy.name, "Orin");
  EXPECT_EQ(copy.vel, ofVec3f(0, 0, 0));

  tavEntityClass assigned;
  assigned = copy;
  assigned.name = "Ek";
  EXPECT_EQ(copy.name, "Orin");
  EXPECT_EQ(assigned.pos.x, 99.0f);
}

// Each field changed the same way from whatever it holds: never the value it
// had, so a body changed in every field differs from the original in all.
void change(int& v) {
  v += 7;
}
void change(int64_t& v) {
  // Subtracting 2^40 leaves the low 32 bits unchanged, so only a comparison that keeps all 64 bits
  // of the field sees the difference.
  v -= int64_t{1} << 40;
}
void change(float& v) {
  v = v * 2.0f + 1.5f;
}
void change(bool& v) {
  v = !v;
}
void change(std::string& v) {
  v += "q";
}
void change(ofVec3f& v) {
  v += ofVec3f(1.25f, -2.5f, 3.0f);
}
void change(ofColor& c) {
  // Each channel has a different bit flipped, so all four channels change.
  c.set(c.r ^ 1, c.g ^ 2, c.b ^ 4, c.a ^ 8);
}
void change(nameGenClass& g) {
// Applies change to every name generator field listed by NAME_GEN_FIELDS, so a nameGen differs in
// each of its listed fields.
#define CHANGE_FIELD(f) change(g.f);
  NAME_GEN_FIELDS(CHANGE_FIELD)
#undef CHANGE_FIELD
}

tavEntityClass changedInEveryField() {
  tavEntityClass b;
#define CHANGE_FIELD(f) change(b.f);
  // Expands to one change call per field in BODY_FIELDS, in list order.
  BODY_FIELDS(CHANGE_FIELD)
#undef CHANGE_FIELD
  return b;
}

// The comparison the suites rely on sees a change in any single field, and
// names that field alone.
TEST_F(EntityRecord, EveryFieldTakesPartInTheComparison) {
  const tavEntityClass plain;
  std::vector<std::string> names;
#define CHANGE_ONE(f)                                                            \
  {                                                                              \
    tavEntityClass b;                                                            \
    change(b.f);                                                                 \
    EXPECT_EQ(bodyCompare::differences(plain, b), std::vector<std::string>{#f}); \
    names.push_back(#f);                                                         \
  }
  // Each expansion changes one field on a fresh body and expects differences to report exactly
  // that field's name; names ends up as the field list in BODY_FIELDS order.
  BODY_FIELDS(CHANGE_ONE)
#undef CHANGE_ONE
  EXPECT_EQ(bodyCompare::differences(plain, changedInEveryField()), names);
  EXPECT_TRUE(bodyCompare::differences(plain, tavEntityClass()).empty());
}

TEST_F(EntityRecord, CopiesAndMovesKeepEveryField) {
  const tavEntityClass original = changedInEveryField();
  // The number of differences must equal recordFields::listedBodyFields, so every counted field
  // really differs before the copies are checked.
  ASSERT_EQ(bodyCompare::differences(original, tavEntityClass()).size(),
            recordFields::listedBodyFields);

  tavEntityClass source = original;
  EXPECT_TRUE(bodyCompare::differences(source, original).empty()) << "copy";
  tavEntityClass assigned;
  assigned = source;
  EXPECT_TRUE(bodyCompare::differences(assigned, original).empty()) << "copy assignment";
  // source is moved from and not used again; each moved-to body must still match every field of
  // original.
  tavEntityClass moved = std::move(source);
  EXPECT_TRUE(bodyCompare::differences(moved, original).empty()) << "move";
  tavEntityClass moveAssigned;
  moveAssigned = std::move(moved);
  EXPECT_TRUE(bodyCompare::differences(moveAssigned, original).empty()) << "move assignment";
}

}  // namespace
