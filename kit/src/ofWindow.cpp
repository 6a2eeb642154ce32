// The window as the app asks about it: its size, full screen and the pointer.
#include "backends/headless_recording.h"
#include "kit_internal.h"
#include "ofAppRunner.h"

namespace ofkit {
namespace {

// Whether the app last asked for full screen; repeated requests reach the
// window only when they change it.
bool& fullscreen() {
  static bool f = false;
  return f;
}

}  // namespace

void noteFullscreen(bool on) {
  fullscreen() = on;
}
void resetWindowState() {
  fullscreen() = false;
}

std::function<void()> saveWindowState() {
  return [f = fullscreen()] { fullscreen() = f; };
}

}  // namespace ofkit

int ofGetWindowWidth() {
  ofkit::Window* w = ofkit::backend().window.get();
  return w ? w->width() : 0;
}

int ofGetWindowHeight() {
  ofkit::Window* w = ofkit::backend().window.get();
  return w ? w->height() : 0;
}

void ofSetFullscreen(bool fullscreen) {
  ofkit::recordFullscreen(fullscreen);
  ofkit::Window* w = ofkit::backend().window.get();
  if (!w || fullscreen == ofkit::fullscreen()) {
    return;
  }
  ofkit::fullscreen() = fullscreen;
  w->setFullscreen(fullscreen);
}

void ofHideCursor() {
  ofkit::recordCursor(false);
  if (ofkit::Window* w = ofkit::backend().window.get()) {
    w->setCursorVisible(false);
  }
}

void ofShowCursor() {
  ofkit::recordCursor(true);
  if (ofkit::Window* w = ofkit::backend().window.get()) {
    w->setCursorVisible(true);
  }
}
