#include "globals.h"
#include "ofApp.h"

// Milliseconds of the kit's elapsed time, kept in single precision: past
// 2^24 ms the times fall on a coarser grid, and the ticks with them.
#define FRAME_CLOCK_DEFINE(name, start) float name = start;
FRAME_CLOCK_VARIABLES(FRAME_CLOCK_DEFINE)
#undef FRAME_CLOCK_DEFINE

void resetFrameClocks() {
#define FRAME_CLOCK_RESET(name, start) name = start;
  FRAME_CLOCK_VARIABLES(FRAME_CLOCK_RESET)
#undef FRAME_CLOCK_RESET
}

namespace {

float elapsedNow() {
  return static_cast<float>(ofGetElapsedTimeMillis());
}

}  // namespace

// Each clock runs at most one tick per frame and takes its next due time from
// the time read after the tick's work, so a late frame never catches up.
void ofApp::update() {
  if (elapsedNow() > metaNextTrigger) {
    ofSoundUpdate();
    popUp.updatePopUp();
    moveComboMeter();
    decayCombo();
    countDownKivoraMode();
    payPendingPoint();
    metaNextTrigger = elapsedNow() + metaTurnTrigger;
  }

  if (elapsedNow() > nextTrigger) {
    // A dead ship that a planet gave hit points back is still dead and can
    // never be hurt again, so the countdown runs for it too.
    if (entities[0].hitPoints <= 0 || entities[0].dead) {
      globalData::globalReturnTimer -= 1;
      if (globalData::globalReturnTimer < 0) {
        globalData::globalReturnTimer = 300;
        // The rest of this tick already runs on the new game.
        resetGame();
      }
    }
    if (graceTimer > 0) {
      graceTimer -= 1;
    }
    if (warpTimer > 0) {
      warpTimer -= 1;
    }
    if (warpTimer == 1) {
      for (nonActiveEntities& star : nonActives) {
        star.setup();
      }
    }
    scrollEverything();
    // The ship dies only in its own motion step; an ally or a planet may give
    // it hit points back later, but the game remembers.
    if (entities[0].dead) {
      shipDestroyed = true;
    }
    // The contacts see the ship at its moved position; the shunt follows them.
    checkAllCollisions();
    shuntPlayerToCenter();
    checkBirths();
    nextTrigger = elapsedNow() + turnTrigger;
  }
}
