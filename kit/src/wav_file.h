#pragma once
// A RIFF WAV file as its chunk headers lay it out, for the sound devices:
// where the samples lie and in which format, and the samples themselves read
// straight into a caller's buffer. Plain POSIX reads: a level build opens
// three of these inside a game tick.
//
// The kit plays integer PCM of 8 or 16 bits in one or two channels, at any
// rate; a file opens only in such a format. Both sound devices read this one
// layout, so a file loads, and lasts as long, on the headless device exactly
// as on the real one; the headless device knows nothing of a compressed or
// floating-point format beyond its chunk headers.
#include <cstdint>
#include <string>

namespace ofkit {

struct WavLayout {
  uint32_t formatTag = 0;  // 1: integer PCM (also when the extensible header says so)
  uint32_t channels = 0;
  uint32_t rate = 0;
  uint32_t blockAlign = 0;  // bytes per frame
  uint32_t bitsPerSample = 0;
  uint64_t dataOffset = 0;
  // Whole frames only; a file cut short holds only the frames that are there.
  uint64_t dataBytes = 0;

  double lengthMs() const { return static_cast<double>(dataBytes / blockAlign) * 1000.0 / rate; }
};

class WavFile {
public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Opens the file and reads its chunk headers; on failure, or for a format
  // the kit does not play, says what the file is and why.
  bool open(const std::string& path, std::string& error);
  const WavLayout& layout() const { return layout_; }
  // Reads the layout's dataBytes of samples into dst.
  bool readSamples(void* dst) const;

private:
  bool readAt(uint64_t offset, void* dst, size_t bytes) const;

  int fd_ = -1;
  WavLayout layout_;
};

}  // namespace ofkit
