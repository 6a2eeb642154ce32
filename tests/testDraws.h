#pragma once
// Random choices for the worlds of the equivalence tests, from a generator of
// the test's own, never the game's: the game's stream must reach both forms
// under test untouched.
#include <initializer_list>
#include <random>

class TestDraws {
public:
  explicit TestDraws(unsigned seed) : rng(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  int uniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  template <typename T>
  T choose(std::initializer_list<T> options) {
    return *(options.begin() + pick(static_cast<int>(options.size())));
  }

private:
  std::mt19937 rng;
};
