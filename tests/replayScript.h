#pragma once
// A replay: one headless program run from a fixed kit seed, driven by a
// scripted input and reduced at fixed frames to a digest of the whole world
// (worldHash.h), one of every call the game made to the kit since the frame
// before and one of the batches the kit handed its renderer in that frame
// (callDigest.h).
//
// The script's choices come from its own generator (splitmix64, defined to
// the bit, never the game's), so a script is the same input in every build
// of the same world:
//  - the pointer follows segments of a few hundred frames: a steady heading,
//    a slow circle, a point far outside the window, a rest near the ship
//    (inside the slowing radius), or the nearest body of a kind (a creature,
//    a planet, a free ally, an unexplored star), which the world decides;
//  - the pilot's aim: once the combo stands at 29 or 30 outside Kivora mode,
//    the point that starts the mode is steered at the script's aim (an ally,
//    a planet or a star entry). In a star system, k first gathers the
//    creatures, which wear each other out, and the ship keeps off them;
//  - now and then a button is held for a while, so that moves are drags;
//  - space, k, l, f and g at the script's rates (Escape never);
//  - frames come at the first millisecond a game tick is due, or a few
//    milliseconds later, or so early that none is; the script adds long
//    pauses, window resizes, jumps of the clock (past 2^24 ms, where the
//    clocks fall on a coarser grid) and stretches in which the clock moves
//    on at every read, as a slow frame's would.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "callDigest.h"
#include "gameWatch.h"
#include "headlessGame.h"
#include "pointerAim.h"
#include "worldHash.h"

namespace replay {

struct Resize {
  int frame, width, height;
};
// Before the given frame the clock moves on by ms milliseconds.
struct Pause {
  int frame;
  uint64_t ms;
};
// Before the given frame the clock jumps to the given time, if it is later.
struct Jump {
  int frame;
  uint64_t to;
};
// From one frame to the one before another, every read of the clock moves
// it on by msPerRead.
struct SlowFrames {
  int from, to;
  uint64_t msPerRead;
};

// What the pilot steers the point that starts Kivora mode at.
enum class Aim { Ally, Planet, Star };

struct Script {
  const char* name;
  unsigned kitSeed;
  uint64_t inputSeed;
  int width, height;
  int frames;
  Aim aim;
  // The mean number of frames between two releases of each key; 0: never.
  int spaceEvery, kEvery, lEvery, fullscreenEvery;
  std::vector<Resize> resizes;
  std::vector<Pause> pauses;
  std::vector<Jump> jumps;
  std::vector<SlowFrames> slow;
};

// A digest is taken right after setup, after every frame whose number is a
// multiple of this, and after the last frame.
constexpr int kDigestEvery = 2000;

inline std::vector<int> digestFrames(const Script& s) {
  std::vector<int> at;
  for (int f = 0; f < s.frames; f += kDigestEvery) {
    at.push_back(f);
  }
  at.push_back(s.frames);
  return at;
}

// splitmix64.
class InputRandom {
public:
  explicit InputRandom(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // lo to hi, both included.
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True once in n calls on average; never for n <= 0.
  bool oneIn(int n) { return n > 0 && next() % static_cast<uint64_t>(n) == 0; }

private:
  uint64_t s_;
};

// A direction from a table of whole numbers, in 1024ths of a turn: the input
// must not depend on how a build rounds a cosine.
inline void pointAt(int turn, int radius, int& dx, int& dy) {
  // Sixteen directions, cos and sin times 1024, rounded; linear between them.
  static const int table[16][2] = {{1024, 0},  {946, 392},   {724, 724},   {392, 946},
                                   {0, 1024},  {-392, 946},  {-724, 724},  {-946, 392},
                                   {-1024, 0}, {-946, -392}, {-724, -724}, {-392, -946},
                                   {0, -1024}, {392, -946},  {724, -724},  {946, -392}};
  const int* a = table[(turn >> 6) % 16];
  const int* b = table[((turn >> 6) + 1) % 16];
  const int frac = turn & 63;
  dx = (a[0] * (64 - frac) + b[0] * frac) / 64 * radius / 1024;
  dy = (a[1] * (64 - frac) + b[1] * frac) / 64 * radius / 1024;
}

class Run {
public:
  explicit Run(const Script& s) : script_(s), input_(s.inputSeed) {
    app_ = gameTest::startProgram(s.kitSeed, s.width, s.height);
    noteCalls();
  }

  // The world's digests at digestFrames(script), in order; those of the
  // calls and the batches at the same frames are kept for callDigests() and
  // batchDigests().
  std::vector<uint64_t> play() {
    std::vector<uint64_t> digests{digest()};
    takeCallDigests();
    while (frame_ < script_.frames) {
      next();
      if (frame_ % kDigestEvery == 0 || frame_ == script_.frames) {
        digests.push_back(digest());
        takeCallDigests();
      }
    }
    return digests;
  }

  // For each digest of play(), the calls made since the one before (the
  // first: those of the kit's start and the app's construction and setup).
  const std::vector<uint64_t>& callDigests() const { return callDigests_; }
  // For each digest of play(), the batches of its frame (none at set-up).
  const std::vector<uint64_t>& batchDigests() const { return batchDigests_; }

  void next() { frame(++frame_); }
  int frames() const { return frame_; }

  // The world and the file each of the app's players loaded last.
  uint64_t digest() const {
    worldHash::Fnv1a h;
    worldHash::addGame(h, *app_);
    for (const std::string& file : loaded_) {
      h.add(file);
    }
    return h.value();
  }
  // The calls since the last digest of play() (or since the kit's start).
  uint64_t callDigest() const { return calls_.value(); }

  const gameTest::GameEvents& events() const { return watch_.events(); }
  const ofApp& app() const { return *app_; }

private:
  enum class Pointer { Heading, Circle, Far, Rest, Seek };
  enum class Target { Creature, Planet, Ally, Star };

  const Script& script_;
  InputRandom input_;
  std::unique_ptr<ofApp> app_;
  gameTest::GameWatch watch_;
  int frame_ = 0;

  int segmentEnd_ = 0;
  Pointer pointer_ = Pointer::Heading;
  Target target_ = Target::Creature;
  int turn_ = 0, turnRate_ = 0, radius_ = 200;
  int farX_ = 0, farY_ = 0;
  int holdEnd_ = 0, button_ = 0;
  bool aiming_ = false;
  bool gathered_ = false;  // k has been pressed for the aim in this level
  int keepOffUntil_ = 0;
  std::array<std::string, recordFields::kSoundPlayers> loaded_;
  callDigest::Digest calls_;
  std::vector<uint64_t> callDigests_;
  std::vector<uint64_t> batchDigests_;

  // The kit numbers its players in the order a process makes them, so each
  // is known by its place among the app's own; -1 for any other.
  int32_t playerSlot(int id) const {
    const auto players = recordFields::soundPlayers(*app_);
    for (size_t i = 0; i < players.size(); ++i) {
      if (players[i].player->id() == id) {
        return static_cast<int32_t>(i);
      }
    }
    return -1;
  }

  // Every call of the frame into the calls' digest, one frame after
  // another; load calls also name the file the game chose.
  void noteCalls() {
    for (const ofkit::headless::SoundCall& c : ofkit::headless::soundCalls()) {
      const int32_t slot = playerSlot(c.player);
      if (c.kind == ofkit::headless::SoundCall::Load && slot >= 0) {
        loaded_[static_cast<size_t>(slot)] = c.file;
      }
    }
    callDigest::addRecording(calls_, [this](int id) { return playerSlot(id); });
    callDigest::clearRecording();
  }

  void takeCallDigests() {
    callDigests_.push_back(calls_.value());
    calls_ = callDigest::Digest();
    callDigest::Digest batches;
    batches.add(ofkit::headless::renderedBatches());
    batchDigests_.push_back(batches.value());
  }

  void frame(int f) {
    for (const Resize& r : script_.resizes) {
      if (r.frame == f) {
        ofkit::headless::setWindowSize(r.width, r.height);
      }
    }
    uint64_t step = 0;
    for (const SlowFrames& s : script_.slow) {
      if (f >= s.from && f < s.to) {
        step = s.msPerRead;
      }
    }
    ofkit::headless::setTimeStepPerRead(step);
    queuePointer(f);
    queueKeys();
    ofkit::headless::setTime(timeOf(f));
    watch_.before(*app_);
    ofkit::headless::runFrame(*app_);
    watch_.after(*app_);
    if (watch_.built() || watch_.newGame()) {
      gathered_ = false;
    }
    noteCalls();
  }

  uint64_t timeOf(int f) {
    uint64_t t = ofkit::headless::time();
    for (const Pause& p : script_.pauses) {
      if (p.frame == f) {
        t += p.ms;
      }
    }
    for (const Jump& j : script_.jumps) {
      if (j.frame == f && t < j.to) {
        t = j.to;
      }
    }
    if (input_.oneIn(20)) {
      return t + 1;  // most often too early for a game tick
    }
    t = gameTest::gameTickDueFrom(t);
    if (input_.oneIn(3)) {
      t += static_cast<uint64_t>(input_.between(1, 15));
    }
    return t;
  }

  bool isTarget(const tavEntityClass& b, Target t) const {
    switch (t) {
      case Target::Creature:
        return b.kind > 0 && !b.dead;
      case Target::Planet:
        return b.kind == -3 && !b.explored;
      case Target::Ally:
        return b.recruitable && !b.recruited && b.moveMode == 1;
      case Target::Star:
        // In a galaxy, a star whose system is still to be entered.
        return b.kind == -2 && !b.explored && !(globalData::gameinGalaxyMode && b.markA);
    }
    return false;
  }

  // The slot of the body of that kind nearest to the ship, or 0 for none.
  size_t nearest(Target t) const {
    return gameTest::nearestBody(*app_, [&](const tavEntityClass& b) { return isTarget(b, t); });
  }

  // With the combo one or two points short of Kivora mode, the next point
  // should come from the aim, not from a fight.
  void aim(int f) {
    const bool wasAiming = aiming_;
    aiming_ = app_->kivoraTimer == 0 && app_->combo >= 29;
    if (!aiming_) {
      if (wasAiming) {
        segmentEnd_ = f;
      }
      return;
    }
    if (!gathered_ && !globalData::gameinGalaxyMode && nearest(Target::Creature) != 0) {
      gathered_ = true;
      keepOffUntil_ = f + 60;
      ofkit::headless::queueKeyPress('k');
      ofkit::headless::queueKeyRelease('k');
    }
    // The gathered line is at the top left; away from it, shots included.
    pointer_ = f < keepOffUntil_ ? Pointer::Far : Pointer::Seek;
    farX_ = ofGetWindowWidth() + 400;
    farY_ = ofGetWindowHeight() + 400;
    // A system entry is a point too; a system without the aim is left for one.
    target_ = Target::Star;
    const Target wanted = script_.aim == Aim::Ally ? Target::Ally : Target::Planet;
    if (script_.aim != Aim::Star && !globalData::gameinGalaxyMode && nearest(wanted) != 0) {
      target_ = wanted;
    }
  }

  void newSegment(int f) {
    const int w = ofGetWindowWidth(), h = ofGetWindowHeight();
    segmentEnd_ = f + input_.between(150, 900);
    const int kind = input_.between(0, 15);
    pointer_ = kind < 4   ? Pointer::Heading
               : kind < 6 ? Pointer::Circle
               : kind < 8 ? Pointer::Far
               : kind < 9 ? Pointer::Rest
                          : Pointer::Seek;
    target_ = kind < 12   ? Target::Creature
              : kind < 13 ? Target::Planet
              : kind < 14 ? Target::Ally
                          : Target::Star;
    turn_ = input_.between(0, 1023);
    turnRate_ = input_.between(-3, 3);
    radius_ = pointer_ == Pointer::Rest ? input_.between(0, 60) : input_.between(60, 420);
    farX_ = input_.between(-5 * w, 6 * w);
    farY_ = input_.between(-5 * h, 6 * h);
  }

  void queuePointer(int f) {
    const int w = ofGetWindowWidth(), h = ofGetWindowHeight();
    aim(f);
    if (!aiming_ && f >= segmentEnd_) {
      newSegment(f);
    }
    if (pointer_ == Pointer::Circle) {
      turn_ = (turn_ + turnRate_ + 1024) % 1024;
    }
    if (holdEnd_ == 0 && !aiming_ && input_.oneIn(400)) {
      holdEnd_ = f + input_.between(20, 400);
      button_ = input_.between(0, 2);
      ofkit::headless::queueMousePress(static_cast<float>(w / 2), static_cast<float>(h / 2),
                                       button_);
    }
    if (f % 3 == 0) {
      const size_t seek = pointer_ == Pointer::Seek ? nearest(target_) : 0;
      if (seek != 0) {
        const ofVec3f p = app_->entities[seek].pos;
        ofkit::headless::queueMouseMove(p.x, p.y);
      } else if (pointer_ == Pointer::Far) {
        ofkit::headless::queueMouseMove(static_cast<float>(farX_), static_cast<float>(farY_));
      } else {
        int dx, dy;
        pointAt(turn_, radius_, dx, dy);
        ofkit::headless::queueMouseMove(static_cast<float>(w / 2 + dx),
                                        static_cast<float>(h / 2 + dy));
      }
    }
    if (holdEnd_ != 0 && (f >= holdEnd_ || aiming_)) {
      holdEnd_ = 0;
      ofkit::headless::queueMouseRelease(static_cast<float>(w / 2), static_cast<float>(h / 2),
                                         button_);
    }
  }

  void queueKeys() {
    const int every[5] = {script_.spaceEvery, script_.kEvery, script_.lEvery,
                          script_.fullscreenEvery, script_.fullscreenEvery};
    const char keys[5] = {' ', 'k', 'l', 'f', 'g'};
    for (int i = 0; i < 5; ++i) {
      if (input_.oneIn(every[i])) {
        ofkit::headless::queueKeyPress(keys[i]);
        ofkit::headless::queueKeyRelease(keys[i]);
      }
    }
  }
};

// The digests as a row of C++ for the table of expected values.
inline std::string asTableRow(const std::vector<uint64_t>& digests) {
  std::string s = "{";
  char hex[32];
  for (size_t i = 0; i < digests.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%s0x%016llxull", i == 0 ? "" : ", ",
                  static_cast<unsigned long long>(digests[i]));
    s += hex;
  }
  return s + "}";
}

}  // namespace replay
