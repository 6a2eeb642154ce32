/*
 * Renders the two contact sounds from fixed-seed noise. The first passes noise through a band
 * filter and a soft lowpass under a sin-squared window. The second mixes darkened noise with a low
 * sine, swells in over 60 ms, then falls exponentially and ends with a 20 ms fade.
 */
#include "contact.h"

#include <cmath>

#include "rng.h"

namespace soundgen {

Buffer makeHush() {
  Rng rng(0x4055);
  Buffer out(secondsToSamples(0.12), 0.0);
  Svf band;
  band.set(1100.0, 0.8);
  OnePole soften(3500.0);
  const double n = (double)out.size();
  for (size_t i = 0; i < out.size(); ++i) {
    band.process(rng.noise());
    // sin^2 from end to end: zero level and zero slope at both ends.
    double s = sineOf(0.5 * (double)i / (n - 1.0));
    out[i] = soften.lowpass(band.band) * s * s;
  }
  return out;
}

Buffer makeHush2() {
  Rng rng(0x40552);
  Buffer out(secondsToSamples(0.14), 0.0);
  OnePole dark(600.0);
  Oscillator tone;
  const int attack = secondsToSamples(0.06);
  const double hz = midiToHz(50.0);  // D3
  Decay fall(0.03);
  for (size_t i = 0; i < out.size(); ++i) {
    double x = dark.lowpass(rng.noise()) * 3.0 + 0.35 * tone.sine(hz);
    out[i] = x * ((int)i < attack ? rampUp((int)i, attack) : fall.next());
  }
  fadeOut(out, secondsToSamples(0.02));
  return out;
}

}  // namespace soundgen
