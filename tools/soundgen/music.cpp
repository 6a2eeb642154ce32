/*
 * Converts MIDI numbers to frequencies and maps scale degrees onto D dorian by splitting any
 * degree into an octave and a step.
 */
#include "music.h"

#include <cmath>

namespace soundgen {

namespace {
const int kDorian[kScaleSize] = {0, 2, 3, 5, 7, 9, 10};

int floorDiv(int a, int b) {
  // Rounds toward negative infinity: floorDiv(-1, 7) is -1, so degree -1 gives step 6, which is
  // C1, note 24.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
}  // namespace

double midiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int scaleNote(int rootMidi, int degree) {
  int octave = floorDiv(degree, kScaleSize);
  int step = degree - octave * kScaleSize;
  return rootMidi + 12 * octave + kDorian[step];
}

bool isChordTone(int degree) {
  int step = degree - floorDiv(degree, kScaleSize) * kScaleSize;
  return step == 0 || step == 2 || step == 4;
}

}  // namespace soundgen
