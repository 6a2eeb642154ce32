/*
 * Builds one looping drum beat from its number. The number seeds an Rng and picks the style as
 * (number - 1) mod 8, so 1 gives four-on-the-floor, 8 tribal and 9 four-on-the-floor again. The
 * same Rng then draws the bar count, density, swing and a DrumKit of tones, and a style function
 * adds Hits to a Pattern bar by bar. An optional fill rewrites the last beat. makeBeat renders
 * each voice on its first hit and mixes every hit into the loop with wraparound, choking open hats
 * at the next hat. One Rng serves the kit, the pattern and the rendering, so moving any draw
 * changes every later choice for that number.
 */
#include "beats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drums.h"
#include "rng.h"

namespace soundgen {

namespace {

// Track values index DrumKit::gain, the voice cache and render's switch, so kTrackCount must stay
// equal to the number of enumerators.
enum Track { kKick, kSnare, kClap, kClosedHat, kOpenHat, kShaker, kRim, kTomLow, kTomHigh, kBlip };
constexpr int kTrackCount = 10;

// The order must match the switch in makeBeat, since (number - 1) % kStyleCount picks the style.
enum Style { kFourFloor, kBreakbeat, kHalfTime, kElectro, kShuffle, kSparse, kSteppers, kTribal };
constexpr int kStyleCount = 8;

// Each drum is rendered in a few takes per loop and the hits cycle through
// them: livelier than one copy, far cheaper than a fresh render per hit.
constexpr int kTakes = 3;
// Slots per track in the voice cache. Ordinary drums use takes 0 to kTakes - 1, while blips use
// their note index 0 to 3, which is why there are four slots, as in blipHz[4].
constexpr int kTakeSlots = 4;  // blips keep one per note of the kit

// One scheduled hit. take selects the cached render for that track.
struct Hit {
  int track;
  int at;  // sample offset in the loop
  double velocity;
  int take;  // for blips, which of the kit's notes
};

// All tones for one loop, drawn once by makeKit before any pattern draw.
struct DrumKit {
  KickTone kick;
  SnareTone snare;
  double clapHz, clapDecay;
  HatTone hats;
  double closedDecay, openDecay;
  double shakerHz, shakerDecay;
  double rimHz;
  double tomLowHz, tomHighHz, tomDecay;
  double blipDecay;
  double blipHz[4];
  double gain[kTrackCount];
};

// A scale degree above kRootMidi, in Hz, so every pitched drum sits in the key.
double keyHz(int degree) {
  return midiToHz(scaleNote(kRootMidi, degree));
}

// Tones differ per loop, but every pitched part lands on a note of the key.
DrumKit makeKit(int style, Rng& rng) {
  DrumKit k;
  const int kickNotes[3] = {2, 3, 4};  // F1, G1, A1
  // Half-time and steppers get the longer kick decay range of 0.25 to 0.42 s instead of 0.11 to
  // 0.2 s.
  bool deep = style == kHalfTime || style == kSteppers;
  k.kick.startHz = rng.range(140.0, 210.0);
  k.kick.endHz = keyHz(kickNotes[rng.between(0, 2)]);
  k.kick.sweep = rng.range(0.025, 0.05);
  k.kick.decay = deep ? rng.range(0.25, 0.42) : rng.range(0.11, 0.2);
  k.kick.click = style == kSparse ? rng.range(0.0, 0.1) : rng.range(0.05, 0.35);
  k.kick.drive = rng.range(1.0, 2.2);

  k.snare.bodyHz = rng.range(170.0, 240.0);
  k.snare.bodyDecay = rng.range(0.04, 0.09);
  k.snare.noiseHz = rng.range(1200.0, 3200.0);
  k.snare.noiseDecay = rng.range(0.07, 0.2);
  k.snare.noiseMix = rng.range(0.45, 0.75);
  k.clapHz = rng.range(900.0, 1600.0);
  k.clapDecay = rng.range(0.06, 0.14);

  k.hats.cutoffHz = rng.range(6500.0, 9500.0);
  k.hats.metal = rng.range(0.0, 0.7);
  k.hats.toneHz = rng.range(280.0, 420.0);
  k.closedDecay = rng.range(0.015, 0.045);
  k.openDecay = rng.range(0.12, 0.3);
  k.shakerHz = rng.range(4500.0, 7000.0);
  k.shakerDecay = rng.range(0.025, 0.06);
  k.rimHz = keyHz(rng.chance(0.5) ? 35 : 32);       // D6 or A5
  k.tomLowHz = keyHz(7 + rng.between(0, 1) * 2);    // D2 or F2
  k.tomHighHz = keyHz(11 + rng.between(0, 1) * 3);  // A2 or D3
  k.tomDecay = rng.range(0.12, 0.25);
  k.blipDecay = rng.range(0.05, 0.18);
  const int blipDegrees[6] = {28, 30, 32, 34, 35, 37};  // D5 F5 A5 C6 D6 F6
  for (double& hz : k.blipHz)
    hz = keyHz(blipDegrees[rng.between(0, 5)]);

  // Base mix levels in Track order. Each is varied by 0.85 to 1.1 per loop, so a kick lands
  // between 0.85 and 1.1.
  const double gains[kTrackCount] = {1.0, 0.6, 0.5, 0.22, 0.16, 0.2, 0.3, 0.6, 0.5, 0.22};
  for (int t = 0; t < kTrackCount; ++t)
    k.gain[t] = gains[t] * rng.range(0.85, 1.1);
  return k;
}

// Collects the hits of every bar. It holds a reference to the shared Rng, so its draws interleave
// with the style functions' own draws.
class Pattern {
public:
  Pattern(double swing, Rng& rng) : swing(swing), rng(rng) {}

  // A hit on sixteenth `step` of `bar`; odd sixteenths are pushed late by the swing.
  void add(int track, int bar, int step, double velocity, int note = -1) {
    // The sixteenth's start in samples from the loop start. For bar 1, step 5 this is
    // (kStepsPerBar + 5) * kStepSamples, and being odd it is then pushed later by swing *
    // kStepSamples.
    int at = (bar * kStepsPerBar + step) * kStepSamples;
    if (step % 2 == 1)
      at += (int)(swing * kStepSamples);
    addAt(track, at, velocity, note);
  }

  void addAt(int track, int at, double velocity, int note = -1) {
    // Velocity varies by ±7% and is capped at 1.0, so 0.95 * 1.07 = 1.0165 becomes 1.0.
    double human = 1.0 + rng.range(-0.07, 0.07);
    // A given note fixes the take for blips. Other drums pick one of kTakes renders at random.
    int take = note >= 0 ? note : rng.between(0, kTakes - 1);
    hits.push_back({track, at, std::min(1.0, velocity * human), take});
  }

  double swing;
  Rng& rng;
  std::vector<Hit> hits;
};

// Hats: quarter accents, offbeat lifts, sixteenths kept or dropped by density.
void hatLine(Pattern& p, int bar, double density) {
  for (int s = 0; s < kStepsPerBar; ++s) {
    // Offbeat eighths always play. Quarters play with chance 0.4 + 0.5 * density, for example 0.5
    // at density 0.2. The remaining sixteenths play with chance density.
    if (s % 4 == 2) {
      p.add(kClosedHat, bar, s, 0.85);
    } else if (s % 4 == 0) {
      if (p.rng.chance(0.4 + 0.5 * density))
        p.add(kClosedHat, bar, s, 0.55);
    } else if (p.rng.chance(density)) {
      p.add(kClosedHat, bar, s, 0.4);
    }
  }
}

void ghostSnares(Pattern& p, int bar, double density) {
  for (int s = 0; s < kStepsPerBar; ++s) {
    // Ghost notes only off the quarter positions, each with chance 0.12 * density.
    if (s % 4 != 0 && p.rng.chance(0.12 * density))
      p.add(kSnare, bar, s, 0.22);
  }
}

void fourFloor(Pattern& p, int bar, double density, bool clapBackbeat) {
  for (int s = 0; s < kStepsPerBar; s += 4)
    p.add(kKick, bar, s, 1.0);
  p.add(clapBackbeat ? kClap : kSnare, bar, 4, 0.9);
  p.add(clapBackbeat ? kClap : kSnare, bar, 12, 0.9);
  if (p.rng.chance(0.5)) {
    // Open hats on every offbeat eighth. The closed hats below fill only odd sixteenths, so the
    // two never share a step.
    for (int s = 2; s < kStepsPerBar; s += 4)
      p.add(kOpenHat, bar, s, 0.7);
    for (int s = 0; s < kStepsPerBar; ++s) {
      if (s % 4 != 2 && s % 2 == 1 && p.rng.chance(density))
        p.add(kClosedHat, bar, s, 0.45);
    }
  } else {
    hatLine(p, bar, density);
  }
  if (p.rng.chance(0.3 * density))
    p.add(kKick, bar, 15, 0.45);
}

void breakbeat(Pattern& p, int bar, double density) {
  p.add(kKick, bar, 0, 1.0);
  p.add(kKick, bar, p.rng.chance(0.5) ? 10 : 11, 0.9);
  if (p.rng.chance(0.5))
    p.add(kKick, bar, p.rng.chance(0.5) ? 7 : 2, 0.7);
  p.add(kSnare, bar, 4, 0.95);
  p.add(kSnare, bar, 12, 0.95);
  ghostSnares(p, bar, density);
  hatLine(p, bar, density * 0.6);
  if (p.rng.chance(0.4))
    p.add(kOpenHat, bar, 14, 0.6);
}

void halfTime(Pattern& p, int bar, double density) {
  p.add(kKick, bar, 0, 1.0);
  const int extras[4] = {6, 10, 11, 14};
  for (int s : extras) {
    if (p.rng.chance(0.35))
      p.add(kKick, bar, s, 0.8);
  }
  p.add(p.rng.chance(0.5) ? kSnare : kClap, bar, 8, 0.95);
  hatLine(p, bar, density);
  // A short roll of hats, in thirty-seconds or triplets, before the bar ends.
  if (p.rng.chance(0.6)) {
    // The roll starts at step 12 or 14. Four hits half a step apart make thirty-seconds, and three
    // hits two-thirds of a step apart make triplets. Velocity rises by 0.1 per hit.
    int start = (bar * kStepsPerBar + (p.rng.chance(0.5) ? 12 : 14)) * kStepSamples;
    int count = p.rng.chance(0.5) ? 4 : 3;
    int gap = count == 4 ? kStepSamples / 2 : kStepSamples * 2 / 3;
    for (int i = 0; i < count; ++i)
      p.addAt(kClosedHat, start + i * gap, 0.35 + 0.1 * i);
  }
  if (p.rng.chance(0.5))
    p.add(kRim, bar, p.rng.chance(0.5) ? 3 : 13, 0.5);
}

void electro(Pattern& p, int bar, double density) {
  const int kicks[3][3] = {{0, 6, 10}, {0, 3, 10}, {0, 7, 12}};
  const int* line = kicks[p.rng.between(0, 2)];
  for (int i = 0; i < 3; ++i)
    p.add(kKick, bar, line[i], i == 0 ? 1.0 : 0.85);
  p.add(kClap, bar, 4, 0.85);
  p.add(kSnare, bar, 12, 0.9);
  for (int s = 0; s < kStepsPerBar; ++s) {
    if (p.rng.chance(0.45 + 0.5 * density))
      p.add(kClosedHat, bar, s, s % 2 ? 0.7 : 0.4);
  }
  for (int s = 2; s < kStepsPerBar; s += 4) {
    if (p.rng.chance(0.4 * density))
      p.add(kBlip, bar, s + 1, 0.7, (s / 4) % 4);
  }
}

void shuffle(Pattern& p, int bar, double density) {
  p.add(kKick, bar, 0, 1.0);
  p.add(kKick, bar, p.rng.chance(0.5) ? 7 : 10, 0.85);
  if (p.rng.chance(0.4))
    p.add(kKick, bar, 11, 0.7);
  p.add(kClap, bar, 4, 0.85);
  p.add(kClap, bar, 12, 0.85);
  if (p.rng.chance(0.5))
    p.add(kSnare, bar, 12, 0.5);
  hatLine(p, bar, density);
  for (int s = 1; s < kStepsPerBar; s += 2) {
    if (p.rng.chance(0.6 * density))
      p.add(kShaker, bar, s, 0.6);
  }
}

void sparse(Pattern& p, int bar, double density) {
  p.add(kKick, bar, 0, 0.9);
  if (p.rng.chance(0.6))
    p.add(kKick, bar, p.rng.chance(0.5) ? 10 : 8, 0.6);
  p.add(kRim, bar, 12, 0.6);
  if (p.rng.chance(0.4))
    p.add(kRim, bar, 4, 0.45);
  for (int s = 2; s < kStepsPerBar; s += 4)
    p.add(kShaker, bar, s, 0.55);
  for (int s = 0; s < kStepsPerBar; ++s) {
    if (p.rng.chance(0.15 + 0.2 * density))
      p.add(kBlip, bar, s, 0.6, s % 4);
  }
}

void steppers(Pattern& p, int bar, double density) {
  for (int s = 0; s < kStepsPerBar; s += 4)
    p.add(kKick, bar, s, 0.95);
  p.add(kRim, bar, 8, 0.8);
  p.add(kSnare, bar, 8, 0.6);
  for (int s = 2; s < kStepsPerBar; s += 4)
    p.add(kClosedHat, bar, s, 0.75);
  for (int s = 1; s < kStepsPerBar; s += 2) {
    if (p.rng.chance(0.4 * density))
      p.add(kClosedHat, bar, s, 0.35);
  }
  if (p.rng.chance(0.35))
    p.add(kTomHigh, bar, 14, 0.5);
}

void tribal(Pattern& p, int bar, double density) {
  p.add(kKick, bar, 0, 1.0);
  p.add(kKick, bar, 8, 0.85);
  if (p.rng.chance(0.5))
    p.add(kKick, bar, 11, 0.7);
  const int lows[4] = {3, 6, 10, 14};
  for (int s : lows) {
    if (p.rng.chance(0.55))
      p.add(kTomLow, bar, s, 0.7);
  }
  const int highs[4] = {2, 7, 12, 15};
  for (int s : highs) {
    if (p.rng.chance(0.5))
      p.add(kTomHigh, bar, s, 0.6);
  }
  p.add(kRim, bar, 4, 0.6);
  p.add(kRim, bar, 12, 0.6);
  for (int s = 0; s < kStepsPerBar; ++s) {
    if (p.rng.chance(0.3 + 0.6 * density))
      p.add(kShaker, bar, s, s % 2 ? 0.45 : 0.7);
  }
}

// The last beat of a longer loop: a roll into the downbeat that starts the loop again.
void fill(Pattern& p, int bar) {
  bool toms = p.rng.chance(0.5);
  // From step 12 of the given bar onward, every hit except kicks and closed hats is removed, so
  // the pulse carries on under the roll.
  p.hits.erase(std::remove_if(p.hits.begin(), p.hits.end(),
                              [&](const Hit& h) {
                                int firstStep = (bar * kStepsPerBar + 12) * kStepSamples;
                                return h.at >= firstStep && h.track != kKick &&
                                       h.track != kClosedHat;
                              }),
               p.hits.end());
  // Step 12 always plays, and each later step is skipped with chance 0.25. Velocities climb 0.45,
  // 0.57, 0.69, 0.81.
  for (int s = 12; s < kStepsPerBar; ++s) {
    if (s > 12 && p.rng.chance(0.25))
      continue;
    // With toms, steps 12 and 13 use the high tom and 14 and 15 the low tom.
    int track = toms ? (s < 14 ? kTomHigh : kTomLow) : kSnare;
    p.add(track, bar, s, 0.45 + 0.12 * (s - 12));
  }
}

// One bar with chance 0.25, two with 0.5, four with 0.25.
int barsFor(Rng& rng) {
  double r = rng.uniform();
  if (r < 0.25)
    return 1;
  if (r < 0.75)
    return 2;
  return 4;
}

// tom and blip draw nothing from rng. A blip's take is its index into blipHz.
Buffer render(int track, int take, const DrumKit& k, Rng& rng) {
  switch (track) {
    case kKick:
      return kick(k.kick, rng);
    case kSnare:
      return snare(k.snare, rng);
    case kClap:
      return clap(k.clapHz, k.clapDecay, rng);
    case kClosedHat:
      return hat(k.hats, k.closedDecay, rng);
    case kOpenHat:
      return hat(k.hats, k.openDecay, rng);
    case kShaker:
      return shaker(k.shakerHz, k.shakerDecay, rng);
    case kRim:
      return rim(k.rimHz, rng);
    case kTomLow:
      return tom(k.tomLowHz, k.tomDecay);
    case kTomHigh:
      return tom(k.tomHighHz, k.tomDecay);
    default:
      return blip(k.blipHz[take], k.blipDecay);
  }
}

// Samples from an open hat to the next hat hit, around the loop.
int chokeLength(const std::vector<Hit>& hits, const Hit& open, int loopLength) {
  int best = 0;
  for (const Hit& h : hits) {
    if (h.track != kClosedHat && h.track != kOpenHat)
      continue;
    // The forward distance around the loop. With loop length L, an open hat at L - 100 and a hat
    // at 50, gap = ((150 - L) % L + L) % L = 150.
    int gap = ((h.at - open.at) % loopLength + loopLength) % loopLength;
    // gap > 0 skips the open hat itself and any hat on the same sample. If no other hat exists, 0
    // is returned and the hat rings out in full.
    if (gap > 0 && (best == 0 || gap < best))
      best = gap;
  }
  return best;
}

}  // namespace

Buffer makeBeat(int number) {
  Rng rng(0xBEA7000ull + (uint64_t)number);
  int style = (number - 1) % kStyleCount;
  int bars = barsFor(rng);
  double density = rng.range(0.2, 1.0);
  // Only the shuffle style gets heavy swing, 0.12 to 0.25 of a step. The others get at most 0.06.
  double swing = style == kShuffle ? rng.range(0.12, 0.25) : rng.range(0.0, 0.06);
  DrumKit kit = makeKit(style, rng);
  bool clapBackbeat = rng.chance(0.6);
  // A one-bar loop never gets a fill, since fill would replace its only backbeat.
  bool withFill = bars > 1 && rng.chance(0.6);

  Pattern p(swing, rng);
  for (int bar = 0; bar < bars; ++bar) {
    switch (style) {
      case kFourFloor:
        fourFloor(p, bar, density, clapBackbeat);
        break;
      case kBreakbeat:
        breakbeat(p, bar, density);
        break;
      case kHalfTime:
        halfTime(p, bar, density);
        break;
      case kElectro:
        electro(p, bar, density);
        break;
      case kShuffle:
        shuffle(p, bar, density);
        break;
      case kSparse:
        sparse(p, bar, density);
        break;
      case kSteppers:
        steppers(p, bar, density);
        break;
      default:
        tribal(p, bar, density);
        break;
    }
  }
  if (withFill)
    fill(p, bars - 1);

  // Tails past the end wrap round to the start, so the loop repeats as it would
  // sound if it had always been playing: no step, no cut-off ring.
  const int length = bars * kBarSamples;
  Buffer loop(length, 0.0);
  // One cache slot per track and take, filled on first use.
  std::vector<Buffer> takes(kTrackCount * kTakeSlots);
  for (const Hit& h : p.hits) {
    Buffer& voice = takes[h.track * kTakeSlots + h.take];
    // Renders happen in hit order, after every pattern draw, so they consume the Rng in that
    // order.
    if (voice.empty())
      voice = render(h.track, h.take, kit, rng);
    size_t n = voice.size();
    // An open hat is choked by the next hat: cut it there with a quick fade.
    int choke = h.track == kOpenHat ? chokeLength(p.hits, h, length) : 0;
    // The choke can only shorten the voice, never stretch it.
    if (choke > 0 && (size_t)choke < n)
      n = choke;
    // A cut voice fades over its last 220 samples, or over all of it if it is shorter. An uncut
    // voice has fadeFrom equal to n and so no fade. For example, a choke at 1000 fades from sample
    // 780.
    const size_t fadeFrom = n < voice.size() ? n - std::min<size_t>(n, 220) : n;
    double gain = kit.gain[h.track] * h.velocity;
    size_t at = (size_t)h.at;
    for (size_t i = 0; i < n; ++i) {
      double x = gain * voice[i];
      if (i >= fadeFrom)
        x *= rampUp((int)(n - 1 - i), (int)(n - fadeFrom));
      loop[at] += x;
      // Writing past the end wraps to the start, so tails from late hits sound at the loop's
      // opening.
      if (++at == (size_t)length)
        at = 0;
    }
  }

  // A soft knee over the whole loop rounds the kick peaks; it works sample by
  // sample, so it cannot open a seam.
  normalise(loop, 1.0);
  // normalise runs first, so the fixed drive of 1.6 into softClip meets a loop already brought to
  // the level 1.0 asks for.
  const double drive = 1.6;
  for (double& x : loop)
    x = softClip(drive * x);
  return loop;
}

}  // namespace soundgen
