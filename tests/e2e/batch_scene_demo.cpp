// Fixed pictures in a real window: the kit's shapes, lines, text and background
// gradient (kitPictures.h), or a game brought to a fixed moment from a fixed seed
// and then only drawn. draw_batches.sh compares the batched draws with every run
// drawn on its own; reference_pictures.sh compares the pictures with the ones kept
// in tests/e2e/reference/.
//   batch_scene_demo [--each-run] [--samples N] [--hold-first-swap] SCENE... [frames]
// The scenes are shown one after the other, the next when n is released; once a
// scene has been on the window for a few frames the program prints "ready SCENE".
// --each-run draws every run of a batch on its own, lines as the GL's own lines;
// --samples asks for a window of N samples (4 by default, 0 for none), and the
// program prints "samples N" for what the window really has; --hold-first-swap
// keeps the mapped window from its first swap until SIGUSR1 (firstSwapHeld.h).
// With a number of frames it also says how long the window took to show that
// many more frames of the first scene after its first five, and the processor
// time the program and its renderer's threads spent on them.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "firstSwapHeld.h"
#include "globals.h"
#include "kitPictures.h"
#include "ofApp.h"
#include "ofMain.h"

namespace {

const char* const kScenes[] = {
    "shapes", "solids", "lines", "text",   "gradient-circular", "gradient-linear", "gradient-bar",
    "start1", "warp",   "busy",  "kivora",
};

bool knownScene(const std::string& name) {
  for (const char* scene : kScenes) {
    if (name == scene)
      return true;
  }
  return false;
}

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// What the window got, asked of the GL itself rather than of the kit.
int windowSamples() {
  GLint buffers = 0, samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  glGetIntegerv(GL_SAMPLES, &samples);
  return buffers > 0 ? samples : 0;
}

class BatchScene : public ofBaseApp {
public:
  BatchScene(std::vector<std::string> scenes, int timedFrames)
      : scenes_(std::move(scenes)), timedFrames_(timedFrames) {}

  void setup() override {
    report("samples " + std::to_string(windowSamples()));
    if (!fonts_.load())
      report("fonts missing");
    start(0);
  }

  void update() override {
    ++frames_;
    // Two swaps of the scene's picture have gone to the window by now.
    if (frames_ == 3)
      report("ready " + scenes_[current_]);
    if (current_ != 0)
      return;
    if (frames_ == 5) {
      start_ = std::chrono::steady_clock::now();
      startCpu_ = std::clock();
    }
    if (timedFrames_ > 0 && frames_ == 5 + timedFrames_) {
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start_;
      double cpu = 1000.0 * static_cast<double>(std::clock() - startCpu_) / CLOCKS_PER_SEC;
      report("frames " + std::to_string(timedFrames_) + " in " + std::to_string(took.count()) +
             " ms, processor " + std::to_string(cpu) + " ms");
    }
  }

  void draw() override {
    const std::string& scene = scenes_[current_];
    if (game_)
      game_->draw();
    else if (scene == "shapes")
      kitPictures::shapes(fonts_);
    else if (scene == "solids")
      kitPictures::solids();
    else if (scene == "lines")
      kitPictures::lines();
    else if (scene == "text")
      kitPictures::text(fonts_);
    else if (scene == "gradient-circular")
      kitPictures::gradient(OF_GRADIENT_CIRCULAR, ofColor(208, 231, 250));
    else if (scene == "gradient-linear")
      kitPictures::gradient(OF_GRADIENT_LINEAR, ofColor(80, 80, 120));
    else if (scene == "gradient-bar")
      kitPictures::gradient(OF_GRADIENT_BAR, ofColor(150, 90, 60));
  }

  void keyReleased(int key) override {
    if (key == 'n' && current_ + 1 < scenes_.size())
      start(current_ + 1);
  }

private:
  void start(size_t index) {
    current_ = index;
    frames_ = 0;
    game_.reset();
    kitPictures::defaultState();
    const std::string& scene = scenes_[index];
    if (scene == "start1") {
      startGame(1);
    } else if (scene == "warp") {
      startGame(2024);
      ticks(30);
    } else if (scene == "busy") {
      startGame(2024);
      busySystem();
    } else if (scene == "kivora") {
      startGame(314);
      ticks(150);
      game_->activateKivoraMode(true);
      ticks(40);
    }
    report("setup " + scene);
  }

  // A new game as the program's first, from the seed.
  void startGame(unsigned seed) {
    globalData::resetToProgramStart();
    resetFrameClocks();
    ofSeedRandom(seed);
    game_ = std::make_unique<ofApp>();
    game_->setup();
  }

  // Game ticks (and meta ticks) one after the other, whatever the clock says.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      nextTrigger = -1e9f;
      metaNextTrigger = -1e9f;
      game_->update();
    }
  }

  // A star system at the body cap, warping in, with dying bodies, a saying and
  // the ticker.
  void busySystem() {
    ticks(5);
    globalData::gameinGalaxyMode = false;
    game_->setupLevel(4242, 5.0f);
    while (game_->entities.size() < 200) {
      tavEntityClass creature;
      creature.setup(0, 5.0f);
      creature.lifeSpan = -1;
      game_->entities.push_back(creature);
    }
    // Some of the dying in sight, so their lines (2 pixels wide, and every
    // line after them) show.
    for (size_t i = 1, k = 0; i < 200; i += 7, ++k) {
      tavEntityClass& body = game_->entities[i];
      body.dead = true;
      body.exploding = i % 2 == 1;
      body.deathCounter = 30;
      if (k < 8) {
        body.pos.set(150.0f + 100 * k, 200.0f + 150 * (k % 3), 0);
      }
    }
    game_->warpTimer = 90;
    game_->activateKivoraMode(true);
    game_->popUp.addPopUpLine("Entering new area");
    ticks(3);
  }

  std::vector<std::string> scenes_;
  size_t current_ = 0;
  std::unique_ptr<ofApp> game_;
  kitPictures::Fonts fonts_;
  int timedFrames_ = 0;
  int frames_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::clock_t startCpu_ = 0;
};

bool isCount(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

[[noreturn]] void usage() {
  std::string names;
  for (const char* scene : kScenes) {
    names += names.empty() ? scene : std::string("|") + scene;
  }
  std::fprintf(stderr,
               "usage: batch_scene_demo [--each-run] [--samples N] [--hold-first-swap] %s... "
               "[frames]\n",
               names.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  ofkit::RealBackendOptions& options = ofkit::realBackendOptions();
  std::vector<std::string> scenes;
  int timedFrames = 0;
  bool holdFirstSwap = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--each-run") {
      options.drawEachRun = true;
    } else if (arg == "--hold-first-swap") {
      holdFirstSwap = true;
    } else if (arg == "--samples" && i + 1 < argc && isCount(argv[i + 1])) {
      options.samples = std::atoi(argv[++i]);
    } else if (isCount(arg)) {
      timedFrames = std::atoi(arg.c_str());
    } else if (knownScene(arg)) {
      scenes.push_back(arg);
    } else {
      usage();
    }
  }
  if (scenes.empty())
    scenes.push_back("shapes");
  if (holdFirstSwap)
    firstSwapHeld::holdFirstSwap();
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  if (holdFirstSwap)
    firstSwapHeld::wrapWindow();
  ofRunApp(new BatchScene(scenes, timedFrames));
  return 0;
}
