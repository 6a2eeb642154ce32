#pragma once
// The contact sounds "hush.wav" and "hush2.wav". The game plays them on every
// game tick while two bodies touch, so a new copy starts every few
// milliseconds: both swell from silence and stay soft, which keeps the pile-up
// a gentle rustle instead of a buzz of clicks.
#include "dsp.h"

namespace soundgen {

// A breath of filtered noise, played as many overlapping voices.
Buffer makeHush();
// A low, rounder puff; the game restarts it on each play, so only its first
// milliseconds repeat while a contact lasts, and those are nearly silent.
Buffer makeHush2();

}  // namespace soundgen
