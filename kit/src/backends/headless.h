#pragma once
// What the headless backend saw below the kit's own logic, for the kit's
// tests: the batches handed to the renderer, its textures, the sound
// channels and the window's full-screen switches.
#include <cstdint>
#include <memory>
#include <vector>

#include "backend.h"

namespace ofkit {
namespace headless {

// One draw call each: the batches drawn since the last frame began (the most
// recent ones only, when a test draws for long without running a frame).
// None are kept while the recordings are off.
using RenderedBatch = Batch;
std::vector<RenderedBatch>& renderedBatches();

struct Texture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};
// Null for an id the renderer does not hold.
const Texture* texture(unsigned id);
size_t textureCount();

// As install, with this device (opened here) in place of the headless sound, for
// measuring a real device under the headless window and clock. A device that does
// not open leaves the kit without sound, as the real start-up does; returns false then.
bool installWithSound(std::unique_ptr<SoundDevice> sound, int width = 1024, int height = 768,
                      unsigned seed = 1);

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

// Whether the loop has shown the window, and how many frames it swapped
// before that (so into a window nobody could see).
bool windowShown();
int swapsWhileHidden();

}  // namespace headless
}  // namespace ofkit
