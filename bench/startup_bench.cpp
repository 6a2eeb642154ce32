// The program's own set-up before its first frame, with the real sound device
// (SDL_mixer; SDL_AUDIODRIVER=dummy on a machine without a sound card) under
// the headless window: opening the device, then the game's share, which is
// the app made plus its setup (fonts, sounds and the first game), and the
// fonts and sounds of that share on their own. The aim is a game's share under
// 30 ms median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "benchSupport.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh program on the real sound device, as ofSetupOpenGL leaves it.
bool freshProgram() {
  if (!ofkit::headless::installWithSound(ofkit::makeSdlMixerSound())) {
    return false;
  }
  metaNextTrigger = 0.0f;
  nextTrigger = 10.0f;
  turnTrigger = 5.0f;
  return true;
}

// The files the app's construction and setup load, in order, as the headless
// device records them.
std::vector<std::string> filesSetupLoads() {
  QuietStdout quiet;
  ofkit::headless::install();
  auto app = std::make_unique<ofApp>();
  ofkit::headless::runSetup(*app);
  std::vector<std::string> files;
  for (const auto& c : ofkit::headless::soundCalls()) {
    if (c.kind == ofkit::headless::SoundCall::Load) {
      files.push_back(c.file);
    }
  }
  return files;
}

void BM_OpenSoundDevice(benchmark::State& state) {
  for (auto _ : state) {
    auto start = Clock::now();
    std::unique_ptr<ofkit::SoundDevice> device = ofkit::makeSdlMixerSound();
    std::string error;
    bool opened = device->open(error);
    state.SetIterationTime(seconds(start));
    if (!opened) {
      state.SkipWithError(("the SDL_mixer device did not open: " + error).c_str());
      break;
    }
    device->close();
  }
}

void BM_GameSetup(benchmark::State& state) {
  QuietStdout quiet;
  for (auto _ : state) {
    if (!freshProgram()) {
      state.SkipWithError("the SDL_mixer device did not open");
      break;
    }
    auto start = Clock::now();
    auto app = std::make_unique<ofApp>();
    ofkit::headless::runSetup(*app);
    state.SetIterationTime(seconds(start));
  }
}

// The fonts of the game's share: the ticker's and the saying's.
void BM_SetupFonts(benchmark::State& state) {
  const int sayingSize = static_cast<int>(768 * 0.04);
  for (auto _ : state) {
    freshProgram();
    auto start = Clock::now();
    ofTrueTypeFont ticker, saying;
    ticker.loadFont("spartan.ttf", 42, true, false, false, 0.3f, 0);
    saying.loadFont("spartan.ttf", sayingSize, true, false, false, 0.3f, 0);
    state.SetIterationTime(seconds(start));
    if (!ticker.isLoaded() || !saying.isLoaded()) {
      state.SkipWithError("a font did not load");
      break;
    }
  }
}

// The sounds of the game's share, each into a player of its own.
void BM_SetupSounds(benchmark::State& state) {
  const std::vector<std::string> files = filesSetupLoads();
  for (auto _ : state) {
    if (!freshProgram()) {
      state.SkipWithError("the SDL_mixer device did not open");
      break;
    }
    auto start = Clock::now();
    std::vector<std::unique_ptr<ofSoundPlayer>> players;
    for (const std::string& f : files) {
      players.push_back(std::make_unique<ofSoundPlayer>());
      players.back()->load(f);
    }
    state.SetIterationTime(seconds(start));
  }
  state.counters["files"] = static_cast<double>(files.size());
}

void setupOptions(benchmark::internal::Benchmark* b) {
  repeated(b, 10, benchmark::kMillisecond);
}

BENCHMARK(BM_OpenSoundDevice)->Apply(setupOptions);
BENCHMARK(BM_GameSetup)->Apply(setupOptions);
BENCHMARK(BM_SetupFonts)->Apply(setupOptions);
BENCHMARK(BM_SetupSounds)->Apply(setupOptions);

}  // namespace

BENCHMARK_MAIN();
