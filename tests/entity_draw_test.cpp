/*
 * Tests tavEntityClass::draw against the kit's headless backend, which records each draw call with
 * its colour, fill and line width instead of rasterising it. Each test builds an entity from
 * body() or star(), sets the fields that choose a drawing case, and calls drawn() to clear the
 * record and draw once. It then compares the recorded calls either as text lines made by describe
 * or field by field. Several tests walk a table of cases under SCOPED_TRACE, so a failure names
 * its case. Some tests also check the fill and line width that draw leaves behind for whatever is
 * drawn next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ofMain.h"
#include "ofkitHeadless.h"
#include "tavEntityClass.h"

namespace {

using ofkit::headless::DrawCall;

// %g prints the shortest form with six significant digits, so 5 gives "5" and 7.5 gives "7.5". A
// float such as 24.4200001 would print as "24.42", which is why the precision test compares raw
// floats instead.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Prints each channel as a decimal number, e.g. "200,150,100,180", so an alpha mismatch shows up
// in the string comparison.
std::string rgba(const ofColor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

// Drops z, so a call in depth describes the same as one on the z = 0 plane; tests that care about
// z compare p1 and p2 directly.
std::string at(const ofVec3f& p) {
  return num(p.x) + "," + num(p.y);
}

// One recorded call as a line of text, with the state that matters for it:
// fill for solid shapes, the line width for lines and outlines.
std::string describe(const DrawCall& c) {
  // Filled shapes print only "fill"; outlines also print their width, e.g. " nofill w1", since
  // width matters only when the shape is not filled.
  const std::string outline = c.fill ? " fill" : " nofill w" + num(c.lineWidth);
  switch (c.kind) {
    case DrawCall::Circle:
      return "circle " + at(c.p1) + " r" + num(c.radius) + outline + " " + rgba(c.color);
    case DrawCall::Line:
      return "line " + at(c.p1) + " > " + at(c.p2) + " w" + num(c.lineWidth) + " " + rgba(c.color);
    case DrawCall::Sphere:
      return "sphere " + at(c.p1) + " r" + num(c.radius) + " res" + std::to_string(c.resolution) +
             outline + " " + rgba(c.color);
    case DrawCall::Box:
      return "box " + at(c.p1) + " " + num(c.w) + "x" + num(c.h) + "x" + num(c.d) + outline + " " +
             rgba(c.color);
    case DrawCall::BitmapText:
      return "text '" + c.text + "' " + at(c.p1) + " " + rgba(c.color);
    // Kinds not listed become "other": they still count in a list's length, but their details are
    // not compared.
    default:
      return "other";
  }
}

std::vector<std::string> describeAll(const std::vector<DrawCall>& calls) {
  std::vector<std::string> out;
  for (const DrawCall& c : calls) {
    out.push_back(describe(c));
  }
  return out;
}

// Keeps the recorded order, so indexes such as circles[2] follow drawing order.
std::vector<DrawCall> onlyKind(const std::vector<DrawCall>& calls, DrawCall::Kind kind) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls) {
    if (c.kind == kind) {
      out.push_back(c);
    }
  }
  return out;
}

// body() gives a colour with alpha 255 and a separate alpha of 180; the expected strings show draw
// pairs the colour with the entity's alpha.
const char* const kBody = "200,150,100,180";  // the test body's colour at its alpha
const char* const kWhite = "255,255,255,255";

class EntityDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Reinstalled before every test, so the window size and recorded calls start fresh;
    // AllyWeaponLineFollowsTheWindowHeightNow changes the size.
    ofkit::headless::install(1024, 768, 7);
    // Draw can leave the width at 2 after a death, so every test starts from width 1.
    ofSetLineWidth(1);
  }

  // An ordinary creature in the middle of the window that draws only its disc and rim.
  static tavEntityClass body() {
    tavEntityClass b;
    b.pos = {300, 200, 0};
    b.vel = {0, 0, 0};
    b.size = 5;
    b.hitPoints = 1;
    b.color = ofColor(200, 150, 100, 255);
    b.alpha = 180;
    b.kind = 12;
    b.moveMode = 1;
    // A timer of -1 keeps out the heading line and the fire ring, as the case tables below show.
    b.fireTimer = -1;
    return b;
  }

  // Kind -2 with a name: the star test expects the name 25 below the centre and a halo of 1.5
  // times the size at alpha 100.
  static tavEntityClass star() {
    tavEntityClass b = body();
    b.kind = -2;
    b.name = "Vokar";
    b.systemLevel = 3;
    return b;
  }

  // Clears the record first so only this draw's calls come back; the return is a copy, so a later
  // draw does not change it.
  static std::vector<DrawCall> drawn(tavEntityClass& b) {
    ofkit::headless::drawCalls().clear();
    b.draw();
    return ofkit::headless::drawCalls();
  }
};

TEST_F(EntityDrawTest, OrdinaryBodyIsDiscThenWhiteRim) {
  tavEntityClass b = body();
  EXPECT_EQ(describeAll(drawn(b)), (std::vector<std::string>{
                                       std::string("circle 300,200 r5 fill ") + kBody,
                                       std::string("circle 300,200 r5 nofill w1 ") + kWhite,
                                   }));
  // Draw ends with fill on again.
  EXPECT_TRUE(ofGetFill());
}

TEST_F(EntityDrawTest, DiscNeverSmallerThanTwoButRimKeepsOwnRadius) {
  tavEntityClass b = body();
  // At size 1 the disc is drawn at r1 and again at r2, while the white rim stays at r1.
  b.size = 1;
  EXPECT_EQ(describeAll(drawn(b)), (std::vector<std::string>{
                                       std::string("circle 300,200 r1 fill ") + kBody,
                                       std::string("circle 300,200 r2 fill ") + kBody,
                                       std::string("circle 300,200 r1 nofill w1 ") + kWhite,
                                   }));
}

TEST_F(EntityDrawTest, BodyOffScreenDrawsNothingNotEvenItsDeath) {
  tavEntityClass b = body();
  // x = -1000 is off the 1024-wide window; nothing is drawn even with death, explosion, timer and
  // marks all set.
  b.pos = {-1000, 200, 0};
  b.dead = true;
  b.exploding = true;
  b.fireTimer = 10;
  b.markA = true;
  b.recruitable = true;
  EXPECT_TRUE(drawn(b).empty());
}

struct HeadingCase {
  int fireTimer;
  int moveMode;
  bool playerSide;
  std::vector<float> factors;  // the k of each heading line, in drawing order
};

TEST_F(EntityDrawTest, HeadingLinesFollowFireTimerModeAndSide) {
  const std::vector<HeadingCase> cases = {
      {-1, 1, false, {}},      // never fires: no line
      {5, 1, false, {15}},     // drifting shooter
      {0, 2, false, {15}},     // a timer at 0 is still running
      {5, 0, false, {1}},      // steering creature
      {5, 0, true, {20}},      // the ship in flight
      {-1, 0, true, {20}},     // the ship draws its line whatever its timer
      {5, 1, true, {15, 20}},  // a dead ship, put in drift, draws both
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE("fireTimer " + std::to_string(c.fireTimer) + " moveMode " +
                 std::to_string(c.moveMode) + " playerSide " + std::to_string(c.playerSide));
    tavEntityClass b = body();
    b.vel = {1.5f, -0.5f, 0};
    b.fireTimer = c.fireTimer;
    b.moveMode = c.moveMode;
    b.playerSide = c.playerSide;
    b.canBirth = false;  // keeps the fire ring out of the picture
    const std::vector<DrawCall> lines = onlyKind(drawn(b), DrawCall::Line);
    ASSERT_EQ(lines.size(), c.factors.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].p1, b.pos);
      // E.g. vel (1.5, -0.5) with k = 15 puts the line's end at (322.5, 192.5).
      EXPECT_EQ(lines[i].p2, b.pos + b.vel * c.factors[i]);
      EXPECT_EQ(rgba(lines[i].color), kBody);
    }
  }
}

struct RingCase {
  int fireTimer;
  bool canBirth;
  bool ring;
  float radius;
};

// The ring radius is half the timer (10 gives 5, 7 gives 3.5, 1 gives 0.5). A timer of 0 or below,
// or canBirth false, gives no ring.
TEST_F(EntityDrawTest, FireRingShrinksWithTheTimerAndLeavesFillOff) {
  const std::vector<RingCase> cases = {
      {10, true, true, 5}, {7, true, true, 3.5f}, {1, true, true, 0.5f},
      {0, true, false, 0}, {10, false, false, 0}, {-1, true, false, 0},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE("fireTimer " + std::to_string(c.fireTimer) + " canBirth " +
                 std::to_string(c.canBirth));
    tavEntityClass b = body();
    b.fireTimer = c.fireTimer;
    b.canBirth = c.canBirth;
    b.vel = {0, 0, 0};
    const std::vector<DrawCall> circles = onlyKind(drawn(b), DrawCall::Circle);
    if (!c.ring) {
      EXPECT_EQ(circles.size(), 2u);
      EXPECT_TRUE(ofGetFill());
      continue;
    }
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(describe(circles[2]),
              "circle 300,200 r" + num(c.radius) + " nofill w1 " + std::string(kBody));
    // The ring is drawn unfilled and fill is not turned back on, unlike the no-ring cases.
    EXPECT_FALSE(ofGetFill());
  }
}

TEST_F(EntityDrawTest, StarShowsNameHaloAndExploredMark) {
  const std::vector<std::string> common = {
      std::string("circle 300,200 r5 fill ") + kBody,
      std::string("circle 300,200 r5 nofill w1 ") + kWhite,
      "text 'Vokar' 300,225 25,25,25,255",
      "circle 300,200 r7.5 fill 200,150,100,100",
  };
  tavEntityClass fresh = star();
  EXPECT_EQ(describeAll(drawn(fresh)), common);

  tavEntityClass visited = star();
  visited.explored = true;
  std::vector<std::string> expected = common;
  // The explored mark sits 75 below the centre, at the halo's colour and alpha.
  expected.push_back("text 'EXPLORED' 300,275 200,150,100,100");
  EXPECT_EQ(describeAll(drawn(visited)), expected);
}

// Kind -3 draws only a wire sphere of resolution 4 at alpha 200, with no disc or rim.
TEST_F(EntityDrawTest, PlanetIsOnlyWireSphereAndNameShiftedByItsLength) {
  tavEntityClass b = body();
  b.kind = -3;
  b.size = 7;
  b.name = "Ubonika";
  b.vel = {2, 2, 0};
  std::vector<std::string> expected = {
      "sphere 300,200 r7 res4 nofill w1 200,150,100,200",
      std::string("text 'Ubonika' 293,200 ") + kWhite,
  };
  EXPECT_EQ(describeAll(drawn(b)), expected);
  EXPECT_TRUE(ofGetFill());

  b.explored = true;
  expected.push_back(std::string("text 'nee' 293,275 ") + kWhite);
  EXPECT_EQ(describeAll(drawn(b)), expected);
}

struct MarkCase {
  const char* what;
  bool markA;
  bool markB;
  int animCounter;
  std::vector<std::string> lines;
};

TEST_F(EntityDrawTest, GatewayAndLocalStarMarksPulseWithTheAnimationCounter) {
  // size 5: the fixed crosses reach 2s = 10, the pulse s * animCounter * 0.02.
  const std::string c = kBody;
  const std::vector<MarkCase> cases = {
      {"local star at 0",
       false,
       true,
       0,
       {"line 300,200 > 300,200 w1 " + c, "line 300,200 > 300,200 w1 " + c,
        "line 300,190 > 300,210 w1 " + c, "line 310,200 > 290,200 w1 " + c}},
      {"local star at 500",
       false,
       true,
       500,
       {"line 250,150 > 350,250 w1 " + c, "line 350,150 > 250,250 w1 " + c,
        "line 300,190 > 300,210 w1 " + c, "line 310,200 > 290,200 w1 " + c}},
      {"gateway at 0",
       true,
       false,
       0,
       {"line 290,190 > 310,210 w1 " + c, "line 310,190 > 290,210 w1 " + c,
        "line 300,200 > 300,200 w1 " + c, "line 300,200 > 300,200 w1 " + c}},
      {"gateway at 500",
       true,
       false,
       500,
       {"line 290,190 > 310,210 w1 " + c, "line 310,190 > 290,210 w1 " + c,
        "line 300,150 > 300,250 w1 " + c, "line 350,200 > 250,200 w1 " + c}},
  };
  for (const MarkCase& m : cases) {
    SCOPED_TRACE(m.what);
    tavEntityClass b = star();
    b.markA = m.markA;
    b.markB = m.markB;
    b.animCounter = m.animCounter;
    const std::vector<DrawCall> calls = drawn(b);
    EXPECT_EQ(describeAll(onlyKind(calls, DrawCall::Line)), m.lines);
    // The marks sit between the rim and the star's name.
    ASSERT_EQ(calls.size(), 2u + 4u + 2u);
    // Two circles, then four lines at indexes 2 to 5, then the name at index 6.
    EXPECT_EQ(calls[6].kind, DrawCall::BitmapText);
  }
}

TEST_F(EntityDrawTest, MarkPulseIsTakenInDoublePrecision) {
  // 3 * (407 * 0.02) narrows to 24.4200001; all in float it would be 24.4199982.
  const int s = 3;
  const int counter = 407;
  const float p = static_cast<float>(s * (counter * 0.02));
  ASSERT_NE(p, s * (counter * 0.02f));
  tavEntityClass b = body();
  b.size = s;
  b.markB = true;
  b.animCounter = counter;
  const std::vector<DrawCall> lines = onlyKind(drawn(b), DrawCall::Line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].p1, ofVec3f(300.0f - p, 200.0f - p, 0));
  EXPECT_EQ(lines[0].p2, ofVec3f(300.0f + p, 200.0f + p, 0));
  // Guards against the expected value matching both ways, which would let a float computation
  // pass.
  EXPECT_NE(lines[0].p1.x, 300.0f - s * (counter * 0.02f));
}

struct WeaponCase {
  float code;
  std::string line;  // empty: box alone
};

// The box is 8 on each side, twice the size of 4. Codes 360, 90, 180 and 270 point up, right, down
// and left. Codes 0, 1, 6000 and 7000 draw no line.
TEST_F(EntityDrawTest, AllyShowsBoxAndWeaponLine) {
  // L = int(768 * 0.07) = 53.
  const std::string blue = "175,223,230,180";
  const std::vector<WeaponCase> cases = {
      {360, "line 300,200 > 300,147 w1 " + blue},
      {90, "line 300,200 > 353,200 w1 " + blue},
      {180, "line 300,200 > 300,253 w1 " + blue},
      {270, "line 300,200 > 247,200 w1 " + blue},
      {0, ""},
      {1, ""},
      {6000, ""},
      {7000, ""},
  };
  for (const WeaponCase& w : cases) {
    SCOPED_TRACE("shotDirection " + num(w.code));
    tavEntityClass b = body();
    b.kind = -1;
    b.size = 4;
    b.recruitable = true;
    b.shotDirection = w.code;
    std::vector<std::string> expected = {
        std::string("circle 300,200 r4 fill ") + kBody,
        std::string("circle 300,200 r4 nofill w1 ") + kWhite,
        std::string("box 300,200 8x8x8 nofill w1 ") + kBody,
    };
    if (!w.line.empty()) {
      expected.push_back(w.line);
    }
    EXPECT_EQ(describeAll(drawn(b)), expected);
    EXPECT_TRUE(ofGetFill());
  }
}

TEST_F(EntityDrawTest, AllyWeaponLineFollowsTheWindowHeightNow) {
  // At height 1000 the length is int(1000 * 0.07) = 70, so direction 180 ends at 200 + 70 = 270.
  // This shows the length is read at draw time, not fixed at 53.
  ofkit::headless::setWindowSize(1024, 1000);
  tavEntityClass b = body();
  b.recruitable = true;
  b.shotDirection = 180;
  const std::vector<DrawCall> lines = onlyKind(drawn(b), DrawCall::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].p2, ofVec3f(300, 270, 0));
}

struct DeathCase {
  bool exploding;
  int deathCounter;
  std::vector<float> rings;
};

// The dot has radius 8 and the cross spans 4d across and d up and down at width 2. An exploding
// body adds rings of 10d, 5d, 2d and d, e.g. 70, 35, 14 and 7 for d = 7.
TEST_F(EntityDrawTest, DyingBodyShowsDotTwoPixelCrossAndRings) {
  const std::vector<DeathCase> cases = {
      {true, 7, {70, 35, 14, 7}},
      {true, 1, {10, 5, 2, 1}},
      {false, 7, {}},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE("exploding " + std::to_string(c.exploding) + " deathCounter " +
                 std::to_string(c.deathCounter));
    // Each case resets the width, because the previous case's death left it at 2.
    ofSetLineWidth(1);
    tavEntityClass b = body();
    b.dead = true;
    b.exploding = c.exploding;
    b.deathCounter = c.deathCounter;
    const int d = c.deathCounter;
    std::vector<std::string> expected = {
        std::string("circle 300,200 r5 fill ") + kBody,
        std::string("circle 300,200 r5 nofill w1 ") + kWhite,
        std::string("circle 300,200 r8 fill ") + kBody,
        "line " + num(300 - 4 * d) + ",200 > " + num(300 + 4 * d) + ",200 w2 " + kBody,
        "line 300," + num(200 - d) + " > 300," + num(200 + d) + " w2 " + kBody,
    };
    for (float r : c.rings) {
      expected.push_back("circle 300,200 r" + num(r) + " nofill w2 " + kBody);
    }
    EXPECT_EQ(describeAll(drawn(b)), expected);
    EXPECT_TRUE(ofGetFill());
  }
}

TEST_F(EntityDrawTest, DeathLeavesTwoPixelLinesForWhateverIsDrawnNext) {
  tavEntityClass dying = body();
  dying.dead = true;
  tavEntityClass ship = body();
  ship.playerSide = true;
  ship.moveMode = 0;
  ship.vel = {1, 1, 0};

  // Drawn before any death, to show the ship's line is at width 1 on its own.
  tavEntityClass calm = ship;
  std::vector<DrawCall> lines = onlyKind(drawn(calm), DrawCall::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].lineWidth, 1);

  drawn(dying);
  // The dying body's draw leaves width 2, and the ship's heading line inherits it.
  lines = onlyKind(drawn(ship), DrawCall::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].lineWidth, 2);
  // The record still holds the ship's draw; circle 1 is its rim, also drawn at width 2.
  EXPECT_EQ(onlyKind(ofkit::headless::drawCalls(), DrawCall::Circle)[1].lineWidth, 2);
}

}  // namespace
