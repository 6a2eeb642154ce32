#pragma once
// Pitched instruments: the lead voices, the plucked bass and the pad.
#include <vector>

#include "dsp.h"
#include "rng.h"

namespace soundgen {

enum LeadVoice { kVoiceAnalog, kVoicePulse, kVoiceFlute, kVoiceBell, kVoiceString, kVoiceGlass };
constexpr int kVoiceCount = 6;

struct Note {
  int start;   // sample offset in the phrase
  int length;  // held for this many samples, then released
  double hz;
  double velocity;
};

// Adds one note of `voice` into `out`, growing it to hold the release.
void playNote(int voice, const Note& note, Buffer& out, Rng& rng);

// A short plucked note; `bright` opens the filter further and adds a bell partial.
Buffer bassPluck(double hz, bool bright, Rng& rng);

// Slowly swelling detuned chord, for the intro.
Buffer pad(const std::vector<double>& hz, double seconds, double swellSeconds, Rng& rng);

}  // namespace soundgen
