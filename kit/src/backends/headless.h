#pragma once
// What the headless backend saw below the kit's own logic, for the kit's
// tests: the batches handed to the renderer, its textures, the sound
// channels and the window's full-screen switches.
#include <cstdint>
#include <vector>

#include "backend.h"

namespace ofkit {
namespace headless {

// One draw call each: the batches drawn since the last frame began (the most
// recent ones only, when a test draws for long without running a frame).
using RenderedBatch = Batch;
std::vector<RenderedBatch>& renderedBatches();

struct Texture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};
// Null for an id the renderer does not hold.
const Texture* texture(unsigned id);
size_t textureCount();

struct Channel {
  bool active = false;
  int sample = 0;
  uint64_t start = 0;
  bool loop = false;
  float volume = 1;
};
const std::vector<Channel>& soundChannels();

// How many times the window itself was switched, as against asked to.
int fullscreenSwitches();

}  // namespace headless
}  // namespace ofkit
