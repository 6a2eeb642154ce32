#include "bodyContact.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace bodyContact {

void Footprints::readAll(const std::vector<tavEntityClass>& bodies) {
  const size_t n = bodies.size();
  x.resize(n);
  y.resize(n);
  size.resize(n);
  marks.assign((n + 7) / 8 * 8, 0);
  for (size_t k = 0; k < n; ++k) {
    read(bodies, k);
  }
}

bool Footprints::read(const std::vector<tavEntityClass>& bodies, size_t slot) {
  const tavEntityClass& b = bodies[slot];
  // Bit patterns, so that a NaN read again counts as unchanged.
  const bool same = std::memcmp(&x[slot], &b.pos.x, sizeof(float)) == 0 &&
                    std::memcmp(&y[slot], &b.pos.y, sizeof(float)) == 0 && size[slot] == b.size;
  x[slot] = b.pos.x;
  y[slot] = b.pos.y;
  size[slot] = b.size;
  return !same;
}

void Footprints::markRow(size_t row, size_t from) {
  const size_t n = count();
  if (from >= n) {
    return;
  }
  if (row >= n) {
    std::fill(marks.begin() + (std::ptrdiff_t)from, marks.begin() + (std::ptrdiff_t)n, 0);
    return;
  }
  const float ax = x[row];
  const float ay = y[row];
  const int as = size[row];
  // Plain pointers: a byte store may alias anything, the vectors' own
  // pointers too, which would keep the loop from running as a vector loop.
  const float* bx = x.data();
  const float* by = y.data();
  const int* bs = size.data();
  unsigned char* out = marks.data();
  // A minus B, and the int sum narrowed, as the exact test has them.
  for (size_t k = from; k < n; ++k) {
    out[k] = !beyondReach(ax - bx[k], ay - by[k], (float)(as + bs[k]));
  }
  if (row >= from) {
    marks[row] = 0;
  }
}

size_t Footprints::nextMarked(size_t from) const {
  const size_t n = count();
  size_t k = from;
  while (k < n) {
    if (k % 8 == 0) {
      uint64_t eight;
      std::memcpy(&eight, marks.data() + k, sizeof eight);
      if (eight == 0) {
        k += 8;
        continue;
      }
    }
    if (marks[k] != 0) {
      return k;
    }
    ++k;
  }
  return n;
}

}  // namespace bodyContact
