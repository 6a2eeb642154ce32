#pragma once
// Values in an explicit byte form, for digests that must come out the same in
// every build: integers as their own width in little-endian order, floats by
// bit pattern, strings and lists with their length. No padding and no pointer
// goes in. A digest derives from this and takes each value's bytes through
// its put(value, n): the low n bytes of value, lowest first.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ofColor.h"
#include "ofVec3f.h"

template <class Digest>
class ExplicitBytes {
public:
  void add(bool v) { put(v ? 1 : 0, 1); }
  void add(uint8_t v) { put(v, 1); }
  void add(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void add(uint32_t v) { put(v, 4); }
  void add(int64_t v) { put(static_cast<uint64_t>(v), 8); }
  void add(uint64_t v) { put(v, 8); }
  void add(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    put(u, 4);
  }
  void add(const std::string& s) {
    add(static_cast<uint64_t>(s.size()));
    for (char c : s) {
      put(static_cast<uint8_t>(c), 1);
    }
  }
  void add(const ofVec3f& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(const ofColor& c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
  template <class T>
  void add(const std::vector<T>& list) {
    add(static_cast<uint64_t>(list.size()));
    for (const T& item : list) {
      static_cast<Digest&>(*this).add(item);
    }
  }
  void add(const std::vector<bool>& list) {
    add(static_cast<uint64_t>(list.size()));
    for (bool item : list) {
      add(item);
    }
  }
  // Any other type must be given its own form: no silent conversion.
  template <class T>
  void add(const T&) = delete;

protected:
  ~ExplicitBytes() = default;

private:
  void put(uint64_t v, unsigned n) { static_cast<Digest&>(*this).put(v, n); }
};
