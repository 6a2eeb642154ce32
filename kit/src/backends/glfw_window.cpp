#include "backend.h"

namespace ofkit {
// Placeholder until the real backend lands.
std::unique_ptr<Window> makeGlfwWindow() { return nullptr; }
}  // namespace ofkit
