// The real sound device: SDL2_mixer at 44.1 kHz, 16-bit stereo, 32 channels.
// SDL mixes on its own thread; we only start, stop and ask about channels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "backend.h"

namespace ofkit {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;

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
    int freq = kRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    if (Mix_QuerySpec(&freq, &format, &channels)) {
      bytesPerSecond_ = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    open_ = true;
    return true;
  }

  void close() override {
    if (!open_)
      return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& c : chunks_) {
      if (c)
        Mix_FreeChunk(c);
      c = nullptr;
    }
    chunks_.clear();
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
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      error = Mix_GetError();
      return 0;
    }
    // alen counts bytes already converted to the device's format.
    lengthMs = chunk->alen / bytesPerSecond_ * 1000.0;
    for (size_t i = 0; i < chunks_.size(); i++) {
      if (!chunks_[i]) {
        chunks_[i] = chunk;
        return static_cast<int>(i) + 1;
      }
    }
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size());
  }

  void freeSample(int handle) override {
    Mix_Chunk* chunk = chunkFor(handle);
    if (!chunk)
      return;
    // SDL_mixer halts every channel still playing the chunk before freeing it.
    Mix_FreeChunk(chunk);
    chunks_[handle - 1] = nullptr;
  }

  void play(int channel, int handle, bool loop, float volume) override {
    Mix_Chunk* chunk = chunkFor(handle);
    if (!chunk || !validChannel(channel))
      return;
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
    int failed = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024);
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

  Mix_Chunk* chunkFor(int handle) const {
    if (!open_ || handle < 1 || handle > static_cast<int>(chunks_.size()))
      return nullptr;
    return chunks_[handle - 1];
  }

  bool open_ = false;
  double bytesPerSecond_ = kRate * 4.0;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<SoundDevice> makeSdlMixerSound() {
  return std::make_unique<SdlMixerSound>();
}

}  // namespace ofkit
