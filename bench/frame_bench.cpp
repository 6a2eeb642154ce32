// One frame of the game as the kit's loop runs it (update, then draw),
// headless, in a star system filled to the body cap: the budget that has to
// fit in a display refresh alongside the renderer.
//
// The frame clocks are game-wide, so every run starts them as a fresh program
// does; otherwise a run would keep the due times the run before left and
// measure mostly frames without a game tick. Each benchmark counts the game
// and meta ticks its frames ran.
//
//   build/release/bin/frame_bench --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>

#include "benchWorld.h"
#include "ofApp.h"
#include "ofkitHeadless.h"

namespace {

using benchWorld::World;

// Counts the ticks of the two clocks by the due times they move on.
class TickCounter {
public:
  void before() {
    meta = metaNextTrigger;
    game = nextTrigger;
  }
  void after() {
    metaTicks += metaNextTrigger != meta;
    gameTicks += nextTrigger != game;
  }
  void report(benchmark::State& state) const {
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_ticks_per_frame"] = static_cast<double>(gameTicks) / frames;
    state.counters["meta_ticks_per_frame"] = static_cast<double>(metaTicks) / frames;
  }

private:
  float meta = 0, game = 0;
  int64_t metaTicks = 0, gameTicks = 0;
};

// The headline: a frame at the cap of 200 bodies in which both clocks are
// due, from the same world every time.
void BM_GameFrame(benchmark::State& state) {
  World w(benchWorld::busy);
  const uint64_t now = 1000;
  TickCounter ticks;
  for (auto _ : state) {
    state.PauseTiming();
    w.reset();
    metaNextTrigger = now - 1.0f;
    nextTrigger = now - 1.0f;
    ofkit::headless::setTime(now);
    ticks.before();
    state.ResumeTiming();
    ofkit::headless::runFrame(*w.app);
    ticks.after();
  }
  if (!w.stayedInLevel()) {
    state.SkipWithError("the frame built a new level");
  }
  ticks.report(state);
  state.counters["bodies"] = static_cast<double>(w.start.size());
}
BENCHMARK(BM_GameFrame)->Apply(benchWorld::withMinimum);

// Frames as a 60 Hz display asks for them, the world going on from frame to
// frame: a game tick in nearly every frame (they come 5 ms apart, 20 ms in
// Kivora mode), a meta tick in every other one. Always the same half minute
// of play, so that the counters of two builds can be held side by side.
void BM_FramesInPlay(benchmark::State& state) {
  World w(benchWorld::busy);
  uint64_t now = 1000;
  int64_t frame = 0;
  TickCounter ticks;
  double bodies = 0;
  for (auto _ : state) {
    now += frame++ % 3 == 0 ? 16 : 17;
    ofkit::headless::setTime(now);
    ticks.before();
    ofkit::headless::runFrame(*w.app);
    ticks.after();
    bodies += static_cast<double>(w.app->entities.size());
    World::clearRecorders();
  }
  ticks.report(state);
  state.counters["bodies"] = bodies / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesInPlay)->Iterations(2000)->Apply(benchWorld::withMinimum);

}  // namespace

BENCHMARK_MAIN();
