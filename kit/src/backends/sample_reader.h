#pragma once
// Reads the samples of WAV files into buffers on a thread of its own, in the
// order asked, so that a level build inside a game tick only opens its files.
// A file that cannot be read leaves its buffer silent.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "wav_file.h"

namespace ofkit {

class SampleReader {
public:
  // done runs on the reader's thread once a buffer is filled.
  explicit SampleReader(std::function<void(int id)> done);
  // Reads what is still queued, then stops.
  ~SampleReader();
  SampleReader(const SampleReader&) = delete;
  SampleReader& operator=(const SampleReader&) = delete;

  // Fills dst with the file's layout().dataBytes of samples, then calls done(id).
  void read(int id, std::unique_ptr<WavFile> file, void* dst);

  // For tests that hold reads back to see what waits on them: readers made
  // after this call run hook(id) on their thread before each read and read
  // once it returns. An empty hook, the default, reads at once.
  static void setBeforeRead(std::function<void(int id)> hook);

private:
  struct Job {
    int id = 0;
    std::unique_ptr<WavFile> file;
    void* dst = nullptr;
  };

  void run();

  std::function<void(int)> done_;
  std::function<void(int)> beforeRead_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace ofkit
