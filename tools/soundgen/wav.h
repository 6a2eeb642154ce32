#pragma once
// 16-bit mono PCM WAV files at 44.1 kHz: the format the game's sound device mixes in,
// so a file loads straight into the mixer with no conversion.
#include <string>

#include "dsp.h"

namespace soundgen {

// Scales `samples` so the loudest one sits at `peakDb` dBFS, rounds to 16 bit
// and writes the file through a temporary name, so an interrupted build never
// leaves a half-written sound under the real name. On failure returns false
// and fills `error`.
bool writeWav(const std::string& path, const Buffer& samples, double peakDb, std::string* error);

}  // namespace soundgen
