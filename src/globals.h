#pragma once
#include <cstdint>

// The game-wide variables shared by the application and the bodies, each with
// its type and its value at program start. The definitions and the reset to
// program start are both made from this one list, so a variable added here
// starts every run of the program, and every test, from the same value.
#define GLOBAL_DATA_VARIABLES(X)  \
  X(int, kemMouseX, 100)          \
  X(int, kemMouseY, 100)          \
  X(bool, gameinGalaxyMode, true) \
  X(int, maxEntities, 200)        \
  X(int64_t, gameSeed, 0)         \
  X(int64_t, gameScore, 0)        \
  X(float, musicVolume, 1.0f)     \
  X(float, voiceVolume, 0.1f)     \
  X(int, globalReturnTimer, 300)

namespace globalData {
#define GLOBAL_DATA_DECLARE(type, name, start) extern type name;
GLOBAL_DATA_VARIABLES(GLOBAL_DATA_DECLARE)
#undef GLOBAL_DATA_DECLARE

// Every variable back to its value at program start, for a program that runs
// more than one game from its start in one process (the tests).
void resetToProgramStart();
}  // namespace globalData
