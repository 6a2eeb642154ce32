// The real window's frame pacer, driven by a fake display and clock: the period it
// takes from a refresh rate, and when it lets frames begin where vsync holds the
// swaps and where they return at once, on a quiet machine and on a busy one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frame_pacer.h"

namespace {

using ofkit::FramePacer;
using Clock = FramePacer::Clock;
using Time = Clock::time_point;
using std::chrono::nanoseconds;

Clock::duration millis(double ms) {
  return std::chrono::round<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double toMillis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A busy machine: every `every`-th frame works `ms` longer (every 0: none).
struct Busy {
  int every = 0;
  double ms = 0;
};

// A window's loop on a fake display: each frame works for a while from the moment
// the pacer let it begin, then swaps. With vsync holding the swaps, a swap returns
// at the first refresh after the call (a little after it, with jitter); without,
// it returns at once. Afterwards each frame's start, its swap's return and the
// refresh it was shown at can be looked at. An unpaced loop lets every frame
// begin as its swap returns, as the window would with no pacer: what the frames
// alone would give.
class FakeLoop {
public:
  // reportedHz is what the display says, vsyncHz what it really refreshes at.
  FakeLoop(double reportedHz, double vsyncHz, bool paced = true)
      : pacer(reportedHz), vsyncHz_(vsyncHz), paced_(paced) {}

  void holdSwaps(bool held) { held_ = held; }
  // Each swap returns up to this much after its refresh, a different amount each time.
  void jitter(double maxMs) { jitterMs_ = maxMs; }
  void busy(Busy b) { busy_ = b; }

  void frame(double workMs) {
    if (busy_.every > 0 && starts.size() % busy_.every == 0)
      workMs += busy_.ms;
    Time back = start_ + millis(workMs);
    long refresh = -1;
    if (held_) {
      const double periodMs = 1000 / vsyncHz_;
      refresh = static_cast<long>(std::ceil(toMillis(back - Time{}) / periodMs));
      back = Time{} + millis(refresh * periodMs);
    }
    if (jitterMs_ > 0)
      back += millis(jitterMs_ * (random_() % 1001) / 1000.0);
    start_ = paced_ ? pacer.nextFrameAt(back) : back;
    ASSERT_GE(start_, back) << "frame " << starts.size() << " let begin before its swap returned";
    waited += start_ - back;
    starts.push_back(start_);
    swaps.push_back(back);
    refreshes.push_back(refresh);
  }

  void frames(int count, double workMs) {
    for (int i = 0; i < count; i++)
      frame(workMs);
  }

  // Frames a second between the starts of frames first and last.
  double rate(size_t first, size_t last) const {
    return (last - first) / std::chrono::duration<double>(starts[last] - starts[first]).count();
  }

  // The shortest time from one frame's start to the next, from frame first on.
  double shortestMs(size_t first) const {
    double shortest = std::numeric_limits<double>::infinity();
    for (size_t i = first + 1; i < starts.size(); i++)
      shortest = std::min(shortest, toMillis(starts[i] - starts[i - 1]));
    return shortest;
  }

  // Refreshes gone by without a new frame, from frame first on.
  long missedRefreshes(size_t first) const {
    long missed = 0;
    for (size_t i = first + 1; i < refreshes.size(); i++)
      missed += refreshes[i] - refreshes[i - 1] - 1;
    return missed;
  }

  FramePacer pacer;
  std::vector<Time> starts, swaps;
  std::vector<long> refreshes;
  Clock::duration waited{};

private:
  double vsyncHz_;
  bool paced_;
  bool held_ = true;
  double jitterMs_ = 0;
  Busy busy_;
  Time start_ = Time{} + millis(3);
  std::mt19937 random_{7};
};

struct PeriodCase {
  double reportedHz;
  double hz;                // the rate frames are held to
  nanoseconds::rep period;  // in nanoseconds
};

TEST(KitFramePacer, ThePeriodIsTheReportedRefreshs) {
  const PeriodCase cases[] = {
      {60, 60, 16666667},
      {75, 75, 13333333},
      {144, 144, 6944444},
      {59.94, 59.94, 16683350},
      // No rate reported (Xvfb's mode says 0 Hz): the common 60 Hz.
      {0, 60, 16666667},
      {-1, 60, 16666667},
      {std::numeric_limits<double>::quiet_NaN(), 60, 16666667},
      {std::numeric_limits<double>::infinity(), 60, 16666667},
  };
  for (const PeriodCase& c : cases) {
    FramePacer pacer(c.reportedHz);
    EXPECT_EQ(pacer.refreshRate(), c.hz) << c.reportedHz << " Hz reported";
    EXPECT_EQ(std::chrono::duration_cast<nanoseconds>(pacer.period()).count(), c.period)
        << c.reportedHz << " Hz reported";
  }
}

struct PaceCase {
  std::string what;
  double reportedHz;
  double vsyncHz;  // 0: swaps return at once
  double workMs;   // each frame's time from its start to its swap
  double jitterMs;
  double rate;   // the frames a second expected; 0: as the frames alone give (vsync only)
  bool anyWait;  // whether the pacer may ever hold a frame
  Busy busy = {};
};

// Frames before the rate is measured: the pacer looks at two stretches of swaps
// before it starts, and on a busy machine a stall or two may hold it back.
constexpr int kSettle = 4 * FramePacer::kWatchedSwaps;

TEST(KitFramePacer, FramesComeAtTheRefreshWhetherVsyncHoldsThemOrNot) {
  const PaceCase cases[] = {
      // vsync ignored: the pacer holds frames to the refresh.
      {"swaps return at once, 60 Hz", 60, 0, 0, 0, 60, true},
      {"swaps return at once, 75 Hz", 75, 0, 0, 0, 75, true},
      {"swaps return at once, 144 Hz", 144, 0, 0, 0, 144, true},
      {"swaps return at once, 59.94 Hz", 59.94, 0, 0, 0, 59.94, true},
      {"swaps return at once, no rate reported", 0, 0, 0, 0, 60, true},
      {"frames of half a period, swaps at once", 60, 0, 8.3, 0, 60, true},
      {"frames of nine tenths of a period, swaps at once", 60, 0, 15, 0, 60, true},
      {"frames of 0.97 of a period, swaps at once", 60, 0, 16.2, 0, 60, true},
      {"swaps return at once with some jitter", 60, 0, 1, 1.5, 60, true},
      // Swaps return at once on a busy machine: some frames come late enough to look
      // held by a vsync, yet together they come faster than the refresh unless paced.
      {"swaps at once, every third frame 5 ms late", 60, 0, 1, 0, 60, true, {3, 5}},
      {"swaps at once, every second frame 5 ms late", 60, 0, 1, 0.5, 60, true, {2, 5}},
      {"swaps at once, returning up to 6 ms late", 60, 0, 1, 6, 60, true},
      {"swaps at once, a 50 ms stall every 40 frames", 60, 0, 1, 1, 0, true, {40, 50}},
      // Frames slower than the refresh: nothing to hold.
      {"frames of 1.5 periods, swaps at once", 60, 0, 25, 0, 40, false},
      // vsync holds the swaps: the pacer never holds a frame, nor makes it miss a refresh.
      {"vsync holds, 60 Hz", 60, 60, 12, 0, 60, false},
      {"vsync holds, 144 Hz", 144, 144, 5, 0, 144, false},
      {"vsync holds at 59.94 Hz, 60 reported", 60, 59.94, 12, 0, 59.94, false},
      {"vsync holds at 60.4 Hz, 60 reported", 60, 60.4, 12, 0, 60.4, false},
      {"vsync holds at 50 Hz, nothing reported", 0, 50, 10, 0, 50, false},
      {"vsync holds, frames of 1.2 periods", 60, 60, 20, 0, 30, false},
      // ... on a busy machine, waking the loop late by up to some milliseconds after
      // each refresh, or now and then missing one.
      {"vsync holds, returns jitter by up to 1.5 ms", 60, 60, 12, 1.5, 60, true},
      {"vsync holds, returns jitter by up to 5 ms", 60, 60, 8, 5, 60, true},
      {"vsync holds at 60.4 Hz, 60 reported, jitter up to 5 ms", 60, 60.4, 8, 5, 60.4, true},
      {"vsync holds at 144 Hz, jitter up to 3 ms", 144, 144, 2, 3, 144, true},
      {"vsync holds, jitter up to 12 ms", 60, 60, 2, 12, 0, true},
      {"vsync holds, every 7th frame 12 ms late", 60, 60, 8, 0, 0, false, {7, 12}},
      {"vsync holds, a 40 ms stall every 23 frames", 60, 60, 4, 2, 0, true, {23, 40}},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeLoop loop(c.reportedHz, c.vsyncHz), alone(c.reportedHz, c.vsyncHz, false);
    for (FakeLoop* l : {&loop, &alone}) {
      l->holdSwaps(c.vsyncHz > 0);
      l->jitter(c.jitterMs);
      l->busy(c.busy);
      l->frames(kSettle, c.workMs);
    }
    const Clock::duration waitedBefore = loop.waited;
    loop.frames(600, c.workMs);
    alone.frames(600, c.workMs);
    const size_t last = kSettle + 599;
    // Within half a percent both ways: frames neither held longer than the
    // refresh asks nor let come faster than it.
    if (c.rate > 0) {
      EXPECT_NEAR(loop.rate(kSettle, last), c.rate, c.rate * 0.005);
    }
    if (!c.anyWait) {
      EXPECT_EQ(toMillis(loop.waited - waitedBefore), 0) << "ms of waiting";
    }
    if (c.vsyncHz > 0) {
      // Held by vsync the frames come as they would alone: the pacer never
      // starts, nor makes a frame miss a refresh it would have made.
      EXPECT_FALSE(loop.pacer.pacing());
      EXPECT_EQ(loop.missedRefreshes(kSettle), alone.missedRefreshes(kSettle));
      EXPECT_NEAR(loop.rate(kSettle, last), alone.rate(kSettle, last),
                  alone.rate(kSettle, last) * 0.005);
      if (c.rate > 0) {
        EXPECT_EQ(loop.missedRefreshes(kSettle), std::lround(599 * (c.vsyncHz / c.rate - 1)));
      }
    } else if (c.anyWait) {
      // Paced: no two frames closer than a period, and but for the stalls
      // as many as the refresh allows.
      EXPECT_TRUE(loop.pacer.pacing());
      EXPECT_GE(loop.shortestMs(kSettle), 1000 / loop.pacer.refreshRate() - 0.01);
      if (c.rate == 0) {
        const double stalledMs = 600.0 / c.busy.every * c.busy.ms;
        const double periods = (toMillis(loop.starts[last] - loop.starts[kSettle]) - stalledMs) /
                               (1000 / loop.pacer.refreshRate());
        EXPECT_NEAR(periods, 599, 600.0 / c.busy.every + 1);
      }
    }
  }
}

struct LateCase {
  double lateMs;  // the late frames' time from start to swap
  int count;      // how many in a row
};

TEST(KitFramePacer, LateFramesAreNotFollowedByABurst) {
  const LateCase cases[] = {{20, 1}, {58, 1}, {200, 1}, {20, 30}};
  for (const LateCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " frames of " + std::to_string(c.lateMs) + " ms");
    FakeLoop loop(60, 0);
    loop.holdSwaps(false);
    loop.frames(kSettle, 1);
    loop.frames(c.count, c.lateMs);
    loop.frames(30, 1);
    const size_t last = kSettle + c.count - 1;
    // The last late frame's successor begins as the swap returns, then each
    // frame a whole period after the one before: none hurries to make up for
    // the time lost.
    EXPECT_EQ(loop.starts[last], loop.swaps[last]);
    EXPECT_GE(toMillis(loop.starts[last] - loop.starts[last - 1]), c.lateMs);
    for (size_t i = last + 1; i < loop.starts.size(); i++) {
      const double gapMs = toMillis(loop.starts[i] - loop.starts[i - 1]);
      if (std::abs(gapMs - 1000.0 / 60) > 1e-5) {
        ADD_FAILURE() << "frame " << i << " began " << gapMs << " ms after the one before";
        break;
      }
    }
    EXPECT_TRUE(loop.pacer.pacing());
  }
}

TEST(KitFramePacer, StartsPacingWhenVsyncStopsHoldingTheSwaps) {
  FakeLoop loop(60, 60);
  loop.frames(100, 12);
  EXPECT_FALSE(loop.pacer.pacing());
  // A compositor stops holding the swaps: the frames until the pacer sees it
  // come at most a quarter of a period early, then one a period.
  loop.holdSwaps(false);
  loop.frames(100 + kSettle, 1);
  EXPECT_TRUE(loop.pacer.pacing());
  EXPECT_GE(loop.shortestMs(99), 0.75 * 1000 / 60 - 0.01);
  EXPECT_NEAR(loop.rate(100 + kSettle, 199 + kSettle), 60, 60 * 0.005);
}

TEST(KitFramePacer, ANewModeChangesThePeriodAndLooksAtTheSwapsAnew) {
  // Frames of several shares of a period, so the paced frames stand at several
  // places in the refresh when vsync takes over.
  for (double share : {0.06, 0.36, 0.72}) {
    SCOPED_TRACE(std::to_string(share) + " of a period");
    double workMs = share * 1000 / 144;
    // Full screen on a monitor of another rate, swaps still returning at once.
    FakeLoop faster(60, 0);
    faster.holdSwaps(false);
    faster.frames(kSettle, workMs);
    faster.pacer.setRefreshRate(144);
    faster.frames(kSettle + 100, workMs);
    EXPECT_TRUE(faster.pacer.pacing());
    EXPECT_GE(faster.shortestMs(kSettle - 1), 0.75 * 1000 / 144 - 0.01);
    EXPECT_NEAR(faster.rate(2 * kSettle, 2 * kSettle + 99), 144, 144 * 0.005);

    // Full screen where vsync now holds the swaps: a few frames later none waits.
    workMs = share * 1000 / 60;
    FakeLoop held(60, 60);
    held.holdSwaps(false);
    held.frames(kSettle, workMs);
    EXPECT_TRUE(held.pacer.pacing());
    held.holdSwaps(true);
    held.pacer.setRefreshRate(60);
    held.frames(20, workMs);
    const Clock::duration waited = held.waited;
    held.frames(100, workMs);
    EXPECT_FALSE(held.pacer.pacing());
    EXPECT_EQ(toMillis(held.waited - waited), 0) << "ms of waiting";
    EXPECT_EQ(held.missedRefreshes(kSettle + 20), 0);
  }
}

}  // namespace
