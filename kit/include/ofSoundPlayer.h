#pragma once
#include <string>
#include <vector>

// One loaded sound. Without multi-play a play restarts the sound on the
// player's own channel; with multi-play each play takes a new voice.
class ofSoundPlayer {
public:
  ofSoundPlayer();
  ~ofSoundPlayer();
  ofSoundPlayer(const ofSoundPlayer&) = delete;
  ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

  bool load(const std::string& fileName, bool stream = false);
  bool loadSound(const std::string& fileName, bool stream = false);
  void unload();
  void play();
  void stop();
  void setVolume(float vol);
  void setLoop(bool loop);
  void setMultiPlay(bool multi);
  bool isPlaying() const;
  bool getIsPlaying() const;
  bool isLoaded() const;
  float getVolume() const;

  int id() const { return playerId; }

private:
  int playerId;
};

// The sound engine's periodic update.
void ofSoundUpdate();
