#pragma once
// Field-by-field comparison of bodies, over the field list of recordFields.h.
// Floats compare by bit pattern, so a -0 against a 0 or two different NaNs
// count as different: two worlds are the same only if every bit of every
// body is.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nonActiveEntities.h"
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

// The names of the fields in which two background stars differ.
inline std::vector<std::string> differences(const nonActiveEntities& a,
                                            const nonActiveEntities& b) {
  std::vector<std::string> out;
#define BODY_COMPARE_FIELD(f) \
  if (!same(a.f, b.f)) {      \
    out.push_back(#f);        \
  }
  BACKGROUND_STAR_FIELDS(BODY_COMPARE_FIELD)
#undef BODY_COMPARE_FIELD
  return out;
}

inline void print(std::string& out, int v) {
  out += std::to_string(v);
}
inline void print(std::string& out, int64_t v) {
  out += std::to_string(v);
}
inline void print(std::string& out, bool v) {
  out += v ? "1" : "0";
}
inline void print(std::string& out, float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.9g", static_cast<double>(v));
  out += s;
}
inline void print(std::string& out, const std::string& v) {
  out += v;
}
inline void print(std::string& out, const ofVec3f& v) {
  out += "(";
  print(out, v.x);
  out += ",";
  print(out, v.y);
  out += ",";
  print(out, v.z);
  out += ")";
}
inline void print(std::string& out, const ofColor& c) {
  out += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}
inline void print(std::string& out, const nameGenClass& g) {
  out += "(";
  print(out, g.lastRoll);
  out += ",";
  print(out, g.buffer);
  out += ")";
}

// Every field of the body as name=value, in declaration order, floats to nine digits.
inline std::string fieldsOf(const tavEntityClass& b) {
  std::string out;
#define BODY_COMPARE_PRINT(f)    \
  out += out.empty() ? "" : " "; \
  out += #f "=";                 \
  print(out, b.f);
  BODY_FIELDS(BODY_COMPARE_PRINT)
#undef BODY_COMPARE_PRINT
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
