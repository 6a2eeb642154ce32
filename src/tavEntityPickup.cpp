#include "tavEntityClass.h"

// An ally's weapon: one roll picks one of ten rows. The fire timer keeps the
// drawn period even where a row changes the period itself.
void tavEntityClass::setupMyPickup() {
  int roll = static_cast<int>(ofRandom(0, 100));
  int period = static_cast<int>(ofRandom(20, 50));
  firePeriod = period;
  fireTimer = period;
  shotDirection = 1.0f;

  if (roll < 10) {
    shotDirection = 0.0f;
  } else if (roll < 20) {
    shotDirection = 360.0f;
  } else if (roll < 30) {
    shotDirection = 270.0f;
  } else if (roll < 40) {
    shotDirection = 180.0f;
  } else if (roll < 50) {
    shotDirection = 90.0f;
  } else if (roll < 60) {
    shotDirection = 1.0f;
  } else if (roll < 70) {
    // Big torpedo: the only row with a third draw.
    shotDirection = 1.0f;
    firePeriod = period * 2;
    shotSize = ofRandom(10, 20);
  } else if (roll < 80) {
    shotDirection = 6000.0f;
    firePeriod = 1000;
  } else if (roll < 90) {
    shotDirection = 7000.0f;
    firePeriod = 100;
  } else {
    shotDirection = 1.0f;
    firePeriod = period * 2;
    givesExploders = 1;
  }
}
