#include "backend.h"

namespace ofkit {
// Placeholder until the real backend lands.
std::unique_ptr<SoundDevice> makeSdlMixerSound() { return nullptr; }
}  // namespace ofkit
