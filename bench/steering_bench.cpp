// One world scroll over a full body list (the cap of 200), against the same
// tick written as N steering passes of N calls, which it replaces.
#include <benchmark/benchmark.h>

#include <memory>

#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "steeringLiteral.h"

namespace {

// A star system filled up to the cap with creatures of the usual mix of
// movement modes, a third of them following the ship, and 100 background stars.
std::unique_ptr<ofApp> fullWorld(size_t bodies) {
  ofkit::headless::install(1024, 768, 1);
  auto app = std::make_unique<ofApp>();
  app->playerColor = ofColor(242, 233, 123, 255);
  app->graceDuration = 100;
  app->entities.resize(1);
  app->setupPlayer();
  app->setupLevel(4242, 3.0f);
  while (app->entities.size() < bodies) {
    tavEntityClass creature;
    creature.setup(0, 3.0f);
    if (app->entities.size() % 3 == 0) {
      creature.moveMode = 2;
    }
    creature.lifeSpan = -1;  // keep the list alive for the whole run
    app->entities.push_back(creature);
  }
  app->entities.resize(bodies);
  app->nonActives.resize(100);
  for (nonActiveEntities& star : app->nonActives) {
    star.setup();
  }
  globalData::kemMouseX = 700;
  globalData::kemMouseY = 200;
  globalData::gameinGalaxyMode = false;
  return app;
}

void BM_ScrollEverything(benchmark::State& state) {
  auto app = fullWorld(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    app->scrollEverything();
    app->shuntPlayerToCenter();
    benchmark::DoNotOptimize(app->entities.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScrollEverything)->Arg(100)->Arg(200);

void BM_FullSteeringPasses(benchmark::State& state) {
  auto app = fullWorld(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    scrollEverythingLiteral(*app);
    app->shuntPlayerToCenter();
    benchmark::DoNotOptimize(app->entities.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FullSteeringPasses)->Arg(100)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
