// Points, the combo and Kivora mode: scoring events feed the combo and the
// pending points; the meta tick moves the meter, lets the combo decay, counts
// the mode down and pays the points into the score.
#include <limits>

#include "globals.h"
#include "ofApp.h"

void ofApp::addPoints(int points) {
  pendingPoints += points;
  // While the mode runs the combo stays at the 0 its start left.
  if (kivoraTimer < 1) {
    combo += 1;
  }
  if (combo > comboThreshold && kivoraTimer < 1) {
    activateKivoraMode(true);
  }
}

void ofApp::activateKivoraMode(bool start) {
  if (start) {
    for (tavEntityClass& body : entities) {
      if (body.kind == -1 && body.firePeriod > 2) {
        body.savedFirePeriod = static_cast<float>(body.firePeriod);
        body.firePeriod = static_cast<int>(body.firePeriod * 0.5);
        // Only a halved body sets the countdown; the ship always qualifies, so
        // every start in play does.
        kivoraTimer = 500;
      }
    }
    currentSaying = getsaying();
    turnTrigger = 20.0f;
    popUp.addPopUpLine("a moment");
    combo = 0;
    ofBackground(80, 80, 120, 255);
  } else {
    // A body made since the start never saved its period and takes the 50 it
    // was constructed with.
    for (tavEntityClass& body : entities) {
      if (body.kind == -1) {
        body.firePeriod = static_cast<int>(body.savedFirePeriod);
      }
    }
    turnTrigger = 5.0f;
    popUp.addPopUpLine("a moment has passed");
  }
}

// The meta tick's share of the combo, in the order it runs them.

void ofApp::moveComboMeter() {
  // Steps of 0.1 in double, narrowed to float: the meter comes to rest a
  // little off the combo, never on it.
  if (comboMeter > static_cast<float>(combo)) {
    comboMeter = static_cast<float>(comboMeter - 0.1);
  }
  if (static_cast<float>(combo) > comboMeter) {
    comboMeter = static_cast<float>(comboMeter + 0.1);
  }
}

void ofApp::decayCombo() {
  // Scoring never resets the counter, so after a quiet spell the next event is
  // taken back on the next tick.
  if (kivoraTimer < 1) {
    // Held at the top rather than wrapped: any count past 200 acts alike, and
    // a counter left running for years must not overflow.
    if (comboDecayCounter < std::numeric_limits<int>::max()) {
      comboDecayCounter += 1;
    }
    if (combo > 0 && comboDecayCounter > 200) {
      combo -= 1;
      comboDecayCounter = 0;
    }
  }
}

void ofApp::countDownKivoraMode() {
  if (kivoraTimer > 0) {
    kivoraTimer -= 1;
    if (kivoraTimer == 0) {
      activateKivoraMode(false);
    }
  }
}

void ofApp::payPendingPoint() {
  if (pendingPoints > 0) {
    globalData::gameScore += 1;
    pendingPoints -= 1;
  }
}
