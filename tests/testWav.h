#pragma once
// WAV files for the sound tests, written byte by byte: any format tag, sample
// size, channel count and rate, behind the plain header or the extensible one.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The fmt chunk of a test file.
struct WavFormat {
  uint16_t tag = 1;  // 1 integer PCM, 3 floats, 6 A-law, 7 µ-law, 0x11 IMA ADPCM, ...
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  uint16_t blockAlign = 0;  // 0: one sample of each channel, in whole bytes
  // The tag as the sub-format of an extensible header, behind format tag 0xFFFE.
  bool extensible = false;
  // What a compressed format's header adds to the plain 16 bytes (its size first).
  std::vector<unsigned char> extra;

  uint16_t frameBytes() const {
    return blockAlign != 0 ? blockAlign : static_cast<uint16_t>(channels * ((bits + 7) / 8));
  }
};

inline void putLe(std::vector<unsigned char>& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
}

// The data chunk holds data as it is, with the pad byte after it when its size is odd.
inline void writeWav(const std::string& path, const WavFormat& f,
                     const std::vector<unsigned char>& data) {
  std::vector<unsigned char> fmt;
  putLe(fmt, f.extensible ? 0xFFFE : f.tag, 2);
  putLe(fmt, f.channels, 2);
  putLe(fmt, f.rate, 4);
  putLe(fmt, static_cast<uint64_t>(f.rate) * f.frameBytes(), 4);
  putLe(fmt, f.frameBytes(), 2);
  putLe(fmt, f.bits, 2);
  if (f.extensible) {
    putLe(fmt, 22, 2);
    putLe(fmt, f.bits, 2);                   // valid bits
    putLe(fmt, f.channels == 2 ? 3 : 4, 4);  // front left and right, or front centre
    putLe(fmt, f.tag, 2);                    // the sub-format GUID: the tag, then
    fmt.insert(fmt.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38,
                           0x9B, 0x71});  // the fixed part every such GUID shares
  } else {
    fmt.insert(fmt.end(), f.extra.begin(), f.extra.end());
  }
  const size_t pad = data.size() & 1;
  std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
  putLe(b, 4 + 8 + fmt.size() + 8 + data.size() + pad, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(b, fmt.size(), 4);
  b.insert(b.end(), fmt.begin(), fmt.end());
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  putLe(b, data.size(), 4);
  b.insert(b.end(), data.begin(), data.end());
  b.resize(b.size() + pad, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The samples of a number of frames, value(frame, channel) from -1 to 1 each, in the format's
// integer PCM (unsigned at 8 bits, signed at 16, 24 and 32) or, for tag 3, 32-bit floats.
inline std::vector<unsigned char> wavSamples(
    const WavFormat& f, uint32_t frames,
    const std::function<double(uint32_t frame, uint16_t channel)>& value) {
  std::vector<unsigned char> b;
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < f.channels; ++c) {
      const double v = value(i, c);
      if (f.tag == 3) {
        const float s = static_cast<float>(v);
        uint32_t bits = 0;
        static_assert(sizeof bits == sizeof s, "32-bit floats");
        std::memcpy(&bits, &s, sizeof s);
        putLe(b, bits, 4);
      } else if (f.bits == 8) {
        b.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
      } else {
        const double top = static_cast<double>((uint64_t{1} << (f.bits - 1)) - 1);
        putLe(b, static_cast<uint64_t>(std::llround(v * top)), f.bits / 8);
      }
    }
  }
  return b;
}

// A WAV file of 16-bit frames, every sample of every channel the same value.
inline void writeFlatWav(const std::string& path, uint32_t rate, uint16_t channels, uint32_t frames,
                         int16_t value = 0) {
  WavFormat f;
  f.rate = rate;
  f.channels = channels;
  writeWav(path, f, wavSamples(f, frames, [value](uint32_t, uint16_t) { return value / 32767.0; }));
}
