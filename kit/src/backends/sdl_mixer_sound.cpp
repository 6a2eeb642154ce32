// The real sound device: SDL2_mixer at 44.1 kHz, 16-bit mono, 32 channels.
// SDL mixes on its own thread; we only start, stop and ask about channels.
// The mixer works in the format the sound generator writes, so a level's
// files are played from their own samples, with no conversion; SDL converts
// the mix to what the hardware takes. A load inside the game tick only opens
// the file: the samples are read on the sample reader's thread, and a play
// asked for before they are in starts the moment they are. Every file goes
// through the kit's own WAV reader, which refuses what the kit does not play.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "backend.h"
#include "backends/sample_reader.h"
#include "wav_file.h"

namespace ofkit {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kMixChannels = 1;
// WAV samples are little-endian.
constexpr Uint16 kFormat = AUDIO_S16LSB;
// The device opens allowing no changes, so the mixer runs in exactly this format.
constexpr double kBytesPerSecond =
    static_cast<double>(kRate) * kMixChannels * (SDL_AUDIO_BITSIZE(kFormat) / 8);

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
    reader_ = std::make_unique<SampleReader>([this](int handle) { samplesIn(handle); });
    open_ = true;
    return true;
  }

  void close() override {
    if (!open_)
      return;
    // Finishes the reads still queued; it must not wait on our lock.
    reader_.reset();
    std::lock_guard<std::mutex> lock(mutex_);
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
    // The file says what it is, and is refused here as on the headless device.
    auto file = std::make_unique<WavFile>();
    if (!file->open(path, error))
      return 0;
    Sample sample;
    std::unique_ptr<WavFile> unread;
    if (inMixFormat(file->layout())) {
      if (!overUnreadSamples(file->layout(), sample, error))
        return 0;
      unread = std::move(file);
    } else if (!converted(*file, path, sample, error)) {
      return 0;
    }
    // alen counts bytes in the mixer's format.
    lengthMs = sample.chunk->alen / kBytesPerSecond * 1000.0;
    Uint8* pcm = sample.pcm.get();
    int handle = store(std::move(sample));
    if (unread)
      reader_->read(handle, std::move(unread), pcm);
    return handle;
  }

  void freeSample(int handle) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!sampleFor(handle))
      return;
    // The reader may still be writing into the samples. No play waits for a ready sample.
    samplesRead_.wait(lock, [&] { return samples_[handle - 1].ready; });
    // SDL_mixer halts every channel still playing the chunk before freeing it,
    // so the mixer is done with the samples when they go.
    Mix_FreeChunk(samples_[handle - 1].chunk);
    samples_[handle - 1] = Sample();
  }

  void play(int channel, int handle, bool loop, float volume) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Sample* sample = sampleFor(handle);
    if (!sample || !validChannel(channel))
      return;
    PendingPlay play{handle, loop, volume};
    pending_[channel] = PendingPlay();
    if (sample->ready) {
      start(channel, sample->chunk, play);
    } else {
      // Whatever the channel played gives way now, as it would to a started play.
      Mix_HaltChannel(channel);
      pending_[channel] = play;
    }
  }

  void stop(int channel) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || !validChannel(channel))
      return;
    pending_[channel] = PendingPlay();
    Mix_HaltChannel(channel);
  }

  void setVolume(int channel, float volume) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || !validChannel(channel))
      return;
    pending_[channel].volume = volume;
    Mix_Volume(channel, toMixVolume(volume));
  }

  // A play waiting for its samples already counts: it starts within the time
  // of reading them.
  bool isPlaying(int channel) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_ && validChannel(channel) &&
           (pending_[channel].handle != 0 || Mix_Playing(channel) != 0);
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

  // A chunk over our own copy of the samples in the mixer's format, which the
  // reader may still be filling.
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<Uint8[]> pcm;
    bool ready = true;
  };

  // A play asked for on a channel before its samples were in; handle 0: none.
  struct PendingPlay {
    int handle = 0;
    bool loop = false;
    float volume = 1;
  };

  // Whether the reader reads the file's samples straight into the mixer's
  // buffer. An empty file has nothing to read, and a play of it nothing to wait for.
  static bool inMixFormat(const WavLayout& wav) {
    return wav.rate == kRate && wav.channels == kMixChannels &&
           wav.bitsPerSample == SDL_AUDIO_BITSIZE(kFormat) && wav.dataBytes != 0;
  }

  // A file already in the mixer's format gets a chunk over a buffer of ours,
  // still to be read: the reader fills it.
  static bool overUnreadSamples(const WavLayout& wav, Sample& sample, std::string& error) {
    if (wav.dataBytes > UINT32_MAX) {
      error = "too many samples to play";
      return false;
    }
    // Not zeroed: the reader writes every byte.
    std::unique_ptr<Uint8[]> pcm(new Uint8[wav.dataBytes]);
    sample.chunk = Mix_QuickLoad_RAW(pcm.get(), static_cast<Uint32>(wav.dataBytes));
    if (!sample.chunk) {
      error = Mix_GetError();
      return false;
    }
    sample.pcm = std::move(pcm);
    sample.ready = false;
    return true;
  }

  // Any other file is read and converted to the mixer's format by SDL's
  // converter inside the load, from the same whole frames the headless device
  // counts. The game's own sounds never come this way.
  static bool converted(const WavFile& file, const std::string& path, Sample& sample,
                        std::string& error) {
    const WavLayout& wav = file.layout();
    SDL_AudioCVT cvt;
    const SDL_AudioFormat from = wav.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wav.channels), static_cast<int>(wav.rate),
                          kFormat, kMixChannels, kRate) < 0) {
      error = SDL_GetError();
      return false;
    }
    if (wav.dataBytes > static_cast<uint64_t>(INT_MAX / cvt.len_mult)) {
      error = "too many samples to play";
      return false;
    }
    cvt.len = static_cast<int>(wav.dataBytes);
    std::unique_ptr<Uint8[]> pcm(new Uint8[static_cast<size_t>(cvt.len) * cvt.len_mult]);
    cvt.buf = pcm.get();
    if (!file.readSamples(pcm.get())) {
      error = "cannot read the samples of " + path;
      return false;
    }
    cvt.len_cvt = 0;
    if (cvt.len > 0 && SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return false;
    }
    sample.chunk = Mix_QuickLoad_RAW(pcm.get(), static_cast<Uint32>(cvt.len_cvt));
    if (!sample.chunk) {
      error = Mix_GetError();
      return false;
    }
    sample.pcm = std::move(pcm);
    return true;
  }

  int store(Sample sample) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < samples_.size(); i++) {
      if (!samples_[i].chunk) {
        samples_[i] = std::move(sample);
        return static_cast<int>(i) + 1;
      }
    }
    samples_.push_back(std::move(sample));
    return static_cast<int>(samples_.size());
  }

  // On the reader's thread: the samples are in, and the plays that waited start.
  void samplesIn(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Sample& sample = samples_[handle - 1];
    sample.ready = true;
    for (int ch = 0; ch < kChannels; ch++) {
      if (pending_[ch].handle == handle) {
        start(ch, sample.chunk, pending_[ch]);
        pending_[ch] = PendingPlay();
      }
    }
    samplesRead_.notify_all();
  }

  static void start(int channel, Mix_Chunk* chunk, const PendingPlay& play) {
    // Volume first, so the first mixed buffer is already at the right level.
    Mix_Volume(channel, toMixVolume(play.volume));
    Mix_PlayChannel(channel, chunk, play.loop ? -1 : 0);
  }

  Sample* sampleFor(int handle) {
    if (!open_ || handle < 1 || handle > static_cast<int>(samples_.size()) ||
        !samples_[handle - 1].chunk)
      return nullptr;
    return &samples_[handle - 1];
  }

  bool open_ = false;
  // The samples and the waiting plays, shared with the reader's thread. Mixer
  // calls are made under it too, always in that order (ours, then SDL's).
  mutable std::mutex mutex_;
  std::condition_variable samplesRead_;
  std::vector<Sample> samples_;
  std::vector<PendingPlay> pending_ = std::vector<PendingPlay>(kChannels);
  std::unique_ptr<SampleReader> reader_;
};

}  // namespace

std::unique_ptr<SoundDevice> makeSdlMixerSound() {
  return std::make_unique<SdlMixerSound>();
}

}  // namespace ofkit
