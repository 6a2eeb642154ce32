// One frame of the loop, the same for the real window and the headless tests:
// update, clear, draw, the window shown once its first frame is drawn, swap,
// then the frame's input events.
#include "batch.h"
#include "kit_internal.h"

namespace ofkit {
namespace {

struct LoopState {
  bool ended = false;
  std::vector<InputEvent> events;
};

LoopState& loop() {
  static LoopState s;
  return s;
}

void deliverArrivedEvents(Window& window, ofBaseApp& app) {
  std::vector<InputEvent>& events = loop().events;
  events.clear();
  window.pollEvents(events);
  deliverEvents(app, events);
}

}  // namespace

void runFrame(ofBaseApp& app) {
  Backend& b = backend();
  if (b.renderer && b.window) {
    b.renderer->beginFrame(b.window->width(), b.window->height());
  }
  app.update();
  clearWithBackground();
  app.draw();
  batch::flush();
  if (b.window) {
    // Shown between drawing and swapping, so the first picture the window
    // ever holds is this frame, not an empty (black) window.
    b.window->show();
    b.window->swapBuffers();
    deliverArrivedEvents(*b.window, app);
  }
}

void runFrameWithoutDrawing(ofBaseApp& app) {
  app.update();
  if (Window* w = backend().window.get()) {
    deliverArrivedEvents(*w, app);
  }
}

bool loopEnded() {
  return loop().ended;
}
void endLoop() {
  loop().ended = true;
}
void resetLoopState() {
  loop() = LoopState();
}

std::function<void()> saveLoopState() {
  return [s = loop()] { loop() = s; };
}

}  // namespace ofkit
