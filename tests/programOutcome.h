/*
 * Builds an Outcome from an app: bodies stay whole records, while stars, app fields, game-wide
 * variables, frame clocks and the kit's clock, window and flags become tagged text lines. The
 * valueOf overloads turn each value into text, and the field-list macros (draw calls, sound calls,
 * font loads, globals, clocks) name which fields go in, so each listed field lands in the lines.
 * Draws and sounds are read from whatever the kit holds when outcomeOf runs, so call it right
 * after the frames whose calls matter. expectSameOutcome then compares the four parts.
 */
#pragma once
// Everything a headless run of the program leaves that later frames could
// read, as text lines (floats by bit pattern), so that two runs that should
// be the same can be compared line by line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bodyExpect.h"
#include "callFields.h"
#include "globals.h"
#include "ofApp.h"
#include "ofkitHeadless.h"

namespace gameTest {

using ofkit::headless::DrawCall;
using ofkit::headless::SoundCall;

// std::to_string(float) prints only six decimals, so two floats that differ further down would
// give the same text; going through the bit pattern keeps them apart.
inline std::string bitsOf(float f) {
  return std::to_string(bodyCompare::bits(f));
}

// Channels in r, g, b, a order, each as a number; opaque red gives "255,0,0,255".
inline std::string colourOf(const ofColor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

inline std::string pointOf(const ofVec3f& v) {
  return bitsOf(v.x) + "," + bitsOf(v.y) + "," + bitsOf(v.z);
}

// An exact float picks this non-template overload over the template below, so floats are written
// by bit pattern.
inline std::string valueOf(float v) {
  return bitsOf(v);
}
// Catches the remaining arithmetic values, such as ints and bools; a bool is written as 1 or 0.
template <class T>
std::string valueOf(T v) {
  return std::to_string(v);
}

inline std::string valueOf(const ofVec3f& v) {
  return pointOf(v);
}
inline std::string valueOf(const ofColor& c) {
  return colourOf(c);
}
inline std::string valueOf(const std::string& s) {
  return s;
}
inline std::string valueOf(const ofkit::headless::FontLoad& f) {
  std::string s;
// Each field ends in a slash, so neighbouring values stay apart in the text.
#define PROGRAM_OUTCOME_FIELD(field) s += valueOf(f.field) + "/";
  FONT_LOAD_FIELDS(PROGRAM_OUTCOME_FIELD)
#undef PROGRAM_OUTCOME_FIELD
  return s;
}

// Every field of a recorded draw call, floats by bit pattern.
inline std::string drawCallLine(const DrawCall& d) {
  std::string s;
// Fields are separated by a space, including a trailing one after the last field.
#define PROGRAM_OUTCOME_FIELD(field) s += valueOf(d.field) + " ";
  DRAW_CALL_FIELDS(PROGRAM_OUTCOME_FIELD)
#undef PROGRAM_OUTCOME_FIELD
  return s;
}

// Everything a run leaves that the next frames could read, as text lines.
struct Outcome {
  // Kept as records and checked by expectSameBodies instead of as text lines.
  std::vector<tavEntityClass> bodies;
  std::vector<std::string> state;
  std::vector<std::string> lastFrame;
  std::vector<std::string> sounds;
};

// Gives the app member that owns a kit id, so two runs whose players got different ids still write
// the same line; any id not among the app's players becomes "other".
inline std::string playerName(const ofApp& app, int id) {
  for (const recordFields::NamedPlayer& p : recordFields::soundPlayers(app)) {
    if (p.player->id() == id) {
      return p.name;
    }
  }
  return "other";
}

inline Outcome outcomeOf(const ofApp& app) {
  Outcome o;
  o.bodies = app.entities;
  std::vector<std::string>& s = o.state;
  for (const nonActiveEntities& star : app.nonActives) {
    s.push_back("star " + pointOf(star.pos) + " " + bitsOf(star.parallax) + " " +
                bitsOf(star.radius) + " " + colourOf(star.color) + " " +
                std::to_string(star.alpha));
  }
  // One line per entry, in order, so the line count also compares the vector's size.
  for (bool flag : app.exploredStars) {
    s.push_back(flag ? "explored" : "unexplored");
  }
  s.push_back("scroll " + bitsOf(app.scrollX) + " " + bitsOf(app.scrollY));
  s.push_back("stored " + bitsOf(app.storedScrollX) + " " + bitsOf(app.storedScrollY));
  s.push_back("player " + colourOf(app.playerColor));
  s.push_back("warp " + std::to_string(app.warpDuration) + " " + std::to_string(app.warpTimer));
  s.push_back("grace " + std::to_string(app.graceTimer) + " " + std::to_string(app.graceDuration));
  s.push_back("points " + std::to_string(app.pendingPoints) + " " + std::to_string(app.combo) +
              " " + std::to_string(app.comboThreshold) + " " +
              std::to_string(app.comboDecayCounter) + " " + bitsOf(app.comboMeter));
  s.push_back("kivora " + std::to_string(app.kivoraTimer) + " " + app.currentSaying);
  s.push_back("gradient " + colourOf(app.gradientInner) + " " + colourOf(app.gradientOuter));
  s.push_back("destroyed " + std::to_string(app.shipDestroyed));
  s.push_back("words " + std::to_string(app.wordGen.lastRoll) + " " + app.wordGen.buffer);
  s.push_back("ticker " + std::to_string(app.popUp.timer) + " " +
              std::to_string(app.popUp.lines.size()));
  for (const std::string& line : app.popUp.lines) {
    s.push_back("line " + line);
  }
  s.push_back("sayings " + std::to_string(app.sayings.size()));
// Expands once per listed global; #name turns the variable's name into the line's tag.
#define PROGRAM_OUTCOME_GLOBAL(type, name, start) \
  s.push_back("global " #name " " + valueOf(globalData::name));
  GLOBAL_DATA_VARIABLES(PROGRAM_OUTCOME_GLOBAL)
#undef PROGRAM_OUTCOME_GLOBAL
#define PROGRAM_OUTCOME_CLOCK(name, start) s.push_back("clock " #name " " + bitsOf(name));
  FRAME_CLOCK_VARIABLES(PROGRAM_OUTCOME_CLOCK)
#undef PROGRAM_OUTCOME_CLOCK
  s.push_back("kit " + std::to_string(ofkit::headless::time()) + " " +
              std::to_string(ofkit::headless::randomDrawCount()) + " " +
              std::to_string(ofGetWindowWidth()) + "x" + std::to_string(ofGetWindowHeight()) + " " +
              colourOf(ofGetBackgroundColor()) + " " +
              std::to_string(ofkit::headless::loopEnded()) + " " +
              std::to_string(ofkit::headless::isFullscreen()) + " " +
              std::to_string(ofkit::headless::cursorHidden()));
  // Every draw call the kit holds now, one line each.
  for (const DrawCall& d : ofkit::headless::drawCalls()) {
    o.lastFrame.push_back(drawCallLine(d));
  }
  for (const SoundCall& c : ofkit::headless::soundCalls()) {
    std::string line;
#define PROGRAM_OUTCOME_FIELD(field) line += valueOf(c.field) + " ";
// Player fields go through playerName rather than valueOf, so a line shows the member's name and
// not the raw id.
#define PROGRAM_OUTCOME_PLAYER(field) line += playerName(app, c.field) + " ";
    SOUND_CALL_FIELDS(PROGRAM_OUTCOME_FIELD, PROGRAM_OUTCOME_PLAYER)
#undef PROGRAM_OUTCOME_FIELD
#undef PROGRAM_OUTCOME_PLAYER
    o.sounds.push_back(line);
  }
  return o;
}

inline void expectSameOutcome(const Outcome& got, const Outcome& want) {
  // EXPECT and not ASSERT throughout, so a mismatch in one part still lets the other parts report
  // theirs.
  expectSameBodies(got.bodies, want.bodies);
  EXPECT_EQ(got.state, want.state);
  EXPECT_EQ(got.lastFrame, want.lastFrame);
  EXPECT_EQ(got.sounds, want.sounds);
}

}  // namespace gameTest
