#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

TEST(KitStartSeed, DecimalDigitsFixTheSeed) {
  struct Case {
    const char* text;
    unsigned seed;
  } cases[] = {
      {"0", 0}, {"7", 7}, {"0042", 42}, {"123456789", 123456789}, {"4294967295", 4294967295u}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ofkit::startSeed(c.text), c.seed) << c.text;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.text;
  }
}

TEST(KitStartSeed, UnsetOrEmptySeedsFromTheClockSilently) {
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    ::testing::internal::CaptureStderr();
    ofkit::startSeed(text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

// Without a fixed seed every launch starts another game: launches a moment
// apart differ in the clock's low bits only, launches hours or days apart in
// its high bits too, and each must get a seed of its own.
TEST(KitStartSeed, LaunchesAMomentOrHoursApartGetSeedsOfTheirOwn) {
  const uint64_t second = 1000000, hour = 3600 * second, day = 24 * hour;
  const uint64_t starts[] = {
      0,
      1797465903000000,  // a December evening in 2026
      (uint64_t{1} << 32) - 3,
      (uint64_t{418} << 32) + 0xfffffff0u,
  };
  const uint64_t apart[] = {
      // low bits only
      0,
      1,
      2,
      3,
      7,
      64,
      999,
      1000,
      16 * 1000,
      second,
      60 * second,
      // high bits
      uint64_t{1} << 32,
      uint64_t{2} << 32,
      uint64_t{3} << 32,
      uint64_t{1} << 40,
      hour,
      2 * hour,
      day,
      365 * day,
      10 * 365 * day,
  };
  for (uint64_t start : starts) {
    std::map<unsigned, uint64_t> seen;  // seed -> the offset that gave it
    for (uint64_t offset : apart) {
      unsigned seed = ofkit::seedFromClock(start + offset);
      auto [it, fresh] = seen.emplace(seed, offset);
      EXPECT_TRUE(fresh) << "from " << start << ", launches " << it->second << " and " << offset
                         << " us later both get seed " << seed;
    }
  }
  // A second of launches from each start, one every microsecond, the low half
  // of the clock wrapping in two of them: all different.
  for (uint64_t start : starts) {
    std::vector<unsigned> seeds;
    for (uint64_t t = 0; t < second; ++t)
      seeds.push_back(ofkit::seedFromClock(start + t));
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end()) << "from " << start;
  }
}

TEST(KitStartSeed, AnythingElseSaysSoAndSeedsFromTheClock) {
  // misread: what a lax reading (strtoul, or wrapping at 32 bits) would make of the text.
  struct Case {
    const char* text;
    unsigned misread;
  } cases[] = {
      {"12x", 12}, {"-1", 4294967295u}, {"+5", 5},         {" 5", 5},
      {"5 ", 5},   {"0x10", 0},         {"4294967296", 0}, {"99999999999999999999", 1661992959u},
      {"seed", 0}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    unsigned seed = ofkit::startSeed(c.text);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(seed, c.misread) << c.text;
    EXPECT_EQ(err, "tolvex: TOLVEX_START_SEED=\"" + std::string(c.text) +
                       "\" is not a number from 0 to 4294967295; seeding from the clock\n");
  }
}

}  // namespace
