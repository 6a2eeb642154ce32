#pragma once
// What the benchmarks of whole game steps share: quiet standard output, and
// repetitions timed by hand, reported as min and median.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

// Standard output sent to /dev/null while it lives: the game's notice line for
// every ally built would land in the middle of the benchmark's table.

class QuietStdout {
public:
  QuietStdout() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  int saved_ = -1;
};

inline double minimum(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

// Each iteration sets its own time (its set-up untimed); fifteen repetitions
// of a fixed count, as the shared benchmark options ask (a count set here
// wins over --benchmark_repetitions), reported as min, median and mean,
// since this machine is shared and noisy.
inline void repeated(benchmark::internal::Benchmark* b, int iterations, benchmark::TimeUnit unit) {
  b->UseManualTime()
      ->Unit(unit)
      ->Iterations(iterations)
      ->Repetitions(15)
      ->ComputeStatistics("min", minimum)
      ->ReportAggregatesOnly(true);
}
