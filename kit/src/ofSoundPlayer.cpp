// Sound players on the device's channels. The kit decides which channel each
// play takes: a player without multi-play keeps one channel and restarts on
// it; multi-play voices take free channels and, when none is free, the oldest
// multi-play voice. A single-play sound (the music) is never cut for another.
#include "ofSoundPlayer.h"

#include <unordered_map>

#include "backends/headless_recording.h"
#include "kit_internal.h"
#include "ofLog.h"
#include "ofUtils.h"

namespace ofkit {
namespace {

using headless::SoundCall;

struct PlayerState {
  int sample = 0;  // device handle; 0 with nothing loaded
  uint64_t generation = 0;
  float volume = 1;
  bool loop = false;
  bool multiPlay = false;
  int channel = -1;  // the single-play channel, while it is still ours
};

struct Voice {
  int player = 0;  // 0: free
  int sample = 0;
  bool multiPlay = false;
  uint64_t started = 0;  // play order, for stealing the oldest
};

struct Engine {
  std::unordered_map<int, PlayerState> players;
  std::vector<Voice> voices;
  uint64_t plays = 0;
  int nextId = 1;
};

Engine& engine() {
  static Engine e;
  return e;
}

// The device, if the player's sample was loaded on the one in use.
SoundDevice* deviceFor(const PlayerState& s) {
  SoundDevice* d = backend().sound.get();
  if (!d || s.sample == 0 || s.generation != backendGeneration()) {
    return nullptr;
  }
  return d;
}

void syncVoices(SoundDevice& d) {
  std::vector<Voice>& v = engine().voices;
  if (static_cast<int>(v.size()) != d.channelCount()) {
    v.assign(static_cast<size_t>(d.channelCount()), Voice());
  }
}

bool voiceBusy(const SoundDevice& d, const std::vector<Voice>& v, int ch) {
  return v[static_cast<size_t>(ch)].player != 0 && d.isPlaying(ch);
}

bool ownsVoice(const PlayerState& s, int id, const Voice& v) {
  return v.player == id && v.sample == s.sample;
}

// A free channel, else the oldest multi-play voice; -1 when only single-play
// sounds are playing.
int pickChannel(SoundDevice& d) {
  std::vector<Voice>& v = engine().voices;
  int oldest = -1;
  for (int ch = 0; ch < static_cast<int>(v.size()); ++ch) {
    if (!voiceBusy(d, v, ch)) {
      return ch;
    }
    const Voice& voice = v[static_cast<size_t>(ch)];
    if (voice.multiPlay && (oldest < 0 || voice.started < v[static_cast<size_t>(oldest)].started)) {
      oldest = ch;
    }
  }
  return oldest;
}

void stopVoices(int id, PlayerState& s) {
  SoundDevice* d = deviceFor(s);
  if (!d) {
    return;
  }
  syncVoices(*d);
  std::vector<Voice>& v = engine().voices;
  for (int ch = 0; ch < static_cast<int>(v.size()); ++ch) {
    if (ownsVoice(s, id, v[static_cast<size_t>(ch)])) {
      d->stop(ch);
      v[static_cast<size_t>(ch)] = Voice();
    }
  }
  s.channel = -1;
}

void release(int id, PlayerState& s) {
  stopVoices(id, s);
  if (SoundDevice* d = deviceFor(s)) {
    d->freeSample(s.sample);
  }
  s.sample = 0;
}

PlayerState& stateOf(int id) {
  return engine().players[id];
}

// The call, with the player's state in force as the call leaves it.
SoundCall* record(SoundCall::Kind kind, int id) {
  SoundCall* call = recordSound(kind, id);
  if (call) {
    const PlayerState& s = stateOf(id);
    call->volume = s.volume;
    call->loop = s.loop;
    call->multiPlay = s.multiPlay;
  }
  return call;
}

}  // namespace

void resetSoundVoices() {
  Engine& e = engine();
  e.voices.clear();
  e.plays = 0;
  // The samples belonged to the device being replaced, and a player left from
  // the program before starts the next one as a new player would.
  for (auto& entry : e.players) {
    entry.second = PlayerState();
  }
}

std::function<void()> saveSoundVoices() {
  const Engine saved = engine();
  return [saved] {
    Engine& e = engine();
    e.voices = saved.voices;
    e.plays = saved.plays;
    // Player ids are identities, never reused: a player made since keeps its
    // own state, and one gone since stays gone.
    for (auto& entry : e.players) {
      auto then = saved.players.find(entry.first);
      if (then != saved.players.end()) {
        entry.second = then->second;
      }
    }
  };
}

}  // namespace ofkit

using ofkit::SoundCall;
using ofkit::stateOf;

ofSoundPlayer::ofSoundPlayer() : playerId(ofkit::engine().nextId++) {
  stateOf(playerId);
}

ofSoundPlayer::~ofSoundPlayer() {
  ofkit::release(playerId, stateOf(playerId));
  ofkit::engine().players.erase(playerId);
}

bool ofSoundPlayer::load(const std::string& fileName, bool stream) {
  // Every sound is read whole; the stream flag is only recorded.
  ofkit::PlayerState& s = stateOf(playerId);
  ofkit::release(playerId, s);
  s.multiPlay = false;
  bool loaded = false;
  if (ofkit::SoundDevice* d = ofkit::backend().sound.get()) {
    double lengthMs = 0;
    std::string error;
    s.sample = d->loadSample(ofToDataPath(fileName), lengthMs, error);
    s.generation = ofkit::backendGeneration();
    loaded = s.sample != 0;
    if (!loaded) {
      ofLogError("ofSoundPlayer: cannot load \"" + fileName + "\": " + error);
    }
  }
  if (SoundCall* call = ofkit::record(SoundCall::Load, playerId)) {
    call->file = fileName;
    call->value = loaded ? 1.0f : 0.0f;
    call->stream = stream;
  }
  return loaded;
}

bool ofSoundPlayer::loadSound(const std::string& fileName, bool stream) {
  return load(fileName, stream);
}

void ofSoundPlayer::unload() {
  ofkit::release(playerId, stateOf(playerId));
  ofkit::record(SoundCall::Unload, playerId);
}

void ofSoundPlayer::play() {
  // Recorded first: the headless device notes on it what it is then asked.
  ofkit::record(SoundCall::Play, playerId);
  ofkit::PlayerState& s = stateOf(playerId);
  ofkit::SoundDevice* d = ofkit::deviceFor(s);
  if (!d) {
    return;
  }
  ofkit::syncVoices(*d);
  std::vector<ofkit::Voice>& voices = ofkit::engine().voices;
  int ch = -1;
  if (!s.multiPlay && s.channel >= 0 &&
      ofkit::ownsVoice(s, playerId, voices[static_cast<size_t>(s.channel)])) {
    ch = s.channel;
  } else {
    ch = ofkit::pickChannel(*d);
  }
  if (ch < 0) {
    return;
  }
  d->stop(ch);
  d->play(ch, s.sample, s.loop, s.volume);
  voices[static_cast<size_t>(ch)] =
      ofkit::Voice{playerId, s.sample, s.multiPlay, ++ofkit::engine().plays};
  if (!s.multiPlay) {
    s.channel = ch;
  }
}

void ofSoundPlayer::stop() {
  ofkit::stopVoices(playerId, stateOf(playerId));
  ofkit::record(SoundCall::Stop, playerId);
}

void ofSoundPlayer::setVolume(float vol) {
  ofkit::PlayerState& s = stateOf(playerId);
  s.volume = vol;
  if (SoundCall* call = ofkit::record(SoundCall::Volume, playerId)) {
    call->value = vol;
  }
  ofkit::SoundDevice* d = ofkit::deviceFor(s);
  if (!d) {
    return;
  }
  ofkit::syncVoices(*d);
  const std::vector<ofkit::Voice>& voices = ofkit::engine().voices;
  for (int ch = 0; ch < static_cast<int>(voices.size()); ++ch) {
    if (ofkit::ownsVoice(s, playerId, voices[static_cast<size_t>(ch)]) && d->isPlaying(ch)) {
      d->setVolume(ch, vol);
    }
  }
}

void ofSoundPlayer::setLoop(bool loop) {
  stateOf(playerId).loop = loop;
  if (SoundCall* call = ofkit::record(SoundCall::Loop, playerId)) {
    call->value = loop ? 1.0f : 0.0f;
  }
}

void ofSoundPlayer::setMultiPlay(bool multi) {
  stateOf(playerId).multiPlay = multi;
  if (SoundCall* call = ofkit::record(SoundCall::MultiPlay, playerId)) {
    call->value = multi ? 1.0f : 0.0f;
  }
}

bool ofSoundPlayer::isPlaying() const {
  const ofkit::PlayerState& s = stateOf(playerId);
  ofkit::SoundDevice* d = ofkit::deviceFor(s);
  if (!d) {
    return false;
  }
  const std::vector<ofkit::Voice>& voices = ofkit::engine().voices;
  for (int ch = 0; ch < static_cast<int>(voices.size()); ++ch) {
    if (ofkit::ownsVoice(s, playerId, voices[static_cast<size_t>(ch)]) && d->isPlaying(ch)) {
      return true;
    }
  }
  return false;
}

bool ofSoundPlayer::getIsPlaying() const {
  return isPlaying();
}
bool ofSoundPlayer::isLoaded() const {
  return ofkit::deviceFor(stateOf(playerId)) != nullptr;
}
float ofSoundPlayer::getVolume() const {
  return stateOf(playerId).volume;
}

void ofSoundUpdate() {
  if (ofkit::SoundDevice* d = ofkit::backend().sound.get()) {
    d->update();
  }
}
