// A cheap scene in a real window that times its own frames with the kit's clock,
// for frame_pace.sh to hold the frame rate to the refresh the kit reads.
//   pace_demo [frames]
// Prints "refresh HZ" (the rate the window holds frames to) once the window is up;
// after 120 frames to settle, it times the given number of frames (300 by default)
// from one update to the update that many frames later, prints
// "frames N ms T fps F" and "intervals ms min A median B max C", and ends.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backend.h"
#include "kit_internal.h"
#include "ofMain.h"

namespace {

constexpr int kSettleFrames = 120;

class PaceDemo : public ofBaseApp {
public:
  explicit PaceDemo(int frames) : frames_(frames) {}

  void setup() override {
    ofSetBackgroundColor(20, 24, 40);
    std::printf("refresh %g\n", ofkit::backend().window->refreshRate());
    std::fflush(stdout);
  }

  void update() override {
    if (++updates_ <= kSettleFrames)
      return;
    times_.push_back(ofGetElapsedTimeMillis());
    if (static_cast<int>(times_.size()) == frames_ + 1) {
      report();
      ofkit::endLoop();
    }
  }

  void draw() override {
    // Something that moves, so every frame is a new picture.
    ofFill();
    ofSetColor(240, 200, 80);
    ofDrawCircle(40 + (updates_ * 4) % 560, 240, 30);
  }

private:
  void report() const {
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < times_.size(); i++)
      gaps.push_back(times_[i] - times_[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const uint64_t ms = times_.back() - times_.front();
    std::printf("frames %d ms %llu fps %.2f\n", frames_, static_cast<unsigned long long>(ms),
                ms > 0 ? 1000.0 * frames_ / ms : 0.0);
    std::printf("intervals ms min %llu median %llu max %llu\n",
                static_cast<unsigned long long>(gaps.front()),
                static_cast<unsigned long long>(gaps[gaps.size() / 2]),
                static_cast<unsigned long long>(gaps.back()));
    std::fflush(stdout);
  }

  int frames_;
  int updates_ = 0;
  std::vector<uint64_t> times_;
};

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames < 2) {
    std::fprintf(stderr, "pace_demo: frames must be 2 or more\n");
    return 2;
  }
  ofSetupOpenGL(640, 480, OF_WINDOW);
  ofRunApp(new PaceDemo(frames));
  return 0;
}
