#pragma once
// WAV files for the sound tests: 16-bit PCM behind the plain 44-byte header.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A WAV file of 16-bit frames, every sample of every channel the same value.
inline void writeFlatWav(const std::string& path, uint32_t rate, uint16_t channels, uint32_t frames,
                         int16_t value = 0) {
  std::vector<unsigned char> b;
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
  };
  const uint32_t dataBytes = frames * channels * 2;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put(36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2u, 2);
  put(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(dataBytes, 4);
  for (uint32_t i = 0; i < frames * channels; ++i) {
    put(static_cast<uint16_t>(value), 2);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
