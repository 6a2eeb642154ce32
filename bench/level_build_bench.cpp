// The game tick in which the ship touches a galaxy star and the star's system
// is built, with its beat, bass sample and lead loaded: once on the headless
// sound device and once on the real one (SDL_mixer; SDL_AUDIODRIVER=dummy on a
// machine without a sound card), in one run. The aim is a real-device tick of
// at most twice the headless one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "benchSupport.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "starContact.h"

namespace {

enum class Device { Headless, SdlMixer };

// The process's resident set now, from /proc.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

std::unique_ptr<ofApp> startGame(Device device) {
  if (device == Device::SdlMixer) {
    if (!ofkit::headless::installWithSound(ofkit::makeSdlMixerSound(), 1024, 768, 7)) {
      return nullptr;
    }
  } else {
    ofkit::headless::install(1024, 768, 7);
  }
  resetFrameClocks();
  ofkit::headless::setTime(0);
  auto app = std::make_unique<ofApp>();
  ofkit::headless::runSetup(*app);
  // The intro would keep every build silent; a player past it hears each
  // build start its music, on both devices alike.
  app->introPlayer.stop();
  return app;
}

// Back in the home galaxy with a fresh record, and only the star in slot s
// touching the ship.
void touchStar(ofApp& app, size_t s) {
  globalData::gameinGalaxyMode = true;
  app.setupLevel(-1, 1.0f);
  app.resetExplorationData();
  starContact::onlyTouching(app, s);
  app.warpTimer = 0;
}

void BM_StarContactTick(benchmark::State& state, Device device) {
  QuietStdout quiet;
  std::unique_ptr<ofApp> app = startGame(device);
  if (!app) {
    state.SkipWithError("the SDL_mixer device did not open");
    return;
  }
  const std::vector<size_t> stars = starContact::plainStars(*app);
  uint64_t now = 1000;
  size_t n = 0;
  for (auto _ : state) {
    // Each contact enters another star's system, so the tick loads other files.
    touchStar(*app, stars[n++ % stars.size()]);
    // In play a build comes at least 100 ticks after the one before, whose files
    // the real device has read in the background by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now += 1000;
    ofkit::headless::setTime(now);
    metaNextTrigger = static_cast<float>(now + 1000);  // only the game tick is due
    nextTrigger = static_cast<float>(now - 1);
    auto start = std::chrono::steady_clock::now();
    app->update();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (globalData::gameinGalaxyMode) {
      state.SkipWithError("the tick built no system");
      break;
    }
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
  }
  // With the last level's sounds still loaded.
  state.counters["VmRSS_MB"] = residentMegabytes();
  app.reset();
}

void tickOptions(benchmark::internal::Benchmark* b) {
  repeated(b, 100, benchmark::kMicrosecond);
}

// Run with --benchmark_enable_random_interleaving=true, so that a burst of load on
// the machine falls on both alike.
BENCHMARK_CAPTURE(BM_StarContactTick, headless, Device::Headless)->Apply(tickOptions);
BENCHMARK_CAPTURE(BM_StarContactTick, sdl_mixer, Device::SdlMixer)->Apply(tickOptions);

}  // namespace

BENCHMARK_MAIN();
