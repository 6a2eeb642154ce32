#include "bass.h"

#include "instruments.h"
#include "music.h"
#include "rng.h"

namespace soundgen {

// 52 distinct notes of the key would span seven octaves; two takes per scale
// step keep the set within D1 to A4 and every note in the key. The even take
// is round, the odd one brighter.
double bassHz(int number) {
  return midiToHz(scaleNote(kRootMidi, number / 2));
}

Buffer makeBass(int number) {
  Rng rng(0xBA55000ull + (uint64_t)number);
  return bassPluck(bassHz(number), number % 2 == 1, rng);
}

}  // namespace soundgen
