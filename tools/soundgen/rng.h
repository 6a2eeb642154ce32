#pragma once
// The synthesiser's own random stream. The game's generator (rand) must never
// be touched here, and a fixed seed per sound keeps every build byte-identical.
#include <cstdint>

namespace soundgen {

class Rng {
public:
  explicit Rng(uint64_t seed) {
    // splitmix64 spreads small consecutive seeds over the whole state, and
    // the state can never end up zero (xorshift would then stay at zero).
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state = (z ^ (z >> 31)) | 1ull;
  }

  uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }

  // [0, 1) from the top 53 bits, exact in double.
  double uniform() { return (double)(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // An integer in [lo, hi], both ends included.
  int between(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
  bool chance(double p) { return uniform() < p; }
  // White noise in [-1, 1).
  double noise() { return 2.0 * uniform() - 1.0; }

  uint64_t state;
};

}  // namespace soundgen
