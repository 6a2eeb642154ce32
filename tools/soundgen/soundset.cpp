/*
 * Builds the list of output files: four single sounds, then numbered runs of beats, basses, leads
 * and jingles, each with its generator, number and peak level.
 */
#include "soundset.h"

#include "bass.h"
#include "beats.h"
#include "contact.h"
#include "phrases.h"

namespace soundgen {

namespace {
// Adapters give the unnumbered generators the make(int) shape that SoundFile needs, and they
// ignore the number.
Buffer intro(int) {
  return makeIntro();
}
Buffer leaving(int) {
  return makeLeaving();
}
Buffer hush(int) {
  return makeHush();
}
Buffer hush2(int) {
  return makeHush2();
}

// Adds prefix + n + ".wav" for each n from first to last inclusive, passing the same n to make.
void numbered(std::vector<SoundFile>& set, const std::string& prefix, int first, int last,
              Buffer (*make)(int), double peakDb) {
  for (int n = first; n <= last; ++n) {
    set.push_back({prefix + std::to_string(n) + ".wav", make, n, peakDb});
  }
}
}  // namespace

std::vector<SoundFile> soundSet() {
  std::vector<SoundFile> set = {
      {"introTOLVEX.wav", intro, 0, -6.0},
      {"hush.wav", hush, 0, -26.0},
      {"hush2.wav", hush2, 0, -22.0},
      {"leaving1.wav", leaving, 1, -10.0},
  };
  numbered(set, "beat140", 1, kBeatCount, makeBeat, -3.0);
  // Basses count from 0, so the names begin at bassDB00.wav.
  numbered(set, "bassDB0", 0, kBassCount - 1, makeBass, -9.0);
  numbered(set, "synthLead0", 1, kLeadCount, makeLead, -10.0);
  numbered(set, "explore", 1, kExploreCount, makeExplore, -9.0);
  return set;
}

}  // namespace soundgen
