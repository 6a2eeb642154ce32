// Plays a headless game for a long time with random pointer moves, buttons and
// keys, and fails as soon as the game gets stuck:
//  - after the ship's destruction, more than 301 game ticks on which it is
//    dead or without hit points pass without a new game;
//  - space is released while the ship is destroyed or without hit points,
//    and no new game starts;
//  - a level build leaves a star outside the world, where its first push
//    cannot bring it back (and kills it if it lies out in x).
// At the end it prints what it saw.
//
//   long_play [--seed N] [--ticks N] [--progress]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "gameWatch.h"
#include "headlessGame.h"

namespace {

struct Options {
  unsigned seed = 1;
  uint64_t ticks = 100000;
  bool progress = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    char* end = nullptr;
    if (a == "--seed" && hasValue) {
      o.seed = static_cast<unsigned>(std::strtoul(argv[++i], &end, 10));
    } else if (a == "--ticks" && hasValue) {
      o.ticks = std::strtoull(argv[++i], &end, 10);
    } else if (a == "--progress") {
      o.progress = true;
      continue;
    } else {
      return false;
    }
    if (end == nullptr || *end != '\0') {
      return false;
    }
  }
  return true;
}

class LongPlay {
public:
  explicit LongPlay(const Options& o) : options_(o), rng_(o.seed) {
    app_ = gameTest::startProgram(o.seed);
  }

  int run() {
    while (watch_.events().gameTicks < options_.ticks) {
      if (!step()) {
        report(stderr);
        return 1;
      }
      if (options_.progress && watch_.events().frames % 100000 == 0) {
        std::fprintf(stderr, "long_play: %llu game ticks\n",
                     static_cast<unsigned long long>(watch_.events().gameTicks));
      }
    }
    report(stdout);
    return 0;
  }

private:
  Options options_;
  // The inputs' own generator: the game's draws must come only from the game.
  std::mt19937_64 rng_;
  std::unique_ptr<ofApp> app_;
  gameTest::GameWatch watch_;
  uint64_t now_ = 0;
  bool buttonHeld_ = false;
  // Space is held back in long stretches, so the countdown has to do the work.
  bool spaceAllowed_ = true;
  int deadTicksThisGame_ = 0;
  bool builtSincePush_ = false;
  std::string failure_;

  double chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  bool shipDown() const { return gameTest::GameWatch::shipDown(*app_); }

  void queueInput() {
    const int w = ofGetWindowWidth(), h = ofGetWindowHeight();
    if (chance() < 0.3) {
      // Now and then far outside the window: nothing clamps the point.
      const bool wild = chance() < 0.05;
      const int x = wild ? between(-5 * w, 6 * w) : between(0, w - 1);
      const int y = wild ? between(-5 * h, 6 * h) : between(0, h - 1);
      ofkit::headless::queueMouseMove(static_cast<float>(x), static_cast<float>(y));
    }
    if (!buttonHeld_ && chance() < 0.01) {
      buttonHeld_ = true;
      ofkit::headless::queueMousePress(static_cast<float>(between(0, w - 1)),
                                       static_cast<float>(between(0, h - 1)), between(0, 2));
    } else if (buttonHeld_ && chance() < 0.05) {
      buttonHeld_ = false;
      ofkit::headless::queueMouseRelease(static_cast<float>(between(0, w - 1)),
                                         static_cast<float>(between(0, h - 1)), between(0, 2));
    }
    for (int key : {'k', 'l', 'f', 'g'}) {
      if (chance() < 0.0005) {
        ofkit::headless::queueKeyPress(key);
        ofkit::headless::queueKeyRelease(key);
      }
    }
  }

  uint64_t nextFrameTime() {
    uint64_t t = gameTest::gameTickDueFrom(now_);
    const double r = chance();
    if (r < 0.0002) {
      t += static_cast<uint64_t>(between(1000, 10000));  // a long pause
    } else if (r < 0.3) {
      t += static_cast<uint64_t>(between(0, 15));
    }
    return t;
  }

  // One frame at the next due game tick, then, sometimes, a space release in
  // a frame of its own, so the state it acts on can be seen.
  bool step() {
    if (watch_.events().frames % 20000 == 0) {
      spaceAllowed_ = chance() < 0.5;
    }
    queueInput();
    const uint64_t t = nextFrameTime();
    const bool tickDue = static_cast<float>(t) > nextTrigger;
    if (!frame(t, tickDue && shipDown())) {
      return false;
    }
    if (spaceAllowed_ && chance() < 0.003) {
      return pressSpace();
    }
    return true;
  }

  bool frame(uint64_t t, bool downTick) {
    watch_.before(*app_);
    now_ = t;
    ofkit::headless::setTime(t);
    ofkit::headless::runFrame(*app_);
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().clear();
    watch_.after(*app_);

    if (watch_.newGame()) {
      deadTicksThisGame_ = 0;
    } else if (watch_.ticked() && downTick) {
      if (++deadTicksThisGame_ > 301) {
        return fail("301 game ticks with the ship dead or without hit points, and no new game");
      }
    }
    return checkStars();
  }

  bool pressSpace() {
    const int64_t seedBefore = globalData::gameSeed;
    const bool mustRestart = shipDown() || app_->shipDestroyed;
    ofkit::headless::queueKeyPress(' ');
    ofkit::headless::queueKeyRelease(' ');
    if (!frame(now_, false)) {
      return false;
    }
    const bool restarted = globalData::gameSeed != seedBefore && !app_->shipDestroyed;
    if (mustRestart && !restarted) {
      return fail("space after the ship's destruction started no new game");
    }
    if (!mustRestart && restarted) {
      return fail("space started a new game while the ship was whole");
    }
    return true;
  }

  // Stars move only with the scroll, and a push wraps them back into the
  // world, so after its first push a star never stands beyond the world's
  // bound; one that does (dead or alive) was shifted out by a level build.
  // Only right after a build, before the next push, may stars stand there.
  // (A star that lands exactly on the bound dies there by the motion rule,
  // as it always has; the watch counts those.)
  bool checkStars() {
    // A frame without a game tick (a space press) pushes nothing, unless a
    // new game starts in it: the stars of a build stay where it put them.
    builtSincePush_ = watch_.built() || (builtSincePush_ && !watch_.ticked() && !watch_.newGame());
    if (builtSincePush_) {
      return true;
    }
    const float B = static_cast<float>(3 * ofGetWindowWidth());
    for (size_t i = 0; i < app_->entities.size(); ++i) {
      const tavEntityClass& b = app_->entities[i];
      if (b.kind == -2 && (std::abs(b.pos.x) > B || std::abs(b.pos.y) > B)) {
        char what[160];
        std::snprintf(what, sizeof what,
                      "a level build left the star in slot %zu outside the world at (%g, %g), "
                      "drift (%g, %g)",
                      i, b.pos.x, b.pos.y, app_->storedScrollX, app_->storedScrollY);
        return fail(what);
      }
    }
    return true;
  }

  bool fail(const std::string& what) {
    failure_ = what;
    return false;
  }

  void report(FILE* out) const {
    const uint64_t ticks = watch_.events().gameTicks;
    if (!failure_.empty()) {
      std::fprintf(out, "long_play: STUCK (seed %u, game tick %llu): %s\n", options_.seed,
                   static_cast<unsigned long long>(ticks), failure_.c_str());
    }
    std::fprintf(out, "long_play: seed %u: %s\n", options_.seed,
                 watch_.events().describe().c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: long_play [--seed N] [--ticks N] [--progress]\n");
    return 2;
  }
  return LongPlay(o).run();
}
