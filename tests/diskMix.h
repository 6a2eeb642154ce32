#pragma once
// The real sound device, SDL_mixer, on SDL's disk driver, which writes the
// finished mix to a file in the mixer's own format (44.1 kHz, 16-bit mono),
// a buffer of 1024 frames every millisecond, so the mix runs ahead of real
// time. A busy machine makes it come later, never different: what a test reads
// starts where the first sound does, however long the file has grown by then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "backends/headless.h"

// Also a scratch folder for the test's files, which goes with it; the device
// must be closed first.
class DiskMix {
public:
  explicit DiskMix(const std::string& name)
      : dir_(testing::TempDir() + name + "_" + std::to_string(getpid())), file_(dir_ + "/mix.raw") {
    std::filesystem::create_directories(dir_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~DiskMix() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove_all(dir_);
  }
  DiskMix(const DiskMix&) = delete;
  DiskMix& operator=(const DiskMix&) = delete;

  const std::string& dir() const { return dir_; }

  // The real device in place of whatever the kit had, its mix in a new file.
  bool install() const { return ofkit::headless::installWithSound(ofkit::makeSdlMixerSound()); }

  // The mix from its first sample other than silence on, that many samples of it once
  // the file holds them; fewer if it does not within 30 seconds, none if nothing sounds.
  std::vector<int16_t> fromFirstSound(size_t samples) const {
    std::vector<int16_t> heard;
    const int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      return heard;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    unsigned char buffer[8192];
    std::vector<unsigned char> odd;  // a sample split between two reads
    while (heard.size() < samples && std::chrono::steady_clock::now() < deadline) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      odd.insert(odd.end(), buffer, buffer + n);
      size_t i = 0;
      for (; i + 1 < odd.size() && heard.size() < samples; i += 2) {
        const int16_t s = static_cast<int16_t>(odd[i] | odd[i + 1] << 8);
        if (s != 0 || !heard.empty()) {
          heard.push_back(s);
        }
      }
      odd.erase(odd.begin(), odd.begin() + static_cast<long>(i));
    }
    close(fd);
    return heard;
  }

private:
  std::string dir_, file_;
};
