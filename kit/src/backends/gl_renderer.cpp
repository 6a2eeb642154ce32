#include "backend.h"

namespace ofkit {
// Placeholder until the real backend lands.
std::unique_ptr<Renderer> makeGlRenderer() { return nullptr; }
}  // namespace ofkit
