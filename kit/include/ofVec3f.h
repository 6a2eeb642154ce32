/*
 * Plain value type of three floats with component-wise arithmetic, exact equality and Euclidean
 * length. Each operator either returns a new vector or updates this one in place and returns it,
 * so calls chain; no state is shared between vectors.
 */
#pragma once
#include <cmath>

// Three single-precision floats: positions, velocities and offsets.
class ofVec3f {
public:
  float x = 0, y = 0, z = 0;

  ofVec3f() = default;
  ofVec3f(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  void set(float x_, float y_, float z_ = 0) {
    x = x_;
    y = y_;
    z = z_;
  }

  ofVec3f operator+(const ofVec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
  ofVec3f operator-(const ofVec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
  ofVec3f operator*(float f) const { return {x * f, y * f, z * f}; }
  ofVec3f operator/(float f) const { return {x / f, y / f, z / f}; }
  ofVec3f operator-() const { return {-x, -y, -z}; }
  ofVec3f& operator+=(const ofVec3f& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  ofVec3f& operator-=(const ofVec3f& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  ofVec3f& operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
  }
  // No check for zero: dividing by 0 follows float rules and gives infinities, or NaN for a zero
  // component.
  ofVec3f& operator/=(float f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
  }
  // Exact comparison with no tolerance: -0 equals 0, and a NaN component makes two vectors unequal
  // even to themselves.
  bool operator==(const ofVec3f& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const ofVec3f& o) const { return !(*this == o); }

  // For (3, 4, 0) this gives 5 and lengthSquared gives 25, which compares distances without the
  // square root.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  float lengthSquared() const { return x * x + y * y + z * z; }
  float distance(const ofVec3f& o) const { return (*this - o).length(); }
};

// Lets the scalar come first, so 2 * v gives the same as v * 2.
inline ofVec3f operator*(float f, const ofVec3f& v) {
  return v * f;
}
