// The real sound device: SDL2_mixer at 44.1 kHz, 16-bit mono, 32 channels.
// SDL mixes on its own thread; we only start, stop and ask about channels.
// The mixer works in the format the sound generator writes, so a level's
// files are read straight into the chunks they play from, with no conversion
// inside the game tick; SDL converts the mix to what the hardware takes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "backend.h"
#include "wav_file.h"

namespace ofkit {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kMixChannels = 1;
// WAV samples are little-endian.
constexpr Uint16 kFormat = AUDIO_S16LSB;

// ALSA's error handler, reached through the copy of libasound that SDL itself loads.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaErrorHandlerSetter = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

AlsaErrorHandlerSetter alsaErrorHandlerSetter() {
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!lib)
    return nullptr;
  AlsaErrorHandlerSetter setter =
      reinterpret_cast<AlsaErrorHandlerSetter>(dlsym(lib, "snd_lib_error_set_handler"));
  dlclose(lib);  // only drops our reference; SDL keeps the library loaded
  return setter;
}

class SdlMixerSound : public SoundDevice {
public:
  ~SdlMixerSound() override { close(); }

  bool open(std::string& error) override {
    if (open_)
      return true;
    // SDL would otherwise catch SIGINT and SIGTERM as a quit event nobody reads, and the
    // game could no longer be stopped from a terminal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string reason;
    if (!openWithCurrentDriver(reason, true)) {
      // No sound device (a server, CI): mix into SDL's dummy driver so every sound still
      // plays for its length, silently.
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::string dummyReason;
      if (!openWithCurrentDriver(dummyReason, false)) {
        error = "cannot open sound: " + reason + "; dummy driver: " + dummyReason;
        return false;
      }
      std::fprintf(stderr, "tolvex: no sound device (%s), playing silently\n", reason.c_str());
    }
    Mix_AllocateChannels(kChannels);
    int freq = kRate, channels = kMixChannels;
    Uint16 format = kFormat;
    if (Mix_QuerySpec(&freq, &format, &channels)) {
      bytesPerSecond_ = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
      mixRate_ = static_cast<uint32_t>(freq);
      mixChannels_ = static_cast<uint32_t>(channels);
      mixFormat_ = format;
    }
    open_ = true;
    return true;
  }

  void close() override {
    if (!open_)
      return;
    Mix_HaltChannel(-1);
    for (Sample& sample : samples_) {
      if (sample.chunk)
        Mix_FreeChunk(sample.chunk);
    }
    samples_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  int channelCount() const override { return kChannels; }

  int loadSample(const std::string& path, double& lengthMs, std::string& error) override {
    lengthMs = 0;
    if (!open_) {
      error = "sound is not open";
      return 0;
    }
    Sample sample;
    if (!loadInMixFormat(path, sample)) {
      // Any other file: SDL_mixer decodes and converts it, or says why not. The
      // file is closed here, since SDL_mixer leaks it when the format is unknown.
      SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
      sample.chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
      if (!sample.chunk)
        error = Mix_GetError();
      if (file)
        SDL_RWclose(file);
      if (!sample.chunk)
        return 0;
    }
    // alen counts bytes in the mixer's format.
    lengthMs = sample.chunk->alen / bytesPerSecond_ * 1000.0;
    for (size_t i = 0; i < samples_.size(); i++) {
      if (!samples_[i].chunk) {
        samples_[i] = std::move(sample);
        return static_cast<int>(i) + 1;
      }
    }
    samples_.push_back(std::move(sample));
    return static_cast<int>(samples_.size());
  }

  void freeSample(int handle) override {
    Sample* sample = sampleFor(handle);
    if (!sample)
      return;
    // SDL_mixer halts every channel still playing the chunk before freeing it,
    // so the mixer is done with the samples when they go.
    Mix_FreeChunk(sample->chunk);
    *sample = Sample();
  }

  void play(int channel, int handle, bool loop, float volume) override {
    Sample* sample = sampleFor(handle);
    if (!sample || !validChannel(channel))
      return;
    Mix_Chunk* chunk = sample->chunk;
    // Volume first, so the first mixed buffer is already at the right level.
    Mix_Volume(channel, toMixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  }

  void stop(int channel) override {
    if (open_ && validChannel(channel))
      Mix_HaltChannel(channel);
  }

  void setVolume(int channel, float volume) override {
    if (open_ && validChannel(channel))
      Mix_Volume(channel, toMixVolume(volume));
  }

  bool isPlaying(int channel) const override {
    return open_ && validChannel(channel) && Mix_Playing(channel) != 0;
  }

  void update() override {}

private:
  bool openWithCurrentDriver(std::string& reason, bool quietAlsa) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    // With no sound card ALSA prints a screenful while SDL probes it; the one line above says
    // the same. Its default handler comes back right after the attempt.
    AlsaErrorHandlerSetter setHandler = quietAlsa ? alsaErrorHandlerSetter() : nullptr;
    if (setHandler)
      setHandler(ignoreAlsaError);
    // No changes allowed: the mixer keeps the files' format whatever the
    // hardware wants, and SDL converts only the finished mix.
    int failed = Mix_OpenAudioDevice(kRate, kFormat, kMixChannels, 1024, nullptr, 0);
    if (setHandler)
      setHandler(nullptr);
    if (failed != 0) {
      reason = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }

  static bool validChannel(int channel) { return channel >= 0 && channel < kChannels; }

  static int toMixVolume(float volume) {
    if (!(volume > 0.0f))
      return 0;
    if (volume >= 1.0f)
      return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  }

  // A chunk and, when it plays from our own copy of the file's samples, that copy.
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<Uint8[]> pcm;
  };

  // A WAV file already in the mixer's format is read into a buffer of ours
  // that the chunk plays from; false for anything else.
  bool loadInMixFormat(const std::string& path, Sample& sample) const {
    WavFile file;
    std::string error;
    if (!file.open(path, error))
      return false;
    const WavLayout& wav = file.layout();
    if (wav.formatTag != 1 || wav.rate != mixRate_ || wav.channels != mixChannels_ ||
        wav.bitsPerSample != SDL_AUDIO_BITSIZE(mixFormat_) || mixFormat_ != kFormat ||
        wav.dataBytes == 0 || wav.dataBytes > UINT32_MAX)
      return false;
    // Not zeroed: every byte is read over at once.
    std::unique_ptr<Uint8[]> pcm(new Uint8[wav.dataBytes]);
    if (!file.readSamples(pcm.get()))
      return false;
    sample.chunk = Mix_QuickLoad_RAW(pcm.get(), static_cast<Uint32>(wav.dataBytes));
    if (!sample.chunk)
      return false;
    sample.pcm = std::move(pcm);
    return true;
  }

  Sample* sampleFor(int handle) {
    if (!open_ || handle < 1 || handle > static_cast<int>(samples_.size()) ||
        !samples_[handle - 1].chunk)
      return nullptr;
    return &samples_[handle - 1];
  }

  bool open_ = false;
  double bytesPerSecond_ = kRate * 2.0;
  uint32_t mixRate_ = kRate;
  uint32_t mixChannels_ = kMixChannels;
  Uint16 mixFormat_ = kFormat;
  std::vector<Sample> samples_;
};

}  // namespace

std::unique_ptr<SoundDevice> makeSdlMixerSound() {
  return std::make_unique<SdlMixerSound>();
}

}  // namespace ofkit
