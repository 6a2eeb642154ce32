#pragma once
// Plays of one player with multi-play switched on or off along the way, and
// which of them still sound once the last is made: without multi-play a play
// restarts the player's one voice, with it every play is a voice of its own,
// and the voices of plays made before a switch play on. Both sound devices
// run this table: the headless one on its clock, with a sound of kShortMs, the
// real one with a sound longer than all the plays.
#include <cstdint>
#include <vector>

struct MultiPlayStep {
  uint64_t at;  // ms, on the headless clock
  bool multiPlay;
};

struct MultiPlayCase {
  const char* name;
  std::vector<MultiPlayStep> plays;
  // The plays (by index) whose voices still sound after the last play.
  std::vector<size_t> sounding;
};

constexpr uint64_t kShortMs = 500;

inline const std::vector<MultiPlayCase>& multiPlayCases() {
  static const std::vector<MultiPlayCase> cases = {
      {"without multi-play a play restarts the one voice", {{0, false}, {400, false}}, {1}},
      {"with multi-play each play is a voice", {{0, true}, {400, true}, {400, true}}, {0, 1, 2}},
      {"switched on after a plain play, the plain voice plays on",
       {{0, false}, {100, true}, {200, true}},
       {0, 1, 2}},
      {"switched off after multi-play, the voices play on and the next play takes one of its own, "
       "which the play after restarts",
       {{0, true}, {100, true}, {200, false}, {300, false}},
       {0, 1, 3}},
  };
  return cases;
}
