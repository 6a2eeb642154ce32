#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "kit_internal.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

class KitRandom : public ::testing::Test {
protected:
  void SetUp() override { ofkit::headless::install(1024, 768, 7); }
};

TEST_F(KitRandom, OneDrawIsTheFormulaOverOneRandCall) {
  ofSeedRandom(1234);
  int r1 = std::rand();
  int r2 = std::rand();
  ofSeedRandom(1234);
  double lo = -3.5f, hi = 10.25f;
  EXPECT_EQ(ofRandom(-3.5f, 10.25f), static_cast<float>(lo + (hi - lo) * (r1 / (RAND_MAX + 1.0))));
  EXPECT_EQ(ofRandom(10.25f, -3.5f), static_cast<float>(lo + (hi - lo) * (r2 / (RAND_MAX + 1.0))));
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 2u);
}

TEST_F(KitRandom, InstallSeedsTheGeneratorAndZeroesTheCount) {
  ofRandom(1.0f);
  ofkit::headless::install(1024, 768, 99);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  float first = ofRandom(0, 1000);
  ofSeedRandom(99);
  EXPECT_EQ(ofRandom(0, 1000), first);
}

TEST_F(KitRandom, EqualBoundsStillTakeTheirDraw) {
  ofSeedRandom(5);
  EXPECT_EQ(ofRandom(4.0f, 4.0f), 4.0f);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 1u);
  int second = std::rand();
  ofSeedRandom(5);
  std::rand();
  EXPECT_EQ(std::rand(), second);
}

TEST_F(KitRandom, SeedingResetsTheCount) {
  for (int i = 0; i < 5; ++i) {
    ofRandom(-1, 1);
  }
  ofRandom(3);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 6u);
  ofSeedRandom(-1);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
}

TEST(KitRandomMapping, NeverReachesTheUpperBound) {
  // With r at RAND_MAX the double lies within one float step of hi and
  // rounds onto it; the result must still be below hi.
  struct Case {
    float a, b;
  } cases[] = {{0, 1}, {1, 0}, {0, 1000}, {-5, 5}, {100, 100.5f}, {-1e6f, 1e6f}};
  for (const Case& c : cases) {
    float hi = std::max(c.a, c.b);
    float lo = std::min(c.a, c.b);
    float top = ofkit::mapRandom(RAND_MAX, c.a, c.b);
    EXPECT_LT(top, hi) << c.a << " " << c.b;
    EXPECT_GE(top, lo);
    EXPECT_EQ(ofkit::mapRandom(0, c.a, c.b), lo);
  }
  EXPECT_EQ(ofkit::mapRandom(RAND_MAX, 0, 1), std::nextafter(1.0f, 0.0f));
}

TEST(KitRandomMapping, NarrowsTheDoubleToTheNearestFloat) {
  int r = RAND_MAX / 3;
  double v = 2.0 + (7.0 - 2.0) * (r / (RAND_MAX + 1.0));
  EXPECT_EQ(ofkit::mapRandom(r, 7, 2), static_cast<float>(v));
  EXPECT_EQ(ofkit::mapRandom(r, 3, 3), 3.0f);
}

}  // namespace
