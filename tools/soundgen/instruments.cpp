/*
 * Renders pitched notes. playNote sizes a Render buffer as the held length plus four release time
 * constants, and a voice routine fills it sample by sample. The buffer is then closed with a fade
 * and mixed into the phrase at note.start, scaled by velocity. bassPluck and pad render whole
 * standalone buffers. The routines that use noise or random phases draw from the caller's Rng, so
 * call order affects the result.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Filter sweeps are recomputed this often: smooth to the ear, a fraction of the cost.
constexpr size_t kControlSamples = 16;

double vibrato(double t, double delay, double rate, double depth) {
  // The returned pitch multiplier stays at 1 until `delay`, then fades in over 0.3 s. For example,
  // depth 0.003 gives ±0.3%.
  if (t < delay)
    return 1.0;
  double fadeIn = std::min(1.0, (t - delay) / 0.3);
  // The phase is in turns, so rate is in Hz.
  return 1.0 + depth * fadeIn * sineOf(rate * (t - delay));
}

struct Render {
  Buffer samples;
  double held;  // seconds
};

Render begin(const Note& note, double releaseSeconds) {
  Render r;
  r.held = (double)note.length / kSampleRate;
  // Four time constants of release: about -35 dB, where the closing fade takes over.
  r.samples.assign(note.length + secondsToSamples(releaseSeconds * 4.0), 0.0);
  return r;
}

void analog(const Note& n, Render& r) {
  Oscillator a, b;
  b.phase = 0.37;
  Svf filter;
  Decay sweep(0.12);
  Adsr level(r.held, 0.006, 0.2, 0.6, 0.12);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    double t = (double)i / kSampleRate;
    double hz = n.hz * vibrato(t, 0.25, 5.2, 0.003);
    double x = a.saw(hz * 1.0035) + b.saw(hz * 0.9965);
    // With sweep at 1 the cutoff is 8×pitch + 300 Hz, falling towards 2×pitch + 300 Hz. For
    // example, a 220 Hz note goes from 2060 Hz to 740 Hz.
    double cutoff = n.hz * (2.0 + 6.0 * sweep.next()) + 300.0;
    // Filter coefficients are recomputed only every kControlSamples samples.
    if (i % kControlSamples == 0)
      filter.set(std::min(cutoff, 9000.0), 1.1);
    filter.process(0.5 * x);
    r.samples[i] = filter.low * level.next();
  }
}

void pulse(const Note& n, Render& r) {
  Oscillator osc;
  Svf filter;
  filter.set(std::min(n.hz * 5.0, 7000.0), 0.8);
  Adsr level(r.held, 0.005, 0.15, 0.5, 0.1);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    double t = (double)i / kSampleRate;
    // The pulse width swings between 0.18 and 0.46.
    double width = 0.32 + 0.14 * sineOf(0.9 * t);
    filter.process(osc.pulse(n.hz * vibrato(t, 0.3, 4.8, 0.0025), width));
    r.samples[i] = 0.6 * filter.low * level.next();
  }
}

void flute(const Note& n, Render& r, Rng& rng) {
  Oscillator body, octave;
  Svf breath;
  breath.set(n.hz * 2.0, 1.5);
  Adsr level(r.held, 0.04, 0.3, 0.8, 0.15);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    double t = (double)i / kSampleRate;
    double hz = n.hz * vibrato(t, 0.15, 5.0, 0.004);
    breath.process(rng.noise());
    double x = body.triangle(hz) + 0.3 * octave.sine(2.0 * hz) + 0.12 * breath.band;
    r.samples[i] = 0.7 * x * level.next();
  }
}

void bell(const Note& n, Render& r) {
  Oscillator carrier, modulator;
  Decay index(0.15), damp(0.2);
  Pluck ring(0.002, 0.6);
  // The bell ignores Adsr. The ring envelope plays throughout, and damp is multiplied in only
  // after the held length.
  const size_t held = (size_t)(r.held * kSampleRate);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    // The modulation index falls from 2.5 to 0.3, so the bright partials fade first.
    double x = carrier.sine(n.hz, (0.3 + 2.2 * index.next()) * modulator.sine(n.hz * 2.0));
    double level = ring.next();
    if (i > held)
      level *= damp.next();
    r.samples[i] = 0.7 * x * level;
  }
}

// Karplus-Strong: a noise burst circulating in a delay line one period long.
void string(const Note& n, Render& r, Rng& rng) {
  // The two-point average in the loop delays by half a sample more.
  double period = (double)kSampleRate / n.hz - 0.5;
  // For example, if kSampleRate / hz is 100.2, the period is 99.7, so whole is 99 and frac 0.7.
  int whole = (int)period;
  double frac = period - whole;
  // Two spare slots let readNext, one slot older than read, stay in the line for the
  // interpolation.
  int size = whole + 2;
  Buffer line(size, 0.0);
  OnePole soften(n.hz * 6.0);
  for (int i = 0; i < size; ++i)
    line[i] = soften.lowpass(rng.noise());
  int write = 0;
  double previous = 0.0;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    double t = (double)i / kSampleRate;
    int read = (write - whole + size) % size;
    int readNext = (read - 1 + size) % size;
    double y = (1.0 - frac) * line[read] + frac * line[readNext];
    // The gain per pass is 0.996 while held and 0.97 after, so the string dies away quickly once
    // released.
    double loss = t < r.held ? 0.996 : 0.97;
    double next = loss * 0.5 * (y + previous);
    previous = y;
    line[write] = next;
    write = (write + 1) % size;
    // The line starts full of noise, so a 20-sample ramp hides the step of the first sample.
    r.samples[i] = 0.9 * y * rampUp((int)i, 20);
  }
}

void glass(const Note& n, Render& r) {
  Oscillator one, two, three;
  Adsr level(r.held, 0.015, 0.4, 0.5, 0.15);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    double t = (double)i / kSampleRate;
    double x = one.sine(n.hz) + 0.25 * two.sine(2.0 * n.hz) + 0.1 * three.sine(3.0 * n.hz);
    // The tremolo dips the level by up to 12%, four times a second.
    double tremolo = 1.0 - 0.12 * (0.5 - 0.5 * cosineOf(4.0 * t));
    r.samples[i] = 0.7 * x * tremolo * level.next();
  }
}

double releaseOf(int voice) {
  // The entries are indexed in the order of LeadVoice.
  const double releases[kVoiceCount] = {0.12, 0.1, 0.15, 0.2, 0.1, 0.15};
  return releases[voice];
}

}  // namespace

void playNote(int voice, const Note& note, Buffer& out, Rng& rng) {
  Render r = begin(note, releaseOf(voice));
  switch (voice) {
    case kVoiceAnalog:
      analog(note, r);
      break;
    case kVoicePulse:
      pulse(note, r);
      break;
    case kVoiceFlute:
      flute(note, r, rng);
      break;
    case kVoiceBell:
      bell(note, r);
      break;
    case kVoiceString:
      string(note, r, rng);
      break;
    // Covers kVoiceGlass and any other value.
    default:
      glass(note, r);
      break;
  }
  // The fade lasts at most 50 ms and never more than a quarter of the buffer.
  fadeOut(r.samples, std::min((int)r.samples.size() / 4, secondsToSamples(0.05)));
  mixInto(out, r.samples, note.start, note.velocity);
}

Buffer bassPluck(double hz, bool bright, Rng& rng) {
  // Low notes ring longer, as a real string does.
  double octavesUp = std::log2(hz / 36.0);
  double decay = std::max(0.18, 0.42 - 0.06 * octavesUp);
  double seconds = std::max(0.6, 1.2 - 0.15 * octavesUp);
  Buffer out(secondsToSamples(seconds), 0.0);
  Oscillator saw, sub, partial, modulator;
  // A random starting phase makes the start of each repeated note differ.
  saw.phase = rng.uniform();
  Svf filter;
  double sweepHz = bright ? 3200.0 : 1400.0;
  Decay sweep(0.07), index(0.1), shine(0.25);
  Pluck level(0.003, decay);
  for (size_t i = 0; i < out.size(); ++i) {
    double cutoff = hz * 1.5 + sweepHz * sweep.next();
    if (i % kControlSamples == 0)
      filter.set(cutoff, 1.6);
    filter.process(0.7 * saw.saw(hz) + 0.6 * sub.sine(hz));
    double x = filter.low;
    if (bright) {
      double pm = 1.5 * index.next() * modulator.sine(hz * 4.0);
      // Bright notes add a second harmonic, phase-modulated at four times the pitch, that fades
      // with shine.
      x += 0.35 * partial.sine(hz * 2.0, pm) * shine.next();
    }
    out[i] = x * level.next();
  }
  fadeOut(out, secondsToSamples(0.08));
  return out;
}

Buffer pad(const std::vector<double>& hz, double seconds, double swellSeconds, Rng& rng) {
  Buffer out(secondsToSamples(seconds), 0.0);
  // Each chord note gets fresh oscillators and a fresh filter, and is summed into out unscaled, so
  // more notes play louder.
  for (double f : hz) {
    Oscillator voices[3];
    for (Oscillator& v : voices)
      v.phase = rng.uniform();
    const double detune[3] = {0.996, 1.0, 1.0041};
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
      double t = (double)i / kSampleRate;
      double x = 0.0;
      for (int v = 0; v < 3; ++v)
        x += voices[v].saw(f * detune[v]);
      // The filter opens as the chord swells: the sound seems to come nearer.
      double open = std::min(1.0, t / swellSeconds);
      if (i % kControlSamples == 0)
        filter.set(f * (1.5 + 4.0 * open), 0.7);
      filter.process(x / 3.0);
      // The gain follows a raised cosine of `open`, reaching full level at swellSeconds.
      out[i] += filter.low * (0.5 - 0.5 * cosineOf(0.5 * open));
    }
  }
  return out;
}

}  // namespace soundgen
