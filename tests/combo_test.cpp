// Points, the combo and Kivora mode: pending points paid one per meta tick,
// the combo's count and decay, the meter's smoothing, and the mode's start,
// countdown and end, also across level builds and new games.
#include <algorithm>
#include <limits>

#include "gameFixture.h"

using ofkit::headless::DrawCall;

namespace {

const ofColor kivoraBlue(80, 80, 120, 255);
const ofColor homeBackground(208, 231, 250, 255);

tavEntityClass bodyOf(int kind, int firePeriod) {
  tavEntityClass body;
  body.kind = kind;
  body.firePeriod = firePeriod;
  body.fireTimer = 7;
  return body;
}

std::vector<DrawCall> textsDrawn(const std::string& text) {
  std::vector<DrawCall> found;
  for (const DrawCall& c : ofkit::headless::drawCalls()) {
    if (c.kind == DrawCall::FontText && c.text == text) {
      found.push_back(c);
    }
  }
  return found;
}

}  // namespace

class Combo : public GameFixture {
protected:
  void score(int events, int points = 1) {
    for (int i = 0; i < events; ++i) {
      app->addPoints(points);
    }
  }

  // The event that passes the threshold of 30 starts the mode.
  void startKivora() {
    app->combo = 0;
    score(31);
    ASSERT_EQ(app->kivoraTimer, 500);
  }

  // The meta tick's combo steps, without the clocks and the ticker.
  void bookkeeping(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      app->moveComboMeter();
      app->decayCombo();
      app->countDownKivoraMode();
      app->payPendingPoint();
    }
  }

  // Only the ship stays, so frames touch nothing that could score.
  void keepShipOnly() { app->entities.resize(1); }

  // One frame at the first millisecond past the meta tick's due time.
  void metaTickFrame() {
    ofkit::headless::drawCalls().clear();
    uint64_t t = now();
    while (!(static_cast<float>(t) > metaNextTrigger)) {
      ++t;
    }
    frameAt(t);
  }

  bool tickerHolds(const std::string& line) const {
    const std::vector<std::string>& lines = app->popUp.lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(Combo, EveryEventAddsItsPointsAndOneToTheCombo) {
  const struct { int points; } cases[] = {{1}, {2}, {114}, {0}};
  int pending = app->pendingPoints;
  int combo = app->combo;
  for (const auto& c : cases) {
    SCOPED_TRACE("points " + std::to_string(c.points));
    app->addPoints(c.points);
    pending += c.points;
    combo += 1;
    EXPECT_EQ(app->pendingPoints, pending);
    EXPECT_EQ(app->combo, combo);
  }
  EXPECT_EQ(globalData::gameScore, 0);
}

TEST_F(Combo, ThirtyEventsStartNothingTheThirtyFirstStartsTheMode) {
  uint64_t draws = ofkit::headless::randomDrawCount();
  score(30);
  EXPECT_EQ(app->combo, 30);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_FALSE(tickerHolds("a moment"));
  EXPECT_EQ(ofkit::headless::randomDrawCount(), draws);

  ofkit::headless::drawCalls().clear();
  app->addPoints(1);
  EXPECT_EQ(app->kivoraTimer, 500);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->pendingPoints, 31);
  EXPECT_EQ(turnTrigger, 20.0f);
  EXPECT_TRUE(tickerHolds("a moment"));
  EXPECT_FALSE(app->currentSaying.empty());
  // The window is cleared with the new colour at once and at every frame after.
  EXPECT_EQ(ofGetBackgroundColor(), kivoraBlue);
  ASSERT_FALSE(ofkit::headless::drawCalls().empty());
  EXPECT_EQ(ofkit::headless::drawCalls().back().kind, DrawCall::Clear);
  EXPECT_EQ(ofkit::headless::drawCalls().back().color, kivoraBlue);
}

TEST_F(Combo, DuringTheModeEventsScoreButLeaveTheComboAtZero) {
  startKivora();
  std::string saying = app->currentSaying;
  uint64_t draws = ofkit::headless::randomDrawCount();
  // A planet of value 57, then more events than would start a mode.
  app->addPoints(114);
  score(40);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->pendingPoints, 31 + 114 + 40);
  EXPECT_EQ(app->kivoraTimer, 500);
  EXPECT_EQ(app->currentSaying, saying);
  EXPECT_EQ(ofkit::headless::randomDrawCount(), draws);
}

TEST_F(Combo, PendingPointsReachTheScoreOnePerMetaTick) {
  app->addPoints(114);
  for (int tick = 1; tick <= 116; ++tick) {
    app->payPendingPoint();
    EXPECT_EQ(globalData::gameScore, std::min(tick, 114)) << "tick " << tick;
  }
  EXPECT_EQ(app->pendingPoints, 0);
}

TEST_F(Combo, TheMetaTickPaysThePointsAndAGameTickAloneDoesNot) {
  keepShipOnly();
  app->addPoints(3);
  frameAt(1);  // meta only: the game tick is due after 10
  EXPECT_EQ(globalData::gameScore, 1);
  frameAt(11);  // game only
  EXPECT_EQ(globalData::gameScore, 1);
  metaTickFrame();
  metaTickFrame();
  metaTickFrame();
  EXPECT_EQ(globalData::gameScore, 3);
  EXPECT_EQ(app->pendingPoints, 0);
}

TEST_F(Combo, TheComboLosesOneEvery201MetaTicks) {
  app->combo = 3;
  app->comboDecayCounter = 0;
  bookkeeping(200);
  EXPECT_EQ(app->combo, 3);
  EXPECT_EQ(app->comboDecayCounter, 200);
  // Scoring does not reset the counter.
  app->addPoints(1);
  bookkeeping(1);
  EXPECT_EQ(app->combo, 3);
  EXPECT_EQ(app->comboDecayCounter, 0);
  bookkeeping(201);
  EXPECT_EQ(app->combo, 2);
  bookkeeping(402);
  EXPECT_EQ(app->combo, 0);
}

TEST_F(Combo, AfterAQuietSpellTheNextEventIsTakenBackAtOnce) {
  // setup leaves the counter at 20; 300 quiet ticks take it to 320.
  ASSERT_EQ(app->comboDecayCounter, 20);
  bookkeeping(300);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->comboDecayCounter, 320);
  app->addPoints(1);
  EXPECT_EQ(app->combo, 1);
  bookkeeping(1);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->comboDecayCounter, 0);
  EXPECT_EQ(app->pendingPoints, 0);
  EXPECT_EQ(globalData::gameScore, 1);
}

TEST_F(Combo, AQuietCounterStopsAtTheTopInsteadOfOverflowing) {
  app->comboDecayCounter = std::numeric_limits<int>::max() - 1;
  bookkeeping(3);
  EXPECT_EQ(app->comboDecayCounter, std::numeric_limits<int>::max());
  // Still far past 200: the next event is taken back as after any quiet spell.
  app->addPoints(1);
  bookkeeping(1);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->comboDecayCounter, 0);
}

TEST_F(Combo, TheDecayCounterStandsStillThroughTheMode) {
  startKivora();
  app->comboDecayCounter = 150;
  bookkeeping(499);
  EXPECT_EQ(app->kivoraTimer, 1);
  EXPECT_EQ(app->comboDecayCounter, 150);
  // The tick that ends the mode still saw the timer at 1 when it came to the decay.
  bookkeeping(1);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(app->comboDecayCounter, 150);
  bookkeeping(1);
  EXPECT_EQ(app->comboDecayCounter, 151);
}

TEST_F(Combo, TheMeterFollowsByATenthAndRestsJustOffTheCombo) {
  app->combo = 1;
  app->comboMeter = 0.0f;
  bookkeeping(9);
  EXPECT_LT(app->comboMeter, 1.0f);
  bookkeeping(1);
  const float rest = app->comboMeter;
  EXPECT_GT(rest, 1.0f);
  EXPECT_LT(rest, 1.001f);
  // Down under the combo and back up within each tick: it stays put.
  bookkeeping(20);
  EXPECT_EQ(app->comboMeter, rest);

  app->combo = 0;
  app->comboMeter = 31.0f;
  bookkeeping(300);
  EXPECT_GT(app->comboMeter, 0.99f);
  bookkeeping(10);
  const float low = app->comboMeter;
  EXPECT_GT(low, 0.099f);
  EXPECT_LT(low, 0.1f);
  // It never reaches 0: the box never quite vanishes once it has grown.
  bookkeeping(50);
  EXPECT_EQ(app->comboMeter, low);
}

TEST_F(Combo, TheMetersTenthIsTakenInDoubleAndNarrowed) {
  // Meter values at which a float-only step would land on another float.
  const struct {
    float meter;
    int combo;
    double step;
  } cases[] = {{0.11f, 1, 0.1}, {0.12f, 0, -0.1}, {0.24f, 0, -0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("meter " + std::to_string(c.meter));
    const float expected = static_cast<float>(static_cast<double>(c.meter) + c.step);
    ASSERT_NE(expected, c.meter + static_cast<float>(c.step));
    app->comboMeter = c.meter;
    app->combo = c.combo;
    app->moveComboMeter();
    EXPECT_EQ(app->comboMeter, expected);
  }
}

TEST_F(Combo, TheStartHalvesThePlayersSideAboveTwoAndTheEndRestoresIt) {
  const struct {
    int kind;
    int period;
    int during;
    float saved;
    int after;
  } cases[] = {
      {-1, 25, 12, 25.0f, 25},  // the ship's 25 fires every 12
      {-1, 24, 12, 24.0f, 24},
      {-1, 49, 24, 49.0f, 49},
      {-1, 3, 1, 3.0f, 3},
      {-1, 2, 2, 50.0f, 50},  // never halved: the 50 of construction
      {-1, 1, 1, 50.0f, 50},
      {10, 40, 40, 50.0f, 40},  // creatures, stars and planets keep
                                // theirs
      {-2, 100, 100, 50.0f, 100},
      {-3, 9, 9, 50.0f, 9},
  };
  app->entities.clear();
  for (const auto& c : cases) {
    app->entities.push_back(bodyOf(c.kind, c.period));
  }
  app->activateKivoraMode(true);
  EXPECT_EQ(app->kivoraTimer, 500);
  for (size_t i = 0; i < app->entities.size(); ++i) {
    SCOPED_TRACE("kind " + std::to_string(cases[i].kind) + ", period " +
                 std::to_string(cases[i].period));
    EXPECT_EQ(app->entities[i].firePeriod, cases[i].during);
    EXPECT_EQ(app->entities[i].savedFirePeriod, cases[i].saved);
    // A countdown under way ends at the old pace.
    EXPECT_EQ(app->entities[i].fireTimer, 7);
  }

  app->activateKivoraMode(false);
  for (size_t i = 0; i < app->entities.size(); ++i) {
    SCOPED_TRACE("kind " + std::to_string(cases[i].kind) + ", period " +
                 std::to_string(cases[i].period));
    EXPECT_EQ(app->entities[i].firePeriod, cases[i].after);
  }
}

TEST_F(Combo, ABodyOfThePlayersSideMadeDuringTheModeEndsWithFifty) {
  startKivora();
  tavEntityClass newAlly = bodyOf(-1, 37);
  app->entities.push_back(newAlly);
  bookkeeping(500);
  EXPECT_EQ(app->entities.back().firePeriod, 50);
}

TEST_F(Combo, TheSayingComesFromTheChoosersDrawsAndNothingElseDraws) {
  // Seeds whose saying is a stored line and seeds whose saying is generated.
  int lineSeeds = 0;
  int sentenceSeeds = 0;
  for (int seed = 1; seed <= 40 && (lineSeeds < 2 || sentenceSeeds < 2); ++seed) {
    ofSeedRandom(seed);
    const std::string expected = app->getsaying();
    const uint64_t draws = ofkit::headless::randomDrawCount();
    const bool stored =
        std::find(app->sayings.begin(), app->sayings.end(), expected) != app->sayings.end();
    (stored ? lineSeeds : sentenceSeeds) += 1;

    SCOPED_TRACE("seed " + std::to_string(seed));
    app->kivoraTimer = 0;
    app->combo = 30;
    ofSeedRandom(seed);
    app->addPoints(1);
    EXPECT_EQ(app->currentSaying, expected);
    EXPECT_EQ(ofkit::headless::randomDrawCount(), draws);
    // The countdown and the end draw nothing.
    bookkeeping(500);
    EXPECT_EQ(ofkit::headless::randomDrawCount(), draws);
    EXPECT_EQ(app->currentSaying, expected);
  }
  EXPECT_GE(lineSeeds, 2);
  EXPECT_GE(sentenceSeeds, 2);
}

TEST_F(Combo, AStartThatHalvesNoBodyLeavesTheTimerAsItWas) {
  app->entities.resize(1);
  app->entities[0].firePeriod = 2;
  app->combo = 30;
  app->addPoints(1);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_FALSE(app->currentSaying.empty());
  EXPECT_EQ(turnTrigger, 20.0f);
  EXPECT_TRUE(tickerHolds("a moment"));
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(ofGetBackgroundColor(), kivoraBlue);
  EXPECT_EQ(app->entities[0].firePeriod, 2);
}

TEST_F(Combo, TheModeRunsFiveHundredMetaTicksThroughTheFrames) {
  keepShipOnly();
  app->entities[0].firePeriod = 25;
  startKivora();
  app->currentSaying = "a moment's saying";

  // No clock is due at time 0: the frame only draws.
  ofkit::headless::drawCalls().clear();
  frameAt(0);
  EXPECT_EQ(ofkit::headless::drawCalls().front().color, kivoraBlue);
  std::vector<DrawCall> texts = textsDrawn("a moment's saying");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].p1.x, 304.0f);
  EXPECT_EQ(texts[1].p1.x, 300.0f);

  metaTickFrame();
  EXPECT_EQ(app->kivoraTimer, 499);
  texts = textsDrawn("a moment's saying");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].p1.x, 299.0f);
  EXPECT_EQ(app->entities[0].firePeriod, 12);
  // Game ticks come 20 ms apart now.
  frameAfter(15);
  EXPECT_EQ(nextTrigger, static_cast<float>(now() + 20));

  for (int tick = 2; tick <= 499; ++tick) {
    metaTickFrame();
  }
  EXPECT_EQ(app->kivoraTimer, 1);
  EXPECT_TRUE(textsDrawn("a moment's saying").empty());
  EXPECT_EQ(turnTrigger, 20.0f);
  EXPECT_FALSE(tickerHolds("a moment has passed"));

  metaTickFrame();
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->entities[0].firePeriod, 25);
  ASSERT_FALSE(app->popUp.lines.empty());
  EXPECT_EQ(app->popUp.lines.back(), "a moment has passed");
  EXPECT_EQ(app->combo, 0);
  // The colour stays until the next level build draws its own.
  EXPECT_EQ(ofGetBackgroundColor(), kivoraBlue);
  EXPECT_EQ(globalData::gameScore, 31);

  // Outside the mode again the combo counts.
  app->addPoints(1);
  EXPECT_EQ(app->combo, 1);
}

TEST_F(Combo, GoingHomeDuringTheModeGivesFiveMsTicksWhileTheModeGoesOn) {
  const int shipPeriod = app->entities[0].firePeriod;
  startKivora();
  bookkeeping(100);

  // A star system's build leaves the slow ticks; its allies are new.
  app->setupLevel(12345, 1.0f);
  EXPECT_EQ(turnTrigger, 20.0f);
  long ally = -1;
  for (size_t i = 1; i < app->entities.size() && ally < 0; ++i) {
    if (app->entities[i].kind == -1) {
      ally = static_cast<long>(i);
    }
  }
  ASSERT_GE(ally, 0);
  // Won over, it follows the ship home with its weapon's period.
  app->entities[ally].moveMode = 2;
  app->entities[ally].firePeriod = 37;

  app->setupLevel(-1, 1.0f);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->kivoraTimer, 400);
  EXPECT_EQ(ofGetBackgroundColor(), homeBackground);
  // The ship and its follower are carried over as copies.
  EXPECT_EQ(app->entities[0].firePeriod, static_cast<int>(shipPeriod * 0.5));
  EXPECT_EQ(app->entities[0].savedFirePeriod, static_cast<float>(shipPeriod));
  tavEntityClass& follower = app->entities.back();
  ASSERT_EQ(follower.kind, -1);
  EXPECT_EQ(follower.firePeriod, 37);

  // The saying keeps scrolling.
  ofkit::headless::drawCalls().clear();
  app->draw();
  EXPECT_EQ(textsDrawn(app->currentSaying).size(), 2u);

  bookkeeping(399);
  EXPECT_EQ(app->kivoraTimer, 1);
  bookkeeping(1);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->popUp.lines.back(), "a moment has passed");
  EXPECT_EQ(app->entities[0].firePeriod, shipPeriod);
  // Never halved, the follower takes the 50 it was constructed with.
  EXPECT_EQ(app->entities.back().firePeriod, 50);
}

TEST_F(Combo, ANewGameDuringTheModeLeavesTheModeRunning) {
  startKivora();
  app->addPoints(400);
  bookkeeping(200);
  app->comboDecayCounter = 77;
  const float meter = app->comboMeter;
  const int pending = app->pendingPoints;
  const std::string saying = app->currentSaying;
  ASSERT_GT(pending, 0);

  app->resetGame();
  keepShipOnly();
  EXPECT_EQ(app->kivoraTimer, 300);
  EXPECT_EQ(app->combo, 0);
  EXPECT_EQ(app->comboThreshold, 30);
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->comboMeter, meter);
  EXPECT_EQ(app->comboDecayCounter, 77);
  EXPECT_EQ(app->pendingPoints, pending);
  EXPECT_EQ(app->currentSaying, saying);
  EXPECT_EQ(globalData::gameScore, 0);
  // The new ship's drawn period was never halved.
  ASSERT_NE(app->entities[0].firePeriod, 50);

  // Still in the mode: events score but the combo stays put.
  app->addPoints(1);
  EXPECT_EQ(app->combo, 0);

  ofkit::headless::drawCalls().clear();
  app->draw();
  EXPECT_EQ(textsDrawn(saying).size(), 2u);

  bookkeeping(300);
  EXPECT_EQ(app->kivoraTimer, 0);
  EXPECT_EQ(app->popUp.lines.back(), "a moment has passed");
  EXPECT_EQ(turnTrigger, 5.0f);
  EXPECT_EQ(app->entities[0].firePeriod, 50);
  // Points left over from the old game arrive in the new one.
  EXPECT_EQ(globalData::gameScore, pending + 1);
  EXPECT_EQ(app->comboDecayCounter, 77);
}
