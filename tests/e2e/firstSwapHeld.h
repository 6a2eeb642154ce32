#pragma once
// The real window with its first swap held until the program gets SIGUSR1: the
// window is mapped by then (the frame loop shows it between drawing and
// swapping), so a test sees the picture it maps with before any frame is
// swapped to it, for as long as it likes. The program prints "first swap held"
// when it starts to wait. Call holdFirstSwap() at the top of main, before any
// thread is made, and wrap the window after ofSetupOpenGL.
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"

namespace firstSwapHeld {

// Blocked in every thread, so that only sigwait below takes it.
inline void holdFirstSwap() {
  sigset_t go;
  sigemptyset(&go);
  sigaddset(&go, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &go, nullptr);
}

class Window : public ofkit::Window {
public:
  explicit Window(std::unique_ptr<ofkit::Window> real) : real_(std::move(real)) {}

  bool open(int w, int h, int mode, std::string& error) override {
    return real_->open(w, h, mode, error);
  }
  void show() override { real_->show(); }
  int width() const override { return real_->width(); }
  int height() const override { return real_->height(); }
  void setFullscreen(bool fullscreen) override { real_->setFullscreen(fullscreen); }
  void setCursorVisible(bool visible) override { real_->setCursorVisible(visible); }
  uint64_t elapsedMillis() const override { return real_->elapsedMillis(); }
  double refreshRate() const override { return real_->refreshRate(); }
  void swapBuffers() override {
    if (!swapped_) {
      swapped_ = true;
      std::printf("first swap held\n");
      std::fflush(stdout);
      sigset_t go;
      sigemptyset(&go);
      sigaddset(&go, SIGUSR1);
      int signal = 0;
      sigwait(&go, &signal);
    }
    real_->swapBuffers();
  }
  void pollEvents(std::vector<ofkit::InputEvent>& out) override { real_->pollEvents(out); }
  void close() override { real_->close(); }

private:
  std::unique_ptr<ofkit::Window> real_;
  bool swapped_ = false;
};

// Wraps the window ofSetupOpenGL made.
inline void wrapWindow() {
  std::unique_ptr<ofkit::Window>& window = ofkit::backend().window;
  window = std::make_unique<Window>(std::move(window));
}

}  // namespace firstSwapHeld
