#pragma once
// The kit's perspective: a 60-degree vertical field of view, the eye in front
// of the window centre at the distance where the z = 0 plane maps one unit to
// one pixel, the near plane a tenth of that distance from the eye and the far
// plane ten times it. The renderer, the lines it turns into triangles and the
// bitmap text placed in the window all work from these.
#include <cmath>

namespace ofkit {

constexpr double kHalfFieldOfView = M_PI / 6;

// The eye's distance from the z = 0 plane in a window h pixels tall.
inline double eyeDistance(double h) {
  return (h / 2) / std::tan(kHalfFieldOfView);
}

inline double nearDistance(double eye) {
  return eye / 10;
}

inline double farDistance(double eye) {
  return eye * 10;
}

}  // namespace ofkit
