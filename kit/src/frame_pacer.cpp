// Holding frames to the refresh where vertical sync does not. A vsync that
// holds the swaps returns them a refresh apart, whenever the frames began;
// swaps that come back sooner, frame after frame, are not held, and from then
// on each frame waits for a deadline a whole period after the last one.
#include "frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace ofkit {
namespace {

// Xvfb's mode, among others, has no timings and reports 0 Hz.
constexpr double kUnknownRefreshHz = 60;
// Swaps in a row that must come back early before pacing starts. A working
// vsync's returns jitter, one early after one late, but do not come back early
// frame after frame, and a driver that queues a frame or two ahead does so only
// at first.
constexpr int kEarlySwapsToPace = 8;
// Swaps back less than this share of a period apart were not held by vsync.
constexpr double kHeldShare = 0.95;
// Until pacing starts, frames still begin at least this share of a period
// apart: the few that come fast before it starts are kept in check, and swaps
// held a refresh apart are never waited on. Well short of kHeldShare, so that
// a frame that wakes a little late on a busy machine still shows its swap early.
constexpr double kUnpacedShare = 0.75;

FramePacer::Clock::duration share(double periods, double hz) {
  return std::chrono::round<FramePacer::Clock::duration>(
      std::chrono::duration<double>(periods / hz));
}

}  // namespace

FramePacer::FramePacer(double refreshHz) {
  setRefreshRate(refreshHz);
}

void FramePacer::setRefreshRate(double refreshHz) {
  hz_ = (std::isfinite(refreshHz) && refreshHz > 0) ? refreshHz : kUnknownRefreshHz;
  period_ = share(1, hz_);
  heldLimit_ = share(kHeldShare, hz_);
  unpacedGap_ = share(kUnpacedShare, hz_);
  pacing_ = false;
  earlySwaps_ = 0;
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point swapped) {
  if (!started_) {
    started_ = true;
    lastSwap_ = released_ = swapped;
    return swapped;
  }
  // Once paced, the swaps come back a period apart whether vsync holds them or
  // not, so pacing goes on until a new mode. Frames slower than a period then
  // simply never wait.
  earlySwaps_ = swapped - lastSwap_ < heldLimit_ ? earlySwaps_ + 1 : 0;
  if (earlySwaps_ >= kEarlySwapsToPace)
    pacing_ = true;
  lastSwap_ = swapped;
  // Paced, the deadline is a whole period after the last one, not after the
  // sleep's actual end, so waking late now and then never slows the pace.
  Clock::time_point deadline = released_ + (pacing_ ? period_ : unpacedGap_);
  // A late frame starts the next period from itself: the frames after it do
  // not hurry to catch up.
  released_ = std::max(swapped, deadline);
  return released_;
}

}  // namespace ofkit
