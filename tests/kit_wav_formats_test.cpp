// WAV files of every layout the kit may meet, in one table, on both sound
// devices. A file the kit plays sounds at its own pitch, level and length in
// the real device's finished mix (SDL_mixer on SDL's disk driver) and lasts
// as long on the headless device; a data chunk that ends in part of a frame
// is cut to its whole frames on both, and one without a whole frame is a
// sound that is over as it starts. A file the kit does not play is refused
// on both, with a message that names the file and says what it holds, and its
// player stays silent.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "diskMix.h"
#include "ofMain.h"
#include "ofkitHeadless.h"
#include "testWav.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMixRate = 44100;
constexpr double kToneHz = 441;
// The mix is 16-bit: a level of 1 is 32767 there.
constexpr double kFullScale = 32767;
constexpr double kLevel = 0.4;

// A tone of kToneHz over the level kLevel. Stereo files carry it 0.2 above the
// level on the left and 0.2 below on the right: a mix of both channels sits
// at the level, one of either alone does not.
double tone(const WavFormat& f, uint32_t frame, uint16_t channel) {
  const double offset = f.channels == 1 ? 0.0 : (channel == 0 ? 0.2 : -0.2);
  return kLevel + offset + 0.25 * std::sin(2 * kPi * kToneHz * frame / f.rate);
}

WavFormat pcm(uint16_t channels, uint16_t bits, uint32_t rate) {
  WavFormat f;
  f.channels = channels;
  f.bits = bits;
  f.rate = rate;
  return f;
}

WavFormat extensible(WavFormat f, uint16_t tag) {
  f.tag = tag;
  f.extensible = true;
  return f;
}

// A header that says a frame takes that many bytes, whatever its samples take.
WavFormat framed(WavFormat f, uint16_t blockAlign) {
  f.blockAlign = blockAlign;
  return f;
}

WavFormat compressed(uint16_t tag, uint16_t bits, uint32_t rate, uint16_t blockAlign,
                     std::vector<unsigned char> extra = {0, 0}) {
  WavFormat f = pcm(1, bits, rate);
  f.tag = tag;
  f.blockAlign = blockAlign;
  f.extra = std::move(extra);
  return f;
}

struct Row {
  const char* name;
  WavFormat format;
  // The whole frames in the data chunk (blocks, for a compressed format).
  uint32_t frames;
  // Bytes after them at the chunk's end, of a frame cut short.
  uint32_t stray;
  // What the refusal says the file holds; null for a file the kit plays.
  const char* refusal;
};

const Row kRows[] = {
    {"mono, 8-bit, 22.05 kHz", pcm(1, 8, 22050), 5512, 0, nullptr},
    {"mono, 8-bit, 44.1 kHz", pcm(1, 8, 44100), 11025, 0, nullptr},
    {"mono, 8-bit, 48 kHz", pcm(1, 8, 48000), 12000, 0, nullptr},
    {"mono, 16-bit, 22.05 kHz", pcm(1, 16, 22050), 5512, 0, nullptr},
    {"mono, 16-bit, 44.1 kHz (the mixer's own format)", pcm(1, 16, 44100), 11025, 0, nullptr},
    {"mono, 16-bit, 48 kHz", pcm(1, 16, 48000), 12000, 0, nullptr},
    {"stereo, 8-bit, 22.05 kHz", pcm(2, 8, 22050), 5512, 0, nullptr},
    {"stereo, 8-bit, 44.1 kHz", pcm(2, 8, 44100), 11025, 0, nullptr},
    {"stereo, 8-bit, 48 kHz", pcm(2, 8, 48000), 12000, 0, nullptr},
    {"stereo, 16-bit, 22.05 kHz", pcm(2, 16, 22050), 5512, 0, nullptr},
    {"stereo, 16-bit, 44.1 kHz", pcm(2, 16, 44100), 11025, 0, nullptr},
    {"stereo, 16-bit, 48 kHz", pcm(2, 16, 48000), 12000, 0, nullptr},
    {"mono, 16-bit, 8 kHz", pcm(1, 16, 8000), 2000, 0, nullptr},
    {"stereo, 16-bit, 48 kHz, extensible header", extensible(pcm(2, 16, 48000), 1), 12000, 0,
     nullptr},
    {"mono, 16-bit, 44.1 kHz, odd size", pcm(1, 16, 44100), 11025, 1, nullptr},
    {"stereo, 16-bit, 22.05 kHz, odd size", pcm(2, 16, 22050), 5512, 3, nullptr},
    {"stereo, 8-bit, 48 kHz, odd size", pcm(2, 8, 48000), 12000, 1, nullptr},
    {"mono, 8-bit, 22.05 kHz, odd size of whole frames", pcm(1, 8, 22050), 5513, 0, nullptr},
    {"mono, 16-bit, 44.1 kHz, no frame", pcm(1, 16, 44100), 0, 0, nullptr},
    {"mono, 16-bit, 44.1 kHz, half a frame", pcm(1, 16, 44100), 0, 1, nullptr},
    {"stereo, 8-bit, 22.05 kHz, no frame", pcm(2, 8, 22050), 0, 0, nullptr},
    {"mono, 24-bit, 44.1 kHz", pcm(1, 24, 44100), 11025, 0, "holds 24-bit integer samples"},
    {"stereo, 32-bit, 48 kHz", pcm(2, 32, 48000), 12000, 0, "holds 32-bit integer samples"},
    {"mono, 32-bit float, 44.1 kHz", compressed(3, 32, 44100, 4), 11025, 0,
     "holds 32-bit floating-point samples"},
    {"stereo, 32-bit float, 44.1 kHz, extensible header", extensible(pcm(2, 32, 44100), 3), 11025,
     0, "holds 32-bit floating-point samples"},
    // 505 samples in each block of 256 bytes.
    {"mono, IMA ADPCM, 22.05 kHz", compressed(0x11, 4, 22050, 256, {2, 0, 0xF9, 0x01}), 11, 0,
     "holds IMA ADPCM-compressed samples"},
    {"mono, \u00b5-law, 8 kHz", compressed(7, 8, 8000, 1), 2000, 0,
     "holds \u00b5-law-compressed samples"},
    {"mono, A-law, 8 kHz", compressed(6, 8, 8000, 1), 2000, 0, "holds A-law-compressed samples"},
    {"six channels, 16-bit, 48 kHz", pcm(6, 16, 48000), 12000, 0, "holds 6 channels"},
    // The header's frame size against what its samples take: no device can tell which is wrong.
    {"mono, 16-bit, 44.1 kHz, 4 bytes a frame", framed(pcm(1, 16, 44100), 4), 11025, 0,
     "says a frame takes 4 bytes, where 1 channel(s) of 16-bit samples take 2"},
};

// What the mix holds from the first sound on.
struct Heard {
  size_t frames = 0;  // up to the last sample that is not silence
  double hz = 0;      // from the first to the last upward crossing of the level
  double level = 0;   // over the whole periods between those crossings
};

Heard measure(const std::vector<int16_t>& mix) {
  Heard h;
  while (h.frames < mix.size() && mix[mix.size() - 1 - h.frames] == 0) {
    ++h.frames;
  }
  h.frames = mix.size() - h.frames;
  // The resampler rings at the edges: 10 ms in from each, the tone is steady.
  const size_t from = 441, to = h.frames > 441 ? h.frames - 441 : 0;
  const double mid = kLevel * kFullScale;
  std::vector<double> ups;  // where the tone crosses the level upwards, between samples
  for (size_t i = from; i + 1 < to; ++i) {
    if (mix[i] < mid && mix[i + 1] >= mid) {
      ups.push_back(static_cast<double>(i) + (mid - mix[i]) / (mix[i + 1] - mix[i]));
    }
  }
  if (ups.size() < 2) {
    return h;
  }
  h.hz = (ups.size() - 1) * kMixRate / (ups.back() - ups.front());
  double sum = 0;
  const size_t first = static_cast<size_t>(ups.front()), last = static_cast<size_t>(ups.back());
  for (size_t i = first; i < last; ++i) {
    sum += mix[i];
  }
  h.level = sum / static_cast<double>(last - first) / kFullScale;
  return h;
}

class KitWavFormats : public ::testing::Test {
protected:
  void SetUp() override {
    mix = std::make_unique<DiskMix>("kit_wav_formats");
    dir = mix->dir();
  }
  // Closes the device, which also ends the mix, before the folder goes.
  void TearDown() override {
    ofkit::headless::install();
    mix.reset();
  }

  // The row's file: the tone in its samples, or, compressed, blocks of zeros.
  std::string write(const Row& row) const {
    const WavFormat& f = row.format;
    std::vector<unsigned char> data;
    if (f.tag == 1 || f.tag == 3) {
      data = wavSamples(f, row.frames, [&f](uint32_t i, uint16_t c) { return tone(f, i, c); });
    } else {
      data.assign(static_cast<size_t>(row.frames) * f.frameBytes(), 0);
    }
    // Another frame begun: what it would hold, as far as the chunk goes.
    std::vector<unsigned char> next = wavSamples(f, 1, [](uint32_t, uint16_t) { return 0.9; });
    data.insert(data.end(), next.begin(), next.begin() + row.stray);
    const std::string path = dir + "/" + row.name + ".wav";
    writeWav(path, f, data);
    return path;
  }

  static ofkit::SoundDevice& device() { return *ofkit::backend().sound; }

  std::string dir;
  std::unique_ptr<DiskMix> mix;
};

TEST_F(KitWavFormats, AFileTheKitPlaysSoundsAtItsOwnPitchAndLengthOnBothDevices) {
  for (const Row& row : kRows) {
    if (row.refusal) {
      continue;
    }
    SCOPED_TRACE(row.name);
    const std::string path = write(row);
    const double fileMs = row.frames * 1000.0 / row.format.rate;
    const double mixFrames = row.frames * kMixRate / row.format.rate;
    double ms = -1;
    std::string error;

    ofkit::headless::install();
    EXPECT_GT(device().loadSample(path, ms, error), 0) << error;
    EXPECT_DOUBLE_EQ(ms, fileMs) << "headless";

    ASSERT_TRUE(mix->install());
    const int handle = device().loadSample(path, ms, error);
    ASSERT_GT(handle, 0) << error;
    // The length is that of the chunk handed to the mixer: whole frames, as
    // many as the file's at the mixer's rate, within one.
    const double handed = ms * kMixRate / 1000;
    EXPECT_NEAR(handed, std::round(handed), 1e-6) << "part of a frame handed to the mixer";
    EXPECT_NEAR(handed, mixFrames, 1.0) << "frames handed to the mixer";
    device().play(0, handle, false, 1.0f);  // at volume 1 the mix holds the sound as it is
    if (row.frames == 0) {
      EXPECT_FALSE(device().isPlaying(0)) << "a sound of no frames is over as it starts";
      device().freeSample(handle);
      continue;
    }
    // A tenth of a second after the sound, to see it end.
    const std::vector<int16_t> sound = mix->fromFirstSound(static_cast<size_t>(mixFrames + 4410));
    ASSERT_EQ(sound.size(), static_cast<size_t>(mixFrames + 4410)) << "heard too little";
    const Heard heard = measure(sound);
    EXPECT_NEAR(static_cast<double>(heard.frames), mixFrames, 1.0) << "frames sounding";
    // The pitch to 1% (an octave off, or a channel taken for a frame, is 50% or more).
    EXPECT_NEAR(heard.hz / kToneHz, 1.0, 0.01) << heard.hz << " Hz";
    // 8 bits come to 127/128 of full scale.
    EXPECT_NEAR(heard.level / kLevel, 1.0, 0.03) << "level " << heard.level;
    device().freeSample(handle);
  }
}

// The refusal names the file and says what it holds and what the kit plays;
// the player's load logs it as an error on standard error, and the player
// plays nothing.
TEST_F(KitWavFormats, AFileTheKitDoesNotPlayIsRefusedOnBothDevicesAndItsPlayerStaysSilent) {
  for (const Row& row : kRows) {
    if (!row.refusal) {
      continue;
    }
    const std::string path = write(row);
    for (bool real : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (real ? ", real device" : ", headless"));
      if (real) {
        ASSERT_TRUE(mix->install());
      } else {
        ofkit::headless::install();
      }
      const std::string said = path + " " + row.refusal +
                               "; the kit plays WAV files of 8- or 16-bit integer samples in one "
                               "or two channels";
      double ms = -1;
      std::string error;
      EXPECT_EQ(device().loadSample(path, ms, error), 0);
      EXPECT_EQ(error, said);
      EXPECT_EQ(ms, 0);

      ofSoundPlayer p;
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      EXPECT_FALSE(p.load(path));
      p.play();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(err, "[error  ] ofSoundPlayer: cannot load \"" + path + "\": " + said + "\n");
      EXPECT_FALSE(p.isLoaded());
      EXPECT_FALSE(p.isPlaying());
      for (int ch = 0; ch < device().channelCount(); ++ch) {
        EXPECT_FALSE(device().isPlaying(ch)) << "channel " << ch;
      }
      if (real) {
        EXPECT_EQ(Mix_Playing(-1), 0);
      }
    }
  }
}

}  // namespace
