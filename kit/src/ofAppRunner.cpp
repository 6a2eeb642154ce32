// Start-up and the run: the real backend made and opened, the app's setup
// while the window is still hidden, the loop until it ends, then the app
// deleted before the sound engine closes.
#include "ofAppRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kit_internal.h"

namespace ofkit {
namespace {

[[noreturn]] void failWindow(const std::string& reason) {
  std::fprintf(stderr, "tolvex: cannot open a window: %s\n", reason.c_str());
  std::fflush(stderr);
  std::exit(1);
}

unsigned clockSeed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return seedFromClock(static_cast<uint64_t>(micros));
}

}  // namespace

unsigned seedFromClock(uint64_t micros) {
  // Launches within one wrap of the low 32 bits (about 72 minutes) get seeds
  // as different as their clocks. The high half is scrambled before it is
  // folded in: folded in plainly, a launch a wrap and two microseconds after
  // another (the halves changing by the same small amount) gets its seed.
  uint32_t high = static_cast<uint32_t>(micros >> 32);
  high ^= high >> 16;
  high *= 0x85ebca6bu;
  high ^= high >> 13;
  high *= 0xc2b2ae35u;
  high ^= high >> 16;
  return static_cast<uint32_t>(micros) ^ high;
}

unsigned startSeed(const char* fixed) {
  if (!fixed || !*fixed) {
    return clockSeed();
  }
  // Digits only and within 32 bits: a typo must not quietly become another seed.
  uint64_t value = 0;
  const char* c = fixed;
  for (; *c >= '0' && *c <= '9' && value <= 0xffffffffu; ++c) {
    value = value * 10 + static_cast<unsigned>(*c - '0');
  }
  if (c == fixed || *c || value > 0xffffffffu) {
    std::fprintf(stderr,
                 "tolvex: TOLVEX_START_SEED=\"%s\" is not a number from 0 to 4294967295; "
                 "seeding from the clock\n",
                 fixed);
    return clockSeed();
  }
  return static_cast<unsigned>(value);
}

RealBackendOptions& realBackendOptions() {
  static RealBackendOptions options;
  return options;
}

void setupApp(ofBaseApp& app) {
  app.setup();
}

}  // namespace ofkit

void ofSetupOpenGL(int w, int h, int screenMode) {
  using ofkit::backend;
  if (!backend().window) {
    ofkit::Backend real;
    real.window = ofkit::makeGlfwWindow(ofkit::realBackendOptions().samples);
    real.sound = ofkit::makeSdlMixerSound();
    ofkit::installBackend(std::move(real));
    // Every launch starts a new galaxy unless a test fixes the start; the
    // headless backend chooses its own seed.
    ofkit::seedRandom(ofkit::startSeed(std::getenv("TOLVEX_START_SEED")));
  }
  ofkit::Backend& b = backend();
  if (!b.window) {
    ofkit::failWindow("this build has no window backend");
  }
  std::string error;
  // Opened hidden: the first frame shows it (frame_loop.cpp).
  if (!b.window->open(w, h, screenMode, error)) {
    ofkit::failWindow(error);
  }
  ofkit::noteFullscreen(screenMode == OF_FULLSCREEN);
  // The renderer is made once the window's context exists.
  if (!b.renderer) {
    b.renderer = ofkit::makeGlRenderer(ofkit::realBackendOptions().drawEachRun);
    if (!b.renderer) {
      ofkit::failWindow("this build has no renderer");
    }
  }
  if (b.sound && !b.sound->open(error)) {
    // The game runs silent rather than not at all.
    std::fprintf(stderr, "tolvex: no sound: %s\n", error.c_str());
    b.sound.reset();
  }
}

int ofRunApp(ofBaseApp* app) {
  if (!ofkit::backend().window) {
    ofSetupOpenGL(1024, 768, OF_WINDOW);
  }
  ofkit::setupApp(*app);
  while (!ofkit::loopEnded()) {
    ofkit::runFrame(*app);
  }
  app->exit();
  delete app;
  ofkit::Backend& b = ofkit::backend();
  if (b.sound) {
    b.sound->close();
  }
  b.window->close();
  return 0;
}
