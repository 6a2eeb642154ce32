/*
 * Tests popUpTextClass, a ticker that queues text lines and draws the front two near the bottom of
 * the window. Each line has a drop shadow, and everything fades on one shared timer. The fixture
 * installs a 1024x768 headless window before building the ticker, because the ticker takes its
 * character width from the window height when it is constructed. The fixture also clears the
 * recorded calls, so draw() returns one frame's font calls. updatePopUp is the per-frame step: it
 * counts the timer down from 100, and at the end removes the front line and restarts the timer at
 * 100 even when the queue is then empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ofMain.h"
#include "ofkitHeadless.h"
#include "popUpTextClass.h"

namespace {

using ofkit::headless::DrawCall;

class Ticker : public ::testing::Test {
protected:
  void SetUp() override {
    ofkit::headless::install(1024, 768, 1);
    popUp = std::make_unique<popUpTextClass>();
    // Clears any calls recorded while the ticker was being built, so they never show up in a
    // frame.
    ofkit::headless::drawCalls().clear();
  }

  // What one frame's drawPopUp draws, recorded calls only.
  std::vector<DrawCall> draw() {
    ofkit::headless::drawCalls().clear();
    popUp->drawPopUp();
    return ofkit::headless::drawCalls();
  }

  void steps(int n) {
    for (int i = 0; i < n; i++) {
      popUp->updatePopUp();
    }
  }

  std::unique_ptr<popUpTextClass> popUp;
};

// Checks that one recorded call is font text with this string, placed at (x, y).
void expectAt(const DrawCall& call, const std::string& text, float x, float y) {
  EXPECT_EQ(call.kind, DrawCall::FontText);
  EXPECT_EQ(call.text, text);
  EXPECT_FLOAT_EQ(call.p1.x, x) << text;
  EXPECT_FLOAT_EQ(call.p1.y, y) << text;
}

// 768 * 0.015 is worked out in double and then narrowed, which gives exactly 11.52f.
TEST_F(Ticker, StartsIdleWithWidthFromTheWindowHeightInDouble) {
  EXPECT_EQ(popUp->timer, 0);
  EXPECT_TRUE(popUp->lines.empty());
  EXPECT_EQ(popUp->displayTime, 100);
  EXPECT_EQ(popUp->font.getSize(), 42);
  // 768 * 0.015 narrowed once; the same product in float is 11.5199995f.
  EXPECT_EQ(popUp->charWidth, 11.52f);
  EXPECT_NE(popUp->charWidth, 768 * 0.015f);
}

TEST_F(Ticker, IdleOrEmptyRunDrawsNothingAndLeavesTheDrawingState) {
  // Sets the fill and colour, draws one frame, then draws a probe circle to read back the state in
  // effect. An idle frame must draw nothing and leave that state as it was.
  auto expectUntouched = [this](const char* when) {
    ofNoFill();
    ofSetColor(10, 20, 30);
    EXPECT_TRUE(draw().empty()) << when;
    ofDrawCircle(0, 0, 1);
    const DrawCall& probe = ofkit::headless::drawCalls().back();
    EXPECT_EQ(probe.color, ofColor(10, 20, 30)) << when;
    EXPECT_FALSE(probe.fill) << when;
  };
  expectUntouched("idle");

  // After the line's 100 steps the queue is empty but the timer has restarted at 100, so an empty
  // run is tested as well as an idle ticker.
  popUp->addPopUpLine("gone");
  steps(100);
  ASSERT_TRUE(popUp->lines.empty());
  ASSERT_EQ(popUp->timer, 100);
  expectUntouched("timer running, queue empty");
}

// Every step of the line's 100 draws a shadow and a text. Then the empty run counts from 100 down
// to 0, and the timer stays at 0 after that.
TEST_F(Ticker, ALineIsShownFor100StepsThenTheEmptyRunTakes100More) {
  popUp->addPopUpLine("Xelonia");
  EXPECT_EQ(popUp->timer, 100);
  for (int step = 0; step < 100; step++) {
    ASSERT_EQ(draw().size(), 2u) << "after " << step << " steps";
    popUp->updatePopUp();
  }
  EXPECT_TRUE(popUp->lines.empty());
  EXPECT_EQ(popUp->timer, 100);
  steps(99);
  EXPECT_EQ(popUp->timer, 1);
  popUp->updatePopUp();
  EXPECT_EQ(popUp->timer, 0);
  popUp->updatePopUp();
  EXPECT_EQ(popUp->timer, 0);
}

TEST_F(Ticker, ShadowAndTextAlphaByTimer) {
  struct Case {
    int timer;
    int shadowAlpha;
    int textAlpha;
  };
  // The text alpha truncates timer * 4.6 in double: 114, 206, 229, not 115, 207, 230.
  const Case cases[] = {{100, 255, 255}, {55, 255, 255}, {54, 54, 248}, {50, 50, 229},
                        {45, 45, 206},   {40, 40, 184},  {25, 25, 114}, {1, 1, 4}};
  popUp->addPopUpLine("fade");
  for (const Case& c : cases) {
    popUp->timer = c.timer;
    std::vector<DrawCall> calls = draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color, ofColor(0, 0, 0, c.shadowAlpha)) << "timer " << c.timer;
    EXPECT_TRUE(calls[0].fill);
    EXPECT_EQ(calls[1].color, ofColor(255, 255, 255, c.textAlpha)) << "timer " << c.timer;
    EXPECT_FALSE(calls[1].fill);
  }
}

// The shadow is drawn first, filled, 4 right and 4 down from the text, at (400.8, 666.08). The
// fill is left off afterwards.
TEST_F(Ticker, OneLineIsCentredByLengthWithItsShadowFourRightAndFourDown) {
  popUp->addPopUpLine("abcdefghij");
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 2u);
  // 512 - 10 * 11.52, and 0.81 * 768 + 40.
  expectAt(calls[0], "abcdefghij", 400.8f, 666.08f);
  expectAt(calls[1], "abcdefghij", 396.8f, 662.08f);
  EXPECT_EQ(calls[1].font.size, 42);
  EXPECT_EQ(ofGetFill(), false);
}

// Both shadows come before both texts. The second line sits 84 lower and 2 further right: 512 - 4
// * 11.52 = 465.92, plus 2 gives 467.92. Its shadow is only 2 right of its text, but 4 down.
TEST_F(Ticker, TwoLinesShadowsFirstThenTextsSecondLowerBy84) {
  popUp->addPopUpLine("abcdefghij");
  popUp->addPopUpLine("wxyz");
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  expectAt(calls[0], "abcdefghij", 400.8f, 666.08f);
  expectAt(calls[1], "wxyz", 469.92f, 750.08f);
  expectAt(calls[2], "abcdefghij", 396.8f, 662.08f);
  expectAt(calls[3], "wxyz", 467.92f, 746.08f);
  EXPECT_TRUE(calls[1].fill);
  EXPECT_FALSE(calls[3].fill);
}

TEST_F(Ticker, SameLineAsSecondIsTwoRightAnd84Down) {
  popUp->addPopUpLine("abcdefghij");
  popUp->addPopUpLine("abcdefghij");
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_FLOAT_EQ(calls[3].p1.x - calls[2].p1.x, 2.0f);
  EXPECT_FLOAT_EQ(calls[3].p1.y - calls[2].p1.y, 84.0f);
  EXPECT_FLOAT_EQ(calls[1].p1.x - calls[3].p1.x, 2.0f);
  EXPECT_FLOAT_EQ(calls[1].p1.y - calls[3].p1.y, 4.0f);
}

// The text sits at 512 - 288 = 224, and its shadow 4 to the right at 228.
TEST_F(Ticker, OffsetIsTheFloatProductOfLengthAndWidth) {
  // 25 * 11.52f rounds to 288 in float (224 exactly); a double product gives 223.999985f.
  popUp->addPopUpLine(std::string(25, 'a'));
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].p1.x, 224.0f);
  EXPECT_EQ(calls[0].p1.x, 228.0f);
}

// 45 * 11.52 = 518.4 is more than half the width of 512, so x becomes negative and the whole
// string is still drawn.
TEST_F(Ticker, LongLineStartsLeftOfTheWindowUnclipped) {
  std::string line(45, 'o');
  popUp->addPopUpLine(line);
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_LT(calls[1].p1.x, 0.0f);
  EXPECT_EQ(calls[1].text, line);
}

// Adding more lines does not restart the timer, and only the first two lines are drawn. After 99
// steps the timer is 1, and the second line's text fades with it to 4. The next step removes "one"
// and brings "two" to the front at full alpha.
TEST_F(Ticker, QueueShowsTwoAndMovesUpWhenTheFrontLeaves) {
  popUp->addPopUpLine("one");
  popUp->addPopUpLine("two");
  popUp->addPopUpLine("three");
  EXPECT_EQ(popUp->timer, 100);

  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].text, "one");
  EXPECT_EQ(calls[3].text, "two");

  steps(99);
  calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].color.a, 4) << "both lines fade on the front line's timer";

  popUp->updatePopUp();
  EXPECT_EQ(popUp->timer, 100);
  calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].text, "two");
  EXPECT_EQ(calls[2].color.a, 255);
  EXPECT_EQ(calls[3].text, "three");
}

// 100 steps for "first" plus 60 steps of the empty run leave the timer at 40. A line added now
// keeps that 40: the shadow alpha is 40 and the text alpha is 184 (40 * 4.6). It leaves after 40
// more steps. Only an add when the timer is 0 starts the timer at 100.
TEST_F(Ticker, LineAddedInTheEmptyRunGetsWhatIsLeft) {
  popUp->addPopUpLine("first");
  steps(100);
  steps(60);
  ASSERT_EQ(popUp->timer, 40);

  popUp->addPopUpLine("late");
  EXPECT_EQ(popUp->timer, 40);
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].color, ofColor(0, 0, 0, 40));
  EXPECT_EQ(calls[1].color, ofColor(255, 255, 255, 184));

  steps(39);
  EXPECT_EQ(popUp->lines.size(), 1u);
  popUp->updatePopUp();
  EXPECT_TRUE(popUp->lines.empty());

  steps(100);
  ASSERT_EQ(popUp->timer, 0);
  popUp->addPopUpLine("fresh");
  EXPECT_EQ(popUp->timer, 100);
}

// An empty string still holds the front for all 100 steps.
TEST_F(Ticker, EmptyLineTakesItsFullTime) {
  popUp->addPopUpLine("");
  popUp->addPopUpLine("after");
  steps(99);
  EXPECT_EQ(popUp->lines.front(), "");
  popUp->updatePopUp();
  EXPECT_EQ(popUp->lines.front(), "after");
}

// Resizing to 800x600 keeps the width of 11.52 from construction, while the centre moves to 400.
TEST_F(Ticker, WidthStaysFromConstructionWhilePositionsFollowTheWindow) {
  ofkit::headless::setWindowSize(800, 600);
  EXPECT_EQ(popUp->charWidth, 11.52f);
  popUp->addPopUpLine("abcdefghij");
  std::vector<DrawCall> calls = draw();
  ASSERT_EQ(calls.size(), 2u);
  // 400 - 10 * 11.52, and 0.81 * 600 + 40.
  expectAt(calls[1], "abcdefghij", 284.8f, 526.0f);

  // A ticker built after the resize takes 600 * 0.015, which is 9.
  popUpTextClass later;
  EXPECT_EQ(later.charWidth, 9.0f);
}

}  // namespace
