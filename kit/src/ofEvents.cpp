// Input events from the window, turned into the app's handlers: a move with
// a button held is a drag, and Escape ends the loop.
#include <cmath>
#include <limits>

#include "kit_internal.h"
#include "ofConstants.h"

namespace ofkit {
namespace {

struct Buttons {
  unsigned held = 0;  // bit n: button n is down
  int last = 0;       // the most recent press still held, for drags
};

Buttons& buttons() {
  static Buttons b;
  return b;
}

unsigned bit(int button) {
  return button >= 0 && button < 32 ? 1u << button : 0u;
}

// Truncated toward zero. The conversion is undefined where the int cannot
// hold the value, so a position beyond the range saturates and one that is
// no number at all reads as 0; within the range nothing changes.
int px(float v) {
  if (std::isnan(v)) {
    return 0;
  }
  if (v >= 2147483648.0f) {
    return std::numeric_limits<int>::max();
  }
  if (v < -2147483648.0f) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(v);
}

}  // namespace

void deliverEvents(ofBaseApp& app, const std::vector<InputEvent>& events) {
  Buttons& b = buttons();
  bool ended = false;
  for (const InputEvent& e : events) {
    // Nothing reaches the app after the event that ended the loop.
    if (ended) {
      return;
    }
    switch (e.type) {
      case InputEvent::MouseMoved:
        if (b.held != 0) {
          app.mouseDragged(px(e.x), px(e.y), b.last);
        } else {
          app.mouseMoved(px(e.x), px(e.y));
        }
        break;
      case InputEvent::MousePressed:
        b.held |= bit(e.button);
        b.last = e.button;
        app.mousePressed(px(e.x), px(e.y), e.button);
        break;
      case InputEvent::MouseReleased:
        b.held &= ~bit(e.button);
        if (e.button == b.last) {
          for (int n = 0; n < 32; ++n) {
            if (b.held & bit(n)) {
              b.last = n;
              break;
            }
          }
        }
        app.mouseReleased(px(e.x), px(e.y), e.button);
        break;
      case InputEvent::MouseScrolled:
        app.mouseScrolled(px(e.x), px(e.y), e.scrollX, e.scrollY);
        break;
      case InputEvent::KeyPressed:
        app.keyPressed(e.key);
        if (e.key == OF_KEY_ESC) {
          endLoop();
          ended = true;
        }
        break;
      case InputEvent::KeyReleased:
        app.keyReleased(e.key);
        break;
      case InputEvent::WindowResized:
        app.windowResized(e.width, e.height);
        break;
      case InputEvent::CloseRequested:
        endLoop();
        ended = true;
        break;
    }
  }
}

void resetInputState() {
  buttons() = Buttons();
}

std::function<void()> saveInputState() {
  return [b = buttons()] { buttons() = b; };
}

}  // namespace ofkit
