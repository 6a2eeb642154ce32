// The real window: GLFW 3.3 with an OpenGL 2.1 compatibility context, made
// hidden and mapped by show() once the first frame is drawn.
// GLFW callbacks only queue events; pollEvents hands them to the kit's loop.
#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GLFW/glfw3.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "frame_pacer.h"
#include "ofConstants.h"
#include "x11_first_picture.h"

namespace ofkit {
namespace {

// GLFW reports errors through a callback; keep the last one so open() can say why it failed.
std::string& lastGlfwError() {
  static std::string error;
  return error;
}

void onGlfwError(int code, const char* description) {
  (void)code;
  lastGlfwError() = description ? description : "unknown GLFW error";
}

std::string withReason(const std::string& what) {
  const std::string& reason = lastGlfwError();
  return reason.empty() ? what : what + ": " + reason;
}

// The first code point of a UTF-8 string, or 0.
int firstCodePoint(const char* s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  if (!p || !p[0])
    return 0;
  if (p[0] < 0x80)
    return p[0];
  int extra = (p[0] >= 0xF0) ? 3 : (p[0] >= 0xE0) ? 2 : (p[0] >= 0xC0) ? 1 : 0;
  int cp = p[0] & (0x3F >> extra);
  for (int i = 1; i <= extra; i++) {
    if ((p[i] & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return cp;
}

// Keys that type no character: the kit's codes, or 0 for keys the kit does not report.
int specialKeyCode(int key) {
  switch (key) {
    case GLFW_KEY_ESCAPE:
      return OF_KEY_ESC;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return OF_KEY_RETURN;
    case GLFW_KEY_LEFT:
      return OF_KEY_LEFT;
    case GLFW_KEY_UP:
      return OF_KEY_UP;
    case GLFW_KEY_RIGHT:
      return OF_KEY_RIGHT;
    case GLFW_KEY_DOWN:
      return OF_KEY_DOWN;
    case GLFW_KEY_SPACE:
      return ' ';
    case GLFW_KEY_BACKSPACE:
      return 8;
    case GLFW_KEY_TAB:
      return 9;
    case GLFW_KEY_DELETE:
      return 127;
    case GLFW_KEY_PAGE_UP:
      return 360;
    case GLFW_KEY_PAGE_DOWN:
      return 361;
    case GLFW_KEY_HOME:
      return 362;
    case GLFW_KEY_END:
      return 363;
    case GLFW_KEY_INSERT:
      return 364;
    default:
      break;
  }
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
    return 257 + (key - GLFW_KEY_F1);
  return 0;
}

// Buttons as the kit numbers them: left 0, middle 1, right 2.
int kitButton(int button) {
  switch (button) {
    case GLFW_MOUSE_BUTTON_RIGHT:
      return 2;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return 1;
    default:
      return button;
  }
}

class GlfwWindow : public Window {
public:
  explicit GlfwWindow(int samples) : samples_(samples) {}
  ~GlfwWindow() override { close(); }

  bool open(int w, int h, int mode, std::string& error) override {
    glfwSetErrorCallback(onGlfwError);
    lastGlfwError().clear();
    if (!glfwInit()) {
      error = withReason("cannot start GLFW");
      return false;
    }
    initialised_ = true;

    window_ = createWindow(w, h, samples_);
    // A display without multisampled visuals still gets a window.
    if (!window_ && samples_ > 0)
      window_ = createWindow(w, h, 0);
    if (!window_) {
      error = withReason("cannot open a " + std::to_string(w) + "x" + std::to_string(h) +
                         " OpenGL 2.1 window");
      close();
      return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);

    // GLEW may not find a GLX display when GLFW's context comes from elsewhere;
    // the renderer only needs OpenGL 1.x entry points, which libGL exports itself.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
      error = std::string("cannot initialise GLEW: ") +
              reinterpret_cast<const char*>(glewGetErrorString(glew));
      close();
      return false;
    }

    glfwSetWindowUserPointer(window_, this);
    glfwSetInputMode(window_, GLFW_LOCK_KEY_MODS, GLFW_TRUE);
    glfwSetCursorPosCallback(window_, onCursorPos);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetScrollCallback(window_, onScroll);
    glfwSetKeyCallback(window_, onKey);
    glfwSetCharCallback(window_, onChar);
    glfwSetWindowSizeCallback(window_, onSize);
    glfwSetWindowCloseCallback(window_, onClose);

    glfwGetWindowSize(window_, &width_, &height_);
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);
    if (mode == OF_FULLSCREEN)
      setFullscreen(true);
    updateFramePeriod();
    start_ = std::chrono::steady_clock::now();
    return true;
  }

  // Cached from the size callback: asking the X server on every call would cost a round trip.
  int width() const override { return width_; }
  int height() const override { return height_; }

  void show() override {
    if (!window_)
      return;
    if (shown_) {
      // The first frame has been swapped to the mapped window.
      if (heldPicture_)
        releaseFirstPicture(window_);
      heldPicture_ = false;
      return;
    }
    shown_ = true;
    // The driver may still be rendering the frame (a software one renders it
    // only at the swap); mapped before that, the window would stand empty.
    glFinish();
    if (fullscreen_) {
      // GLFW maps the window as it covers the monitor.
      fullscreen_ = false;
      setFullscreen(true);
    } else {
      // Mapped with the frame as its background, the window is never empty
      // before the swap gets there.
      heldPicture_ = holdFirstPicture(window_);
      glfwShowWindow(window_);
    }
  }

  void setFullscreen(bool fullscreen) override {
    if (!window_ || fullscreen == fullscreen_)
      return;
    if (!shown_) {
      // Covering the monitor would map the window before its first frame: only
      // the size changes now, and show() does the rest.
      holdFullscreen(fullscreen);
      return;
    }
    if (fullscreen) {
      noteWindowedPlace();
      MonitorMode target = currentMode();
      const GLFWvidmode* vm = target.mode;
      if (!vm)
        return;
      // The monitor's own mode: GLFW then covers it without a mode switch, as a borderless window.
      glfwSetWindowMonitor(window_, target.monitor, 0, 0, vm->width, vm->height, vm->refreshRate);
    } else {
      glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
    }
    fullscreen_ = fullscreen;
    glfwSwapInterval(1);
    updateFramePeriod();
    glfwGetWindowSize(window_, &width_, &height_);
  }

  void setCursorVisible(bool visible) override {
    if (window_)
      glfwSetInputMode(window_, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
  }

  double refreshRate() const override { return pacer_.refreshRate(); }

  uint64_t elapsedMillis() const override {
    auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  }

  void swapBuffers() override {
    if (!window_)
      return;
    glfwSwapBuffers(window_);
    paceFrame();
  }

  void pollEvents(std::vector<InputEvent>& out) override {
    if (!window_)
      return;
    pendingPress_ = -1;
    glfwPollEvents();
    pendingPress_ = -1;
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

  void close() override {
    if (window_) {
      glfwDestroyWindow(window_);
      window_ = nullptr;
    }
    if (initialised_) {
      glfwTerminate();
      initialised_ = false;
    }
    fullscreen_ = false;
    shown_ = false;
    heldPicture_ = false;
  }

private:
  void holdFullscreen(bool fullscreen) {
    if (fullscreen) {
      noteWindowedPlace();
      const GLFWvidmode* vm = currentMode().mode;
      if (!vm)
        return;
      width_ = vm->width;
      height_ = vm->height;
    } else {
      width_ = windowedW_;
      height_ = windowedH_;
    }
    fullscreen_ = fullscreen;
  }

  static GlfwWindow* self(GLFWwindow* w) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  }

  static GLFWwindow* createWindow(int w, int h, int samples) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Hidden until the app's setup has run and its first frame is drawn, so no
    // empty window ever shows.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // Losing focus must not minimise the full-screen window.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    return glfwCreateWindow(w, h, "tolvex", nullptr, nullptr);
  }

  // The monitor holding the window's centre, else the primary one.
  GLFWmonitor* currentMonitor() const {
    int cx = windowedX_ + windowedW_ / 2, cy = windowedY_ + windowedH_ / 2;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; i++) {
      int mx = 0, my = 0;
      glfwGetMonitorPos(monitors[i], &mx, &my);
      const GLFWvidmode* vm = glfwGetVideoMode(monitors[i]);
      if (vm && cx >= mx && cx < mx + vm->width && cy >= my && cy < my + vm->height) {
        return monitors[i];
      }
    }
    return glfwGetPrimaryMonitor();
  }

  struct MonitorMode {
    GLFWmonitor* monitor = nullptr;
    const GLFWvidmode* mode = nullptr;  // null when there is no monitor or GLFW cannot read it
  };

  MonitorMode currentMode() const {
    MonitorMode m;
    m.monitor = currentMonitor();
    m.mode = m.monitor ? glfwGetVideoMode(m.monitor) : nullptr;
    return m;
  }

  // Where the window stands before it goes full screen: that place picks the
  // monitor to cover, and leaving full screen goes back to it.
  void noteWindowedPlace() {
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedW_, &windowedH_);
  }

  InputEvent& push(InputEvent::Type type) {
    queue_.emplace_back();
    queue_.back().type = type;
    queue_.back().x = static_cast<float>(cursorX_);
    queue_.back().y = static_cast<float>(cursorY_);
    return queue_.back();
  }

  // The character a key types without help from the char callback: the layout's
  // character for printable keys, with Shift or Caps Lock making letters uppercase.
  static int keyCharacter(int key, int scancode, int mods) {
    int special = specialKeyCode(key);
    if (special)
      return special;
    int c = firstCodePoint(glfwGetKeyName(key, scancode));
    if (c >= 'a' && c <= 'z') {
      bool upper = ((mods & GLFW_MOD_SHIFT) != 0) != ((mods & GLFW_MOD_CAPS_LOCK) != 0);
      if (upper)
        c = c - 'a' + 'A';
    }
    return c;
  }

  static void onCursorPos(GLFWwindow* w, double x, double y) {
    GlfwWindow* me = self(w);
    me->cursorX_ = x;
    me->cursorY_ = y;
    me->push(InputEvent::MouseMoved);
  }

  static void onMouseButton(GLFWwindow* w, int button, int action, int mods) {
    (void)mods;
    GlfwWindow* me = self(w);
    InputEvent& e =
        me->push(action == GLFW_PRESS ? InputEvent::MousePressed : InputEvent::MouseReleased);
    e.button = kitButton(button);
  }

  static void onScroll(GLFWwindow* w, double dx, double dy) {
    InputEvent& e = self(w)->push(InputEvent::MouseScrolled);
    e.scrollX = static_cast<float>(dx);
    e.scrollY = static_cast<float>(dy);
  }

  // GLFW reports the key first and the character it typed right after, within the same
  // poll; the character (layout, Shift, dead keys) wins and is kept for repeat and release.
  static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods) {
    GlfwWindow* me = self(w);
    me->pendingPress_ = -1;
    if (action == GLFW_RELEASE) {
      auto typed = me->typed_.find(scancode);
      int c = typed != me->typed_.end() ? typed->second : keyCharacter(key, scancode, mods);
      if (typed != me->typed_.end())
        me->typed_.erase(typed);
      if (c)
        me->push(InputEvent::KeyReleased).key = c;
      return;
    }
    bool special = specialKeyCode(key) != 0;
    if (action == GLFW_PRESS)
      me->typed_.erase(scancode);
    auto typed = me->typed_.find(scancode);
    int c = typed != me->typed_.end() ? typed->second : keyCharacter(key, scancode, mods);
    if (!c)
      return;  // modifiers and keys the kit has no code for
    me->push(InputEvent::KeyPressed).key = c;
    if (!special) {
      me->pendingPress_ = static_cast<int>(me->queue_.size()) - 1;
      me->pendingKey_ = scancode;
    }
  }

  static void onChar(GLFWwindow* w, unsigned int codepoint) {
    GlfwWindow* me = self(w);
    if (me->pendingPress_ < 0)
      return;
    me->queue_[me->pendingPress_].key = static_cast<int>(codepoint);
    me->typed_[me->pendingKey_] = static_cast<int>(codepoint);
    me->pendingPress_ = -1;
  }

  static void onSize(GLFWwindow* w, int width, int height) {
    GlfwWindow* me = self(w);
    me->width_ = width;
    me->height_ = height;
    InputEvent& e = me->push(InputEvent::WindowResized);
    e.width = width;
    e.height = height;
  }

  static void onClose(GLFWwindow* w) {
    // The kit's loop decides whether the window goes.
    glfwSetWindowShouldClose(w, GLFW_FALSE);
    self(w)->push(InputEvent::CloseRequested);
  }

  // Vertical sync paces the loop; where the driver ignores it (a virtual display,
  // a compositor that returns at once) the loop would spin as fast as it can, so
  // the pacer holds frames to the monitor's refresh (frame_pacer.cpp).
  void paceFrame() {
    auto next = pacer_.nextFrameAt(std::chrono::steady_clock::now());
    if (std::chrono::steady_clock::now() < next)
      std::this_thread::sleep_until(next);
  }

  // Read when the window opens and when it changes monitor mode, not per frame.
  // GLFW gives whole hertz (a 59.94 Hz mode reads 60), or 0 when the mode has no
  // timings, as Xvfb's has not.
  void updateFramePeriod() {
    const GLFWvidmode* vm = currentMode().mode;
    pacer_.setRefreshRate(vm ? vm->refreshRate : 0);
  }

  int samples_ = 0;
  GLFWwindow* window_ = nullptr;
  bool initialised_ = false;
  FramePacer pacer_{0};
  bool fullscreen_ = false;
  bool shown_ = false;
  bool heldPicture_ = false;  // the first frame is the window's X background
  int width_ = 0, height_ = 0;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
  double cursorX_ = 0, cursorY_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::vector<InputEvent> queue_;
  int pendingPress_ = -1;  // queue index of a key press still waiting for its character
  int pendingKey_ = 0;     // its scancode
  // Scancode -> the character its last press typed; keys the layout gives no GLFW name all
  // share GLFW_KEY_UNKNOWN, but each has its own scancode.
  std::map<int, int> typed_;
};

}  // namespace

std::unique_ptr<Window> makeGlfwWindow(int samples) {
  return std::make_unique<GlfwWindow>(samples);
}

}  // namespace ofkit
