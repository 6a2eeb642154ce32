#pragma once
// The drum loops "beat140<n>.wav": whole bars at 140 BPM that repeat seamlessly.
#include "dsp.h"

namespace soundgen {

constexpr int kBeatCount = 63;

// Loop `number` (1 to kBeatCount); its length is 1, 2 or 4 bars exactly.
Buffer makeBeat(int number);

}  // namespace soundgen
