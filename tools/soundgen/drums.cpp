/*
 * Synthesises one buffer per drum hit. lengthFor sizes each buffer from its longest time constant,
 * and finish closes it with a short raised-cosine fade-in and a fade-out. Kick and snare shape
 * pitch-bent sines. Clap, shaker and rim band-filter noise, and hat blends noise with a cluster of
 * squares. The hits that take an Rng draw from the caller's generator, so the order of calls
 * changes their samples.
 */
#include "drums.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
// Long enough for the level to fall about 50 dB, capped so tails stay inside a bar.
int lengthFor(double decay, double capSeconds) {
  // Six time constants, capped; the extra 64 samples leave room for the closing fade. For example,
  // decay 0.3 s with a 0.9 s cap gives 1.8 s, cut to 0.9 s.
  return secondsToSamples(std::min(decay * 6.0, capSeconds)) + 64;
}

void finish(Buffer& b, int attackSamples) {
  fadeIn(b, attackSamples);
  // The fade covers the last eighth of the buffer, and never fewer than 32 samples.
  fadeOut(b, std::max(32, (int)b.size() / 8));
}
}  // namespace

Buffer kick(const KickTone& tone, Rng& rng) {
  Buffer out(lengthFor(tone.decay, 0.9));
  Oscillator body;
  OnePole clickFilter(2500.0);
  Decay sweep(tone.sweep), level(tone.decay), click(0.004);
  // Dividing by the clip of a full-scale input keeps the body's peak at 1 whatever the drive. For
  // example, drive 2 gives 62/63, about 0.984.
  double norm = softClip(tone.drive);
  for (double& y : out) {
    // sweep falls from 1 towards 0, so the pitch glides from startHz down to endHz.
    double hz = tone.endHz + (tone.startHz - tone.endHz) * sweep.next();
    double x = softClip(tone.drive * body.sine(hz)) / norm * level.next();
    y = x + 2.5 * tone.click * clickFilter.lowpass(rng.noise()) * click.next();
  }
  finish(out, 40);
  return out;
}

Buffer snare(const SnareTone& tone, Rng& rng) {
  double longest = std::max(tone.bodyDecay, tone.noiseDecay);
  Buffer out(lengthFor(longest, 0.6));
  Oscillator body, overtone;
  Svf wires, soften;
  wires.set(tone.noiseHz, 0.7);
  soften.set(9000.0, 0.7);
  Decay bend(0.01), bodyLevel(tone.bodyDecay), noiseLevel(tone.noiseDecay);
  for (double& y : out) {
    // bend starts at 1, so the body begins half again above bodyHz and settles with a 10 ms time
    // constant.
    double pitch = tone.bodyHz * (1.0 + 0.5 * bend.next());
    double b = (body.sine(pitch) + 0.4 * overtone.sine(pitch * 1.62)) * bodyLevel.next();
    wires.process(rng.noise());
    // The wires take the highpass plus half the band output, then a 9 kHz lowpass rounds off the
    // top.
    soften.process(wires.high + 0.5 * wires.band);
    double n = soften.low * noiseLevel.next();
    y = (1.0 - tone.noiseMix) * b + 1.6 * tone.noiseMix * n;
  }
  finish(out, 30);
  return out;
}

Buffer clap(double centreHz, double decay, Rng& rng) {
  Buffer out(lengthFor(decay, 0.5) + secondsToSamples(0.03));
  Svf band;
  band.set(centreHz, 1.4);
  // Three quick slaps, then the room: what makes many hands out of one noise.
  const int slapGap = secondsToSamples(0.009);
  const int roomStart = 3 * slapGap;
  Decay slap(0.0035), room(decay);
  for (size_t i = 0; i < out.size(); ++i) {
    // Restarts the slap envelope at samples 0, slapGap and 2·slapGap, which gives three slaps
    // before roomStart.
    if ((int)i < roomStart && (int)i % slapGap == 0)
      slap.level = 1.0;
    double env = slap.next();
    if ((int)i >= roomStart)
      env = std::max(env, 0.7 * room.next());
    band.process(rng.noise());
    out[i] = 2.2 * band.band * env;
  }
  finish(out, 20);
  return out;
}

Buffer hat(const HatTone& tone, double decay, Rng& rng) {
  Buffer out(lengthFor(decay, 0.7));
  // Inharmonic square ratios give the metallic shimmer of a cymbal.
  const double ratios[6] = {1.0, 1.4826, 1.8001, 2.5459, 2.6296, 3.8966};
  Oscillator squares[6];
  Svf edge, soften;
  edge.set(tone.cutoffHz, 0.8);
  soften.set(12500.0, 0.6);
  Decay level(decay);
  for (double& y : out) {
    double metal = 0.0;
    // With metal at 0 the cluster is weighted out, so the squares are not run at all.
    if (tone.metal > 0.0) {
      for (int s = 0; s < 6; ++s)
        metal += squares[s].pulse(tone.toneHz * ratios[s], 0.5);
    }
    // The sum of six ±1 squares is divided by 4 to keep it near the noise level.
    double x = (1.0 - tone.metal) * rng.noise() + tone.metal * metal / 4.0;
    edge.process(x);
    soften.process(edge.high);
    y = 1.5 * soften.low * level.next();
  }
  finish(out, 12);
  return out;
}

Buffer shaker(double centreHz, double decay, Rng& rng) {
  Buffer out(lengthFor(decay, 0.3) + secondsToSamples(0.01));
  Svf band;
  band.set(centreHz, 0.9);
  Pluck level(0.008, decay);
  for (double& y : out) {
    band.process(rng.noise());
    y = 2.0 * band.band * level.next();
  }
  finish(out, 8);
  return out;
}

Buffer tom(double hz, double decay) {
  Buffer out(lengthFor(decay, 0.8));
  Oscillator body, shell;
  Decay bend(0.03), level(decay);
  for (double& y : out) {
    // The pitch starts 35% high and drops with a 30 ms time constant.
    double f = hz * (1.0 + 0.35 * bend.next());
    y = (body.sine(f) + 0.15 * shell.triangle(f * 2.0)) * level.next();
  }
  finish(out, 40);
  return out;
}

Buffer rim(double hz, Rng& rng) {
  Buffer out(lengthFor(0.018, 0.2));
  Oscillator tone;
  Svf band;
  // The noise band sits an octave above the tone, with q 2.
  band.set(hz * 2.0, 2.0);
  Decay level(0.018);
  for (double& y : out) {
    band.process(rng.noise());
    y = (tone.sine(hz) + 0.8 * band.band) * level.next();
  }
  finish(out, 10);
  return out;
}

Buffer blip(double hz, double decay) {
  Buffer out(lengthFor(decay, 0.6));
  Oscillator carrier, modulator;
  Decay index(0.02), level(decay);
  for (double& y : out) {
    // The modulation index starts at 1.8 radians and fades with a 20 ms time constant, so the bell
    // edge is only in the attack.
    double x = carrier.sine(hz, 1.8 * index.next() * modulator.sine(hz * 2.0));
    y = x * level.next();
  }
  finish(out, 30);
  return out;
}

}  // namespace soundgen
