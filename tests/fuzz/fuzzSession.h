#pragma once
// How the fuzz target reads its input bytes as a player's session at a
// headless game (the format is described at the top of game_fuzz.cpp): the
// value each kind of argument byte stands for, and the player that runs the
// operations on the app from wherever the program stands.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "headlessGame.h"
#include "pointerAim.h"

namespace fuzzSession {

// Window sizes a window system can give; the largest is the usual limit of an
// OpenGL viewport. The first is the one the game asks for.
struct Size {
  int width, height;
};
constexpr Size kWindows[] = {
    {1024, 768},  {0, 0},      {1, 1},      {2, 2},         {1, 0},       {0, 1},
    {3, 2},       {16, 9},     {64, 48},    {160, 120},     {320, 240},   {640, 480},
    {800, 600},   {1280, 720}, {1366, 768}, {1920, 1080},   {2560, 1440}, {3840, 2160},
    {7680, 4320}, {1, 4320},   {7680, 1},   {16384, 16384},
};
constexpr int kLargestSide = 16384;

// No real clock runs much longer than this (about 35 years of play).
constexpr uint64_t kLatestTime = uint64_t{1} << 40;

class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t word() {
    const uint16_t hi = byte();
    return static_cast<uint16_t>(hi << 8 | byte());
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A pointer coordinate on an axis of the given length. The top two bits pick
// the kind: 0 anywhere in the window, 1 up to 32,768 pixels either side of
// it, 2 an edge or an extreme value, 3 any float at all (from its top bits).
inline float pointerValue(uint16_t w, int axis) {
  const float a = static_cast<float>(axis);
  const int low = w & 0x3fff;
  switch (w >> 14) {
    case 0:
      return a * static_cast<float>(low) / 16384.0f;
    case 1:
      return a * 0.5f + static_cast<float>(low - 8192) * 4.0f;
    case 2: {
      const float extremes[] = {0.0f,
                                -0.0f,
                                0.5f,
                                -0.5f,
                                -1.0f,
                                a - 1.0f,
                                a,
                                a + 1.0f,
                                16777216.0f,
                                2147483520.0f,
                                2147483648.0f,
                                -2147483648.0f,
                                -2147483904.0f,
                                1e10f,
                                -1e10f,
                                FLT_MAX,
                                -FLT_MAX,
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(),
                                FLT_MIN,
                                -FLT_TRUE_MIN};
      return extremes[static_cast<size_t>(low) % (sizeof extremes / sizeof extremes[0])];
    }
    default: {
      const uint32_t bits = static_cast<uint32_t>(w) << 16;
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
  }
}

inline int buttonValue(uint8_t b) {
  const int odd[] = {-1, 3, 4, 7, 31, 32, 33, 1000, INT_MIN, INT_MAX};
  return b < 192 ? b % 3 : odd[b % (sizeof odd / sizeof odd[0])];
}

// Mostly the keys the game acts on, with their shifted forms, the kit's
// codes, and now and then any byte or an extreme value.
inline int keyValue(uint8_t k) {
  const int keys[] = {
      ' ', 'f',        'g',           'k',         'l',       'F',          'G',         'K',
      'L', OF_KEY_ESC, OF_KEY_RETURN, OF_KEY_LEFT, OF_KEY_UP, OF_KEY_RIGHT, OF_KEY_DOWN, 257,
      8,   9,          127,           0,           -1,        INT_MIN,      INT_MAX,     0x1F600};
  constexpr size_t n = sizeof keys / sizeof keys[0];
  if (k < 160) {
    return keys[k % 5];
  }
  return k < 160 + n ? keys[k - 160] : k;
}

// A pause of up to two minutes, or a jump of the clock to just before or
// after the points where single precision loses whole milliseconds.
inline uint64_t pauseTo(uint64_t now, uint8_t j) {
  if (j < 128) {
    return now + uint64_t{j} * 1000;
  }
  const uint64_t marks[] = {
      (uint64_t{1} << 24) - 3, uint64_t{1} << 24, (uint64_t{1} << 24) + 1, uint64_t{1} << 25,
      (uint64_t{1} << 27) - 1, uint64_t{1} << 27, uint64_t{1} << 31,       uint64_t{1} << 32,
      uint64_t{1} << 36,       kLatestTime};
  const uint64_t mark = marks[j % (sizeof marks / sizeof marks[0])];
  return mark > now ? mark : now + 1;
}

inline Size windowSize(Bytes& in) {
  const uint8_t s = in.byte();
  constexpr size_t n = sizeof kWindows / sizeof kWindows[0];
  if (s < 224) {
    return kWindows[s % n];
  }
  const int w = in.word() % (kLargestSide + 1);
  const int h = in.word() % (kLargestSide + 1);
  return Size{w, h};
}

// What a seek steers to.
enum Target { kStar, kGateway, kPlanet, kAlly, kCreature, kAnyStar };
constexpr int kTargets = kAnyStar + 1;

inline bool wanted(int target, const tavEntityClass& b) {
  switch (target) {
    case kStar:
      return b.kind == -2 && !b.explored && !b.markA;  // a system, or home from one
    case kGateway:
      return b.kind == -2 && !b.explored && b.markA;  // a gateway to a new area
    case kPlanet:
      return b.kind == -3 && !b.explored;  // a planet not yet visited
    case kAlly:
      return b.recruitable && !b.recruited;  // an ally to win over
    case kCreature:
      return b.kind > 0 && !b.dead;  // a creature to fight
    default:
      return b.kind == -2;  // any star
  }
}

// What one frame did, for a watcher of the session.
struct FrameEvents {
  bool gameTick = false;
  bool levelBuilt = false;
  bool systemEntered = false;
  bool kivoraStarted = false;
  bool generatedSayingShown = false;  // the words, not a line of the list: they start with a space
  bool generatedSayingStarted = false;
  size_t explodingShotsMade = 0;
  size_t explosionsMade = 0;
};

class Session {
public:
  // Called after every frame with what it did; frames counts the session's frames so far.
  using Watch = std::function<void(const FrameEvents&, int frames)>;

  Session(ofApp& game, int frameBudget, Watch watch = nullptr)
      : game_(game), frameBudget_(frameBudget), watch_(std::move(watch)) {}

  // Plays the operations from the program as it stands, at its clock.
  void play(Bytes& in) {
    now_ = ofkit::headless::time();
    while (in.more() && running()) {
      step(in);
    }
  }

  int frames() const { return frames_; }

private:
  ofApp& game_;
  int frameBudget_;
  Watch watch_;
  uint64_t now_ = 0;
  int frames_ = 0;

  void step(Bytes& in) {
    const int w = ofGetWindowWidth(), h = ofGetWindowHeight();
    const int op = in.byte() % 12;
    switch (op) {
      case 0: {
        const float x = pointerValue(in.word(), w);
        ofkit::headless::queueMouseMove(x, pointerValue(in.word(), h));
        break;
      }
      case 1:
      case 2: {
        const int button = buttonValue(in.byte());
        const float x = pointerValue(in.word(), w);
        const float y = pointerValue(in.word(), h);
        if (op == 1) {
          ofkit::headless::queueMousePress(x, y, button);
        } else {
          ofkit::headless::queueMouseRelease(x, y, button);
        }
        break;
      }
      case 3: {
        const int key = keyValue(in.byte());
        ofkit::headless::queueKeyPress(key);
        ofkit::headless::queueKeyRelease(key);
        break;
      }
      case 4:
        ofkit::headless::queueKeyPress(keyValue(in.byte()));
        break;
      case 5:
        ofkit::headless::queueKeyRelease(keyValue(in.byte()));
        break;
      case 6:
        frameAt(now_ + in.byte());
        break;
      case 7:
        frameAt(pauseTo(now_, in.byte()));
        break;
      case 8: {
        const Size s = windowSize(in);
        ofkit::headless::setWindowSize(s.width, s.height);
        break;
      }
      case 9:
        for (int n = in.byte() + 1; n > 0 && running(); --n) {
          gameTick(n == 1);
        }
        break;
      case 10: {
        const int target = in.byte() % kTargets;
        seek(target, 4 * in.byte() + 4);
        break;
      }
      default:
        ofkit::headless::queueClose();
        frameAt(now_);
        break;
    }
  }

  bool running() const { return frames_ < frameBudget_ && !ofkit::headless::loopEnded(); }

  // Of a run of game ticks only the last frame is drawn: the drawing is
  // what takes the time, and the game reads nothing back from it.
  void gameTick(bool drawn) { frameAt(gameTest::gameTickDueFrom(now_), drawn); }

  void seek(int target, int ticks) {
    for (; ticks > 0 && running(); --ticks) {
      const size_t slot = gameTest::nearestBody(
          game_, [target](const tavEntityClass& b) { return wanted(target, b); });
      if (slot == 0) {
        break;
      }
      const ofVec3f p = gameTest::pointerToward(game_.entities[slot].pos);
      ofkit::headless::queueMouseMove(p.x, p.y);
      const int graceBefore = game_.graceTimer;
      gameTick(false);
      if (game_.graceTimer > graceBefore) {
        break;  // a level was built: the next operation starts in it
      }
    }
    if (running()) {
      frameAt(now_);
    }
  }

  void frameAt(uint64_t t, bool drawn = true) {
    now_ = t < kLatestTime ? t : kLatestTime;
    ofkit::headless::setTime(now_);
    if (!watch_) {
      runFrame(drawn);
      return;
    }
    const float ticksDueBefore = nextTrigger;
    const int graceBefore = game_.graceTimer;
    const bool galaxyBefore = globalData::gameinGalaxyMode;
    const int kivoraBefore = game_.kivoraTimer;
    const size_t explodingBefore = countExploding();
    const size_t explosionsBefore = countExplosions();
    runFrame(drawn);
    FrameEvents e;
    e.gameTick = nextTrigger != ticksDueBefore;
    e.levelBuilt = game_.graceTimer > graceBefore;
    e.systemEntered = e.levelBuilt && galaxyBefore && !globalData::gameinGalaxyMode;
    e.kivoraStarted = game_.kivoraTimer > kivoraBefore;
    e.generatedSayingShown =
        game_.kivoraTimer > 1 && !game_.currentSaying.empty() && game_.currentSaying[0] == ' ';
    e.generatedSayingStarted = e.kivoraStarted && e.generatedSayingShown;
    const size_t exploding = countExploding();
    const size_t explosions = countExplosions();
    e.explodingShotsMade = exploding > explodingBefore ? exploding - explodingBefore : 0;
    e.explosionsMade = explosions > explosionsBefore ? explosions - explosionsBefore : 0;
    watch_(e, frames_);
  }

  void runFrame(bool drawn) {
    if (drawn) {
      ofkit::headless::runFrame(game_);
    } else {
      ofkit::headless::runFrameWithoutDrawing(game_);
    }
    ++frames_;
  }

  size_t countExploding() const {
    size_t n = 0;
    for (const tavEntityClass& b : game_.entities) {
      n += b.exploding;
    }
    return n;
  }

  // An explosion is the one body made with alpha 80 and 40 hit points.
  size_t countExplosions() const {
    size_t n = 0;
    for (const tavEntityClass& b : game_.entities) {
      n += b.alpha == 80 && b.hitPoints == 40 && b.moveMode == 1 && !b.exploding;
    }
    return n;
  }
};

}  // namespace fuzzSession
