#include "backend.h"

#include "kit_internal.h"

namespace ofkit {
namespace {

uint64_t generation = 0;
Recording* currentRecording = nullptr;

}  // namespace

Backend& backend() {
  // Never destroyed: players and fonts held in statics may still reach it
  // while the program exits.
  static Backend* b = new Backend();
  return *b;
}

void installBackend(Backend b) {
  resetBatch();
  resetBitmapFont();
  resetSoundVoices();
  resetGraphicsState();
  resetLoopState();
  resetWindowState();
  resetInputState();
  setRecording(nullptr);
  backend() = std::move(b);
  ++generation;
}

uint64_t backendGeneration() {
  return generation;
}

Recording* recording() {
  return currentRecording;
}
void setRecording(Recording* r) {
  currentRecording = r;
}

}  // namespace ofkit
