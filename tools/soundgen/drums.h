#pragma once
// One hit of each drum, at full velocity. Every hit rises from zero and dies
// back to zero, so hits can be summed and wrapped round a loop without a step.
#include "dsp.h"
#include "rng.h"

namespace soundgen {

struct KickTone {
  double startHz;  // pitch of the thump at the hit
  double endHz;    // pitch it falls to, a note of the key
  double sweep;    // time constant of the fall, seconds
  double decay;    // time constant of the level, seconds
  double click;    // 0..1, the soft beater noise on top
  double drive;    // >= 1, how much the body is rounded into a square
};

struct SnareTone {
  double bodyHz;
  double bodyDecay;
  double noiseHz;  // where the wires' noise starts
  double noiseDecay;
  double noiseMix;  // 0 all body .. 1 all wires
};

struct HatTone {
  double cutoffHz;  // highpass edge
  double metal;     // 0 pure noise .. 1 the square-wave cluster
  double toneHz;    // lowest square of the cluster
};

Buffer kick(const KickTone& tone, Rng& rng);
Buffer snare(const SnareTone& tone, Rng& rng);
Buffer clap(double centreHz, double decay, Rng& rng);
// Closed and open hats differ only in decay.
Buffer hat(const HatTone& tone, double decay, Rng& rng);
Buffer shaker(double centreHz, double decay, Rng& rng);
Buffer tom(double hz, double decay);
Buffer rim(double hz, Rng& rng);
// A short tuned bell tick, the only drum that plays notes of the key.
Buffer blip(double hz, double decay);

}  // namespace soundgen
