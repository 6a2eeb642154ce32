#pragma once
// The layout of a RIFF WAV file as its chunk headers give it, for the sound
// devices: where the samples lie and in which format.
#include <cstdint>
#include <fstream>
#include <string>

namespace ofkit {

struct WavLayout {
  uint32_t formatTag = 0;  // 1: integer PCM
  uint32_t channels = 0;
  uint32_t rate = 0;
  uint32_t blockAlign = 0;  // bytes per frame
  uint32_t bitsPerSample = 0;
  uint64_t dataOffset = 0;
  // Whole frames only; a file cut short holds only the frames that are there.
  uint64_t dataBytes = 0;

  double lengthMs() const { return static_cast<double>(dataBytes / blockAlign) * 1000.0 / rate; }
};

// Opens path into in and reads its chunk headers; on failure says why.
bool readWavLayout(const std::string& path, std::ifstream& in, WavLayout& wav, std::string& error);

}  // namespace ofkit
