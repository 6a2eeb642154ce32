#include "globals.h"

namespace globalData {
// A new game sets all of these but the restart countdown before anything reads them.
int kemMouseX = 100;
int kemMouseY = 100;
bool gameinGalaxyMode = true;
int maxEntities = 200;
int64_t gameSeed = 0;
int64_t gameScore = 0;
float musicVolume = 1.0f;
float voiceVolume = 0.1f;
int globalReturnTimer = 300;
}  // namespace globalData
