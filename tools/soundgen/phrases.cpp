#include "phrases.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "instruments.h"
#include "rng.h"

namespace soundgen {

namespace {

// A note as the melody writer sees it: in scale degrees and sixteenths.
struct Step {
  int start;
  int length;
  int degree;  // 0 is the bass root D1; 21 is D4
  bool rest;
};

using Melody = std::vector<Step>;

// Rhythms for half a bar (eight sixteenths); a negative length is a rest.
const std::vector<std::vector<int>> kFlowing = {
    {2, 2, 2, 2}, {4, 2, 2}, {2, 2, 4}, {2, 1, 1, 4}, {4, 4}};
const std::vector<std::vector<int>> kSyncopated = {
    {3, 3, 2}, {1, 2, 1, 2, 2}, {2, 3, 3}, {3, 1, 2, 2}, {-2, 2, 2, 2}};
const std::vector<std::vector<int>> kSlow = {{8}, {4, 4}, {6, 2}, {-4, 4}};
const std::vector<std::vector<int>> kDotted = {{3, 3, 2}, {6, 2}, {3, 1, 4}, {3, 5}};
const std::vector<std::vector<int>>* const kRhythms[4] = {&kFlowing, &kSyncopated, &kSlow,
                                                          &kDotted};

struct Writer {
  Rng& rng;
  int style;
  int low, high;  // register, in degrees
  int current;
  int repeats = 0;

  int nearestChordTone(int degree) const {
    for (int d = 0; d < 4; ++d) {
      if (degree - d >= low && isChordTone(degree - d))
        return degree - d;
      if (degree + d <= high && isChordTone(degree + d))
        return degree + d;
    }
    return degree;
  }

  int nextDegree(bool strong) {
    const int moves[9] = {-4, -3, -2, -1, 0, 1, 2, 3, 4};
    const double weights[9] = {0.5, 0.8, 3.0, 4.0, 1.0, 4.0, 3.0, 0.8, 0.5};
    double total = 0.0;
    for (double w : weights)
      total += w;
    double r = rng.uniform() * total;
    int move = 0;
    for (int i = 0; i < 9; ++i) {
      r -= weights[i];
      if (r < 0.0) {
        move = moves[i];
        break;
      }
    }
    int d = current + move;
    if (d < low || d > high)
      d = current - move;
    d = std::min(std::max(d, low), high);
    if (strong && rng.chance(0.6))
      d = nearestChordTone(d);
    // A third strike of the same note makes a phrase sound stuck.
    repeats = d == current ? repeats + 1 : 0;
    if (repeats >= 2) {
      d = current < high ? current + 1 : current - 1;
      repeats = 0;
    }
    current = d;
    return d;
  }

  // Half a bar of melody starting at sixteenth `start`.
  void half(Melody& m, int start) {
    const std::vector<std::vector<int>>& cells = *kRhythms[style];
    const std::vector<int>& cell = cells[rng.between(0, (int)cells.size() - 1)];
    int at = start;
    for (int len : cell) {
      bool rest = len < 0;
      int n = rest ? -len : len;
      m.push_back({at, n, rest ? 0 : nextDegree(at % 4 == 0), rest});
      at += n;
    }
  }

  Melody bar(int start) {
    Melody m;
    half(m, start);
    half(m, start + 8);
    return m;
  }
};

Melody shifted(const Melody& m, int steps, int degrees, int low, int high) {
  Melody out = m;
  for (Step& s : out) {
    s.start += steps;
    s.degree = std::min(std::max(s.degree + degrees, low), high);
  }
  return out;
}

void append(Melody& m, const Melody& more) {
  m.insert(m.end(), more.begin(), more.end());
}

// A variation keeps the first half bar and writes a new second half.
Melody answer(const Melody& m, int start, Writer& w) {
  Melody out;
  for (const Step& s : m) {
    if (s.start - m.front().start < 8)
      out.push_back({s.start - m.front().start + start, s.length, s.degree, s.rest});
  }
  w.half(out, start + 8);
  return out;
}

// The phrase comes home: the last sounding note lands on D (or A) and holds to the bar line.
void cadence(Melody& m, int endStep, int low, int high) {
  while (!m.empty() && m.back().rest)
    m.pop_back();
  if (m.empty())
    return;
  Step& last = m.back();
  int best = last.degree;
  for (int d = 0; d < 5; ++d) {
    if (last.degree - d >= low && (last.degree - d) % 7 == 0) {
      best = last.degree - d;
      break;
    }
    if (last.degree + d <= high && (last.degree + d) % 7 == 0) {
      best = last.degree + d;
      break;
    }
  }
  last.degree = best;
  last.length = std::max(last.length, endStep - last.start);
}

PlacedNote place(const Step& s, double legato) {
  int length = std::max(kStepSamples / 2, (int)(s.length * kStepSamples * legato));
  return {s.start * kStepSamples, length, scaleNote(kRootMidi, s.degree)};
}

Buffer perform(const Melody& m, int voice, double legato, int totalSamples, Rng& rng) {
  Buffer out(totalSamples, 0.0);
  for (const Step& s : m) {
    if (s.rest)
      continue;
    double velocity = (s.start % 4 == 0 ? 0.9 : 0.75) * rng.range(0.94, 1.0);
    PlacedNote p = place(s, legato);
    Note note{p.start, p.length, midiToHz(p.midi), velocity};
    playNote(voice, note, out, rng);
  }
  out.resize(totalSamples);
  return out;
}

void finishTail(Buffer& b, double fadeSeconds) {
  fadeIn(b, 24);
  fadeOut(b, secondsToSamples(fadeSeconds));
}

uint64_t leadSeed(int number) {
  return 0x1EAD000ull + (uint64_t)number;
}

struct LeadPlan {
  int bars;
  int voice;
  Melody melody;
  double legato;
};

LeadPlan planLead(int number, Rng& rng) {
  double r = rng.uniform();
  int bars = r < 0.2 ? 1 : r < 0.55 ? 2 : r < 0.65 ? 3 : 4;
  int voice = (number - 1) % kVoiceCount;
  int style = rng.between(0, 3);
  // One bar of the slow rhythms, with their rests, is too little to be a phrase.
  if (bars == 1 && style == 2)
    style = 0;
  // Bright voices sit an octave higher; all stay between D4 and F6.
  int low = (voice == kVoiceFlute || voice == kVoiceBell || voice == kVoiceGlass) ? 28 : 21;
  int high = low + 9;
  Writer w{rng, style, low, high, low + 2 * rng.between(0, 2)};

  Melody a = w.bar(0);
  Melody m = a;
  int form = rng.between(0, 2);
  for (int bar = 1; bar < bars; ++bar) {
    int start = bar * kStepsPerBar;
    if (bar == bars - 1 && bars > 2) {
      append(m, form == 2 ? answer(a, start, w) : w.bar(start));
    } else if (bar == 2 && form == 1) {
      append(m, shifted(a, start, 2, low, high));
    } else if (bar % 2 == 1) {
      append(m, answer(a, start, w));
    } else {
      append(m, shifted(a, start, 0, low, high));
    }
  }
  cadence(m, bars * kStepsPerBar, low, high);
  double legato = voice == kVoicePulse ? rng.range(0.5, 0.8) : rng.range(0.8, 1.0);
  return {bars, voice, m, legato};
}

}  // namespace

Buffer makeLead(int number) {
  Rng rng(leadSeed(number));
  LeadPlan plan = planLead(number, rng);
  int tail = secondsToSamples(0.8);
  Buffer out = perform(plan.melody, plan.voice, plan.legato, plan.bars * kBarSamples + tail, rng);
  const int delays[3] = {2, 3, 4};
  echo(out, delays[rng.between(0, 2)] * kStepSamples, rng.range(0.25, 0.42), rng.range(0.2, 0.32),
       3200.0);
  finishTail(out, 0.4);
  return out;
}

LeadPhrase leadPhrase(int number) {
  Rng rng(leadSeed(number));
  LeadPlan plan = planLead(number, rng);
  LeadPhrase phrase{plan.voice, plan.bars, {}};
  for (const Step& s : plan.melody) {
    if (!s.rest)
      phrase.notes.push_back(place(s, plan.legato));
  }
  return phrase;
}

Buffer makeExplore(int number) {
  // Each climbs a bright chord of the key and lands on a held top note.
  const int arpeggios[kExploreCount][5] = {
      {28, 30, 32, 35, 37},  // D F A D F: the home chord
      {24, 26, 28, 31, 35},  // G B D G, then D: the bright fourth of the mode
      {23, 25, 27, 30, 32},  // F A C F A
      {27, 29, 31, 34, 35},  // C E G C, resolving up to D
  };
  Rng rng(0xE4B1000ull + (uint64_t)number);
  const int* notes = arpeggios[number - 1];
  int gap = kStepSamples;
  int total = 4 * gap + secondsToSamples(1.1);
  Buffer out(total, 0.0);
  for (int i = 0; i < 5; ++i) {
    bool top = i == 4;
    Note n{i * gap, top ? kStepSamples * 4 : gap, midiToHz(scaleNote(kRootMidi, notes[i])),
           top ? 0.9 : 0.7};
    playNote(kVoiceBell, n, out, rng);
    if (top) {
      Note shine{n.start, n.length, n.hz * 2.0, 0.35};
      playNote(kVoiceGlass, shine, out, rng);
    }
  }
  out.resize(total);
  echo(out, 2 * kStepSamples, 0.3, 0.25, 4000.0);
  finishTail(out, 0.3);
  return out;
}

Buffer makeLeaving() {
  Rng rng(0x1EA7E);
  // Slow steps down from A4 to the root: the feel of drifting away from home.
  const Melody m = {{0, 8, 25, false},   {8, 4, 27, false},  {12, 4, 28, false},
                    {16, 12, 25, false}, {28, 4, 24, false}, {32, 8, 23, false},
                    {40, 4, 24, false},  {44, 4, 22, false}, {48, 16, 21, false}};
  int total = 4 * kBarSamples + secondsToSamples(1.4);
  Buffer out = perform(m, kVoiceFlute, 0.95, total, rng);
  Buffer low(total, 0.0);
  const int roots[4] = {14, 12, 11, 14};  // D3 B2 A2 D3 under the phrase
  for (int bar = 0; bar < 4; ++bar) {
    Note n{bar * kBarSamples, kBarSamples - kStepSamples,
           midiToHz(scaleNote(kRootMidi, roots[bar])), 0.35};
    playNote(kVoiceGlass, n, low, rng);
  }
  low.resize(total);
  mixInto(out, low, 0, 1.0);
  echo(out, 3 * kStepSamples, 0.35, 0.25, 2500.0);
  reverb(out, 0.84, 0.3, 0.8);
  finishTail(out, 0.8);
  return out;
}

Buffer makeIntro() {
  Rng rng(0x7017E4ull);
  int total = 4 * kBarSamples + secondsToSamples(1.5);
  double seconds = (double)total / kSampleRate;
  // D minor with the ninth: D3 A3 C4 E4 F4.
  std::vector<double> chord;
  const int chordDegrees[5] = {14, 18, 20, 22, 23};
  for (int d : chordDegrees)
    chord.push_back(midiToHz(scaleNote(kRootMidi, d)));
  Buffer out = pad(chord, seconds, 3.0, rng);
  for (double& x : out)
    x *= 0.4;

  Buffer drone(total, 0.0);
  Oscillator sub;
  const double subHz = midiToHz(scaleNote(kRootMidi, 7));  // D2
  for (int i = 0; i < total; ++i) {
    double t = (double)i / kSampleRate;
    drone[i] = 0.35 * sub.sine(subHz) * std::min(1.0, t / 2.0);
  }
  mixInto(out, drone, 0, 1.0);

  // T-O-L, then V-E-X: two groups of three, the second answering the first.
  const Melody title = {{8, 4, 28, false},  {12, 4, 32, false}, {16, 12, 30, false},
                        {32, 4, 29, false}, {36, 4, 27, false}, {40, 24, 28, false}};
  Buffer bells = perform(title, kVoiceBell, 1.0, total, rng);
  mixInto(out, bells, 0, 1.5);
  echo(out, 3 * kStepSamples, 0.4, 0.3, 3000.0);
  reverb(out, 0.88, 0.25, 1.0);
  fadeIn(out, secondsToSamples(0.05));
  fadeOut(out, secondsToSamples(2.0));
  out.resize(total);
  return out;
}

}  // namespace soundgen
