// The real sound device, SDL_mixer, on SDL's disk driver, which writes the
// finished mix to a file: a sound in the mixer's own format plays its samples
// unchanged, also when played and changed before they are read in, one in any
// other format is converted, and lengths agree with the headless device's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "testWav.h"
#include "wav_file.h"

namespace {

namespace fs = std::filesystem;

std::string soundsDir() {
  return ofToDataPath("sounds");
}

std::vector<int16_t> samplesOf(const std::vector<char>& bytes, size_t from, size_t count) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data() + from + 2 * i);
    s[i] = static_cast<int16_t>(p[0] | p[1] << 8);
  }
  return s;
}

// The first bytes of a file, or fewer if it holds fewer; the mix file grows while it is read.
std::vector<char> readStart(const std::string& path, size_t bytes) {
  std::vector<char> b(bytes);
  std::ifstream in(path, std::ios::binary);
  in.read(b.data(), static_cast<std::streamsize>(bytes));
  b.resize(static_cast<size_t>(in.gcount()));
  return b;
}

// The PCM samples of a 16-bit mono WAV file.
std::vector<int16_t> pcmOf(const std::string& path) {
  ofkit::WavFile file;
  std::string error;
  EXPECT_TRUE(file.open(path, error)) << error;
  std::vector<char> bytes(file.layout().dataBytes);
  EXPECT_TRUE(file.readSamples(bytes.data())) << path;
  return samplesOf(bytes, 0, bytes.size() / 2);
}

class KitSdlSound : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "kit_sdl_sound_" + std::to_string(getpid());
    fs::create_directories(dir);
    mixFile = dir + "/mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixFile.c_str(), 1);
    // One millisecond per buffer of 1024 frames: the mix runs ahead of real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    ASSERT_TRUE(ofkit::headless::installWithSound(ofkit::makeSdlMixerSound()));
  }
  void TearDown() override {
    // Closes the device, which also ends the file.
    ofkit::headless::install();
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
  }

  // The first samples of the mix, once it holds that many.
  std::vector<char> mixOf(size_t samples) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline) {
      if (fs::file_size(mixFile, ec) >= 2 * samples && !ec) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return readStart(mixFile, 2 * samples);
  }

  std::string dir, mixFile;
};

size_t firstSound(const std::vector<int16_t>& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == 0) {
    ++i;
  }
  return i;
}

TEST_F(KitSdlSound, AGeneratedSoundPlaysItsOwnSamplesUnchanged) {
  const std::string path = soundsDir() + "/hush.wav";
  const std::vector<int16_t> pcm = pcmOf(path);
  const size_t lead = firstSound(pcm);
  ASSERT_LT(lead, pcm.size());

  ofSoundPlayer p;
  ASSERT_TRUE(p.load(path));
  p.play();  // at volume 1, so the mixer adds the samples to silence as they are
  // The play starts within the next few buffers; a second of mix is plenty.
  const size_t wanted = pcm.size() + 44100;
  std::vector<char> bytes = mixOf(wanted);
  p.unload();
  ASSERT_EQ(bytes.size(), 2 * wanted);
  const std::vector<int16_t> mix = samplesOf(bytes, 0, bytes.size() / 2);

  const size_t heard = firstSound(mix);
  ASSERT_GE(heard, lead);
  const size_t start = heard - lead;
  ASSERT_LE(start + pcm.size(), mix.size());
  const std::vector<int16_t> played(mix.begin() + static_cast<long>(start),
                                    mix.begin() + static_cast<long>(start + pcm.size()));
  EXPECT_TRUE(played == pcm) << "the mix differs from the file's samples";
  // Played once, not looped: silence after it.
  EXPECT_EQ(firstSound(std::vector<int16_t>(mix.begin() + static_cast<long>(start + pcm.size()),
                                            mix.end())),
            mix.size() - start - pcm.size());
}

TEST_F(KitSdlSound, LengthsAgreeWithTheHeadlessDeviceInAndOutOfTheMixFormat) {
  writeFlatWav(dir + "/stereo22k.wav", 22050, 2, 2205, 1000);
  writeFlatWav(dir + "/mono8k.wav", 8000, 1, 4000, -1000);
  struct Case {
    std::string path;
    double ms;
  } cases[] = {
      {soundsDir() + "/hush.wav", 0},
      {soundsDir() + "/beat1401.wav", 0},
      {dir + "/stereo22k.wav", 100},
      {dir + "/mono8k.wav", 500},
  };
  ofkit::SoundDevice& real = *ofkit::backend().sound;
  for (Case& c : cases) {
    SCOPED_TRACE(c.path);
    ofkit::WavFile file;
    std::string error;
    ASSERT_TRUE(file.open(c.path, error)) << error;
    const double headlessMs = file.layout().lengthMs();
    if (c.ms > 0) {
      EXPECT_DOUBLE_EQ(headlessMs, c.ms);
    }
    double ms = -1;
    int handle = real.loadSample(c.path, ms, error);
    ASSERT_GT(handle, 0) << error;
    // A converted file may gain or lose a frame at the new rate.
    EXPECT_NEAR(ms, headlessMs, 1000.0 / 44100);
    if (c.ms == 0) {
      EXPECT_DOUBLE_EQ(ms, headlessMs);
    }
    real.freeSample(handle);
  }
}

TEST_F(KitSdlSound, AFileThatIsNoSoundGivesNoHandleAndAReason) {
  std::ofstream(dir + "/bad.wav") << "not a sound";
  ofkit::SoundDevice& real = *ofkit::backend().sound;
  for (const std::string& path : {dir + "/missing.wav", dir + "/bad.wav"}) {
    SCOPED_TRACE(path);
    double ms = -1;
    std::string error;
    EXPECT_EQ(real.loadSample(path, ms, error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ms, 0);
  }
}

// The device reads a file's samples on a thread of its own; what the app asks
// right after the load, while they may still be coming in, holds all the same.
TEST_F(KitSdlSound, APlayStraightAfterTheLoadIsPlayingAtOnceAtTheVolumeSetSince) {
  writeFlatWav(dir + "/flat.wav", 44100, 1, 44100, 1000);
  ofSoundPlayer p;
  ASSERT_TRUE(p.load(dir + "/flat.wav"));
  p.play();
  EXPECT_TRUE(p.isPlaying());
  p.setVolume(0.5f);  // the mixer's 64 of 128: every sample halved
  const size_t wanted = 3 * 44100;
  std::vector<char> bytes = mixOf(wanted);
  p.unload();
  ASSERT_EQ(bytes.size(), 2 * wanted);
  const std::vector<int16_t> mix = samplesOf(bytes, 0, wanted);
  const size_t heard = firstSound(mix);
  ASSERT_LE(heard + 44100, mix.size());
  for (size_t i = heard; i < heard + 44100; ++i) {
    ASSERT_EQ(mix[i], 500) << "sample " << i - heard;
  }
  EXPECT_EQ(
      firstSound(std::vector<int16_t>(mix.begin() + static_cast<long>(heard + 44100), mix.end())),
      mix.size() - heard - 44100);
}

TEST_F(KitSdlSound, AStopStraightAfterThePlayKeepsTheSoundFromStarting) {
  const std::string path = soundsDir() + "/introTOLVEX.wav";
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    ofSoundPlayer p;
    ASSERT_TRUE(p.load(path));
    p.play();
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    // Long enough for the reader to finish: a play it still held would start now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(p.isPlaying());
    for (int ch = 0; ch < ofkit::backend().sound->channelCount(); ++ch) {
      EXPECT_FALSE(ofkit::backend().sound->isPlaying(ch)) << "channel " << ch;
    }
  }
}

TEST_F(KitSdlSound, FreeingAPlayingSampleStopsItsChannel) {
  ofkit::SoundDevice& real = *ofkit::backend().sound;
  double ms = 0;
  std::string error;
  int handle = real.loadSample(soundsDir() + "/introTOLVEX.wav", ms, error);
  ASSERT_GT(handle, 0) << error;
  real.play(3, handle, true, 1.0f);
  EXPECT_TRUE(real.isPlaying(3));
  real.freeSample(handle);
  EXPECT_FALSE(real.isPlaying(3));
  real.play(3, handle, true, 1.0f);
  EXPECT_FALSE(real.isPlaying(3));
}

}  // namespace
