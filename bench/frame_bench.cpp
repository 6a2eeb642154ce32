// One frame of the game as the kit's loop runs it (update with both clocks
// due, then draw), headless, in a star system filled to the body cap: the
// budget that has to fit in a display refresh alongside the renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

std::unique_ptr<ofApp> busySystem() {
  ofkit::headless::install(1024, 768, 7);
  auto app = std::make_unique<ofApp>();
  ofkit::headless::runSetup(*app);
  globalData::gameinGalaxyMode = false;
  app->setupLevel(4242, 5.0f);
  while (app->entities.size() < 200) {
    tavEntityClass creature;
    creature.setup(0, 5.0f);
    creature.lifeSpan = -1;  // a full list for the whole run
    app->entities.push_back(creature);
  }
  globalData::kemMouseX = 700;
  globalData::kemMouseY = 200;
  return app;
}

void BM_GameFrame(benchmark::State& state) {
  auto app = busySystem();
  uint64_t now = 1000;
  for (auto _ : state) {
    now += 20;  // both clocks due on every frame
    ofkit::headless::setTime(now);
    ofkit::headless::runFrame(*app);
    // The recorder keeps every call for tests; a benchmark only needs the work.
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
  }
  state.counters["bodies"] = static_cast<double>(app->entities.size());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
