#pragma once
// Field-by-field comparison of bodies, over the field list of recordFields.h.
// Floats compare by bit pattern, so a -0 against a 0 or two different NaNs
// count as different: two worlds are the same only if every bit of every
// body is.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "recordFields.h"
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

inline bool same(const nameGenClass& a, const nameGenClass& b) {
#define BODY_COMPARE_SAME(f) &&same(a.f, b.f)
  return true NAME_GEN_FIELDS(BODY_COMPARE_SAME);
#undef BODY_COMPARE_SAME
}

// The names of the fields in which a and b differ; empty when they are the same body.
inline std::vector<std::string> differences(const tavEntityClass& a, const tavEntityClass& b) {
  std::vector<std::string> out;
#define BODY_COMPARE_FIELD(f) \
  if (!same(a.f, b.f)) {      \
    out.push_back(#f);        \
  }
  BODY_FIELDS(BODY_COMPARE_FIELD)
#undef BODY_COMPARE_FIELD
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
