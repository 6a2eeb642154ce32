#pragma once
#include <algorithm>

// A colour of four channels. Only the byte form is used by the game.
template <typename T>
class ofColor_ {
public:
  T r = 255, g = 255, b = 255, a = 255;

  ofColor_() = default;
  ofColor_(int r_, int g_, int b_, int a_ = 255)
      : r(static_cast<T>(r_)),
        g(static_cast<T>(g_)),
        b(static_cast<T>(b_)),
        a(static_cast<T>(a_)) {}
  ofColor_(const ofColor_& c, int a_) : r(c.r), g(c.g), b(c.b), a(static_cast<T>(a_)) {}
  ofColor_(const ofColor_&) = default;
  ofColor_& operator=(const ofColor_&) = default;

  // Stores the integer part of each channel as it is; callers pass 0..255.
  void set(float r_, float g_, float b_, float a_ = 255) {
    r = static_cast<T>(static_cast<int>(r_));
    g = static_cast<T>(static_cast<int>(g_));
    b = static_cast<T>(static_cast<int>(b_));
    a = static_cast<T>(static_cast<int>(a_));
  }
  void set(const ofColor_& c) { *this = c; }

  // Adding or scaling by a float clamps red, green and blue; alpha stays.
  ofColor_ operator+(float f) const {
    return ofColor_(clamp(r + f), clamp(g + f), clamp(b + f), a);
  }
  ofColor_ operator*(float f) const {
    return ofColor_(clamp(r * f), clamp(g * f), clamp(b * f), a);
  }
  ofColor_& operator+=(float f) { return *this = *this + f; }
  ofColor_& operator*=(float f) { return *this = *this * f; }

  bool operator==(const ofColor_& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const ofColor_& o) const { return !(*this == o); }

  static const ofColor_ pink;
  static const ofColor_ powderBlue;
  static const ofColor_ white;
  static const ofColor_ black;

private:
  static int clamp(float v) { return static_cast<int>(std::min(255.0f, std::max(0.0f, v))); }
};

template <typename T>
const ofColor_<T> ofColor_<T>::pink(255, 191, 202, 255);
template <typename T>
const ofColor_<T> ofColor_<T>::powderBlue(175, 223, 230, 255);
template <typename T>
const ofColor_<T> ofColor_<T>::white(255, 255, 255, 255);
template <typename T>
const ofColor_<T> ofColor_<T>::black(0, 0, 0, 255);

using ofColor = ofColor_<unsigned char>;
