// The kit's clock: milliseconds since start-up, from the window's steady
// clock (or the headless one a test sets).
#include <chrono>

#include "kit_internal.h"
#include "ofAppRunner.h"

uint64_t ofGetElapsedTimeMillis() {
  if (ofkit::Window* w = ofkit::backend().window.get()) {
    return w->elapsedMillis();
  }
  static const auto start = std::chrono::steady_clock::now();
  auto since = std::chrono::steady_clock::now() - start;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
