#pragma once
// The plucked notes "bassDB0<n>.wav", played when an ally is won over.
#include "dsp.h"

namespace soundgen {

constexpr int kBassCount = 52;

// The pitch of note `number` (0 to kBassCount - 1): never falls as the number rises.
double bassHz(int number);
Buffer makeBass(int number);

}  // namespace soundgen
