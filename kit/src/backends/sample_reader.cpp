#include "backends/sample_reader.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>

namespace ofkit {
namespace {

std::function<void(int)>& beforeReadHook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

void SampleReader::setBeforeRead(std::function<void(int id)> hook) {
  beforeReadHook() = std::move(hook);
}

// The hook is copied before the thread starts, so the thread never reads the shared one.
SampleReader::SampleReader(std::function<void(int id)> done)
    : done_(std::move(done)), beforeRead_(beforeReadHook()), thread_([this] { run(); }) {}

SampleReader::~SampleReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SampleReader::read(int id, std::unique_ptr<WavFile> file, void* dst) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{id, std::move(file), dst});
  }
  wake_.notify_one();
}

void SampleReader::run() {
  // Woken by a load inside the game tick, a reader of equal standing would take
  // the game's core from it on a busy machine; batch threads never preempt on
  // waking, and still get their fair share.
  sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (jobs_.empty()) {
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (beforeRead_) {
      beforeRead_(job.id);
    }
    if (!job.file->readSamples(job.dst)) {
      // Cut short or gone since it was opened: silence rather than stale memory.
      std::memset(job.dst, 0, job.file->layout().dataBytes);
    }
    job.file.reset();
    done_(job.id);
  }
}

}  // namespace ofkit
