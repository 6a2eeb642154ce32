#pragma once
// A star system filled up to the body cap of 200, headless, for the
// benchmarks of a tick and of a frame, and the means to start every measured
// run from the same moment of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "benchSupport.h"
#include "creatureFill.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace benchWorld {

// Creatures spread over the whole world, as a long fight leaves it: few of
// them touch.
inline void busy(ofApp& app) {
  gameTest::fillWithCreatures(app);
}

inline void crowded(ofApp& app) {
  gameTest::crowdRoundTheShip(app);
}

inline void stackedStars(ofApp& app) {
  gameTest::stackStarsAwayFromTheShip(app);
}

class World {
public:
  explicit World(void (*fill)(ofApp&)) {
    ofkit::headless::install(1024, 768, 7);
    resetFrameClocks();
    app = std::make_unique<ofApp>();
    ofkit::headless::runSetup(*app);
    globalData::gameinGalaxyMode = false;
    app->setupLevel(4242, 5.0f);
    fill(*app);
    globalData::kemMouseX = 700;
    globalData::kemMouseY = 200;
    start = app->entities;
    reset();
  }

  // The world as it was made, the contacts running (no grace period, no
  // warp), the score and combo at rest, the recorders empty. The clocks are
  // each benchmark's own business.
  void reset() {
    app->entities = start;
    app->graceTimer = 0;
    app->warpTimer = 0;
    app->combo = 0;
    app->pendingPoints = 0;
    app->kivoraTimer = 0;
    turnTrigger = 5.0f;
    app->popUp.lines.clear();
    ofSeedRandom(99);
    clearRecorders();
  }

  // The recorder keeps every call for tests; a benchmark only needs the work.
  static void clearRecorders() {
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
  }

  // A star contact would build a new level: not the moment measured.
  bool stayedInLevel() const { return app->warpTimer == 0; }

  std::unique_ptr<ofApp> app;
  std::vector<tavEntityClass> start;
};

// Min and median over repetitions are what a busy machine lets us compare.
inline void withMinimum(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", minimum)->Unit(benchmark::kMicrosecond);
}

}  // namespace benchWorld
