// The real sound device, SDL_mixer, on SDL's disk driver, which writes the
// finished mix to a file: a sound in the mixer's own format plays its samples
// unchanged, also when played and changed before they are read in, and
// lengths agree with the headless device's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "diskMix.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "testWav.h"
#include "wav_file.h"

namespace {

std::string soundsDir() {
  return ofToDataPath("sounds");
}

// The PCM samples of a 16-bit mono WAV file.
std::vector<int16_t> pcmOf(const std::string& path) {
  ofkit::WavFile file;
  std::string error;
  EXPECT_TRUE(file.open(path, error)) << error;
  std::vector<unsigned char> bytes(file.layout().dataBytes);
  EXPECT_TRUE(file.readSamples(bytes.data())) << path;
  std::vector<int16_t> s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return s;
}

class KitSdlSound : public ::testing::Test {
protected:
  void SetUp() override {
    mix = std::make_unique<DiskMix>("kit_sdl_sound");
    dir = mix->dir();
    ASSERT_TRUE(mix->install());
  }
  // Closes the device, which also ends the mix, before the folder goes.
  void TearDown() override {
    ofkit::headless::install();
    mix.reset();
  }

  std::string dir;
  std::unique_ptr<DiskMix> mix;
};

size_t firstSound(const std::vector<int16_t>& s, size_t from = 0) {
  size_t i = from;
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
  const std::vector<int16_t> sounding(pcm.begin() + static_cast<long>(lead), pcm.end());

  ofSoundPlayer p;
  ASSERT_TRUE(p.load(path));
  p.play();  // at volume 1, so the mixer adds the samples to silence as they are
  // A second of mix after the sound, to see it end.
  const std::vector<int16_t> heard = mix->fromFirstSound(sounding.size() + 44100);
  p.unload();
  ASSERT_EQ(heard.size(), sounding.size() + 44100);
  EXPECT_TRUE(std::equal(sounding.begin(), sounding.end(), heard.begin()))
      << "the mix differs from the file's samples";
  // Played once, not looped: silence after it.
  EXPECT_EQ(firstSound(heard, sounding.size()), heard.size());
}

// Files in other formats: kit_wav_formats_test.
TEST_F(KitSdlSound, AGeneratedSoundLastsExactlyAsLongAsOnTheHeadlessDevice) {
  ofkit::SoundDevice& real = *ofkit::backend().sound;
  for (const std::string& path : {soundsDir() + "/hush.wav", soundsDir() + "/beat1401.wav"}) {
    SCOPED_TRACE(path);
    ofkit::WavFile file;
    std::string error;
    ASSERT_TRUE(file.open(path, error)) << error;
    double ms = -1;
    int handle = real.loadSample(path, ms, error);
    ASSERT_GT(handle, 0) << error;
    EXPECT_GT(ms, 0);
    EXPECT_DOUBLE_EQ(ms, file.layout().lengthMs());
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
  const std::vector<int16_t> heard = mix->fromFirstSound(2 * 44100);
  p.unload();
  ASSERT_EQ(heard.size(), 2u * 44100);
  for (size_t i = 0; i < 44100; ++i) {
    ASSERT_EQ(heard[i], 500) << "sample " << i;
  }
  EXPECT_EQ(firstSound(heard, 44100), heard.size());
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
