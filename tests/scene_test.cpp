// The scene through the kit's recorded calls: the order of a frame, the guide
// lines, the crosshair, the Kivora saying and the combo box, and a game whose
// fonts did not load.
#include <algorithm>
#include <climits>
#include <functional>
#include <limits>

#include "badFontFiles.h"
#include "gameFixture.h"

using ofkit::headless::DrawCall;

namespace {

using Match = std::function<bool(const DrawCall&)>;

// Scans the current frame's recorded calls from start and returns the first match's index, or -1.
// Since -1 is below any index, an order check fails when a call is missing.
long findCall(const Match& match, size_t start = 0) {
  const auto& calls = ofkit::headless::drawCalls();
  for (size_t i = start; i < calls.size(); ++i) {
    if (match(calls[i])) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

std::vector<DrawCall> callsOf(const Match& match) {
  std::vector<DrawCall> found;
  for (const DrawCall& c : ofkit::headless::drawCalls()) {
    if (match(c)) {
      found.push_back(c);
    }
  }
  return found;
}

// Matches on exact x and y only, with z ignored, and only in the given direction, so a stroke
// recorded from b to a does not match.
Match lineBetween(ofVec3f a, ofVec3f b) {
  return [a, b](const DrawCall& c) {
    return c.kind == DrawCall::Line && c.p1.x == a.x && c.p1.y == a.y && c.p2.x == b.x &&
           c.p2.y == b.y;
  };
}

Match circleAt(ofVec3f p, float radius) {
  return [p, radius](const DrawCall& c) {
    return c.kind == DrawCall::Circle && c.p1.x == p.x && c.p1.y == p.y && c.radius == radius;
  };
}

Match textIs(const std::string& text) {
  return [text](const DrawCall& c) { return c.kind == DrawCall::FontText && c.text == text; };
}

Match isBox() {
  return [](const DrawCall& c) { return c.kind == DrawCall::Box; };
}

}  // namespace

// centre is the middle of a 1024 by 768 window, the size that the saying and combo box
// expectations below also assume.
class Scene : public GameFixture {
protected:
  const ofVec3f centre{512, 384, 0};

  // The ship at the centre and, behind it, only the given bodies.
  void keepOnly(const std::vector<tavEntityClass>& others) {
    // The ship is taken as entities[0] and copied out before clear, since clearing destroys the
    // element.
    tavEntityClass ship = app->entities[0];
    ship.pos = centre;
    app->entities.clear();
    app->entities.push_back(ship);
    app->entities.insert(app->entities.end(), others.begin(), others.end());
  }

  // A plain star of the home galaxy, placed at p.
  tavEntityClass starAt(ofVec3f p) const {
    // Copies entities[1], so it must run before keepOnly, because afterwards that slot holds the
    // first kept body, not a plain star. Every test here builds its stars first.
    tavEntityClass star = app->entities[1];
    star.pos = p;
    star.markA = star.markB = star.recruitable = star.dead = false;
    return star;
  }

  // One frame in which no clock is due, so the world stays as the test set it.
  void drawFrame() {
    // Clearing first leaves only this frame's calls for findCall and callsOf.
    ofkit::headless::drawCalls().clear();
    frame();
  }
};

TEST_F(Scene, FrameOrderFromBackgroundToComboBox) {
  app->nonActives.resize(1);
  app->nonActives[0].pos.set(40, 700, 0);
  app->nonActives[0].radius = 1.5f;
  app->warpTimer = 60;
  ofVec3f far{5000, 300, 0};
  tavEntityClass ally = starAt(far);
  // An off-screen recruitable body, so in this frame it appears only as its guide line.
  ally.kind = -1;
  ally.recruitable = true;
  keepOnly({ally});
  app->kivoraTimer = 500;
  app->currentSaying = "the order of things";
  drawFrame();

  const auto& calls = ofkit::headless::drawCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, DrawCall::Clear);
  EXPECT_EQ(calls[0].color, ofColor(208, 231, 250, 255));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1].kind, DrawCall::Gradient);
  EXPECT_EQ(calls[1].color, ofColor(255, 255, 255, 80));
  EXPECT_EQ(calls[1].color2, ofColor(0, 0, 0, 80));

  // With warpTimer set, each background star draws its dot and a streak dot six times its radius:
  // 1.5 gives 9.0, as 1.0 gives 6.0 in the warp test.
  long starDot = findCall(circleAt(ofVec3f(40, 700), 1.5f));
  long starStreakDot = findCall(circleAt(ofVec3f(40, 700), 9.0f));
  long guide = findCall(lineBetween(far, centre));
  long ship = findCall(circleAt(centre, static_cast<float>(app->entities[0].size)));
  // The crosshair at the new game's point: the strokes run from 20 to 10 pixels off it, so (80,80)
  // to (90,90) puts it at (100,100).
  long cross = findCall(lineBetween(ofVec3f(80, 80), ofVec3f(90, 90)));
  long shadow = findCall(textIs("the order of things"));
  // The shadow is drawn first, so the white text is the next match after it.
  long text = findCall(textIs("the order of things"), shadow + 1);
  long box = findCall(isBox());
  std::vector<long> order = {1, starDot, starStreakDot, guide, ship, cross, shadow, text, box};
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_GT(order[i], order[i - 1]);
  }
  // The combo box closes the frame, and nothing is drawn after it.
  EXPECT_EQ(box, static_cast<long>(calls.size()) - 1);
}

// Each marked body off screen should get one guide line in its flag's colour: recruitable, markA
// or markB. The body with all three flags gets only the markA and markB lines, in that order, and
// no recruitable line, while the plain star gets none.
TEST_F(Scene, GuideLinesReachAlliesGatewaysAndLocalStarsOffScreen) {
  ofVec3f allyAt{-3000, -200, 0}, gatewayAt{6000, 100, 0}, localAt{300, 4000, 0};
  ofVec3f bothAt{-900, 2000, 0}, plainAt{-5000, 5000, 0};
  tavEntityClass ally = starAt(allyAt);
  ally.recruitable = true;
  tavEntityClass gateway = starAt(gatewayAt);
  gateway.markA = true;
  tavEntityClass local = starAt(localAt);
  local.markB = true;
  tavEntityClass both = starAt(bothAt);
  both.recruitable = true;
  both.markA = true;
  both.markB = true;
  keepOnly({ally, gateway, local, both, starAt(plainAt)});
  drawFrame();

  struct Case {
    ofVec3f from;
    std::vector<ofColor> colors;
  };
  const Case cases[] = {
      {allyAt, {ofColor(244, 244, 244, 100)}},
      {gatewayAt, {ofColor(218, 187, 164, 100)}},
      {localAt, {ofColor(100, 200, 255, 100)}},
      {bothAt, {ofColor(218, 187, 164, 100), ofColor(100, 200, 255, 100)}},
      {plainAt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("body at " + std::to_string(c.from.x) + ", " + std::to_string(c.from.y));
    std::vector<DrawCall> lines = callsOf(lineBetween(c.from, centre));
    ASSERT_EQ(lines.size(), c.colors.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].color, c.colors[i]);
    }
    // Off screen, the body itself draws nothing.
    EXPECT_EQ(findCall([&](const DrawCall& d) {
                return d.p1.x == c.from.x && d.p1.y == c.from.y && d.kind != DrawCall::Line;
              }),
              -1);
  }
}

TEST_F(Scene, CrosshairIsFourStrokesAtOnePixelEvenAfterADyingBody) {
  // A dying body on screen leaves the line width at 2 for the guide lines
  // that follow it; the crosshair is drawn after the reset to 1.
  tavEntityClass dying = starAt(ofVec3f(200, 200));
  dying.dead = true;
  dying.deathCounter = 50;
  ofVec3f allyAt{-2000, 0, 0};
  tavEntityClass ally = starAt(allyAt);
  ally.recruitable = true;
  keepOnly({dying, ally});
  globalData::kemMouseX = 300;
  globalData::kemMouseY = 250;
  drawFrame();

  std::vector<DrawCall> guide = callsOf(lineBetween(allyAt, centre));
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_EQ(guide[0].lineWidth, 2.0f);

  // With the pointer at (300,250), each stroke runs from 20 off the point to 10 off it. The four
  // must appear in this order: upper left, lower right, lower left, upper right.
  const ofVec3f strokes[4][2] = {
      {{280, 230}, {290, 240}},
      {{320, 270}, {310, 260}},
      {{280, 270}, {290, 260}},
      {{320, 230}, {310, 240}},
  };
  long previous = -1;
  for (const auto& s : strokes) {
    long at = findCall(lineBetween(s[0], s[1]));
    ASSERT_GT(at, previous);
    const DrawCall& c = ofkit::headless::drawCalls()[at];
    EXPECT_EQ(c.color, ofColor(255, 255, 255, 200));
    EXPECT_EQ(c.lineWidth, 1.0f);
    previous = at;
  }
}

TEST_F(Scene, CrosshairAtTheNewGamesPoint) {
  drawFrame();
  EXPECT_GE(findCall(lineBetween(ofVec3f(80, 80), ofVec3f(90, 90))), 0);
  EXPECT_GE(findCall(lineBetween(ofVec3f(120, 80), ofVec3f(110, 90))), 0);
}

TEST_F(Scene, CrosshairAtAnyPointTheKitCanReport) {
  // Pointer positions past the int range reach the game saturated.
  const float inf = std::numeric_limits<float>::infinity();
  // 2147483520 is the largest float below 2^31 and -2147483648 is INT_MIN exactly, so both pass
  // unchanged, while infinity and 3e9 lie beyond the range and saturate.
  const struct {
    float x, y;
    int mx, my;
  } cases[] = {
      {inf, -inf, INT_MAX, INT_MIN},
      {-3e9f, 3e9f, INT_MIN, INT_MAX},
      {2147483520.0f, -2147483648.0f, 2147483520, INT_MIN},
      {300, 250, 300, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx) + ", " + std::to_string(c.my));
    ofkit::headless::queueMouseMove(c.x, c.y);
    // This frame takes in the queued move, and the second one below is cleared again and redrawn
    // with the new point.
    drawFrame();
    ASSERT_EQ(globalData::kemMouseX, c.mx);
    ASSERT_EQ(globalData::kemMouseY, c.my);
    drawFrame();
    // Adding in double keeps INT_MAX + 20 from overflowing int before the result is rounded to
    // float.
    auto at = [](int v, int offset) { return static_cast<float>(static_cast<double>(v) + offset); };
    const int ends[4][4] = {
        {-20, -20, -10, -10}, {20, 20, 10, 10}, {-20, 20, -10, 10}, {20, -20, 10, -10}};
    for (const auto& e : ends) {
      EXPECT_GE(findCall(lineBetween(ofVec3f(at(c.mx, e[0]), at(c.my, e[1])),
                                     ofVec3f(at(c.mx, e[2]), at(c.my, e[3])))),
                0);
    }
  }
}

TEST_F(Scene, SayingShowsWhileKivoraTimerIsAboveOne) {
  app->currentSaying = "a saying";
  struct Case {
    int timer;
    bool shown;
    float x;
  };
  // The saying's x is kivoraTimer minus 200, so 500 gives 300 and 2 gives -198. It is shown while
  // the timer is above 1, at 20 percent of the height (153.6 here), with a black shadow 4 pixels
  // right and down.
  const Case cases[] = {{500, true, 300}, {2, true, -198}, {1, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kivoraTimer " + std::to_string(c.timer));
    app->kivoraTimer = c.timer;
    drawFrame();
    std::vector<DrawCall> texts = callsOf(textIs("a saying"));
    if (!c.shown) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].p1.x, c.x + 4);
    EXPECT_EQ(texts[0].p1.y, static_cast<float>(768 * 0.2 + 4));
    EXPECT_EQ(texts[0].color, ofColor(0, 0, 0, 200));
    EXPECT_EQ(texts[1].p1.x, c.x);
    EXPECT_EQ(texts[1].p1.y, static_cast<float>(768 * 0.2));
    EXPECT_EQ(texts[1].color, ofColor(255, 255, 255, 255));
    EXPECT_EQ(texts[1].font.size, 30);
  }
}

TEST_F(Scene, ComboBoxScalesByTheWholeWidthPerThresholdStep) {
  struct Case {
    int w, h;
    float meter;
    float width;
  };
  const Case cases[] = {
      {1024, 768, 0.0f, 0.0f},    // still drawn, as an upright line
      {1024, 768, 3.0f, 102.0f},  // 1024 / 30 = 34 per point
      {1024, 768, 0.1f, 34 * 0.1f},
      {1000, 600, 2.0f, 66.0f},  // 1000 / 30 = 33
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("window " + std::to_string(c.w) + " meter " + std::to_string(c.meter));
    ofkit::headless::setWindowSize(c.w, c.h);
    app->comboMeter = c.meter;
    drawFrame();
    std::vector<DrawCall> boxes = callsOf(isBox());
    ASSERT_EQ(boxes.size(), 1u);
    const DrawCall& box = boxes[0];
    // The box sits at half the window width and 5 percent of its height, computed in double and
    // then cast, so a window 600 high gives 30.
    EXPECT_EQ(box.p1, ofVec3f(static_cast<float>(c.w * 0.5), static_cast<float>(c.h * 0.05), 0));
    EXPECT_EQ(box.w, c.width);
    EXPECT_EQ(box.h, static_cast<float>(c.h * 0.05));
    EXPECT_EQ(box.d, 10.0f);
    EXPECT_EQ(box.color, ofColor(255, 191, 202, 255));
    EXPECT_FALSE(box.fill);
  }
}

// Each background star draws its own dot once per frame either way, while the streak dot at six
// times the radius appears only while warpTimer is non-zero.
TEST_F(Scene, WarpStreaksOnlyWhileTheWarpRuns) {
  app->nonActives.resize(1);
  app->nonActives[0].pos.set(500, 100, 0);
  app->nonActives[0].radius = 1.0f;
  keepOnly({});
  struct Case {
    int warp;
    size_t streakDots;
  };
  for (const Case& c : {Case{120, 1}, Case{0, 0}}) {
    SCOPED_TRACE("warpTimer " + std::to_string(c.warp));
    app->warpTimer = c.warp;
    drawFrame();
    EXPECT_EQ(callsOf(circleAt(ofVec3f(500, 100), 1.0f)).size(), 1u);
    EXPECT_EQ(callsOf(circleAt(ofVec3f(500, 100), 6.0f)).size(), c.streakDots);
  }
}

// Fonts that failed to load, from a missing file or from one that is no
// font, draw nothing: the saying and the ticker go unseen, and the game plays
// on through them.
TEST_F(Scene, WithoutItsFontsTheGameDrawsNoTextAndPlaysOn) {
  const BadFontFiles files;
  for (const std::string& path : {files.missing(), files.text()}) {
    SCOPED_TRACE(path);
    // Each path starts the program over with the fixture's kit seed before its fonts are loaded.
    startProgram(kitSeed);
    // Whatever the failed loads write to standard error is captured and dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app->sayingFont.loadFont(path, 30, true, false, false, 0.3f, 0));
    EXPECT_FALSE(app->popUp.font.loadFont(path, 42, true, false, false, 0.3f, 0));
    testing::internal::GetCapturedStderr();
    app->currentSaying = "a saying";
    app->kivoraTimer = 30;
    app->popUp.addPopUpLine("a line");

    long texts = 0;
    long shapes = 0;
    for (int tick = 0; tick < 1000; ++tick) {
      runGameTicks(1);
      for (const DrawCall& d : ofkit::headless::drawCalls()) {
        (d.kind == DrawCall::FontText ? texts : shapes) += 1;
      }
    }
    // No text call in 1000 ticks, while other calls average more than one per tick, shows that
    // frames kept drawing without their fonts.
    EXPECT_EQ(texts, 0);
    EXPECT_GT(shapes, 1000);
    // The mode ran out and the ticker moved on past the lines of both.
    EXPECT_EQ(app->kivoraTimer, 0);
    const std::vector<std::string>& lines = app->popUp.lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a line"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a moment has passed"), 0);
  }
}
