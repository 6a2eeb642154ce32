#pragma once
// Field-by-field comparison of bodies. Floats compare by bit pattern, so a
// -0 against a 0 or two different NaNs count as different: two worlds are
// the same only if every bit of every body is.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tavEntityClass.h"

namespace bodyCompare {

inline uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline bool same(float a, float b) {
  return bits(a) == bits(b);
}
inline bool same(int a, int b) {
  return a == b;
}
inline bool same(int64_t a, int64_t b) {
  return a == b;
}
inline bool same(bool a, bool b) {
  return a == b;
}
inline bool same(const std::string& a, const std::string& b) {
  return a == b;
}
inline bool same(const ofVec3f& a, const ofVec3f& b) {
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}
inline bool same(const ofColor& a, const ofColor& b) {
  return a == b;
}

// The names of the fields in which a and b differ; empty when they are the same body.
inline std::vector<std::string> differences(const tavEntityClass& a, const tavEntityClass& b) {
  std::vector<std::string> out;
#define BODY_FIELD(f)    \
  if (!same(a.f, b.f)) { \
    out.push_back(#f);   \
  }
  BODY_FIELD(index)
  BODY_FIELD(pos)
  BODY_FIELD(vel)
  BODY_FIELD(steer)
  BODY_FIELD(maxSpeed)
  BODY_FIELD(size)
  BODY_FIELD(color)
  BODY_FIELD(moveMode)
  BODY_FIELD(lifeSpan)
  BODY_FIELD(dead)
  BODY_FIELD(fireReady)
  BODY_FIELD(canBirth)
  BODY_FIELD(recruited)
  BODY_FIELD(fireTimer)
  BODY_FIELD(firePeriod)
  BODY_FIELD(kind)
  BODY_FIELD(shotSpeed)
  BODY_FIELD(shotLife)
  BODY_FIELD(shotFireTimer)
  BODY_FIELD(shotDirection)
  BODY_FIELD(shotSize)
  BODY_FIELD(alpha)
  BODY_FIELD(hitPoints)
  BODY_FIELD(damage)
  BODY_FIELD(deathCounter)
  BODY_FIELD(recruitable)
  BODY_FIELD(playerSide)
  BODY_FIELD(systemLevel)
  BODY_FIELD(recruitSoundDone)
  BODY_FIELD(systemSeed)
  BODY_FIELD(name)
  BODY_FIELD(markA)
  BODY_FIELD(markB)
  BODY_FIELD(spawnRange)
  BODY_FIELD(animCounter)
  BODY_FIELD(animPeriod)
  BODY_FIELD(explored)
  BODY_FIELD(value)
  BODY_FIELD(followOffset)
  BODY_FIELD(exploding)
  BODY_FIELD(givesExploders)
  BODY_FIELD(savedFirePeriod)
  BODY_FIELD(damping)
  BODY_FIELD(nameGen.lastRoll)
  BODY_FIELD(nameGen.buffer)
#undef BODY_FIELD
  return out;
}

inline std::string describe(const std::vector<std::string>& fields) {
  std::string s;
  for (const std::string& f : fields) {
    s += (s.empty() ? "" : ", ") + f;
  }
  return s;
}

}  // namespace bodyCompare
