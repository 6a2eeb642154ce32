#pragma once
// What an ear takes from a stretch of sound: how strong a pitch is in it, the
// pitch that stands out, how loud it is. Samples at 44.1 kHz, any scale.
#include <cmath>
#include <string>
#include <vector>

constexpr double kMeasureRate = 44100.0;

inline double midiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double centsFrom(double hz, double referenceHz) {
  return 1200.0 * std::log2(hz / referenceHz);
}

// "D5", "F#3", "Bb4" as a MIDI note number; -1 if the name is not a note.
inline int midiOfName(const std::string& name) {
  const int natural[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    return -1;
  int note = natural[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b')
    note += name[at++] == '#' ? 1 : -1;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
    return -1;
  return note + 12 * (name[at] - '0' + 1);
}

// `n` samples from `from` under a Hann window, so a pitch leaks little into its neighbours.
inline std::vector<double> windowed(const std::vector<double>& x, size_t from, size_t n) {
  std::vector<double> out(n, 0.0);
  for (size_t i = 0; i < n && from + i < x.size(); ++i)
    out[i] = x[from + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * (double)i / (double)n));
  return out;
}

// The strength of one frequency in a windowed stretch (Goertzel).
inline double magnitudeAt(const std::vector<double>& w, double hz) {
  const double c = 2.0 * std::cos(2.0 * M_PI * hz / kMeasureRate);
  double s1 = 0.0, s2 = 0.0;
  for (double x : w) {
    double s0 = x + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
}

// The frequency between `lowHz` and `highHz` that sounds strongest in `n`
// samples from `from`: a scan in steps of 5 cents over the first 8192 samples,
// whose wide main lobe cannot fall between two steps, then one in steps of
// half a cent over all `n`, 40 cents round the best.
inline double strongestHz(const std::vector<double>& x, size_t from, size_t n, double lowHz,
                          double highHz) {
  auto best = [](const std::vector<double>& w, double lo, double hi, double stepCents) {
    double bestHz = lo, bestMag = -1.0;
    const double ratio = std::pow(2.0, stepCents / 1200.0);
    for (double hz = lo; hz <= hi; hz *= ratio) {
      double m = magnitudeAt(w, hz);
      if (m > bestMag) {
        bestMag = m;
        bestHz = hz;
      }
    }
    return bestHz;
  };
  double coarse = best(windowed(x, from, std::min<size_t>(n, 8192)), lowHz, highHz, 5.0);
  const double around = std::pow(2.0, 40.0 / 1200.0);
  return best(windowed(x, from, n), coarse / around, coarse * around, 0.5);
}

inline double rms(const std::vector<double>& x, size_t from, size_t n) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = from; i < from + n && i < x.size(); ++i, ++count)
    sum += x[i] * x[i];
  return count > 0 ? std::sqrt(sum / (double)count) : 0.0;
}

// The power-weighted mean frequency within 30 cents of `nearHz`: the pitch of
// a chorus of slightly detuned copies of one note, which no single peak gives.
inline double centreHz(const std::vector<double>& x, size_t from, size_t n, double nearHz) {
  const std::vector<double> w = windowed(x, from, n);
  double sum = 0.0, weighted = 0.0;
  for (double cents = -30.0; cents <= 30.0; cents += 1.0) {
    double hz = nearHz * std::pow(2.0, cents / 1200.0);
    double m = magnitudeAt(w, hz);
    sum += m * m;
    weighted += m * m * hz;
  }
  return sum > 0.0 ? weighted / sum : nearHz;
}

// The stretches just before and just after a moment where a note may start.
// 4096 samples (93 ms) tell neighbouring semitones apart from F4 up and fit
// within a sixteenth at 140 BPM after the 9 ms a note takes to sound.
struct AroundOnset {
  std::vector<double> before, after;
};
inline AroundOnset aroundOnset(const std::vector<double>& x, size_t at) {
  const size_t n = 4096, settle = 400;
  return {at >= n ? windowed(x, at - n, n) : std::vector<double>(n, 0.0),
          windowed(x, at + settle, n)};
}
// How much stronger a frequency sounds after the moment than before it.
inline double riseAt(const AroundOnset& a, double hz) {
  return magnitudeAt(a.after, hz) - magnitudeAt(a.before, hz);
}
// The rise of a note with its first harmonics: a voice whose fundamental is
// weak still shows its note.
inline double noteRise(const AroundOnset& a, int midi) {
  double r = 0.0;
  for (int k = 1; k <= 4; ++k)
    r += riseAt(a, k * midiHz(midi));
  return r;
}

// Of the power in `n` samples from `from` under a Hann window, the share below `hz`. The
// spectrum's bins, rate / n apart, sum (with their mirrors above half the rate) to n times
// the windowed energy, so the bins below `hz` give the share exactly.
inline double shareBelow(const std::vector<double>& x, size_t from, size_t n, double hz) {
  const std::vector<double> w = windowed(x, from, n);
  double energy = 0.0;
  for (double v : w)
    energy += v * v;
  const double bin = kMeasureRate / (double)n;
  double low = 0.0;
  for (int k = 1; k * bin < hz; ++k) {
    double m = magnitudeAt(w, k * bin);
    low += m * m;
  }
  return energy > 0.0 ? 2.0 * low / ((double)n * energy) : 0.0;
}

// The power-weighted mean frequency of a whole sound under a Hann window, bin by bin: how
// bright a noise sounds.
inline double brightnessHz(const std::vector<double>& x) {
  const std::vector<double> w = windowed(x, 0, x.size());
  const double bin = kMeasureRate / (double)x.size();
  double sum = 0.0, weighted = 0.0;
  for (int k = 1; k * bin < kMeasureRate / 2.0; ++k) {
    double m = magnitudeAt(w, k * bin);
    sum += m * m;
    weighted += m * m * k * bin;
  }
  return sum > 0.0 ? weighted / sum : 0.0;
}
