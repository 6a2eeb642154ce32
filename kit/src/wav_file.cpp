#include "wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

WavFile::~WavFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

bool WavFile::readAt(uint64_t offset, void* dst, size_t bytes) const {
  char* to = static_cast<char*>(dst);
  while (bytes > 0) {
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
  uint64_t at = 12;
  unsigned char head[8];
  while (readAt(at, head, 8)) {
    uint32_t size = le(head + 4, 4);
    uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!readAt(body, fmt, 16)) {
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

bool WavFile::readSamples(void* dst) const {
  return fd_ >= 0 && readAt(layout_.dataOffset, dst, layout_.dataBytes);
}

}  // namespace ofkit
