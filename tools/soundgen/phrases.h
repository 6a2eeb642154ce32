#pragma once
// The melodic pieces: the level leads, the planet jingles, the home galaxy's
// phrase and the title intro. All start on a downbeat at 140 BPM in the key.
#include <vector>

#include "dsp.h"

namespace soundgen {

constexpr int kLeadCount = 49;
constexpr int kExploreCount = 4;

// Lead `number` (1 to kLeadCount): one to four bars plus a short echo tail.
Buffer makeLead(int number);

// A sounding note of a phrase: from `start` (samples) held for `length` samples.
struct PlacedNote {
  int start;
  int length;
  int midi;
};
// What lead `number` plays: its voice (a LeadVoice), its length in bars and its notes in order.
struct LeadPhrase {
  int voice;
  int bars;
  std::vector<PlacedNote> notes;
};
LeadPhrase leadPhrase(int number);
// Jingle `number` (1 to kExploreCount): a quick bright arpeggio.
Buffer makeExplore(int number);
// The calm phrase of the home galaxy ("leaving1.wav").
Buffer makeLeaving();
// The title: a swelling chord under a six-note bell phrase, about 8 seconds.
Buffer makeIntro();

}  // namespace soundgen
