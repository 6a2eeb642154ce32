#pragma once
// Steering a headless game the way a player does: the pointer on the window's
// edge in the direction of a body, or on the body itself when it is in view.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "ofApp.h"

namespace gameTest {

// The slot of the body nearest the ship for which want(body) holds, or 0 (the
// ship's own slot) when there is none.
template <typename Want>
size_t nearestBody(const ofApp& app, Want want) {
  const ofVec3f& ship = app.entities[0].pos;
  size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 1; i < app.entities.size(); ++i) {
    const tavEntityClass& b = app.entities[i];
    if (!want(b)) {
      continue;
    }
    const double dx = static_cast<double>(b.pos.x) - ship.x;
    const double dy = static_cast<double>(b.pos.y) - ship.y;
    const double d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// Where a pointer that steers the ship (at the window's centre) towards p can
// be: p itself inside the window, else where the line from the centre to p
// leaves the window. Whole pixels, as a window system reports them.
inline ofVec3f pointerToward(const ofVec3f& p) {
  const double w = ofGetWindowWidth();
  const double h = ofGetWindowHeight();
  const double cx = w * 0.5, cy = h * 0.5;
  const double dx = p.x - cx, dy = p.y - cy;
  double t = 1.0;
  if (std::abs(dx) > cx && dx != 0) {
    t = std::min(t, cx / std::abs(dx));
  }
  if (std::abs(dy) > cy && dy != 0) {
    t = std::min(t, cy / std::abs(dy));
  }
  const double x = std::floor(std::min(std::max(cx + t * dx, 0.0), std::max(w - 1, 0.0)));
  const double y = std::floor(std::min(std::max(cy + t * dy, 0.0), std::max(h - 1, 0.0)));
  return ofVec3f(static_cast<float>(x), static_cast<float>(y), 0);
}

}  // namespace gameTest
