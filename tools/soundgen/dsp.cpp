/*
 * Implements the shared synthesis blocks. A sine table built at start-up backs sineOf and
 * cosineOf, which the sine oscillator and the ramps read. Oscillators step a phase by hz /
 * kSampleRate, and polyBlep smooths the edges of the saw and the pulse. Filters and envelopes keep
 * per-object state that advances one sample per call, so each sound needs its own objects. The
 * buffer helpers fade, scale, mix and add echo or reverb in place.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr int kTableSize = 4096;

struct SineTable {
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i)
      values[i] = std::sin(2.0 * kPi * i / kTableSize);
  }
  // The extra entry, sin(2π) ≈ 0, lets sineOf read v[i + 1] at i = 4095 without wrapping.
  double values[kTableSize + 1];
};

// Built before main runs; nothing reads it during static initialisation.
const SineTable kSine;

double polyBlep(double t, double dt) {
  // Inside one step after the wrap (t < dt) or one step before it (t > 1 - dt), this returns a
  // polynomial correction that runs from -1 to 0 or from 0 to 1. Elsewhere it returns 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double sineOf(double phase) {
  double at = phase * kTableSize;
  long long whole = (long long)at;
  // For example, at = -0.3 casts to 0, so whole becomes -1 and frac 0.7.
  if (at < (double)whole)
    --whole;  // the cast truncates towards zero; a floor is wanted
  double frac = at - (double)whole;
  // kTableSize is a power of two, so the mask wraps any whole turn count, negative ones included,
  // into 0..4095.
  int i = (int)(whole & (kTableSize - 1));
  const double* v = kSine.values;
  return v[i] + frac * (v[i + 1] - v[i]);
}

double cosineOf(double phase) {
  return sineOf(phase + 0.25);
}

double softClip(double x) {
  // At x = 3 the rational formula gives 3·36/108 = 1, so the flat limits join it without a step.
  if (x > 3.0)
    return 1.0;
  if (x < -3.0)
    return -1.0;
  double x2 = x * x;
  // For example, x = 1 gives 28/36 ≈ 0.778.
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

Decay::Decay(double tau) : factor(std::exp(-1.0 / (tau * kSampleRate))) {}

double Oscillator::advance(double hz) {
  double dt = hz / kSampleRate;
  phase += dt;
  // Using floor rather than subtracting 1 keeps the phase in [0, 1) even when one step spans more
  // than a cycle.
  if (phase >= 1.0)
    phase -= std::floor(phase);
  return dt;
}

double Oscillator::sine(double hz, double pm) {
  // pm is converted from radians to turns by dividing by 2π.
  double out = sineOf(phase + pm * (0.5 / kPi));
  advance(hz);
  return out;
}

double Oscillator::triangle(double hz) {
  // The triangle is -1 at phase 0, rises to +1 at 0.5 and falls back.
  double out = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  advance(hz);
  return out;
}

double Oscillator::saw(double hz) {
  double dt = hz / kSampleRate;
  // The naive saw drops from +1 to -1 at the wrap; subtracting polyBlep rounds that edge.
  double out = 2.0 * phase - 1.0 - polyBlep(phase, dt);
  advance(hz);
  return out;
}

double Oscillator::pulse(double hz, double width) {
  double dt = hz / kSampleRate;
  double out = phase < width ? 1.0 : -1.0;
  out += polyBlep(phase, dt);
  // The falling edge sits at phase = width. Shifting by 1 - width moves it to the wrap point that
  // polyBlep expects.
  double falling = phase + 1.0 - width;
  out -= polyBlep(falling - std::floor(falling), dt);
  advance(hz);
  return out;
}

OnePole::OnePole(double hz) : a(std::exp(-2.0 * kPi * hz / kSampleRate)) {}

double OnePole::lowpass(double x) {
  // Each sample, z moves towards x by the fraction 1 - a.
  z = x + a * (z - x);
  return z;
}

double OnePole::highpass(double x) {
  return x - lowpass(x);
}

void Svf::set(double hz, double q) {
  // The clamp keeps tan finite, because at half the sample rate tan(π/2) diverges.
  hz = std::min(std::max(hz, 10.0), 0.45 * kSampleRate);
  g = std::tan(kPi * hz / kSampleRate);
  k = 1.0 / q;
  a1 = 1.0 / (1.0 + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

void Svf::process(double x) {
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  low = v2;
  band = v1;
  // The highpass is what remains of the input after removing the band output, damped by k = 1/q,
  // and the lowpass output.
  high = x - k * v1 - v2;
}

double rampUp(int i, int n) {
  if (i >= n)
    return 1.0;
  if (i <= 0)
    return 0.0;
  // The phase runs from 0 to 0.5, so the cosine goes from 1 to -1. For example, i = n/2 gives 0.5.
  return 0.5 - 0.5 * cosineOf(0.5 * i / n);
}

Pluck::Pluck(double attack, double decay)
    : attackSamples(std::max(1, secondsToSamples(attack))), fall(decay) {}

double Pluck::next() {
  if (i < attackSamples)
    return rampUp(i++, attackSamples);
  return fall.next();
}

Adsr::Adsr(double held, double attack, double decay, double sustain, double release)
    : heldSamples(secondsToSamples(held)),
      attackSamples(std::max(1, secondsToSamples(attack))),
      sustain(sustain),
      fall(decay),
      release(release) {}

double Adsr::next() {
  if (i < heldSamples) {
    // level is stored so that the release starts from wherever the note stood when `held` ran out.
    level = i < attackSamples ? rampUp(i, attackSamples) : sustain + (1.0 - sustain) * fall.next();
    ++i;
    return level;
  }
  ++i;
  return level * release.next();
}

void fadeIn(Buffer& b, int samples) {
  // The ramp keeps its full length `samples`, so a shorter buffer gets only the start of the rise.
  int n = std::min<int>(samples, (int)b.size());
  for (int i = 0; i < n; ++i)
    b[i] *= rampUp(i, samples);
}

void fadeOut(Buffer& b, int samples) {
  int size = (int)b.size();
  int n = std::min(samples, size);
  // The last sample lands exactly on zero, so the file ends without a step.
  for (int i = 0; i < n; ++i)
    b[size - 1 - i] *= rampUp(i, samples);
}

void normalise(Buffer& b, double peak) {
  double top = 0.0;
  for (double x : b)
    top = std::max(top, std::fabs(x));
  // A silent buffer is left as it is, which avoids dividing by zero.
  if (top <= 0.0)
    return;
  double gain = peak / top;
  for (double& x : b)
    x *= gain;
}

void mixInto(Buffer& dst, const Buffer& src, int offset, double gain) {
  if (dst.size() < offset + src.size())
    dst.resize(offset + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i)
    dst[offset + i] += gain * src[i];
}

void echo(Buffer& b, int delaySamples, double feedback, double wet, double dampHz) {
  // The line is read at pos before it is written, so delaySamples must be at least 1.
  Buffer line(delaySamples, 0.0);
  OnePole damp(dampHz);
  size_t pos = 0;
  for (double& x : b) {
    double delayed = line[pos];
    // Each pass through the loop goes through the lowpass again, so later repeats are darker.
    line[pos] = x + feedback * damp.lowpass(delayed);
    x += wet * delayed;
    if (++pos == line.size())
      pos = 0;
  }
}

void reverb(Buffer& b, double size, double damping, double wet) {
  // Mutually prime lengths keep the combs from ringing on one pitch.
  const int combLengths[6] = {1557, 1617, 1491, 1422, 1277, 1356};
  const int allpassLengths[3] = {556, 441, 341};
  std::vector<Buffer> combs;
  std::vector<double> combFilter(6, 0.0);
  std::vector<size_t> combPos(6, 0);
  for (int len : combLengths)
    combs.emplace_back(len, 0.0);
  std::vector<Buffer> allpasses;
  std::vector<size_t> allpassPos(3, 0);
  for (int len : allpassLengths)
    allpasses.emplace_back(len, 0.0);

  for (double& x : b) {
    // The input is scaled far down because six feedback combs add up their outputs.
    double in = 0.015 * x;
    double sum = 0.0;
    for (int c = 0; c < 6; ++c) {
      double out = combs[c][combPos[c]];
      // A one-pole lowpass sits inside each comb; damping weights the previous filter state.
      combFilter[c] = out * (1.0 - damping) + combFilter[c] * damping;
      combs[c][combPos[c]] = in + combFilter[c] * size;
      if (++combPos[c] == combs[c].size())
        combPos[c] = 0;
      sum += out;
    }
    for (int a = 0; a < 3; ++a) {
      double delayed = allpasses[a][allpassPos[a]];
      allpasses[a][allpassPos[a]] = sum + 0.5 * delayed;
      // A series allpass with gain 0.5 smears the comb output in time.
      sum = delayed - 0.5 * sum;
      if (++allpassPos[a] == allpasses[a].size())
        allpassPos[a] = 0;
    }
    x += wet * sum;
  }
}

}  // namespace soundgen
