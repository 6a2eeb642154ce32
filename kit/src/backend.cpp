#include "backend.h"

#include "backends/headless_recording.h"
#include "kit_internal.h"

namespace ofkit {
namespace {

uint64_t generation = 0;

// What the program running leaves in each module. The random generator is
// not among them: whoever starts the next program seeds it.
struct ProgramModule {
  void (*reset)();
  std::function<void()> (*save)();
};
const ProgramModule kProgramModules[] = {
    {resetBatch, saveBatch},
    {resetSoundVoices, saveSoundVoices},
    {resetGraphicsState, saveGraphicsState},
    {resetLoopState, saveLoopState},
    {resetWindowState, saveWindowState},
    {resetInputState, saveInputState},
};

}  // namespace

Backend& backend() {
  // Never destroyed: players and fonts held in statics may still reach it
  // while the program exits.
  static Backend* b = new Backend();
  return *b;
}

void resetProgramState() {
  for (const ProgramModule& m : kProgramModules) {
    m.reset();
  }
}

void saveProgramState(std::vector<std::function<void()>>& restores) {
  for (const ProgramModule& m : kProgramModules) {
    restores.push_back(m.save());
  }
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
