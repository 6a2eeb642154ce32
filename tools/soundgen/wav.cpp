/*
 * Encodes a sample buffer as a 16-bit mono PCM WAV image in memory, then writes it to disk. encode
 * finds the buffer's largest magnitude and derives one gain that puts it at the requested peak. It
 * then lays out the 44-byte little-endian header through putTag, put32 and put16, followed by the
 * samples. writeWav writes the image to a sibling ".part" file and renames it to the real name
 * only after both the write and the close succeed.
 */
#include "wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace soundgen {

namespace {
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back((uint8_t)(v & 0xff));
  out.push_back((uint8_t)((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::vector<uint8_t> encode(const Buffer& samples, double peakDb) {
  // For -6 dB this is 32767 × 0.501, about 16423.
  double peak = 32767.0 * std::pow(10.0, peakDb / 20.0);
  double top = 0.0;
  for (double x : samples)
    top = std::fmax(top, std::fabs(x));
  // An empty or silent buffer gets gain 0, which avoids a division by zero and leaves every sample
  // at 0.
  double gain = top > 0.0 ? peak / top : 0.0;

  const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);  // bytes per second
  put16(out, 2);                // bytes per frame
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  size_t at = out.size();
  out.resize(at + dataBytes);
  for (double x : samples) {
    double y = x * gain;
    // Round half away from zero; the peak is far below full scale, the clamp only guards.
    long v = (long)(y >= 0.0 ? y + 0.5 : y - 0.5);
    // The cast through int16_t and then uint16_t keeps the two's-complement bit pattern, which is
    // stored low byte first.
    uint16_t bits = (uint16_t)(int16_t)std::min(32767L, std::max(-32768L, v));
    out[at++] = (uint8_t)(bits & 0xff);
    out[at++] = (uint8_t)(bits >> 8);
  }
  return out;
}
}  // namespace

bool writeWav(const std::string& path, const Buffer& samples, double peakDb, std::string* error) {
  std::vector<uint8_t> bytes = encode(samples, peakDb);
  std::string partial = path + ".part";
  FILE* f = std::fopen(partial.c_str(), "wb");
  if (f == nullptr) {
    *error = partial + ": " + std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // errno is saved before fclose so the close cannot overwrite the write's error. A close failure
  // is reported only when the write itself succeeded.
  int writeErrno = errno;
  if (std::fclose(f) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) {
    *error = partial + ": " + std::strerror(writeErrno);
    std::remove(partial.c_str());
    return false;
  }
  // The real name is given only to a file that was fully written and closed. If the rename fails,
  // the partial file is removed as well.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    *error = path + ": " + std::strerror(errno);
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen
