#pragma once
// Readable failure messages for the kit's value types, and a replay of the
// shared random stream.
#include <ostream>

#include "ofMain.h"

inline void PrintTo(const ofVec3f& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
template <typename T>
void PrintTo(const ofColor_<T>& c, std::ostream* os) {
  *os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

// The value of draw k (0-based) after seeding with seed, drawn with bounds a, b.
// Every ofRandom call is one rand() draw, so this replays a body's stream.
inline float drawAt(int seed, int k, float a, float b) {
  ofSeedRandom(seed);
  for (int i = 0; i < k; ++i)
    ofRandom(0, 1);
  return ofRandom(a, b);
}
