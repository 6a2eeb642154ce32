#pragma once
// Whether two bodies touch: the exact test of the contact rules.
#include <cmath>

#include "tavEntityClass.h"

namespace bodyContact {

// dx and dy in single precision, the distance in double, narrowed to float
// before the test against the integer sum of the sizes.
inline bool touching(const tavEntityClass& a, const tavEntityClass& b) {
  float dx = a.pos.x - b.pos.x;
  float dy = a.pos.y - b.pos.y;
  float d = (float)std::sqrt(std::pow((double)dx, 2) + std::pow((double)dy, 2));
  return d <= (float)(a.size + b.size);
}

}  // namespace bodyContact
