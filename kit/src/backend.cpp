#include "backend.h"

#include "backends/headless_recording.h"
#include "kit_internal.h"

namespace ofkit {
namespace {

uint64_t generation = 0;

}  // namespace

Backend& backend() {
  // Never destroyed: players and fonts held in statics may still reach it
  // while the program exits.
  static Backend* b = new Backend();
  return *b;
}

void resetProgramState() {
  resetBatch();
  resetSoundVoices();
  resetGraphicsState();
  resetLoopState();
  resetWindowState();
  resetInputState();
}

void installBackend(Backend b) {
  resetProgramState();
  resetBitmapFont();
  setRecording(nullptr);
  backend() = std::move(b);
  ++generation;
}

uint64_t backendGeneration() {
  return generation;
}

}  // namespace ofkit
