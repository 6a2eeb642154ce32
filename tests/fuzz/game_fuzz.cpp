// A libFuzzer target: each input is one short session of a player at a
// headless game. The kit and the app are made once; every input either
// restarts the program on them (programRestart.h) or puts back a moment of
// play saved when the target started (startStates.h), and then plays its
// bytes as events.
//
// Input: a start byte s, taken modulo 1 + the number of saved moments: 0 is a
// new program, for which a kit seed byte and a start window byte (an index
// into kWindows) follow; k > 0 is the k-th saved moment. Then operations until
// the bytes run out, the session's budget of frames is spent, or Escape or the
// close button has ended the loop. Each operation is an op byte (taken modulo
// the number of ops) and its argument bytes; a missing argument byte reads as 0.
//
//   0 move x y        pointer move; x and y are 16-bit words, see pointerValue
//   1 press b x y     button b (see buttonValue) down at x, y
//   2 release b x y
//   3 tap k           key k (see keyValue) pressed and released
//   4 keydown k
//   5 keyup k
//   6 frame d         a frame d ms after the last one (0 to 255)
//   7 pause j         a frame after a pause or a jump of the clock (see pauseTo)
//   8 resize s        the window takes size s (see windowSize; may read 4 more bytes)
//   9 ticks n         n + 1 frames, each at the first millisecond its game tick is due;
//                     only the last of them is drawn (so for seek)
//  10 seek t n        4 n + 4 such frames with the pointer kept on the nearest body of
//                     kind t (see kTargets), until a level is built or none is left;
//                     then one drawn frame
//  11 close           the window's close button
//
// TOLVEX_FUZZ_FRAMES=N in the environment sets the frames a session may take
// (32 by default). TOLVEX_FUZZ_TALLY=1 prints, after each input, how
// far the inputs so far went: frames and game ticks, level builds, Kivora
// starts and those with a generated saying, the frames showing one, exploding
// shots and the explosions they left.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "backends/headless_recording.h"
#include "fuzzSession.h"
#include "programRestart.h"
#include "startStates.h"

namespace {

using fuzzSession::FrameEvents;

// Most of an input's time goes into its frames, so the budget sets the
// inputs a second. The saved moments put the events worth reaching within it.
constexpr int kFrameBudget = 32;
int frameBudget = kFrameBudget;

struct Tally {
  uint64_t inputs = 0, fromSaved = 0, frames = 0, gameTicks = 0, levelBuilds = 0, systems = 0;
  uint64_t kivoraStarts = 0, generatedSayings = 0, generatedSayingsShown = 0;
  uint64_t explodingShots = 0, explosions = 0;
  uint64_t endedByEscape = 0;
};

Tally tally;
bool tallying = false;

void count(const FrameEvents& e, int) {
  ++tally.frames;
  tally.gameTicks += e.gameTick;
  tally.levelBuilds += e.levelBuilt;
  tally.systems += e.systemEntered;
  tally.kivoraStarts += e.kivoraStarted;
  tally.generatedSayings += e.generatedSayingStarted;
  tally.generatedSayingsShown += e.generatedSayingShown;
  tally.explodingShots += e.explodingShotsMade;
  tally.explosions += e.explosionsMade;
}

void printTally() {
  auto n = [](uint64_t v) { return static_cast<unsigned long long>(v); };
  std::fprintf(stderr,
               "game_fuzz: %llu inputs (%llu from saved moments), %llu frames, %llu game ticks, "
               "%llu level builds (%llu into systems), %llu Kivora starts (%llu with a generated "
               "saying), %llu frames showing a generated saying, %llu exploding shots, %llu "
               "explosions, %llu ended by the loop\n",
               n(tally.inputs), n(tally.fromSaved), n(tally.frames), n(tally.gameTicks),
               n(tally.levelBuilds), n(tally.systems), n(tally.kivoraStarts),
               n(tally.generatedSayings), n(tally.generatedSayingsShown), n(tally.explodingShots),
               n(tally.explosions), n(tally.endedByEscape));
}

ofApp* app = nullptr;
fuzzSession::StartStates* starts = nullptr;

void start(fuzzSession::Bytes& in) {
  const size_t s = in.byte() % (1 + starts->size());
  if (s > 0) {
    starts->restore(*app, s - 1);
    ++tally.fromSaved;
    return;
  }
  const unsigned seed = in.byte();
  constexpr size_t windows = sizeof fuzzSession::kWindows / sizeof fuzzSession::kWindows[0];
  const fuzzSession::Size window = fuzzSession::kWindows[in.byte() % windows];
  gameTest::restartProgram(*app, seed, window.width, window.height);
  // The calls are not looked at here, and recording them would cost more than making them.
  ofkit::setRecording(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game's console lines would drown the fuzzer's own.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) {
    return 1;
  }
  tallying = std::getenv("TOLVEX_FUZZ_TALLY") != nullptr;
  if (const char* frames = std::getenv("TOLVEX_FUZZ_FRAMES")) {
    frameBudget = std::atoi(frames);
  }
  app = gameTest::startProgram(1).release();
  starts = new fuzzSession::StartStates();
  starts->collect(*app);
  if (tallying) {
    std::fprintf(stderr, "game_fuzz: %zu saved moments, up to %llu random draws since a seed\n",
                 starts->size(), static_cast<unsigned long long>(starts->mostRandomDraws()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSession::Bytes in(data, size);
  start(in);
  fuzzSession::Session session(*app, frameBudget, tallying ? count : fuzzSession::Session::Watch());
  session.play(in);
  ++tally.inputs;
  if (tallying) {
    tally.endedByEscape += ofkit::headless::loopEnded();
    printTally();
  }
  return 0;
}
