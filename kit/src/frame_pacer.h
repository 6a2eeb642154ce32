#pragma once
// When the real window lets the next frame begin. The game's clocks advance
// once a frame, so the display's refresh is the game's speed. Where vertical
// sync holds the swaps to the refresh, a frame begins as its swap returns;
// where the swaps return at once (a virtual display such as Xvfb, some
// compositors and virtual machines), frames are held here to one a refresh.
// Pure: the window hands it the times its swaps returned and sleeps until the
// answer, so a test can drive it with a clock of its own.
#include <array>
#include <chrono>

namespace ofkit {

class FramePacer {
public:
  using Clock = std::chrono::steady_clock;

  // The refresh rate in Hz as the display reports it; 0 (or anything not a
  // positive number) when it reports none.
  explicit FramePacer(double refreshHz);
  // A new video mode: a new period, and the pacer looks at the swaps anew (a
  // window covering the monitor may be held by a vsync that did not hold it before).
  void setRefreshRate(double refreshHz);

  // The rate frames are held to: the display's, or 60 Hz when it reports none.
  double refreshRate() const { return hz_; }
  Clock::duration period() const { return period_; }
  // Whether the swaps have shown that vsync does not hold them, so that frames
  // are held to the period.
  bool pacing() const { return pacing_; }

  // A frame's swap returned at `swapped`: the time the next frame may begin,
  // `swapped` itself when it need not wait.
  Clock::time_point nextFrameAt(Clock::time_point swapped);

  // How many of the last swaps the pacer looks at together.
  static constexpr int kWatchedSwaps = 16;

private:
  void watchSwap(Clock::time_point swapped);

  double hz_ = 0;
  Clock::duration period_{};
  Clock::duration unpacedGap_{};   // the least time between frames until pacing starts
  Clock::duration heldStretch_{};  // kWatchedSwaps swaps held by vsync take at least this
  bool started_ = false;
  bool pacing_ = false;
  Clock::time_point released_;  // when the last frame was let begin
  // The last kWatchedSwaps swaps' returns, oldest at next_ once all are in.
  std::array<Clock::time_point, kWatchedSwaps> swaps_{};
  int swapsSeen_ = 0;  // since the mode was set, up to kWatchedSwaps
  int next_ = 0;
  int shortStretches_ = 0;  // stretches in a row shorter than heldStretch_
};

}  // namespace ofkit
