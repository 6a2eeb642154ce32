#include "globals.h"

namespace globalData {
// A new game sets all of these but the restart countdown before anything reads them.
#define GLOBAL_DATA_DEFINE(type, name, start) type name = start;
GLOBAL_DATA_VARIABLES(GLOBAL_DATA_DEFINE)
#undef GLOBAL_DATA_DEFINE

void resetToProgramStart() {
#define GLOBAL_DATA_RESET(type, name, start) name = start;
  GLOBAL_DATA_VARIABLES(GLOBAL_DATA_RESET)
#undef GLOBAL_DATA_RESET
}
}  // namespace globalData
