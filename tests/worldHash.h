#pragma once
// A 64-bit FNV-1a digest of a whole headless game: every field of every body
// and background star, the app's state, the ticker, the game-wide variables,
// the frame clocks and what the kit holds for the game (the random draw
// count, the clock, the window, the background colour). Every value is
// serialised explicitly (explicitBytes.h), so a digest is the same in every
// build of one world.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "explicitBytes.h"
#include "globals.h"
#include "ofApp.h"
#include "ofkitHeadless.h"
#include "recordFields.h"

namespace worldHash {

class Fnv1a : public ExplicitBytes<Fnv1a> {
public:
  uint64_t value() const { return h_; }

  using ExplicitBytes::add;
  void add(const nameGenClass& g) {
#define WORLD_HASH_FIELD(f) add(g.f);
    NAME_GEN_FIELDS(WORLD_HASH_FIELD)
#undef WORLD_HASH_FIELD
  }
  void add(const tavEntityClass& b) {
#define WORLD_HASH_FIELD(f) add(b.f);
    BODY_FIELDS(WORLD_HASH_FIELD)
#undef WORLD_HASH_FIELD
  }
  void add(const nonActiveEntities& s) {
#define WORLD_HASH_FIELD(f) add(s.f);
    BACKGROUND_STAR_FIELDS(WORLD_HASH_FIELD)
#undef WORLD_HASH_FIELD
  }

private:
  friend class ExplicitBytes<Fnv1a>;
  uint64_t h_ = 14695981039346656037ull;

  void put(uint64_t v, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
      h_ = (h_ ^ static_cast<uint8_t>(v >> (8 * i))) * 1099511628211ull;
    }
  }
};

inline void addSound(Fnv1a& h, const ofSoundPlayer& p) {
  h.add(p.isLoaded());
  h.add(p.getVolume());
}

inline void addFont(Fnv1a& h, const ofTrueTypeFont& f) {
  h.add(f.isLoaded());
  h.add(static_cast<int32_t>(f.getSize()));
}

// The app in member order, then the game-wide variables and the clocks from
// their lists, then the kit's part.
inline void addGame(Fnv1a& h, const ofApp& app) {
#define WORLD_HASH_APP(f) h.add(app.f);
#define WORLD_HASH_PLAYER(f) addSound(h, app.f);
#define WORLD_HASH_FONT(f) addFont(h, app.f);
#define WORLD_HASH_POPUP_FIELD(f) h.add(app.popUp.f);
#define WORLD_HASH_POPUP_FONT(f) addFont(h, app.popUp.f);
#define WORLD_HASH_POPUP(p) POPUP_FIELDS(WORLD_HASH_POPUP_FIELD, WORLD_HASH_POPUP_FONT)
#define WORLD_HASH_SCRATCH(f)
  APP_FIELDS(WORLD_HASH_APP, WORLD_HASH_PLAYER, WORLD_HASH_FONT, WORLD_HASH_POPUP,
             WORLD_HASH_SCRATCH)
#undef WORLD_HASH_APP
#undef WORLD_HASH_PLAYER
#undef WORLD_HASH_FONT
#undef WORLD_HASH_POPUP_FIELD
#undef WORLD_HASH_POPUP_FONT
#undef WORLD_HASH_POPUP
#undef WORLD_HASH_SCRATCH

#define WORLD_HASH_GLOBAL(type, name, start) h.add(globalData::name);
  GLOBAL_DATA_VARIABLES(WORLD_HASH_GLOBAL)
#undef WORLD_HASH_GLOBAL
#define WORLD_HASH_CLOCK(name, start) h.add(name);
  FRAME_CLOCK_VARIABLES(WORLD_HASH_CLOCK)
#undef WORLD_HASH_CLOCK

  h.add(ofkit::headless::randomDrawCount());
  h.add(ofkit::headless::time());
  h.add(static_cast<int32_t>(ofGetWindowWidth()));
  h.add(static_cast<int32_t>(ofGetWindowHeight()));
  h.add(ofkit::headless::isFullscreen());
  h.add(ofGetBackgroundColor());
}

inline uint64_t ofGame(const ofApp& app) {
  Fnv1a h;
  addGame(h, app);
  return h.value();
}

}  // namespace worldHash
