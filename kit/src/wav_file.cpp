#include "wav_file.h"

#include <algorithm>
#include <cstring>

namespace ofkit {
namespace {

uint32_t le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | p[i];
  }
  return v;
}

}  // namespace

bool readWavLayout(const std::string& path, std::ifstream& in, WavLayout& wav, std::string& error) {
  in.open(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "no file at " + path;
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file: " + path;
    return false;
  }
  wav = WavLayout();
  uint64_t at = 12;
  unsigned char head[8];
  while (in.seekg(static_cast<std::streamoff>(at)) && in.read(reinterpret_cast<char*>(head), 8)) {
    uint32_t size = le(head + 4, 4);
    uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) {
        break;
      }
      wav.formatTag = le(fmt, 2);
      wav.channels = le(fmt + 2, 2);
      wav.rate = le(fmt + 4, 4);
      wav.blockAlign = le(fmt + 12, 2);
      wav.bitsPerSample = le(fmt + 14, 2);
    } else if (std::memcmp(head, "data", 4) == 0 && wav.blockAlign != 0 && wav.rate != 0) {
      uint64_t bytes = std::min<uint64_t>(size, fileSize - body);
      wav.dataOffset = body;
      wav.dataBytes = bytes / wav.blockAlign * wav.blockAlign;
      return true;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
  }
  error = "no sound data in " + path;
  return false;
}

}  // namespace ofkit
