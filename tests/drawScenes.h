#pragma once
// Real game frames for counting the renderer's draw calls, headless: the
// opening warp and play in the home galaxy, a star system and a new area
// entered with their warps, a star system at the body cap with dying bodies,
// a saying and the ticker, and the galaxy on a large window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/headless.h"
#include "creatureFill.h"
#include "headlessGame.h"

namespace drawScenes {

// A new run of the program, set up at time 0 on a window of this size.
inline std::unique_ptr<ofApp> startProgram(int width, int height) {
  return gameTest::startProgram(1, width, height);
}

// One frame at the first millisecond past the game tick's due time, so it runs
// exactly one game tick; returns the draw calls the renderer was handed.
inline size_t tickFrame(ofApp& app) {
  // The recorder keeps every call for tests; counting needs none of them.
  ofkit::headless::drawCalls().clear();
  ofkit::headless::soundCalls().clear();
  ofkit::headless::setTime(gameTest::gameTickDueFrom(ofkit::headless::time()));
  ofkit::headless::runFrame(app);
  return ofkit::headless::renderedBatches().size();
}

inline void tickFrames(ofApp& app, int n) {
  for (int i = 0; i < n; ++i) {
    tickFrame(app);
  }
}

// Past the opening warp and the grace time, the first unexplored star of the
// kind asked for is put on the ship, so the next tick enters it.
inline bool enterStar(ofApp& app, bool gateway) {
  tickFrames(app, 130);
  for (size_t i = 1; i < app.entities.size(); ++i) {
    tavEntityClass& star = app.entities[i];
    if (star.kind == -2 && !star.explored && star.markA == gateway) {
      star.pos = app.entities[0].pos;
      return true;
    }
  }
  return false;
}

// A star system filled to the body cap, warping in, with bodies dying in sight
// (their lines 2 pixels wide), Kivora mode's saying and two ticker lines.
inline bool busySystem(ofApp& app) {
  tickFrames(app, 5);
  globalData::gameinGalaxyMode = false;
  app.setupLevel(4242, 5.0f);
  gameTest::fillWithCreatures(app);
  for (size_t i = 1, k = 0; i < app.entities.size(); i += 7, ++k) {
    tavEntityClass& body = app.entities[i];
    body.dead = true;
    body.exploding = i % 2 == 1;
    body.deathCounter = 100;
    if (k < 10) {
      body.pos.set(100.0f + 80 * k, 150.0f + 200 * (k % 3), 0);
    }
  }
  app.warpTimer = app.warpDuration;
  app.activateKivoraMode(true);
  app.popUp.addPopUpLine("Entering new area");
  return true;
}

struct Scene {
  const char* name;
  int width, height;
  // After set-up and before the frames counted; false if the game offered
  // nothing to do it with.
  bool (*prepare)(ofApp&);
  int frames;
};

inline const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = {
      {"opening warp, then play in the home galaxy", 1024, 768, [](ofApp&) { return true; }, 600},
      {"a star system entered", 1024, 768, [](ofApp& a) { return enterStar(a, false); }, 300},
      {"a new area through a gateway", 1024, 768, [](ofApp& a) { return enterStar(a, true); }, 300},
      {"a star system at the body cap", 1024, 768, busySystem, 150},
      {"the home galaxy on a 1920 x 1080 window", 1920, 1080,
       [](ofApp&) {
         globalData::kemMouseX = 1700;
         globalData::kemMouseY = 900;
         return true;
       },
       600},
  };
  return all;
}

}  // namespace drawScenes
