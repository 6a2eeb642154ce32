#pragma once
// A scripted stretch of play for tests that compare two runs: the pointer on
// the nearest unentered star, so that the run enters a system and comes home
// again, a button held for a while, the creatures gathered, the music
// silenced and a resize.
#include <cstdint>

#include "headlessGame.h"
#include "pointerAim.h"

namespace gameTest {

// 700 game ticks, one a frame; only every drawEvery-th frame and the last are
// drawn. Returns how often the game went into or out of a system.
inline int playScript(ofApp& app, int drawEvery = 1) {
  constexpr int kTicks = 700;
  int levelBuilds = 0;
  uint64_t now = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    if (tick % 4 == 0) {
      const size_t star =
          nearestBody(app, [](const tavEntityClass& b) { return b.kind == -2 && !b.explored; });
      const ofVec3f p = pointerToward(app.entities[star].pos);
      ofkit::headless::queueMouseMove(p.x, p.y);
    }
    if (tick == 150) {
      ofkit::headless::queueMousePress(10, 10, 0);
    }
    if (tick == 180) {
      ofkit::headless::queueMouseRelease(10, 10, 0);
    }
    if (tick == 400) {
      ofkit::headless::queueKeyPress('k');
      ofkit::headless::queueKeyRelease('k');
      ofkit::headless::queueKeyRelease('l');
    }
    if (tick == 500) {
      ofkit::headless::setWindowSize(900, 700);
    }
    const bool galaxyBefore = globalData::gameinGalaxyMode;
    now = gameTickDueFrom(now);
    ofkit::headless::setTime(now);
    ofkit::headless::drawCalls().clear();
    if (tick % drawEvery == 0 || tick == kTicks - 1) {
      ofkit::headless::runFrame(app);
    } else {
      ofkit::headless::runFrameWithoutDrawing(app);
    }
    levelBuilds += galaxyBefore != globalData::gameinGalaxyMode;
  }
  return levelBuilds;
}

}  // namespace gameTest
