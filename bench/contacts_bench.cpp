// One game tick at the body cap of 200, against a bare loop of the exact
// distance test over the same ordered pairs, and against the same tick with
// the contact pass written as the full test of every pair. Each run starts
// from the same world, the generator reseeded, so every repetition measures
// the same tick.
//
//   build/release/bin/contacts_bench --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bodyContact.h"
#include "contactsLiteral.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

// A star system filled up to the cap with creatures, as a long fight leaves
// it: bodies spread over the whole world, few of them touching.
void busy(ofApp& app) {
  while (app.entities.size() < 200) {
    tavEntityClass creature;
    creature.setup(0, 5.0f);
    creature.lifeSpan = -1;  // a full list for the whole run
    app.entities.push_back(creature);
  }
}

// The same system late in a game: forty won allies and a cloud of creatures
// around the ship, so that many pairs touch and fight in every tick.
void crowded(ofApp& app) {
  const ofVec3f ship = app.entities[0].pos;
  for (int a = 0; a < 40; ++a) {
    tavEntityClass ally;
    ally.setup(0, 0.0f);
    ally.kind = -1;
    ally.recruitable = true;
    ally.recruited = true;
    ally.recruitSoundDone = true;
    ally.moveMode = 2;
    ally.followOffset.set(ofRandom(-102, 102), ofRandom(-76, 76), 0);
    ally.pos = ship + ally.followOffset;
    ally.lifeSpan = -1;
    ally.hitPoints = 8;
    app.entities.push_back(ally);
  }
  while (app.entities.size() < 200) {
    tavEntityClass creature;
    creature.setup(0, 5.0f);
    creature.lifeSpan = -1;
    if (app.entities.size() % 2 == 0) {
      creature.pos = ship + ofVec3f(ofRandom(-300, 300), ofRandom(-300, 300), 0);
    }
    app.entities.push_back(creature);
  }
}

class Tick {
public:
  explicit Tick(void (*fill)(ofApp&)) {
    ofkit::headless::install(1024, 768, 7);
    app = std::make_unique<ofApp>();
    ofkit::headless::runSetup(*app);
    globalData::gameinGalaxyMode = false;
    app->setupLevel(4242, 5.0f);
    fill(*app);
    globalData::kemMouseX = 700;
    globalData::kemMouseY = 200;
    start = app->entities;
  }

  // The world as it was made, the tests running, only the game clock due.
  void reset() {
    app->entities = start;
    app->graceTimer = 0;
    app->warpTimer = 0;
    app->combo = 0;
    app->pendingPoints = 0;
    app->kivoraTimer = 0;
    app->popUp.lines.clear();
    ofSeedRandom(99);
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
    metaNextTrigger = 1e30f;
    nextTrigger = 0;
    ofkit::headless::setTime(1000);
  }

  // A star contact would build a new level inside the tick: not this tick.
  bool stayedInLevel() const { return app->warpTimer == 0; }

  std::unique_ptr<ofApp> app;
  std::vector<tavEntityClass> start;
};

void addMin(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) {
     return *std::min_element(v.begin(), v.end());
   })->Unit(benchmark::kMicrosecond);
}

void BM_GameTick(benchmark::State& state, void (*fill)(ofApp&)) {
  Tick t(fill);
  for (auto _ : state) {
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
    t.app->update();
  }
  if (!t.stayedInLevel()) {
    state.SkipWithError("the tick built a new level");
  }
  state.counters["bodies"] = static_cast<double>(t.start.size());
}
BENCHMARK_CAPTURE(BM_GameTick, busy, busy)->Apply(addMin);
BENCHMARK_CAPTURE(BM_GameTick, crowded, crowded)->Apply(addMin);

// The steps of the game tick with the contact pass testing every pair in full.
void BM_GameTickLiteralContacts(benchmark::State& state, void (*fill)(ofApp&)) {
  Tick t(fill);
  for (auto _ : state) {
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
    t.app->scrollEverything();
    checkAllCollisionsLiteral(*t.app);
    t.app->shuntPlayerToCenter();
    t.app->checkBirths();
  }
  if (!t.stayedInLevel()) {
    state.SkipWithError("the tick built a new level");
  }
}
BENCHMARK_CAPTURE(BM_GameTickLiteralContacts, busy, busy)->Apply(addMin);
BENCHMARK_CAPTURE(BM_GameTickLiteralContacts, crowded, crowded)->Apply(addMin);

// Nothing but the exact test, over the same ordered pairs of the world as the
// tick's contact pass sees it (moved and aged).
void BM_ExactDistanceLoop(benchmark::State& state, void (*fill)(ofApp&)) {
  Tick t(fill);
  t.reset();
  t.app->scrollEverything();
  const std::vector<tavEntityClass> bodies = t.app->entities;
  int touching = 0;
  for (auto _ : state) {
    touching = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
      for (size_t j = 0; j < bodies.size(); ++j) {
        if (i != j && bodyContact::touching(bodies[i], bodies[j])) {
          ++touching;
        }
      }
    }
    benchmark::DoNotOptimize(touching);
  }
  state.counters["touching"] = touching;
}
BENCHMARK_CAPTURE(BM_ExactDistanceLoop, busy, busy)->Apply(addMin);
BENCHMARK_CAPTURE(BM_ExactDistanceLoop, crowded, crowded)->Apply(addMin);

}  // namespace

BENCHMARK_MAIN();
