#pragma once
// A digest of the calls the game made to the kit as the headless backend
// recorded them: every field of every call (callFields.h), in order, and the
// batches the kit handed its renderer, every value in its explicit form
// (explicitBytes.h), so a digest is the same in every build that makes the
// same calls.
//
// The bytes are hashed eight at a time: a replay digests some 180 calls a
// frame, and FNV-1a a byte at a time made the replay test about 1.4 times as
// slow as this.
#include <cstdint>
#include <vector>

#include "backends/headless.h"
#include "callFields.h"
#include "explicitBytes.h"
#include "ofkitHeadless.h"

namespace callDigest {

using ofkit::headless::DrawCall;
using ofkit::headless::FontLoad;
using ofkit::headless::SoundCall;

class Digest : public ExplicitBytes<Digest> {
public:
  // The bytes so far, their number included.
  uint64_t value() const {
    uint64_t h = h_;
    if (filled_ > 0) {
      h = mixed(h, word_);
    }
    return finished(mixed(h, bytes_ + filled_));
  }

  using ExplicitBytes::add;
  void add(DrawCall::Kind k) { add(static_cast<int32_t>(k)); }
  void add(SoundCall::Kind k) { add(static_cast<int32_t>(k)); }
  void add(const FontLoad& f) {
#define CALL_DIGEST_FIELD(field) add(f.field);
    FONT_LOAD_FIELDS(CALL_DIGEST_FIELD)
#undef CALL_DIGEST_FIELD
  }
  void add(const DrawCall& c) {
#define CALL_DIGEST_FIELD(field) add(c.field);
    DRAW_CALL_FIELDS(CALL_DIGEST_FIELD)
#undef CALL_DIGEST_FIELD
  }
  // With the player as the caller numbers it (the kit's ids depend on the
  // process's history).
  void add(const SoundCall& c, int32_t player) {
#define CALL_DIGEST_FIELD(field) add(c.field);
#define CALL_DIGEST_PLAYER(field) add(player);
    SOUND_CALL_FIELDS(CALL_DIGEST_FIELD, CALL_DIGEST_PLAYER)
#undef CALL_DIGEST_FIELD
#undef CALL_DIGEST_PLAYER
  }
  void add(const ofkit::Vertex& v) {
    add(v.x);
    add(v.y);
    add(v.z);
    add(v.u);
    add(v.v);
    add(v.r);
    add(v.g);
    add(v.b);
    add(v.a);
  }
  void add(const ofkit::Run& r) {
    add(static_cast<int32_t>(r.prim));
    add(r.texture);
    add(r.lineWidth);
    add(static_cast<uint64_t>(r.first));
    add(static_cast<uint64_t>(r.count));
  }
  void add(const ofkit::Batch& b) {
    add(b.texture);
    add(b.vertices);
    add(b.runs);
  }

private:
  friend class ExplicitBytes<Digest>;
  uint64_t h_ = 14695981039346656037ull;
  uint64_t word_ = 0;    // the bytes not yet hashed, the first lowest
  unsigned filled_ = 0;  // how many
  uint64_t bytes_ = 0;   // hashed so far

  static uint64_t mixed(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 32);
  }
  // splitmix64's last steps, so every bit of the end state reaches every bit.
  static uint64_t finished(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
  }

  void put(uint64_t v, unsigned n) {
    const unsigned room = 8 - filled_;
    word_ |= v << (8 * filled_);
    if (n < room) {
      filled_ += n;
      return;
    }
    h_ = mixed(h_, word_);
    bytes_ += 8;
    word_ = room < 8 ? v >> (8 * room) : 0;
    filled_ = n - room;
  }
};

// The kit's player ids of the calls, as the caller numbers its players.
template <class PlayerSlot>
void addRecording(Digest& d, PlayerSlot slot) {
  d.add(ofkit::headless::drawCalls());
  const std::vector<SoundCall>& sounds = ofkit::headless::soundCalls();
  d.add(static_cast<uint64_t>(sounds.size()));
  for (const SoundCall& c : sounds) {
    d.add(c, slot(c.player));
  }
  d.add(ofkit::headless::fontLoads());
  d.add(ofkit::headless::fullscreenCalls());
  d.add(ofkit::headless::cursorCalls());
}

inline void clearRecording() {
  ofkit::headless::drawCalls().clear();
  ofkit::headless::soundCalls().clear();
  ofkit::headless::fontLoads().clear();
  ofkit::headless::fullscreenCalls().clear();
  ofkit::headless::cursorCalls().clear();
}

}  // namespace callDigest
