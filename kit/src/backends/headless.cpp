// The headless backend: a window of the test's size with a clock the test
// sets and queued input, a renderer that keeps what it is handed, and a sound
// device that plays nothing but knows each sample's length.
#include "backends/headless.h"

#include <functional>
#include <map>
#include <memory>

#include "backends/headless_recording.h"
#include "kit_internal.h"
#include "ofConstants.h"
#include "ofkitHeadless.h"
#include "wav_file.h"

namespace ofkit {
namespace headless {
namespace {

// channelCount reports this count, and valid() limits play, stop, setVolume and isPlaying to
// channels 0 to 31; other indices are ignored.
constexpr int kChannels = 32;
// Once 1024 batches are held, drawBatch drops the oldest 512 before appending, so the list never
// grows past 1024 within a frame.
constexpr size_t kKeptBatches = 1024;

// Everything one headless program run touches. startMachine replaces it wholesale, saveState
// copies it by value and restoreState assigns the copy back.
struct Machine {
  int width = 1024, height = 768;
  uint64_t now = 0;
  // Each elapsedMillis call returns now and then advances it by this step: now 100 with step 16
  // reads 100, 116, 132.
  uint64_t stepPerRead = 0;
  bool fullscreen = false;
  bool cursorHidden = false;
  bool shown = false;
  int swaps = 0;
  // The swap count when show() first ran, that is, the swaps made while the window was still
  // hidden.
  int swapsWhileHidden = 0;
  int fullscreenSwitches = 0;
  std::vector<InputEvent> queue;
  Recording recording;

  std::vector<RenderedBatch> batches;

  std::map<int, double> samples;  // handle -> length in ms
  // Starts at 1 because loadSample returning 0 means failure.
  int nextSample = 1;
  std::vector<Channel> channels = std::vector<Channel>(kChannels);
};

Machine& machine() {
  // Never destroyed: fonts and players in statics reach it while the program exits.
  static Machine* m = new Machine();
  return *m;
}

// Kept apart from the machine: the fonts' textures live on in the renderer
// whatever a program does, through restarts and restored states, and they can
// be large.
struct Textures {
  std::map<unsigned, Texture> byId;
  unsigned next = 1;
};

Textures& textures() {
  static Textures* t = new Textures();
  return *t;
}

class HeadlessWindow : public Window {
public:
  // Keeps the size the test chose.
  bool open(int, int, int mode, std::string&) override {
    // Width and height are ignored; the size comes from startMachine or setWindowSize.
    machine().fullscreen = mode == OF_FULLSCREEN;
    return true;
  }
  int width() const override { return machine().width; }
  int height() const override { return machine().height; }
  void setFullscreen(bool fullscreen) override {
    machine().fullscreen = fullscreen;
    // Counted on every call, even when the mode does not change.
    ++machine().fullscreenSwitches;
  }
  void setCursorVisible(bool visible) override { machine().cursorHidden = !visible; }
  void show() override {
    // Only the first call records anything; later calls leave the hidden-swap count as it was.
    if (machine().shown) {
      return;
    }
    machine().shown = true;
    machine().swapsWhileHidden = machine().swaps;
  }
  uint64_t elapsedMillis() const override {
    Machine& m = machine();
    const uint64_t t = m.now;
    m.now += m.stepPerRead;
    return t;
  }
  double refreshRate() const override { return 0; }
  void swapBuffers() override { ++machine().swaps; }
  void pollEvents(std::vector<InputEvent>& out) override {
    std::vector<InputEvent>& q = machine().queue;
    out.insert(out.end(), q.begin(), q.end());
    q.clear();
  }
  void close() override {}
};

class HeadlessRenderer : public Renderer {
public:
  // Clearing here leaves renderedBatches holding only the current frame's batches.
  void beginFrame(int, int) override { machine().batches.clear(); }
  void clear(const ofColor&) override {}
  void drawBatch(const Batch& batch) override {
    // Kept for the kit's tests; a program that records nothing looks at none.
    if (!recording()) {
      return;
    }
    std::vector<RenderedBatch>& b = machine().batches;
    if (b.size() >= kKeptBatches) {
      b.erase(b.begin(), b.begin() + static_cast<long>(kKeptBatches / 2));
    }
    b.push_back(batch);
  }
  unsigned createAlphaTexture(int w, int h, const unsigned char* pixels) override {
    unsigned id = textures().next++;
    Texture& t = textures().byId[id];
    t.width = w;
    t.height = h;
    // One alpha byte per texel, w * h bytes. Ids only ever increase until install resets the
    // textures.
    t.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h));
    return id;
  }
  void deleteTexture(unsigned texture) override { textures().byId.erase(texture); }
};

class HeadlessSound : public SoundDevice {
public:
  bool open(std::string&) override { return true; }
  // Stops every channel but keeps the loaded samples and their lengths.
  void close() override {
    for (Channel& c : machine().channels) {
      c.active = false;
    }
  }
  int channelCount() const override { return kChannels; }
  int loadSample(const std::string& path, double& lengthMs, std::string& error) override {
    lengthMs = 0;
    WavFile wav;
    if (!wav.open(path, error)) {
      return 0;
    }
    lengthMs = wav.layout().lengthMs();
    int handle = machine().nextSample++;
    machine().samples[handle] = lengthMs;
    return handle;
  }
  void freeSample(int handle) override {
    // Every channel playing this handle stops before its length is forgotten, so isPlaying reports
    // false for it.
    for (Channel& c : machine().channels) {
      if (c.sample == handle) {
        c.active = false;
      }
    }
    machine().samples.erase(handle);
  }
  void play(int channel, int handle, bool loop, float volume) override {
    // Recorded before the checks, so a play on a bad channel or with an unknown handle still shows
    // in the recording.
    recordDevicePlay(channel, loop, volume);
    if (!valid(channel) || machine().samples.count(handle) == 0) {
      return;
    }
    // The start is the test's clock, which isPlaying measures against.
    machine().channels[static_cast<size_t>(channel)] =
        Channel{true, handle, machine().now, loop, volume};
  }
  void stop(int channel) override {
    if (valid(channel)) {
      machine().channels[static_cast<size_t>(channel)].active = false;
    }
  }
  void setVolume(int channel, float volume) override {
    if (valid(channel)) {
      machine().channels[static_cast<size_t>(channel)].volume = volume;
    }
  }
  bool isPlaying(int channel) const override {
    if (!valid(channel)) {
      return false;
    }
    const Channel& c = machine().channels[static_cast<size_t>(channel)];
    auto sample = machine().samples.find(c.sample);
    if (!c.active || sample == machine().samples.end()) {
      return false;
    }
    // Signed, so a clock the test set back to before the start still plays.
    double elapsed = static_cast<double>(static_cast<int64_t>(machine().now - c.start));
    // A looping channel plays until stopped. Otherwise a 500 ms sample started at 1000 still plays
    // at 1499 and has ended at 1500.
    return c.loop || elapsed < sample->second;
  }
  void update() override {}

private:
  static bool valid(int channel) { return channel >= 0 && channel < kChannels; }
};

// A new machine of this size, recording, with the generator seeded.
void startMachine(int width, int height, unsigned seed) {
  Machine& m = machine();
  // Resets the queue, recording, batches, samples and channels along with everything else; the
  // fonts' textures are untouched.
  m = Machine();
  m.width = width;
  m.height = height;
  // Points the kit's recording at the new machine's record.
  setRecording(&m.recording);
  seedRandom(seed);
}

}  // namespace

void install(int width, int height, unsigned seed) {
  // The headless sound device always opens, so this install always has sound.
  installWithSound(std::make_unique<HeadlessSound>(), width, height, seed);
}

bool installWithSound(std::unique_ptr<SoundDevice> sound, int width, int height, unsigned seed) {
  Backend b;
  b.window = std::make_unique<HeadlessWindow>();
  b.renderer = std::make_unique<HeadlessRenderer>();
  b.sound = std::move(sound);
  // Must come before startMachine: installBackend clears the recording, and startMachine sets it
  // again.
  installBackend(std::move(b));
  // Textures reset only here, never on restart or restore.
  textures() = Textures();
  startMachine(width, height, seed);
  // Opened once the device it replaces is closed, as ofSetupOpenGL does.
  std::string error;
  std::unique_ptr<SoundDevice>& device = backend().sound;
  if (device && !device->open(error)) {
    // A device that fails to open is dropped, and false tells the caller the backend has no sound.
    device.reset();
  }
  return device != nullptr;
}

void restart(int width, int height, unsigned seed) {
  // Keeps the backend, textures and generation, so states saved before a restart can still be
  // restored.
  resetProgramState();
  startMachine(width, height, seed);
}

class KitState {
public:
  uint64_t generation = 0;
  Machine machine;
  Recording* recording = nullptr;
  std::vector<std::function<void()>> modules;
};

std::shared_ptr<const KitState> saveState() {
  auto s = std::make_shared<KitState>();
  // Ties the snapshot to this install; restoreState refuses one taken under another install and
  // changes nothing.
  s->generation = backendGeneration();
  s->machine = machine();
  s->recording = recording();
  // The generator's state first, then one restore per program module; restoreState runs them in
  // this order.
  s->modules.push_back(saveRandomState());
  saveProgramState(s->modules);
  return s;
}

bool restoreState(const KitState& state) {
  if (state.generation != backendGeneration()) {
    return false;
  }
  machine() = state.machine;
  setRecording(state.recording);
  for (const std::function<void()>& restore : state.modules) {
    restore();
  }
  return true;
}

// The size changes at once, and the queued WindowResized reaches the loop at its next poll.
void setWindowSize(int width, int height) {
  Machine& m = machine();
  m.width = width;
  m.height = height;
  InputEvent e;
  e.type = InputEvent::WindowResized;
  e.width = width;
  e.height = height;
  m.queue.push_back(e);
}

void setTime(uint64_t ms) {
  machine().now = ms;
}
uint64_t time() {
  return machine().now;
}
// Zero keeps the clock still between setTime calls.
void setTimeStepPerRead(uint64_t ms) {
  machine().stepPerRead = ms;
}

void runFrame(ofBaseApp& app) {
  ofkit::runFrame(app);
}
void runFrameWithoutDrawing(ofBaseApp& app) {
  ofkit::runFrameWithoutDrawing(app);
}
void runSetup(ofBaseApp& app) {
  ofkit::setupApp(app);
}
bool loopEnded() {
  return ofkit::loopEnded();
}

namespace {

void queue(InputEvent::Type type, float x, float y, int button, int key) {
  // Fields a caller does not pass stay 0; key events carry position (0, 0).
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.button = button;
  e.key = key;
  machine().queue.push_back(e);
}

}  // namespace

void queueMouseMove(float x, float y) {
  queue(InputEvent::MouseMoved, x, y, 0, 0);
}
void queueMousePress(float x, float y, int button) {
  queue(InputEvent::MousePressed, x, y, button, 0);
}
void queueMouseRelease(float x, float y, int button) {
  queue(InputEvent::MouseReleased, x, y, button, 0);
}
void queueKeyPress(int key) {
  queue(InputEvent::KeyPressed, 0, 0, 0, key);
}
void queueKeyRelease(int key) {
  queue(InputEvent::KeyReleased, 0, 0, 0, key);
}
void queueClose() {
  queue(InputEvent::CloseRequested, 0, 0, 0, 0);
}

std::vector<DrawCall>& drawCalls() {
  return machine().recording.draws;
}
std::vector<SoundCall>& soundCalls() {
  return machine().recording.sounds;
}
std::vector<bool>& fullscreenCalls() {
  return machine().recording.fullscreen;
}
std::vector<bool>& cursorCalls() {
  return machine().recording.cursor;
}
std::vector<FontLoad>& fontLoads() {
  return machine().recording.fontLoads;
}
bool cursorHidden() {
  return machine().cursorHidden;
}
bool isFullscreen() {
  return machine().fullscreen;
}
uint64_t randomDrawCount() {
  return ofkit::randomDrawCount();
}

std::vector<RenderedBatch>& renderedBatches() {
  return machine().batches;
}

// Null for an unknown or deleted id. Since the textures live in a std::map, the pointer stays
// valid until that texture is erased or install resets the textures.
const Texture* texture(unsigned id) {
  auto t = textures().byId.find(id);
  return t == textures().byId.end() ? nullptr : &t->second;
}

size_t textureCount() {
  return textures().byId.size();
}

const std::vector<Channel>& soundChannels() {
  return machine().channels;
}
int fullscreenSwitches() {
  return machine().fullscreenSwitches;
}
bool windowShown() {
  return machine().shown;
}
int swapsWhileHidden() {
  // Before the window is shown, every swap so far was made while it was hidden.
  return machine().shown ? machine().swapsWhileHidden : machine().swaps;
}

}  // namespace headless
}  // namespace ofkit
