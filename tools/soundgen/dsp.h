#pragma once
// Building blocks: oscillators, filters, envelopes and the few effects the
// instruments share. Plain double arithmetic only, so every build renders the
// same samples.
#include <vector>

#include "music.h"

namespace soundgen {

using Buffer = std::vector<double>;

constexpr double kPi = 3.14159265358979323846;

// sin(2 pi phase) and cos(2 pi phase) from one interpolated table: much
// cheaper than the library calls per sample, and just as clean (error near -130 dB).
double sineOf(double phase);
double cosineOf(double phase);
// A rounded clip close to tanh for |x| < 3, without its cost.
double softClip(double x);

// exp(-t / tau) stepped one sample at a time by a constant factor.
class Decay {
public:
  explicit Decay(double tau);
  double next() {
    double v = level;
    level *= factor;
    return v;
  }

  double level = 1.0;

private:
  double factor;
};

// A phase in [0, 1) advanced by frequency / sample rate each sample.
class Oscillator {
public:
  // `pm` shifts the phase (radians) for this sample only: phase modulation.
  double sine(double hz, double pm = 0.0);
  double triangle(double hz);
  // Band-limited with polyBLEP so that high leads do not alias into a hiss.
  double saw(double hz);
  double pulse(double hz, double width);

  double phase = 0.0;

private:
  double advance(double hz);
};

// One-pole smoothing filter with a fixed cutoff.
class OnePole {
public:
  explicit OnePole(double hz);
  double lowpass(double x);
  double highpass(double x);

private:
  double a;
  double z = 0.0;
};

// Trapezoidal state-variable filter: stays stable while the cutoff sweeps.
class Svf {
public:
  void set(double hz, double q);
  void process(double x);
  double low = 0.0, band = 0.0, high = 0.0;

private:
  double g = 0.0, k = 1.0, a1 = 1.0, a2 = 0.0, a3 = 0.0;
  double ic1 = 0.0, ic2 = 0.0;
};

// Raised-cosine ramp from 0 at i = 0 to 1 at i = n; hides the step of a start.
double rampUp(int i, int n);
// Raised-cosine attack, then exponential decay with time constant `decay` (seconds).
class Pluck {
public:
  Pluck(double attack, double decay);
  double next();

private:
  int attackSamples;
  int i = 0;
  Decay fall;
};

// Attack, decay to sustain while held, release once `held` seconds have passed.
class Adsr {
public:
  Adsr(double held, double attack, double decay, double sustain, double release);
  double next();

private:
  int heldSamples, attackSamples;
  double sustain;
  int i = 0;
  double level = 0.0;
  Decay fall, release;
};

void fadeIn(Buffer& b, int samples);
void fadeOut(Buffer& b, int samples);
// Multiplies in place so that the loudest sample has magnitude `peak`.
void normalise(Buffer& b, double peak);
// Adds `src` into `dst` at `offset`, growing `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, int offset, double gain);

// Tempo echo: a feedback delay line with a darkening filter in the loop.
void echo(Buffer& b, int delaySamples, double feedback, double wet, double dampHz);
// A small mono room (parallel combs into series allpasses) for the slow pieces.
void reverb(Buffer& b, double size, double damping, double wet);

}  // namespace soundgen
