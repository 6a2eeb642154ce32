#pragma once
// The moments of play a fuzz input can start from besides a new program:
// states saved from fixed sessions that tour systems, win allies over and
// fight, so that a short input starts deep in a game. Kept are a moment every
// few hundred frames and the moments a little before each Kivora start and
// each exploding shot, so that such events lie within an input's reach. The
// sessions are played once, when the target starts, on the app the inputs use.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "backends/headless.h"
#include "backends/headless_recording.h"
#include "fuzzSession.h"
#include "programRestart.h"
#include "programSnapshot.h"

namespace fuzzSession {

// The operations of a tour in the input format: into systems, allies won
// over, fights, and on into the next system while the allies' shots run out.
inline std::vector<uint8_t> tourOperations() {
  const std::pair<Target, int> legs[] = {
      {kStar, 400}, {kAlly, 300},     {kAlly, 300}, {kCreature, 300}, {kStar, 400},
      {kAlly, 300}, {kCreature, 300}, {kStar, 400}, {kAlly, 300},     {kCreature, 300},
  };
  std::vector<uint8_t> ops;
  for (const auto& leg : legs) {
    ops.insert(ops.end(),
               {10, static_cast<uint8_t>(leg.first), static_cast<uint8_t>(leg.second / 4 - 1)});
  }
  ops.insert(ops.end(), {9, 255, 9, 43});  // 300 game ticks
  return ops;
}

class StartStates {
public:
  // Plays the tours and keeps their moments. Kit seeds and windows that
  // reach systems, allies with exploding shots and Kivora mode.
  void collect(ofApp& app) {
    struct Start {
      unsigned kitSeed;
      size_t window;
    };
    for (const Start& s : {Start{4, 0}, Start{17, 9}, Start{9, 10}}) {
      collectFrom(app, s.kitSeed, kWindows[s.window]);
    }
  }

  size_t size() const { return states_.size(); }

  // The program as it stood at moment i, with nothing recorded.
  void restore(ofApp& app, size_t i) const {
    if (!gameTest::restoreProgram(app, *states_[i])) {
      std::abort();  // the kit was installed anew under the saved states
    }
  }

  uint64_t mostRandomDraws() const {
    uint64_t most = 0;
    for (const auto& s : states_) {
      most = std::max(most, s->randomDraws);
    }
    return most;
  }

private:
  struct Saved : gameTest::ProgramSnapshot {
    uint64_t randomDraws = 0;
  };
  using Moment = std::shared_ptr<const Saved>;
  static constexpr int kEvery = 256;      // frames between two moments kept in any case
  static constexpr int kRecentEvery = 8;  // frames between two moments kept for a while
  static constexpr size_t kRecent = 3;    // so the oldest is 16 to 24 frames back

  std::vector<Moment> states_;

  static Moment save(const ofApp& app) {
    // The records only: nothing reads them, and they would only make every restore copy more.
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
    ofkit::headless::fullscreenCalls().clear();
    ofkit::headless::renderedBatches().clear();
    auto s = std::make_shared<Saved>();
    static_cast<gameTest::ProgramSnapshot&>(*s) = gameTest::saveProgram(app);
    s->randomDraws = ofkit::headless::randomDrawCount();
    return s;
  }

  void keep(const Moment& m) {
    if (std::find(states_.begin(), states_.end(), m) == states_.end()) {
      states_.push_back(m);
    }
  }

  void collectFrom(ofApp& app, unsigned kitSeed, Size window) {
    gameTest::restartProgram(app, kitSeed, window.width, window.height);
    ofkit::setRecording(nullptr);
    std::deque<Moment> recent;
    Session session(app, INT_MAX, [&](const FrameEvents& e, int frames) {
      if ((e.kivoraStarted || e.explodingShotsMade > 0) && recent.size() == kRecent) {
        keep(recent.front());
      }
      if (frames % kRecentEvery == 0) {
        recent.push_back(save(app));
        if (recent.size() > kRecent) {
          recent.pop_front();
        }
      }
      if (frames % kEvery == 0) {
        keep(recent.back());
      }
    });
    const std::vector<uint8_t> ops = tourOperations();
    Bytes in(ops.data(), ops.size());
    session.play(in);
  }
};

}  // namespace fuzzSession
