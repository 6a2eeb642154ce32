// Fixed pictures for comparing the renderer's batched draws with every run drawn
// on its own (OFKIT_DRAW_EACH_RUN=1): the kit's shapes, lines and text, or a game
// brought to a fixed moment from a fixed seed and then only drawn.
//   batch_scene_demo shapes|warp|busy [frames]
// With a number of frames it also says how long the window took to show that
// many more frames after the first five, and the processor time the program
// and its renderer's threads spent on them.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"

namespace {

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Every shape the game draws, at every line width it uses, over each other
// where the order shows.
void drawShapes(const ofTrueTypeFont& font) {
  ofFill();
  ofSetColor(255, 0, 0);
  ofDrawCircle(200, 200, 40);
  ofSetColor(255, 255, 255, 128);
  ofDrawCircle(215, 200, 20);
  ofNoFill();
  ofSetColor(255, 255, 255);
  ofDrawCircle(200, 200, 40);
  ofSetColor(0, 0, 120, 160);
  ofDrawCircle(200, 200, 47.5f);

  for (int width = 1; width <= 2; ++width) {
    ofSetLineWidth(static_cast<float>(width));
    for (int k = 0; k < 12; ++k) {
      float a = static_cast<float>(k * M_PI / 12);
      float x = 320 + 55.0f * k, y = 90 + 110.0f * (width - 1);
      ofSetColor(20 * k, 90, 200 - 10 * k);
      ofLine(x, y, x + 45 * std::cos(a), y + 45 * std::sin(a));
      ofSetColor(0, 0, 0, 100);
      ofLine(x + 0.5f, y + 60, x + 40.3f, y + 60 + 7.7f * k);
    }
  }
  ofSetLineWidth(5);
  ofSetColor(0, 160, 0);
  ofLine(300, 330, 600, 330);
  ofSetLineWidth(1);

  ofFill();
  ofSetColor(0, 0, 255);
  ofDrawBox(ofVec3f(700, 420, 0), 100);
  ofNoFill();
  ofSetColor(255, 191, 202);
  ofDrawBox(ofVec3f(512, 38.4f, 0), 340, 38.4f, 10);
  ofSetColor(250, 250, 0, 200);
  ofDrawBox(ofVec3f(700, 420, 0), 60);
  ofSetColor(90, 200, 90, 200);
  ofSetSphereResolution(4);
  ofDrawSphere(ofVec3f(880, 420, 0), 60);
  ofFill();
  ofSetSphereResolution(12);
  ofSetColor(200, 90, 90, 120);
  ofDrawSphere(ofVec3f(880, 420, 0), 30);

  ofSetColor(25, 25, 25);
  ofDrawBitmapString("TOLVEX KIT 8x13", 100, 400);
  ofSetColor(40, 80, 160, 100);
  ofDrawCircle(160, 396, 12);
  ofSetColor(0, 0, 0);
  font.drawString("Spartan", 100, 560);
  ofSetColor(255, 255, 255, 128);
  ofLine(90, 550, 260, 550);

  // Warp dots and their streaks, the dot drawn again over its streak.
  ofSeedRandom(99);
  for (int i = 0; i < 100; ++i) {
    ofVec3f p(ofRandom(0, 1024), ofRandom(600, 768), 0);
    ofColor c(static_cast<int>(ofRandom(100, 255)), static_cast<int>(ofRandom(100, 255)),
              static_cast<int>(ofRandom(100, 255)));
    float r = ofRandom(0.1f, 2);
    ofSetColor(c, 200);
    ofFill();
    ofCircle(p, r);
    ofSetColor(c, 60);
    ofLine(p.x, p.y, p.x < 512 ? 452 : 572, 680);
    ofCircle(p, 6 * r);
  }
}

class BatchScene : public ofBaseApp {
public:
  BatchScene(std::string scene, int timedFrames)
      : scene_(std::move(scene)), timedFrames_(timedFrames) {}

  void setup() override {
    if (scene_ == "shapes") {
      ofSetBackgroundColor(208, 231, 250);
      font_.load("spartan.ttf", 32);
    } else {
      ofSeedRandom(2024);
      game_ = std::make_unique<ofApp>();
      game_->setup();
      if (scene_ == "warp") {
        ticks(30);
      } else {
        busySystem();
      }
    }
    report("setup " + scene_);
  }

  void update() override {
    ++frames_;
    if (frames_ == 5) {
      report("ready");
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
    if (game_)
      game_->draw();
    else
      drawShapes(font_);
  }

private:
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

  std::string scene_;
  std::unique_ptr<ofApp> game_;
  ofTrueTypeFont font_;
  int timedFrames_ = 0;
  int frames_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::clock_t startCpu_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const char* scene = argc > 1 ? argv[1] : "shapes";
  if (std::strcmp(scene, "shapes") != 0 && std::strcmp(scene, "warp") != 0 &&
      std::strcmp(scene, "busy") != 0) {
    std::fprintf(stderr, "usage: batch_scene_demo shapes|warp|busy [frames]\n");
    return 2;
  }
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  ofRunApp(new BatchScene(scene, argc > 2 ? std::atoi(argv[2]) : 0));
  return 0;
}
