// The real sound device, SDL_mixer on SDL's dummy driver, held to what the
// players ask of it and read back from the mixer itself: the volume each
// channel mixes at, loops, the voices of one player with and without
// multi-play, and which waiting plays a sample starts when its read is done.
// The reads are held back on the reader's thread where a test needs plays to
// wait.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "backends/sample_reader.h"
#include "multiPlayCases.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "testWav.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRate = 44100;
// A channel volume no case expects, planted before the step under test: a
// step that sets no volume leaves it there.
constexpr int kUnsetVolume = 77;

// Holds the device's reads (by sample handle) on the reader's thread until the
// test lets them through; open, it lets every read through.
class ReadGate {
public:
  // On the reader's thread.
  void pass(int handle) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return open_ || released_.count(handle) != 0; });
  }
  void hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    released_.clear();
  }
  void release(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    released_.insert(handle);
    changed_.notify_all();
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  std::set<int> released_;
};

// What the mixer has mixed: its clock, which runs on however busy the machine is.
struct MixCount {
  std::atomic<uint64_t> frames{0};
  std::atomic<int> largestBuffer{0};  // in frames
};
MixCount mixCount;

void countMix(void*, Uint8*, int bytes) {
  const int frames = bytes / 2;  // 16-bit mono
  mixCount.frames += static_cast<uint64_t>(frames);
  if (frames > mixCount.largestBuffer) {
    mixCount.largestBuffer = frames;
  }
}

// The channels the mixer halted or saw end, in order; SDL_mixer tells on the
// thread that halts a channel, or on its own when a sound ends.
class Halts {
public:
  void add(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.push_back(channel);
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.clear();
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_.size();
  }
  int last() {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_.empty() ? -1 : channels_.back();
  }

private:
  std::mutex mutex_;
  std::vector<int> channels_;
};
Halts halted;

void noteHalt(int channel) {
  halted.add(channel);
}

bool waitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The channels the mixer is playing, read from the mixer.
std::vector<int> soundingChannels() {
  std::vector<int> channels;
  for (int ch = 0; ch < ofkit::backend().sound->channelCount(); ++ch) {
    if (Mix_Playing(ch) != 0) {
      channels.push_back(ch);
    }
  }
  return channels;
}

// The one channel sounding once the play sounds; -1 when none or several do.
int waitForTheOneSoundingChannel() {
  std::vector<int> channels;
  waitFor([&] { return !(channels = soundingChannels()).empty(); });
  return channels.size() == 1 ? channels[0] : -1;
}

class KitSdlDevice : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "kit_sdl_device_" + std::to_string(getpid());
    fs::create_directories(dir);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ofkit::SampleReader::setBeforeRead([this](int handle) { gate.pass(handle); });
    ASSERT_TRUE(ofkit::headless::installWithSound(ofkit::makeSdlMixerSound()));
    Mix_SetPostMix(countMix, nullptr);
  }
  void TearDown() override {
    // A held read would keep the reader, and so the device's close, waiting.
    gate.open();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    ofkit::headless::install();
    ofkit::SampleReader::setBeforeRead(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
  }

  // A sound in the mixer's own format, so its samples come through the reader.
  std::string sound(const std::string& name, uint32_t frames) const {
    const std::string path = dir + "/" + name;
    writeFlatWav(path, kRate, 1, frames, 1000);
    return path;
  }

  ofkit::SoundDevice& device() const { return *ofkit::backend().sound; }

  enum class Samples { In, Held };
  // Loads p with its samples in by the time it returns (it has sounded once),
  // or held back until gate.open(), so that a play waits for them.
  void load(ofSoundPlayer& p, const std::string& path, Samples samples) {
    if (samples == Samples::Held) {
      gate.hold();
    }
    ASSERT_TRUE(p.load(path));
    if (samples == Samples::In) {
      ASSERT_NO_FATAL_FAILURE(readIn(p));
    }
  }

  // Plays the sound until it has sounded (a short one may be over by the time
  // the test looks) and stops it.
  static void readIn(ofSoundPlayer& p) {
    p.play();
    ASSERT_TRUE(waitFor([&] { return !soundingChannels().empty() || !p.isPlaying(); }));
    p.stop();
    ASSERT_TRUE(soundingChannels().empty());
  }

  static const char* nameOf(Samples samples) {
    return samples == Samples::In ? "samples in" : "samples held";
  }

  ReadGate gate;
  std::string dir;
};

TEST_F(KitSdlDevice, EachVolumeBecomesTheMixerVolumeItRoundsTo) {
  const std::string path = sound("loop.wav", kRate / 2);
  struct Case {
    float volume;
    int mixVolume;  // of MIX_MAX_VOLUME
  } cases[] = {{0.0f, 0}, {0.1f, 13}, {0.5f, 64}, {1.0f, 128}};
  ASSERT_EQ(MIX_MAX_VOLUME, 128);
  for (Samples samples : {Samples::In, Samples::Held}) {
    // Changed after the play: while it sounds, or while it waits for its samples.
    for (bool afterThePlay : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(samples)) + (afterThePlay ? ", after" : ", before") +
                     " the play, volume " + std::to_string(c.volume));
        ofSoundPlayer p;
        // Looped, so that it still sounds whenever the test gets to look.
        p.setLoop(true);
        ASSERT_NO_FATAL_FAILURE(load(p, path, samples));
        if (!afterThePlay) {
          Mix_Volume(-1, kUnsetVolume);
          p.setVolume(c.volume);
        }
        p.play();
        ASSERT_TRUE(p.isPlaying());
        ASSERT_EQ(soundingChannels().size(), samples == Samples::In ? 1u : 0u);
        if (afterThePlay) {
          Mix_Volume(-1, kUnsetVolume);
          p.setVolume(c.volume);
        }
        gate.open();
        const int channel = waitForTheOneSoundingChannel();
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_Volume(channel, -1), c.mixVolume);
      }
    }
  }
}

// The game loops its beat at 0.1 and plays its lead once at 1.0; short sounds
// of the same settings keep the test short. Time here is what the mixer has
// mixed, so a busy machine makes the waits longer, never the outcome different.
TEST_F(KitSdlDevice, ALoopSoundsOnAfterSeveralLengthsAndAPlainSoundEndsAfterOne) {
  struct Case {
    const char* name;
    bool loop;
    float volume;
    uint32_t frames;
  } cases[] = {{"beat.wav", true, 0.1f, kRate / 10}, {"lead.wav", false, 1.0f, kRate / 5}};
  for (const Case& c : cases) {
    const std::string path = sound(c.name, c.frames);
    for (Samples samples : {Samples::In, Samples::Held}) {
      SCOPED_TRACE(std::string(c.name) + ", " + nameOf(samples));
      ofSoundPlayer p;
      p.setLoop(c.loop);
      p.setVolume(c.volume);
      ASSERT_NO_FATAL_FAILURE(load(p, path, samples));
      const uint64_t asked = mixCount.frames;
      p.play();
      gate.open();
      if (c.loop) {
        const int channel = waitForTheOneSoundingChannel();
        ASSERT_GE(channel, 0);
        const uint64_t from = mixCount.frames;
        ASSERT_TRUE(waitFor([&] { return mixCount.frames - from >= 4 * c.frames; }));
        EXPECT_NE(Mix_Playing(channel), 0);
        EXPECT_TRUE(p.isPlaying());
        p.stop();
      } else {
        ASSERT_TRUE(waitFor([&] { return !p.isPlaying(); })) << "still playing";
        // The buffer it ended in may not be counted yet.
        EXPECT_GE(mixCount.frames - asked + static_cast<uint64_t>(mixCount.largestBuffer.load()),
                  c.frames);
      }
      EXPECT_TRUE(soundingChannels().empty());
    }
  }
}

// The table the headless device runs on its clock, here with a sound that
// outlasts every play: the channels still sounding after the last play are
// those the surviving plays took, and only the voices cut by a later play
// were halted. As the game's hush plays, with multi-play.
TEST_F(KitSdlDevice, EachPlayWithMultiPlayIsAVoiceAndWithoutItRestartsTheOne) {
  const std::string path = sound("hush.wav", 10 * kRate);
  Mix_ChannelFinished(noteHalt);
  for (const MultiPlayCase& c : multiPlayCases()) {
    SCOPED_TRACE(c.name);
    ofSoundPlayer p;
    ASSERT_TRUE(p.load(path));
    ASSERT_NO_FATAL_FAILURE(readIn(p));
    halted.clear();
    // The channel each play took: one newly sounding, or the one it halted.
    std::vector<int> channelOf;
    for (const MultiPlayStep& step : c.plays) {
      p.setMultiPlay(step.multiPlay);
      const std::vector<int> before = soundingChannels();
      const size_t halts = halted.count();
      // With the samples in, a play starts in the mixer before it returns.
      p.play();
      std::vector<int> added;
      for (int ch : soundingChannels()) {
        if (std::find(before.begin(), before.end(), ch) == before.end()) {
          added.push_back(ch);
        }
      }
      ASSERT_EQ(added.size() + halted.count() - halts, 1u) << "no one channel for the play";
      channelOf.push_back(added.empty() ? halted.last() : added[0]);
    }
    std::vector<int> expected;
    for (size_t i : c.sounding) {
      expected.push_back(channelOf[i]);
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<int> channels = soundingChannels();
    EXPECT_EQ(channels, expected);
    EXPECT_EQ(halted.count(), c.plays.size() - c.sounding.size()) << "voices cut";
    for (int ch : channels) {
      EXPECT_EQ(Mix_GetChunk(ch), Mix_GetChunk(channels[0])) << "channel " << ch;
    }
    p.stop();
    EXPECT_TRUE(soundingChannels().empty());
  }
  Mix_ChannelFinished(nullptr);
}

TEST_F(KitSdlDevice, ASampleReadInStartsOnlyThePlaysWaitingForIt) {
  gate.hold();
  double ms = 0;
  std::string error;
  const int first = device().loadSample(sound("first.wav", kRate), ms, error);
  ASSERT_GT(first, 0) << error;
  const int second = device().loadSample(sound("second.wav", kRate), ms, error);
  ASSERT_GT(second, 0) << error;

  // Looped, so that they still sound whenever the test gets to look.
  const std::vector<int> firstChannels = {0, 7, 31};
  const std::vector<int> secondChannels = {3, 4, 16};
  const std::vector<int> all = {0, 3, 4, 7, 16, 31};
  // Channel 4 waits for the first sample until a play of the second takes it over.
  device().play(4, first, true, 0.1f);
  for (size_t i = 0; i < 3; ++i) {
    device().play(firstChannels[i], first, true, 0.1f);
    device().play(secondChannels[i], second, true, 1.0f);
  }
  for (int ch : all) {
    EXPECT_TRUE(device().isPlaying(ch)) << "channel " << ch;
  }
  ASSERT_TRUE(soundingChannels().empty());

  // The reader takes the reads in the order of the loads.
  gate.release(first);
  ASSERT_TRUE(waitFor([&] { return soundingChannels().size() >= firstChannels.size(); }));
  EXPECT_EQ(soundingChannels(), firstChannels);
  for (int ch : secondChannels) {
    EXPECT_TRUE(device().isPlaying(ch)) << "channel " << ch << " no longer waits";
  }

  gate.release(second);
  ASSERT_TRUE(waitFor([&] { return soundingChannels().size() >= all.size(); }));
  EXPECT_EQ(soundingChannels(), all);
  Mix_Chunk* firstChunk = Mix_GetChunk(firstChannels[0]);
  Mix_Chunk* secondChunk = Mix_GetChunk(secondChannels[0]);
  EXPECT_NE(firstChunk, secondChunk);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Mix_GetChunk(firstChannels[i]), firstChunk) << "channel " << firstChannels[i];
    EXPECT_EQ(Mix_Volume(firstChannels[i], -1), 13) << "channel " << firstChannels[i];
    EXPECT_EQ(Mix_GetChunk(secondChannels[i]), secondChunk) << "channel " << secondChannels[i];
    EXPECT_EQ(Mix_Volume(secondChannels[i], -1), 128) << "channel " << secondChannels[i];
  }
}

}  // namespace
