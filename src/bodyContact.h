#pragma once
// Whether two bodies touch: the exact test of the contact rules, and a cheap
// test that rules out most pairs of a crowded list before the exact one runs.
#include <cmath>
#include <cstddef>
#include <vector>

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

// True only for pairs that touching() turns down, for the same dx, dy and
// reach. The square of a float is exact in double (24 significant bits
// squared fit in 53), so dx^2 + dy^2 rounds to no less than dx^2 and its root
// to no less than |dx|; a pow that were a few double ulps off would still
// narrow to |dx| or more, since |dx| is a float and float steps are 2^29 times
// coarser. So the exact d is at least |dx| and |dy|, and a pair that fails
// here fails there. NaN fails every comparison, so a NaN difference never
// rules a pair out here; the exact test turns such a pair down (d is NaN).
// An infinite difference is turned down by both.
inline bool beyondReach(float dx, float dy, float reach) {
  // Both tests always, without a branch, so that a row of them vectorizes.
  return static_cast<int>(std::fabs(dx) > reach) | static_cast<int>(std::fabs(dy) > reach);
}

// What the cheap test reads of every body of the list (x, y and size), packed
// so that one body's test against all others runs as a vector loop, and that
// row's result: the slots that may touch the row's body.
struct Footprints {
  std::vector<float> x, y;
  std::vector<int> size;
  // One byte per slot, zero past the end up to a multiple of 8, so that eight
  // unmarked slots are skipped at once.
  std::vector<unsigned char> marks;

  void readAll(const std::vector<tavEntityClass>& bodies);
  // True when the body's footprint has changed since it was last read.
  bool read(const std::vector<tavEntityClass>& bodies, size_t slot);
  size_t count() const { return x.size(); }

  // Marks, from slot `from` on, every body that may touch body `row`; never
  // `row` itself, and nothing when the list no longer reaches `row`.
  void markRow(size_t row, size_t from);
  // The first marked slot at or after `from`, or count() if there is none.
  size_t nextMarked(size_t from) const;
};

}  // namespace bodyContact
