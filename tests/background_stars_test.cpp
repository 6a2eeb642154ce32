/*
 * Tests the background star type against the headless openFrameworks backend, which counts random
 * draws and logs each draw call. The constructor must make no draws. setup() takes eight draws in
 * a fixed order and scatters a star in a range wider than the window. updateNScroll moves the star
 * by the shift times its parallax and wraps it across a band that reaches 100 pixels past each
 * window edge. draw and drawZoom are checked through the logged calls: their shape, points,
 * colour, fill and line width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nonActiveEntities.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::headless::DrawCall;

class BackgroundStarsTest : public ::testing::Test {
protected:
  // Runs before every test, so each one starts at 1024 x 768, the size that the band and centre
  // figures below are worked out from.
  void SetUp() override { ofkit::headless::install(1024, 768, 11); }

  // Radius 1.5 and alpha 200 differ from the defaults of 3 and 255, so the draw tests can tell
  // that the star's own fields were used.
  static nonActiveEntities starAt(float x, float y, float parallax = 0.5f) {
    nonActiveEntities s;
    s.pos = {x, y, 0};
    s.parallax = parallax;
    s.radius = 1.5f;
    s.color = ofColor(120, 140, 160, 255);
    s.alpha = 200;
    return s;
  }
};

TEST_F(BackgroundStarsTest, DefaultStarDrawsNothingFromTheGenerator) {
  ofSeedRandom(3);
  nonActiveEntities s;
  // Reseeding resets the draw count, as the eight-draw test also needs, so a count of 0 here means
  // the constructor drew nothing.
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  EXPECT_EQ(s.pos, ofVec3f(500, 500, 0));
  EXPECT_EQ(s.parallax, 1.0f);
  EXPECT_EQ(s.radius, 3.0f);
  EXPECT_EQ(s.color, ofColor(255, 255, 255, 255));
  EXPECT_EQ(s.alpha, 255);
}

struct ScatterCase {
  int width, height;
};

// The eight draws in their order: x, y, parallax, radius, red, green, blue, alpha.
TEST_F(BackgroundStarsTest, SetupMakesEightDrawsInOrder) {
  // The odd sizes make the scaled bounds fractional, so a wrong factor or a missing truncation
  // shows up.
  const std::vector<ScatterCase> cases = {{1024, 768}, {1023, 601}, {300, 200}};
  for (const ScatterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ofkit::headless::setWindowSize(c.width, c.height);
    for (int seed : {1, 42, 977}) {
      ofSeedRandom(seed);
      const float x = ofRandom(-0.25f * c.width, 1.25f * c.width);
      const float y = ofRandom(-0.25f * c.height, 1.25f * c.height);
      const float parallax = ofRandom(0.2f, 0.9f);
      const float radius = ofRandom(0.1f, 2.0f);
      const float r = ofRandom(100, 255);
      const float g = ofRandom(100, 255);
      const float b = ofRandom(100, 255);
      const float a = ofRandom(120, 255);

      // Reseeding with the same seed makes setup() read the very stream the replay above consumed.
      ofSeedRandom(seed);
      nonActiveEntities s;
      s.setup();
      EXPECT_EQ(ofkit::headless::randomDrawCount(), 8u);
      // Position is truncated toward zero: an x of 1023.7 lands at 1023 and an x of -3.7 at -3.
      EXPECT_EQ(s.pos, ofVec3f(static_cast<int>(x), static_cast<int>(y), 0));
      EXPECT_EQ(s.parallax, parallax);
      EXPECT_EQ(s.radius, radius);
      // The colour's own alpha stays 255; the eighth draw goes to the separate alpha field,
      // truncated like the channels.
      EXPECT_EQ(s.color,
                ofColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), 255));
      EXPECT_EQ(s.alpha, static_cast<int>(a));
    }
  }
}

TEST_F(BackgroundStarsTest, ScatterStaysInsideItsRanges) {
  for (int i = 0; i < 500; ++i) {
    nonActiveEntities s;
    s.setup();
    // At 1024 x 768 the scatter spans -0.25 to 1.25 of each side: x from -256 to 1280 and y from
    // -192 to 960.
    ASSERT_GE(s.pos.x, -256);
    ASSERT_LT(s.pos.x, 1280);
    ASSERT_GE(s.pos.y, -192);
    ASSERT_LT(s.pos.y, 960);
    ASSERT_EQ(s.pos.x, static_cast<int>(s.pos.x));
    ASSERT_EQ(s.pos.z, 0);
    ASSERT_GE(s.parallax, 0.2f);
    ASSERT_LT(s.parallax, 0.9f);
    ASSERT_GE(s.radius, 0.1f);
    ASSERT_LT(s.radius, 2.0f);
    for (int channel : {s.color.r, s.color.g, s.color.b}) {
      ASSERT_GE(channel, 100);
      // A draw below 255 truncates to at most 254, so 255 never appears in a channel or in alpha.
      ASSERT_LE(channel, 254);
    }
    ASSERT_EQ(s.color.a, 255);
    ASSERT_GE(s.alpha, 120);
    ASSERT_LE(s.alpha, 254);
  }
}

struct ScrollCase {
  const char* what;
  float x, y, parallax, dx, dy;
  float endX, endY;
};

TEST_F(BackgroundStarsTest, ScrollMovesByParallaxAndWrapsAtTheBand) {
  // Window 1024 x 768: the band runs from -100 to 1124 and from -100 to 868.
  const std::vector<ScrollCase> cases = {
      {"slow star", 500, 400, 0.2f, 10, -10, 500 + 10 * 0.2f, 400 - 10 * 0.2f},
      {"fast star", 500, 400, 0.9f, 10, -10, 509, 391},
      {"left past the band", -95, 400, 0.5f, -20, 0, 1124, 400},
      {"right past the band", 1120, 400, 0.5f, 20, 0, -100, 400},
      {"up past the band", 500, -95, 0.5f, 0, -20, 500, 868},
      {"down past the band", 500, 860, 0.5f, 0, 20, 500, -100},
      {"zero shift still wraps", -256, 960, 0.9f, 0, 0, 1124, -100},
      {"left edge is inside", -100, -100, 0.5f, 0, 0, -100, -100},
      {"right edge is inside", 1124, 868, 0.5f, 0, 0, 1124, 868},
      {"both axes at once", 1200, -150, 0.5f, 0, 0, -100, 868},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    // starAt fixes the colour and size, so only pos can change here.
    nonActiveEntities s = starAt(c.x, c.y, c.parallax);
    // The slow case moves by 10 x 0.2 = 2, ending at 502, 398. A star that ends past an edge is
    // put on the opposite edge, not wrapped by the overshoot: -95 - 20 x 0.5 = -105 is below -100,
    // so it lands at 1124. The edges themselves count as inside.
    s.updateNScroll(c.dx, c.dy);
    EXPECT_EQ(s.pos, ofVec3f(c.endX, c.endY, 0));
  }
}

TEST_F(BackgroundStarsTest, EveryScatteredStarIsInTheBandAfterOneUpdate) {
  for (int i = 0; i < 500; ++i) {
    nonActiveEntities s;
    s.setup();
    // A zero shift still applies the wrap, and the scatter range reaches past the band on every
    // side, so this one call is what brings each star inside.
    s.updateNScroll(0, 0);
    ASSERT_GE(s.pos.x, -100);
    ASSERT_LE(s.pos.x, 1124);
    ASSERT_GE(s.pos.y, -100);
    ASSERT_LE(s.pos.y, 868);
  }
}

TEST_F(BackgroundStarsTest, DrawIsOneFilledDotAtItsAlpha) {
  nonActiveEntities s = starAt(10, 20);
  // Fill is turned off beforehand, so the filled circle shows that draw() sets fill itself.
  ofNoFill();
  ofkit::headless::drawCalls().clear();
  s.draw();
  const std::vector<DrawCall>& calls = ofkit::headless::drawCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, DrawCall::Circle);
  EXPECT_EQ(calls[0].p1, ofVec3f(10, 20, 0));
  EXPECT_EQ(calls[0].radius, 1.5f);
  EXPECT_TRUE(calls[0].fill);
  // The circle takes its alpha from the alpha field (200), not from the colour's 255.
  EXPECT_EQ(calls[0].color, ofColor(120, 140, 160, 200));
}

struct ZoomCase {
  float x;
  int z;
  bool left, right;
};

TEST_F(BackgroundStarsTest, WarpStreaksRunToPointsBesideTheCentre) {
  // Window 1024 wide: centre line x = 512.
  const std::vector<ZoomCase> cases = {
      {500, 120, true, true},  {100, 120, true, false}, {900, 120, false, true},
      {632, 120, false, true}, {392, 120, true, false}, {512, 1, true, true},
      {513, 1, false, true},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + " z " + std::to_string(c.z));
    nonActiveEntities s = starAt(c.x, 300);
    // Width 2 and fill are set first, so the logged width of 1 shows that drawZoom sets the width
    // itself.
    ofSetLineWidth(2);
    ofFill();
    ofkit::headless::drawCalls().clear();
    // A left streak to x = 512 - z appears when x < 512 + z, and a right streak to 512 + z when x
    // > 512 - z, both bounds strict. x = 632 with z = 120 gives only the right one; x = 512 with z
    // = 1 gives both. Streaks end at y = 384, half the height, and come before the dot.
    s.drawZoom(c.z);

    std::vector<float> ends;
    if (c.left) {
      ends.push_back(512.0f - c.z);
    }
    if (c.right) {
      ends.push_back(512.0f + c.z);
    }
    const std::vector<DrawCall>& calls = ofkit::headless::drawCalls();
    ASSERT_EQ(calls.size(), ends.size() + 1);
    const ofColor faded(120, 140, 160, c.z);
    for (size_t i = 0; i < ends.size(); ++i) {
      EXPECT_EQ(calls[i].kind, DrawCall::Line);
      EXPECT_EQ(calls[i].p1, ofVec3f(c.x, 300, 0));
      EXPECT_EQ(calls[i].p2, ofVec3f(ends[i], 384, 0));
      EXPECT_EQ(calls[i].lineWidth, 1);
      EXPECT_EQ(calls[i].color, faded);
    }
    const DrawCall& dot = calls.back();
    EXPECT_EQ(dot.kind, DrawCall::Circle);
    // The warp dot is six times the radius and takes z as its alpha, like the streaks.
    EXPECT_EQ(dot.radius, 6 * 1.5f);
    EXPECT_EQ(dot.color, faded);
    EXPECT_TRUE(dot.fill);
    EXPECT_EQ(dot.lineWidth, 1);
  }
}

TEST_F(BackgroundStarsTest, EnlargedWarpDotTakesTheFillInForce) {
  nonActiveEntities s = starAt(500, 300);
  ofNoFill();
  ofkit::headless::drawCalls().clear();
  // Unlike draw(), drawZoom keeps the fill state the caller left, so under ofNoFill the dot comes
  // out unfilled.
  s.drawZoom(60);
  EXPECT_FALSE(ofkit::headless::drawCalls().back().fill);
}

}  // namespace
