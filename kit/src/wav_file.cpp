/*
 * Opens a RIFF WAV file and walks its chunks: the fmt chunk fills a WavLayout, and the data chunk
 * gives where the samples lie. The format is checked as soon as the data chunk is reached, so a
 * fmt chunk placed after the data chunk is never seen. Samples are read later with positioned
 * reads, so open must succeed before readSamples.
 */
#include "wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ofkit {
namespace {

// Little-endian value of 1 to 4 bytes, taken highest byte first and shifted up each step; bytes
// 0x34 0x12 give 0x1234.
uint32_t le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | p[i];
  }
  return v;
}

constexpr uint32_t kPcm = 1;
constexpr uint32_t kExtensible = 0xFFFE;
// An extensible header names its format by a GUID: the old format tag, then these bytes.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A readable name for a format the kit does not play; an unknown tag prints as four hex digits of
// its low 16 bits.
std::string samplesIn(uint32_t formatTag, uint32_t bits) {
  switch (formatTag) {
    case 2:
      return "MS ADPCM-compressed samples";
    case 3:
      return std::to_string(bits) + "-bit floating-point samples";
    case 6:
      return "A-law-compressed samples";
    case 7:
      return "\u00b5-law-compressed samples";
    case 0x11:
      return "IMA ADPCM-compressed samples";
    case 0x55:
      return "MP3-compressed samples";
    case kExtensible:
      return "samples in an extensible format of unknown kind";
  }
  char tag[8];
  std::snprintf(tag, sizeof tag, "0x%04X", static_cast<unsigned>(formatTag & 0xFFFF));
  return std::string("samples in WAV format ") + tag;
}

// What keeps the kit from playing a file of this layout; empty when nothing does.
std::string unplayable(const WavLayout& wav) {
  if (wav.formatTag != kPcm) {
    return "holds " + samplesIn(wav.formatTag, wav.bitsPerSample);
  }
  if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16) {
    return "holds " + std::to_string(wav.bitsPerSample) + "-bit integer samples";
  }
  if (wav.channels != 1 && wav.channels != 2) {
    return "holds " + std::to_string(wav.channels) + " channels";
  }
  // Two channels of 16 bits, for example, make a 4-byte frame.
  const uint32_t frame = wav.channels * wav.bitsPerSample / 8;
  if (wav.blockAlign != frame) {
    return "says a frame takes " + std::to_string(wav.blockAlign) + " bytes, where " +
           std::to_string(wav.channels) + " channel(s) of " + std::to_string(wav.bitsPerSample) +
           "-bit samples take " + std::to_string(frame);
  }
  if (wav.rate == 0) {
    return "says it plays at 0 Hz";
  }
  return "";
}

}  // namespace

WavFile::~WavFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool WavFile::readAt(uint64_t offset, void* dst, size_t bytes) const {
  char* to = static_cast<char*>(dst);
  while (bytes > 0) {
    // pread leaves the file offset alone; a short read loops on, an interrupted one retries, and
    // end of file or an error fails.
    ssize_t n = ::pread(fd_, to, bytes, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    to += n;
    offset += static_cast<uint64_t>(n);
    bytes -= static_cast<size_t>(n);
  }
  return true;
}

bool WavFile::open(const std::string& path, std::string& error) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // A failed fstat and a path that is no regular file give the same message as a missing file.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "no file at " + path;
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  unsigned char riff[12];
  if (!readAt(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a WAV file: " + path;
    return false;
  }
  WavLayout& wav = layout_;
  bool haveFormat = false;
  uint64_t at = 12;
  unsigned char head[8];
  while (readAt(at, head, 8)) {
    uint32_t size = le(head + 4, 4);
    uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[40];
      // Only the basic 16 bytes are read, or 40 when the chunk is large enough to hold the
      // extensible fields.
      const size_t fmtBytes = size >= 40 ? 40 : 16;
      if (!readAt(body, fmt, fmtBytes)) {
        break;
      }
      wav.formatTag = le(fmt, 2);
      wav.channels = le(fmt + 2, 2);
      wav.rate = le(fmt + 4, 4);
      wav.blockAlign = le(fmt + 12, 2);
      wav.bitsPerSample = le(fmt + 14, 2);
      if (wav.formatTag == kExtensible && fmtBytes == 40 &&
          std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) == 0) {
        // The real tag sits in the GUID's first two bytes.
        wav.formatTag = le(fmt + 24, 2);
      }
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0 && haveFormat) {
      const std::string why = unplayable(wav);
      if (!why.empty()) {
        error = path + " " + why +
                "; the kit plays WAV files of 8- or 16-bit integer samples in one or two channels";
        return false;
      }
      // A data chunk whose size runs past the file's end is cut to the bytes present.
      uint64_t bytes = std::min<uint64_t>(size, fileSize - body);
      wav.dataOffset = body;
      // Part of a frame at the chunk's end is no sample: left out, for both devices.
      wav.dataBytes = bytes / wav.blockAlign * wav.blockAlign;
      return true;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
  }
  error = "no sound data in " + path;
  return false;
}

bool WavFile::readSamples(void* dst) const {
  // Fails for a WavFile whose open never got a descriptor; dst must hold dataBytes.
  return fd_ >= 0 && readAt(layout_.dataOffset, dst, layout_.dataBytes);
}

}  // namespace ofkit
