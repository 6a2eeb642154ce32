#pragma once
// Tempo and key shared by every sound, so that any beat, bass note and lead a
// level picks at random play together.

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr int kBpm = 140;
static_assert(kSampleRate * 60 % kBpm == 0, "a beat must be a whole number of samples");
// 18900 samples: bars are exact, so a loop of whole bars never drifts against a lead.
constexpr int kBeatSamples = kSampleRate * 60 / kBpm;
constexpr int kStepSamples = kBeatSamples / 4;  // a sixteenth note
static_assert(kBeatSamples % 4 == 0, "a sixteenth must be a whole number of samples");
constexpr int kStepsPerBar = 16;
constexpr int kBarSamples = kStepSamples * kStepsPerBar;

// D dorian: a minor key whose raised sixth keeps the phrases bright and open.
constexpr int kRootMidi = 26;  // D1
constexpr int kScaleSize = 7;

double midiToHz(double midi);
// The MIDI note `degree` scale steps above `rootMidi` (negative degrees go below).
int scaleNote(int rootMidi, int degree);
// Degrees 0, 2 and 4 of any octave: D, F and A, the tones a phrase leans on.
bool isChordTone(int degree);

inline int secondsToSamples(double seconds) {
  return (int)(seconds * kSampleRate + 0.5);
}

}  // namespace soundgen
