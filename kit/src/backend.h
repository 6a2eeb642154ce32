#pragma once
// The seam between the kit's own logic (loop, drawing state, batching, fonts,
// sound voices) and a platform: a window, a renderer and a sound device.
// The real backends sit on GLFW, OpenGL and SDL2_mixer; the headless one
// records what it is asked to do so tests can look at it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ofColor.h"

namespace ofkit {

struct Vertex {
  float x, y, z;
  float u, v;
  unsigned char r, g, b, a;
};

enum class Primitive { Triangles, Lines };

// A stretch of a batch's vertices drawn as triangles, or as line segments of
// one width (in pixels), textured (with the batch's texture) or not.
struct Run {
  Primitive prim = Primitive::Triangles;
  unsigned texture = 0;
  float lineWidth = 1;
  size_t first = 0, count = 0;
};

// What one draw call covers: runs in drawing order under one texture. Texture 0
// draws untextured; otherwise the vertices' u, v sample an alpha-only texture
// that modulates the vertex colour. Every texture the kit draws with holds
// full alpha at texel (0, 0), so untextured shapes (u, v = 0) can share a
// textured batch and look as if drawn without it.
struct Batch {
  unsigned texture = 0;
  std::vector<Vertex> vertices;
  std::vector<Run> runs;
};

struct InputEvent {
  enum Type {
    MouseMoved,  // the kit turns a move with a button held into a drag
    MousePressed,
    MouseReleased,
    MouseScrolled,
    KeyPressed,
    KeyReleased,
    WindowResized,
    CloseRequested,
  };
  Type type = MouseMoved;
  float x = 0, y = 0;  // pointer position in window pixels
  int button = 0;
  int key = 0;
  float scrollX = 0, scrollY = 0;
  int width = 0, height = 0;
};

class Window {
public:
  virtual ~Window() = default;
  // Opens the window, still hidden, and its context; on failure fills error
  // and returns false.
  virtual bool open(int w, int h, int mode, std::string& error) = 0;
  // Maps the window; the loop calls it after every frame it draws, between
  // drawing and swapping: the first call maps it, the second lets go of what
  // mapping it with that frame took, and later ones do nothing.
  virtual void show() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void setFullscreen(bool fullscreen) = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual uint64_t elapsedMillis() const = 0;
  // The refresh rate in Hz that frames are held to; 0 where nothing holds them
  // (the headless window, whose clock the test sets).
  virtual double refreshRate() const = 0;
  virtual void swapBuffers() = 0;
  // Appends the events that arrived since the last call.
  virtual void pollEvents(std::vector<InputEvent>& out) = 0;
  virtual void close() = 0;
};

class Renderer {
public:
  virtual ~Renderer() = default;
  // Viewport and the 60-degree perspective for a window of w x h pixels.
  virtual void beginFrame(int w, int h) = 0;
  virtual void clear(const ofColor& c) = 0;
  // One draw call, whatever mix of runs the batch holds.
  virtual void drawBatch(const Batch& batch) = 0;
  virtual unsigned createAlphaTexture(int w, int h, const unsigned char* pixels) = 0;
  virtual void deleteTexture(unsigned texture) = 0;
};

// Channels are numbered 0 .. channelCount()-1; the kit decides which channel
// each play uses, the device only mixes.
class SoundDevice {
public:
  virtual ~SoundDevice() = default;
  virtual bool open(std::string& error) = 0;
  virtual void close() = 0;
  virtual int channelCount() const = 0;
  // Returns a handle above 0 and the sound's length, or 0 and an error.
  virtual int loadSample(const std::string& path, double& lengthMs, std::string& error) = 0;
  virtual void freeSample(int handle) = 0;
  virtual void play(int channel, int handle, bool loop, float volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  virtual bool isPlaying(int channel) const = 0;
  virtual void update() = 0;
};

struct Backend {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<SoundDevice> sound;
};

// The backend in use; the real one unless a test installed the headless one.
Backend& backend();
void installBackend(Backend b);

// How ofSetupOpenGL makes the real window and renderer (ofAppRunner.cpp). The
// game keeps the defaults; a test program may choose others before that call.
struct RealBackendOptions {
  int samples = 4;           // the window's multisampling; 0 for a window without
  bool drawEachRun = false;  // every run of a batch its own draw, lines as the GL's own
};
RealBackendOptions& realBackendOptions();

// Real backends (src/backends/).
std::unique_ptr<Window> makeGlfwWindow(int samples);
std::unique_ptr<Renderer> makeGlRenderer(bool drawEachRun);
std::unique_ptr<SoundDevice> makeSdlMixerSound();

}  // namespace ofkit
