#pragma once
#include <cstdint>

// The game-wide variables shared by the application and the bodies.
namespace globalData {
extern int kemMouseX;
extern int kemMouseY;
extern bool gameinGalaxyMode;
extern int maxEntities;
extern int64_t gameSeed;
extern int64_t gameScore;
extern float musicVolume;
extern float voiceVolume;
extern int globalReturnTimer;
}  // namespace globalData
