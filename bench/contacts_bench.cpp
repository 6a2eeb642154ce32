// One game tick at the body cap of 200, against a bare loop of the exact
// distance test over the same ordered pairs, and against the same tick with the
// contact pass written as the full test of every pair. Every run starts from
// the same world, the generator reseeded, so every repetition measures the
// same tick.
//
//   build/release/bin/contacts_bench --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <vector>

#include "benchWorld.h"
#include "bodyContact.h"
#include "contactsLiteral.h"
#include "ofApp.h"

namespace {

using benchWorld::World;

void gameTick(ofApp& app) {
  // Only the game clock due, as in most frames.
  metaNextTrigger = 1e30f;
  nextTrigger = 0;
  ofkit::headless::setTime(1000);
  app.update();
}

// The steps of the game tick, with the contact pass testing every pair in full.
void gameTickLiteralContacts(ofApp& app) {
  app.scrollEverything();
  checkAllCollisionsLiteral(app);
  app.shuntPlayerToCenter();
  app.checkBirths();
}

void timeTicks(benchmark::State& state, void (*fill)(ofApp&), void (*tick)(ofApp&)) {
  World w(fill);
  for (auto _ : state) {
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
    tick(*w.app);
  }
  if (!w.stayedInLevel()) {
    state.SkipWithError("the tick built a new level");
  }
  state.counters["bodies"] = static_cast<double>(w.start.size());
}

void BM_GameTick(benchmark::State& state, void (*fill)(ofApp&)) {
  timeTicks(state, fill, gameTick);
}
BENCHMARK_CAPTURE(BM_GameTick, busy, benchWorld::busy)->Apply(benchWorld::withMinimum);
BENCHMARK_CAPTURE(BM_GameTick, crowded, benchWorld::crowded)->Apply(benchWorld::withMinimum);
BENCHMARK_CAPTURE(BM_GameTick, stackedStars, benchWorld::stackedStars)
    ->Apply(benchWorld::withMinimum);

void BM_GameTickLiteralContacts(benchmark::State& state, void (*fill)(ofApp&)) {
  timeTicks(state, fill, gameTickLiteralContacts);
}
BENCHMARK_CAPTURE(BM_GameTickLiteralContacts, busy, benchWorld::busy)
    ->Apply(benchWorld::withMinimum);
BENCHMARK_CAPTURE(BM_GameTickLiteralContacts, crowded, benchWorld::crowded)
    ->Apply(benchWorld::withMinimum);
BENCHMARK_CAPTURE(BM_GameTickLiteralContacts, stackedStars, benchWorld::stackedStars)
    ->Apply(benchWorld::withMinimum);

// Nothing but the exact test, over the same ordered pairs of the world as the
// tick's contact pass sees it (moved and aged).
void BM_ExactDistanceLoop(benchmark::State& state, void (*fill)(ofApp&)) {
  World w(fill);
  w.app->scrollEverything();
  const std::vector<tavEntityClass> bodies = w.app->entities;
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
BENCHMARK_CAPTURE(BM_ExactDistanceLoop, busy, benchWorld::busy)->Apply(benchWorld::withMinimum);
BENCHMARK_CAPTURE(BM_ExactDistanceLoop, crowded, benchWorld::crowded)
    ->Apply(benchWorld::withMinimum);

}  // namespace

BENCHMARK_MAIN();
