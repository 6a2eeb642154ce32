#include "ofMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "kit_internal.h"

namespace ofkit {
namespace {

unsigned lastSeed = 1;
uint64_t drawCount = 0;

}  // namespace

float mapRandom(int r, float a, float b) {
  if (a == b) {
    return a;
  }
  float lo = std::min(a, b);
  float hi = std::max(a, b);
  double v = static_cast<double>(lo) +
             (static_cast<double>(hi) - static_cast<double>(lo)) * (r / (RAND_MAX + 1.0));
  float f = static_cast<float>(v);
  // Rounding to float can land on hi itself; the range is half-open.
  if (f >= hi) {
    f = std::nextafter(hi, -INFINITY);
  }
  return f;
}

void seedRandom(unsigned seed) {
  std::srand(seed);
  lastSeed = seed;
  drawCount = 0;
}

std::function<void()> saveRandomState() {
  // The C library keeps its generator out of reach; the seed and the draws
  // made since it give the same state again.
  const unsigned seed = lastSeed;
  const uint64_t draws = drawCount;
  return [seed, draws] {
    seedRandom(seed);
    for (uint64_t n = 0; n < draws; ++n) {
      std::rand();
    }
    drawCount = draws;
  };
}

uint64_t randomDrawCount() {
  return drawCount;
}

}  // namespace ofkit

float ofRandom(float a, float b) {
  // The one rand() call of the program; made even when a == b so that every
  // draw a seed's world expects is taken.
  int r = std::rand();
  ++ofkit::drawCount;
  return ofkit::mapRandom(r, a, b);
}

float ofRandom(float max) {
  return ofRandom(0, max);
}

void ofSeedRandom(int seed) {
  ofkit::seedRandom(static_cast<unsigned>(seed));
}
