// The synthesised sound set in bin/data/sounds: every name the game can ask
// for, in a form the mixer reads, looping cleanly, levelled, in one key, and
// the same bytes whenever the generator runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "soundFiles.h"
#include "soundMeasure.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = kSoundRate;
constexpr int kBarSamples = kSoundBarSamples;
constexpr int kFullScale = 32767;

// Runs the generator beside this test program; returns its exit status.
int runSoundgen(const std::string& args) {
  std::string command = "'" + soundBinDir() + "/soundgen' " + args;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SoundSet, EveryNameTheGameAsksForIs16BitMonoPcmAt44k) {
  for (const std::string& name : allSoundNames()) {
    SCOPED_TRACE(name);
    Wav w = sound(name);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, kRate);
    // Mono, as the real sound device mixes: a level's files then load with no conversion.
    EXPECT_EQ(w.channels, 1);
    EXPECT_FALSE(w.samples.empty());
  }
}

TEST(SoundSet, NoFileClipsAndNoneIsSilent) {
  for (const std::string& name : allSoundNames()) {
    SCOPED_TRACE(name);
    int peak = sound(name).peak();
    EXPECT_LT(peak, kFullScale * 9 / 10);  // below -1 dBFS
    EXPECT_GT(peak, kFullScale / 100);     // above -40 dBFS
  }
}

TEST(SoundSet, BeatsAreWholeBarsThatLoopWithoutAClick) {
  for (const std::string& name : numberedSounds("beat140", 1, 63)) {
    SCOPED_TRACE(name);
    const std::vector<int16_t> s = sound(name).samples;
    const long n = (long)s.size();
    long bars = (n + kBarSamples / 2) / kBarSamples;
    EXPECT_GE(bars, 1);
    EXPECT_LE(bars, 4);
    EXPECT_LE(std::labs(n - bars * kBarSamples), 1);

    // The step from the last sample back to the first, against the steps
    // between neighbours on either side of the seam.
    const int side = 32;
    ASSERT_GT(n, 2 * side);
    double sum = 0.0;
    for (int i = 0; i < side; ++i) {
      double before = s[n - side - 1 + i + 1] - s[n - side - 1 + i];
      double after = s[i + 1] - s[i];
      sum += before * before + after * after;
    }
    double typical = std::sqrt(sum / (2 * side));
    EXPECT_LE(std::abs(s[n - 1] - s[0]), 3.0 * typical + 64.0);
  }
}

TEST(SoundSet, ContactSoundsAreShortSoftAndStartAndEndSilently) {
  for (const char* name : {"hush.wav", "hush2.wav"}) {
    SCOPED_TRACE(name);
    Wav w = sound(name);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LT(w.seconds(), 0.150);
    int peak = w.peak();
    EXPECT_LT(peak, kFullScale / 10);  // below -20 dBFS: many copies pile up in play
    EXPECT_LE(std::abs(w.samples.front()), 8);
    EXPECT_LE(std::abs(w.samples.back()), 8);
    // Replayed every few milliseconds, only a slow swell keeps the restarts inaudible.
    const size_t twoMs = kRate / 500;
    for (size_t i = 0; i < twoMs; ++i) {
      EXPECT_LT(std::abs(w.samples[i]), peak / 10) << "sample " << i;
      EXPECT_LT(std::abs(w.samples[w.samples.size() - 1 - i]), peak / 10) << "from end " << i;
    }
  }
}

TEST(SoundSet, PiecesHaveTheirLengths) {
  struct Case {
    std::vector<std::string> names;
    double minSeconds, maxSeconds;
  };
  const double bar = (double)kBarSamples / kRate;
  const Case cases[] = {
      {{"introTOLVEX.wav"}, 6.0, 10.0},
      {{"leaving1.wav"}, bar, 4 * bar + 2.0},
      {numberedSounds("synthLead0", 1, 49), bar, 4 * bar + 2.0},  // one to four bars and a tail
      {numberedSounds("explore", 1, 4), 0.5, 3.0},
      {numberedSounds("bassDB0", 0, 51), 0.3, 2.0},
  };
  for (const Case& c : cases) {
    for (const std::string& name : c.names) {
      SCOPED_TRACE(name);
      double seconds = sound(name).seconds();
      EXPECT_GE(seconds, c.minSeconds);
      EXPECT_LE(seconds, c.maxSeconds);
    }
  }
}

TEST(SoundSet, BassNotesClimbTheKeyTwoTakesANoteAndAreInTune) {
  // Two takes of each note of D dorian, from D1 up; the key has no sharps or
  // flats, so every note is a white key.
  const int dorian[7] = {0, 2, 3, 5, 7, 9, 10};
  const bool natural[12] = {true,  false, true,  false, true,  true,
                            false, true,  false, true,  false, true};
  double previous = 0.0;
  for (int number = 0; number < 52; ++number) {
    SCOPED_TRACE(number);
    const int step = number / 2;
    const int midi = 26 + 12 * (step / 7) + dorian[step % 7];
    const double hz = midiHz(midi);
    // From 0.1 s on, after the filter's sweep; the search spans four
    // semitones either way of the note, so a wrong note is measured where it is.
    double heard = strongestHz(sound("bassDB0" + std::to_string(number) + ".wav").asDoubles(), 4410,
                               65536, hz * 0.79, hz * 1.26);
    if (number % 2 == 0) {
      EXPECT_GT(heard, previous);  // each new step higher than the takes before
    }
    // Today every note is within 2.6 cents of its pitch (bassDB01, D1).
    EXPECT_NEAR(centsFrom(heard, hz), 0.0, 5.0) << "MIDI note " << midi;
    EXPECT_TRUE(natural[midi % 12]) << "MIDI note " << midi;
    previous = heard;
  }
}

TEST(SoundSet, WholeSetIsUnder64MB) {
  uintmax_t total = 0;
  for (const std::string& name : allSoundNames())
    total += fs::file_size(soundsDir() + "/" + name);
  EXPECT_LT(total, 64ull * 1024 * 1024);
}

class SoundGenerator : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/soundgen_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!scratch.empty())
      fs::remove_all(scratch, ec);
  }
  std::string scratch;
};

TEST_F(SoundGenerator, WritesTheSameBytesOnEveryRun) {
  const std::string out = scratch + "/sounds";
  ASSERT_EQ(runSoundgen("'" + out + "'"), 0);
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out)) {
    written.push_back(entry.path().filename().string());
  }
  std::vector<std::string> expected = allSoundNames();
  std::sort(written.begin(), written.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(written, expected);  // nothing missing, nothing half-written left over
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> fresh = readBytes(out + "/" + name);
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == readBytes(soundsDir() + "/" + name));
  }
}

TEST_F(SoundGenerator, FailsWithAMessageWhenTheDirectoryCannotBeMade) {
  const std::string blocker = scratch + "/file";
  std::ofstream(blocker) << "not a directory";
  const std::string log = scratch + "/stderr.txt";
  EXPECT_NE(runSoundgen("'" + blocker + "/sounds' 2>'" + log + "'"), 0);
  EXPECT_FALSE(readBytes(log).empty());
}

TEST_F(SoundGenerator, RejectsAMissingArgument) {
  EXPECT_NE(runSoundgen("2>/dev/null"), 0);
}

}  // namespace
