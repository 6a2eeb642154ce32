// Sound players on the headless device: channels, voices, stealing, and
// isPlaying following the clock and each file's length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

#include "backend.h"
#include "backends/headless.h"
#include "multiPlayCases.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "testWav.h"

namespace {

using ofkit::headless::SoundCall;

// A silent 16-bit mono WAV file lasting ms milliseconds.
void writeSilentWav(const std::string& path, uint64_t ms, uint32_t rate = 44100) {
  // The frame count is worked out in 64 bits before it is narrowed, so a minute at 8000 Hz comes
  // to 8000 × 60000 / 1000 = 480000 frames without overflowing on the way.
  writeFlatWav(path, rate, 1, static_cast<uint32_t>(rate * ms / 1000));
}

// Each test starts on a freshly installed headless machine with its own folder, named by process
// id, holding a short silent sound, a minute-long one at 8 kHz, and a file that is not a sound at
// all.
class KitSound : public ::testing::Test {
protected:
  void SetUp() override {
    ofkit::headless::install(1024, 768, 1);
    dir = testing::TempDir() + "kit_sound_" + std::to_string(getpid());
    std::string cmd = "mkdir -p " + dir;
    // If the folder cannot be made, the test stops here rather than failing later on missing
    // files.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    writeSilentWav(file("short.wav"), kShortMs);
    writeSilentWav(file("long.wav"), 60000, 8000);
    std::ofstream(file("bad.wav")) << "not a sound";
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

  std::string file(const std::string& name) const { return dir + "/" + name; }

  // The channels the device is playing, as the clock stands.
  static long soundingChannels() {
    long n = 0;
    for (int ch = 0; ch < ofkit::backend().sound->channelCount(); ++ch) {
      n += ofkit::backend().sound->isPlaying(ch) ? 1 : 0;
    }
    return n;
  }

  // This reads the active flag in the headless device's own channel table, which says which
  // channels are held rather than what the clock makes of them.
  static int activeChannels() {
    int n = 0;
    for (const ofkit::headless::Channel& c : ofkit::headless::soundChannels()) {
      n += c.active ? 1 : 0;
    }
    return n;
  }

  std::string dir;
};

// The play starts at 1000 ms and ends one length later; the checks at 1499 and 1500 show that a
// voice counts as playing before its end time and not at it.
TEST_F(KitSound, IsPlayingFollowsTheClockAndTheLength) {
  ofSoundPlayer p;
  EXPECT_FALSE(p.isPlaying());
  ASSERT_TRUE(p.load(file("short.wav")));
  EXPECT_FALSE(p.isPlaying());
  ofkit::headless::setTime(1000);
  p.play();
  ofkit::headless::setTime(1499);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_TRUE(p.getIsPlaying());
  ofkit::headless::setTime(1500);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(KitSound, ALoopPlaysOnUntilStopped) {
  ofSoundPlayer p;
  p.loadSound(file("short.wav"));
  p.setLoop(true);
  p.play();
  // The clock jumps far past the file's length, and a looping voice still counts as playing.
  ofkit::headless::setTime(100000);
  EXPECT_TRUE(p.isPlaying());
  p.stop();
  EXPECT_FALSE(p.isPlaying());
}

// Each voice's end, a sound's length after its start, shows which plays
// still sound: a voice cut by a later play would end early or late or not
// be there, the one that restarted it beside it.
TEST_F(KitSound, EachPlayWithMultiPlayIsAVoiceAndWithoutItRestartsTheOne) {
  for (const MultiPlayCase& c : multiPlayCases()) {
    SCOPED_TRACE(c.name);
    ofSoundPlayer p;
    ASSERT_TRUE(p.load(file("short.wav")));
    for (const MultiPlayStep& step : c.plays) {
      ofkit::headless::setTime(step.at);
      p.setMultiPlay(step.multiPlay);
      p.play();
    }
    // Each play the case expects to survive should end exactly one short length after its own
    // start.
    std::vector<uint64_t> ends;
    for (size_t i : c.sounding) {
      ends.push_back(c.plays[i].at + kShortMs);
    }
    for (uint64_t end : ends) {
      // The test looks just before and exactly at each end, and at time t it expects as many
      // voices as there are ends after t; with ends at 1500 and 1600, it expects 2 at 1499, 1 at
      // 1500 and 0 at 1600.
      for (uint64_t t : {end - 1, end}) {
        ofkit::headless::setTime(t);
        const long left =
            std::count_if(ends.begin(), ends.end(), [t](uint64_t e) { return e > t; });
        EXPECT_EQ(soundingChannels(), left) << "at " << t << " ms";
        EXPECT_EQ(p.isPlaying(), left > 0) << "at " << t << " ms";
      }
    }
  }
}

// The music is the earliest play (at time 0) but has no multi-play, so a full device takes the
// oldest multi-play voice instead.
TEST_F(KitSound, AFullDeviceStealsTheOldestMultiPlayVoiceNeverTheMusic) {
  ofSoundPlayer music, first, rest;
  music.load(file("long.wav"));
  music.setLoop(true);
  music.play();
  first.load(file("long.wav"));
  first.setMultiPlay(true);
  rest.load(file("long.wav"));
  rest.setMultiPlay(true);
  ofkit::headless::setTime(1);
  first.play();
  for (int i = 0; i < 30; ++i) {
    ofkit::headless::setTime(static_cast<uint64_t>(2 + i));
    rest.play();
  }
  // The music, first and the 30 rest voices together hold all 32 channels.
  EXPECT_EQ(activeChannels(), 32);
  EXPECT_TRUE(first.isPlaying());

  // With no free channel, this play takes first's voice, which started at time 1.
  rest.play();
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  // Alternating plays keep stealing from each other, but the channel count stays at 32 and the
  // music is never taken.
  for (int i = 0; i < 100; ++i) {
    rest.play();
    first.play();
  }
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(activeChannels(), 32);
}

// All 32 channels are held by players without multi-play, so there is no voice the new one may
// take, and it does not sound.
TEST_F(KitSound, WhenOnlyMusicPlaysAVoiceWaits) {
  std::vector<std::unique_ptr<ofSoundPlayer>> tracks;
  for (int i = 0; i < 32; ++i) {
    tracks.push_back(std::make_unique<ofSoundPlayer>());
    tracks.back()->load(file("long.wav"));
    tracks.back()->play();
  }
  ofSoundPlayer voice;
  voice.load(file("short.wav"));
  voice.setMultiPlay(true);
  voice.play();
  EXPECT_FALSE(voice.isPlaying());
  for (const auto& t : tracks) {
    EXPECT_TRUE(t->isPlaying());
  }
}

// After the reload, multi-play is off again, so two plays share one channel.
TEST_F(KitSound, LoadingSwitchesMultiPlayOffAndStopsTheOldSound) {
  ofSoundPlayer p;
  p.load(file("long.wav"));
  p.setMultiPlay(true);
  p.play();
  p.play();
  EXPECT_EQ(activeChannels(), 2);
  p.load(file("short.wav"));
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(activeChannels(), 0);
  p.play();
  p.play();
  EXPECT_EQ(activeChannels(), 1);
}

// The volume change reaches the voice already playing as well as the one started after it, so both
// show 0.25.
TEST_F(KitSound, VolumeIsStoredAndAppliesToPlayingVoices) {
  ofSoundPlayer p;
  EXPECT_EQ(p.getVolume(), 1.0f);
  p.load(file("long.wav"));
  p.setMultiPlay(true);
  p.play();
  p.setVolume(0.25f);
  p.play();
  int quiet = 0;
  for (const ofkit::headless::Channel& c : ofkit::headless::soundChannels()) {
    quiet += c.active && c.volume == 0.25f ? 1 : 0;
  }
  EXPECT_EQ(quiet, 2);
}

TEST_F(KitSound, AFileThatDoesNotLoadLeavesThePlayerSilent) {
  for (const std::string& name : {std::string("missing.wav"), std::string("bad.wav")}) {
    ofSoundPlayer p;
    // Output is captured to show that a failed load writes exactly one error line to stderr and
    // that the play afterwards writes nothing.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p.load(file(name)));
    p.play();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // rfind with position 0 matches only at the start, so this checks the line begins with that
    // prefix.
    EXPECT_EQ(err.rfind("[error  ] ofSoundPlayer: cannot load \"" + file(name) + "\": ", 0), 0u)
        << err;
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(activeChannels(), 0);
  }
}

TEST_F(KitSound, UnloadSilencesThePlayer) {
  ofSoundPlayer p;
  p.load(file("long.wav"));
  p.play();
  p.unload();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(activeChannels(), 0);
  p.play();
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(KitSound, ADestroyedPlayerStopsItsVoices) {
  {
    ofSoundPlayer p;
    p.load(file("long.wav"));
    p.play();
    EXPECT_EQ(activeChannels(), 1);
  }
  EXPECT_EQ(activeChannels(), 0);
}

TEST_F(KitSound, CallsAreRecordedPerPlayer) {
  ofSoundPlayer a, b;
  EXPECT_NE(a.id(), b.id());
  a.loadSound("sounds/none.wav");
  b.load(file("short.wav"));
  b.setVolume(0.5f);
  b.setLoop(true);
  b.setMultiPlay(true);
  b.play();
  b.stop();
  b.unload();
  const std::vector<SoundCall>& calls = ofkit::headless::soundCalls();
  struct Expected {
    SoundCall::Kind kind;
    int player;
    float value;
  } expected[] = {
      {SoundCall::Load, a.id(), 0},      {SoundCall::Load, b.id(), 1},
      {SoundCall::Volume, b.id(), 0.5f}, {SoundCall::Loop, b.id(), 1},
      {SoundCall::MultiPlay, b.id(), 1}, {SoundCall::Play, b.id(), 0},
      {SoundCall::Stop, b.id(), 0},      {SoundCall::Unload, b.id(), 0},
  };
  ASSERT_EQ(calls.size(), std::size(expected));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
    EXPECT_EQ(calls[i].player, expected[i].player) << i;
    EXPECT_EQ(calls[i].value, expected[i].value) << i;
  }
  EXPECT_EQ(calls[0].file, "sounds/none.wav");
  EXPECT_EQ(calls[1].file, file("short.wav"));
}

TEST_F(KitSound, WithoutADeviceEverythingIsSilent) {
  // With the sound device removed, a load fails, every other call does nothing, and ofSoundUpdate
  // must still return without error.
  ofkit::backend().sound.reset();
  ofSoundPlayer p;
  EXPECT_FALSE(p.load(file("short.wav")));
  p.play();
  p.setVolume(0.3f);
  EXPECT_FALSE(p.isPlaying());
  ofSoundUpdate();
}

}  // namespace
