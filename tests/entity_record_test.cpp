#include <gtest/gtest.h>

#include <utility>

#include "kitPrinters.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "tavEntityClass.h"

namespace {

class EntityRecord : public ::testing::Test {
protected:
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

TEST_F(EntityRecord, MakingBodiesDrawsNothingAndIgnoresTheWindow) {
  ofSeedRandom(3);
  ofkit::headless::setWindowSize(300, 200);
  tavEntityClass a;
  tavEntityClass b[10];
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  EXPECT_EQ(a.spawnRange, 3000);
  EXPECT_EQ(b[9].pos, ofVec3f(2000, 400, 0));
}

TEST_F(EntityRecord, SystemSeedHoldsSixtyFourBits) {
  tavEntityClass e;
  e.systemSeed = -4000000000LL;
  tavEntityClass copy = e;
  EXPECT_EQ(copy.systemSeed, -4000000000LL);
}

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

TEST_F(EntityRecord, MovedBodyKeepsEveryField) {
  tavEntityClass source;
  source.name = "Kelvara";
  source.hitPoints = 42;
  source.followOffset.set(-30, 12, 0);
  source.systemSeed = 123456789;

  tavEntityClass moved = std::move(source);
  EXPECT_EQ(moved.name, "Kelvara");
  EXPECT_EQ(moved.hitPoints, 42);
  EXPECT_EQ(moved.followOffset, ofVec3f(-30, 12, 0));
  EXPECT_EQ(moved.systemSeed, 123456789);
}

}  // namespace
