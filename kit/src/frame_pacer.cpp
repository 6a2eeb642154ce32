// Holding frames to the refresh where vertical sync does not. A vsync that
// holds the swaps returns them on the refresh, whenever the frames began; swaps
// that come back sooner, stretch after stretch, are not held, and from then on
// each frame waits for a deadline a whole period after the last one.
#include "frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace ofkit {
namespace {

// Xvfb's mode, among others, has no timings and reports 0 Hz.
constexpr double kUnknownRefreshHz = 60;
// The swaps are judged by how long the last kWatchedSwaps of them took, not one
// by one. Held by vsync, each returns on a refresh, late by however long the
// machine took to wake the loop, so a stretch of them takes its refreshes less
// the first one's lateness, only that one: however much the returns jitter, and
// however busy the machine, a stretch is never short by more than one late
// wake-up. Not held, a stretch of frames held only kUnpacedShare apart is short
// by a quarter, even with a stall or two in it.
//
// A stretch shorter than this share of its periods was not held. Close to 1,
// so that frames that take nearly a period each are held to the refresh too;
// yet below it by more than GLFW's rounding of the rate to whole hertz (a
// 60.4 Hz display reads 60: 0.7 % short), so that under vsync only a first
// swap some 5 ms later than the last (3.5 ms at 60.4 Hz read as 60) makes a
// stretch of 16 at 60 Hz short.
constexpr double kHeldShare = 0.98;
// Pacing starts after this many short stretches in a row. Each stretch starts
// one swap later than the one before, so one late wake-up under vsync, or a
// driver that queues a frame or two ahead at first, makes a few of them short,
// never this many.
constexpr int kShortStretchesToPace = FramePacer::kWatchedSwaps;
// Until pacing starts, frames still begin at least this share of a period
// apart: the few that come fast before it starts are kept in check, and swaps
// held a refresh apart are never waited on. Well short of kHeldShare, so that
// frames that wake a little late on a busy machine still make a short stretch.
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
  unpacedGap_ = share(kUnpacedShare, hz_);
  heldStretch_ = share(kWatchedSwaps * kHeldShare, hz_);
  pacing_ = false;
  swapsSeen_ = next_ = shortStretches_ = 0;
}

void FramePacer::watchSwap(Clock::time_point swapped) {
  // The slot of the swap kWatchedSwaps before this one, once they are all in.
  const Clock::time_point stretchStart = swaps_[next_];
  swaps_[next_] = swapped;
  next_ = (next_ + 1) % kWatchedSwaps;
  if (swapsSeen_ < kWatchedSwaps) {
    swapsSeen_++;
    return;
  }
  shortStretches_ = swapped - stretchStart < heldStretch_ ? shortStretches_ + 1 : 0;
  if (shortStretches_ >= kShortStretchesToPace)
    pacing_ = true;
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point swapped) {
  // Once paced, the swaps come back a period apart whether vsync holds them or
  // not, so pacing goes on until a new mode. Frames slower than a period then
  // simply never wait.
  if (!pacing_)
    watchSwap(swapped);
  if (!started_) {
    started_ = true;
    released_ = swapped;
    return swapped;
  }
  // Paced, the deadline is a whole period after the last one, not after the
  // sleep's actual end, so waking late now and then never slows the pace.
  Clock::time_point deadline = released_ + (pacing_ ? period_ : unpacedGap_);
  // A late frame starts the next period from itself: the frames after it do
  // not hurry to catch up.
  released_ = std::max(swapped, deadline);
  return released_;
}

}  // namespace ofkit
