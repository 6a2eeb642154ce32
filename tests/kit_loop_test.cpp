// The frame loop, input delivery and the window functions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>

#include "backend.h"
#include "backends/headless.h"
#include "backends/headless_recording.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::headless::DrawCall;

// Writes every handler call into a log.
class LogApp : public ofBaseApp {
public:
  std::vector<std::string> log;
  std::vector<std::string>* lastWords = nullptr;

  // When lastWords is set, the destructor copies the log into it and appends "deleted", so a test
  // can still read the handler sequence of an app that ofRunApp has already deleted.
  ~LogApp() override {
    if (lastWords) {
      *lastWords = log;
      lastWords->push_back("deleted");
    }
  }
  void setup() override { log.push_back("setup"); }
  void update() override {
    log.push_back("update");
    // This sets the colour during update, and the first test expects the frame's clear to use it,
    // which shows the clear comes after update.
    ofSetBackgroundColor(80, 80, 120);
  }
  void draw() override {
    log.push_back("draw");
    // This gives each drawn frame a second recorded call after the clear.
    ofDrawCircle(1, 2, 3);
  }
  void exit() override { log.push_back("exit"); }
  void keyPressed(int key) override { add("keyPressed", key); }
  void keyReleased(int key) override { add("keyReleased", key); }
  void mouseMoved(int x, int y) override { add("mouseMoved", x, y); }
  void mouseDragged(int x, int y, int button) override { add("mouseDragged", x, y, button); }
  void mousePressed(int x, int y, int button) override { add("mousePressed", x, y, button); }
  void mouseReleased(int x, int y, int button) override { add("mouseReleased", x, y, button); }
  void windowResized(int w, int h) override { add("windowResized", w, h); }

private:
  // An argument of -1 counts as absent: add("keyPressed", 27) gives "keyPressed 27" and
  // add("mouseMoved", 5, 6) gives "mouseMoved 5 6". A real -1 in b is left out unless c is also
  // given, and a real -1 in c is always left out.
  void add(const std::string& name, int a, int b = -1, int c = -1) {
    std::string s = name + " " + std::to_string(a);
    if (b != -1 || c != -1) {
      s += " " + std::to_string(b);
    }
    if (c != -1) {
      s += " " + std::to_string(c);
    }
    log.push_back(s);
  }
};

// Each test starts from a fresh headless install of 1024 by 768 with seed 3. The later tests show
// that install also clears the ended-loop flag and the clock's step.
class KitLoop : public ::testing::Test {
protected:
  void SetUp() override { ofkit::headless::install(1024, 768, 3); }
  // The fixture owns this app, so only ofRunApp's test relies on the loop deleting one.
  LogApp app;
};

using Log = std::vector<std::string>;

TEST_F(KitLoop, AFrameUpdatesClearsDrawsThenDeliversEvents) {
  ofkit::headless::runSetup(app);
  ofkit::headless::queueMouseMove(5, 6);
  ofkit::headless::runFrame(app);
  // Queued input reaches the app only after update and draw have run.
  EXPECT_EQ(app.log, (Log{"setup", "update", "draw", "mouseMoved 5 6"}));

  const std::vector<DrawCall>& calls = ofkit::headless::drawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, DrawCall::Clear);
  // The colour the update just set is the one the frame clears with.
  EXPECT_EQ(calls[0].color, ofColor(80, 80, 120, 255));
  EXPECT_EQ(calls[1].kind, DrawCall::Circle);
  // The frame's end drew the batch.
  EXPECT_EQ(ofkit::headless::renderedBatches().size(), 1u);
}

TEST_F(KitLoop, AFrameWithoutDrawingUpdatesThenDeliversEvents) {
  // Escape ends the loop, so the 'f' release queued after it is never delivered. A frame without
  // drawing records no calls and renders no batch.
  ofkit::headless::queueMouseMove(5, 6);
  ofkit::headless::queueKeyPress(OF_KEY_ESC);
  ofkit::headless::queueKeyRelease('f');
  ofkit::headless::runFrameWithoutDrawing(app);
  EXPECT_EQ(app.log, (Log{"update", "mouseMoved 5 6", "keyPressed 27"}));
  EXPECT_TRUE(ofkit::headless::loopEnded());
  EXPECT_TRUE(ofkit::headless::drawCalls().empty());
  EXPECT_TRUE(ofkit::headless::renderedBatches().empty());
}

TEST_F(KitLoop, WithTheRecordingsOffNothingIsKept) {
  // With recording off, even a circle drawn between frames leaves no trace.
  ofkit::setRecording(nullptr);
  ofkit::headless::runFrame(app);
  ofDrawCircle(1, 1, 1);
  ofkit::headless::runFrame(app);
  EXPECT_EQ(app.log, (Log{"update", "draw", "update", "draw"}));
  EXPECT_TRUE(ofkit::headless::drawCalls().empty());
  EXPECT_TRUE(ofkit::headless::renderedBatches().empty());
}

// All three events are queued between frames. They arrive together in the next frame, 'a' as 97,
// duplicates included, and the frame after that has none.
TEST_F(KitLoop, EventsQueuedDuringAFrameWaitForTheNext) {
  ofkit::headless::runFrame(app);
  app.log.clear();
  ofkit::headless::queueKeyPress('a');
  ofkit::headless::queueKeyPress('a');
  ofkit::headless::queueKeyRelease('a');
  ofkit::headless::runFrame(app);
  ofkit::headless::runFrame(app);
  EXPECT_EQ(app.log, (Log{"update", "draw", "keyPressed 97", "keyPressed 97", "keyReleased 97",
                          "update", "draw"}));
}

// Coordinates truncate toward zero: 10.7 gives 10, -4.5 gives -4, and 767.99 gives 767. Button 0
// is still held after button 2's press and release, so the move to 31,1 is a drag with button 0.
// After button 0 is released, the next move is a plain move.
TEST_F(KitLoop, AMoveWithAButtonHeldIsADrag) {
  ofkit::headless::queueMouseMove(10.7f, 20.9f);
  ofkit::headless::queueMousePress(11, 21, 0);
  ofkit::headless::queueMouseMove(30.5f, -4.5f);
  ofkit::headless::queueMousePress(30, 0, 2);
  ofkit::headless::queueMouseRelease(30, 0, 2);
  ofkit::headless::queueMouseMove(31, 1);
  ofkit::headless::queueMouseRelease(31, 1, 0);
  ofkit::headless::queueMouseMove(-0.5f, 767.99f);
  ofkit::headless::runFrame(app);
  EXPECT_EQ(app.log, (Log{"update", "draw", "mouseMoved 10 20", "mousePressed 11 21 0",
                          "mouseDragged 30 -4 0", "mousePressed 30 0 2", "mouseReleased 30 0 2",
                          "mouseDragged 31 1 0", "mouseReleased 31 1 0", "mouseMoved 0 767"}));
}

// The float-to-int conversion saturates. NaN gives 0. 2147483520 is exactly representable and
// stays as it is. 2147483648 lies just past INT_MAX and clamps. -2147483648 equals INT_MIN, and
// -2147483904 lies below it and clamps.
TEST_F(KitLoop, PointerPositionsBeyondTheIntRangeSaturate) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float position;
    int pixel;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {inf, INT_MAX},
      {-inf, INT_MIN},
      {1e10f, INT_MAX},
      {-1e10f, INT_MIN},
      {2147483648.0f, INT_MAX},
      {2147483520.0f, 2147483520},
      {-2147483648.0f, INT_MIN},
      {-2147483904.0f, INT_MIN},
      {-767.75f, -767},
      {-0.5f, 0},
  };
  // All the moves are queued before one frame, so the expected log lists them in queue order.
  for (const auto& c : cases) {
    ofkit::headless::queueMouseMove(c.position, c.position);
  }
  ofkit::headless::runFrame(app);
  Log expected = {"update", "draw"};
  for (const auto& c : cases) {
    expected.push_back("mouseMoved " + std::to_string(c.pixel) + " " + std::to_string(c.pixel));
  }
  EXPECT_EQ(app.log, expected);
}

TEST_F(KitLoop, EscapeEndsTheLoop) {
  ofkit::headless::queueKeyPress(OF_KEY_ESC);
  ofkit::headless::queueKeyRelease('f');
  EXPECT_FALSE(ofkit::headless::loopEnded());
  ofkit::headless::runFrame(app);
  EXPECT_TRUE(ofkit::headless::loopEnded());
  EXPECT_EQ(app.log, (Log{"update", "draw", "keyPressed 27"}));
}

// A close request ends the loop just as escape does, and a new install clears that state.
TEST_F(KitLoop, TheCloseButtonEndsTheLoop) {
  ofkit::headless::queueClose();
  ofkit::headless::runFrame(app);
  EXPECT_TRUE(ofkit::headless::loopEnded());
  ofkit::headless::install();
  EXPECT_FALSE(ofkit::headless::loopEnded());
}

// The width and height are read from the backend on each call, before any frame runs. The resize
// is also delivered as an event in the next frame.
TEST_F(KitLoop, ResizingIsDeliveredAndReadOnEveryCall) {
  EXPECT_EQ(ofGetWindowWidth(), 1024);
  EXPECT_EQ(ofGetWindowHeight(), 768);
  ofkit::headless::setWindowSize(640, 480);
  EXPECT_EQ(ofGetWindowWidth(), 640);
  EXPECT_EQ(ofGetWindowHeight(), 480);
  ofkit::headless::runFrame(app);
  EXPECT_EQ(app.log.back(), "windowResized 640 480");
}

// ofRunApp takes ownership. It runs setup, frames until escape, then exit, then deletes the app,
// and returns 0.
TEST_F(KitLoop, RunAppSetsUpRunsUntilEscapeThenDeletesTheApp) {
  Log lastWords;
  LogApp* owned = new LogApp();
  owned->lastWords = &lastWords;
  ofkit::headless::queueKeyPress(OF_KEY_ESC);
  EXPECT_EQ(ofRunApp(owned), 0);
  EXPECT_EQ(lastWords, (Log{"setup", "update", "draw", "keyPressed 27", "exit", "deleted"}));
}

// Notes in each handler whether the window is showing yet.
class ShowApp : public ofBaseApp {
public:
  Log log;
  void setup() override { note("setup"); }
  void update() override { note("update"); }
  void draw() override { note("draw"); }

private:
  // Records each handler together with the headless window's visibility at the moment it runs.
  void note(const std::string& what) {
    log.push_back(what + (ofkit::headless::windowShown() ? " shown" : " hidden"));
  }
};

// The window becomes visible between the first frame's draw and its buffer swap. No swap happens
// while it is hidden, and the second frame runs shown.
TEST_F(KitLoop, TheWindowShowsOnceSetupHasRunAndTheFirstFrameIsDrawn) {
  ShowApp watcher;
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  ofkit::headless::runSetup(watcher);
  EXPECT_FALSE(ofkit::headless::windowShown());
  ofkit::headless::runFrame(watcher);
  ofkit::headless::runFrame(watcher);
  EXPECT_EQ(watcher.log,
            (Log{"setup hidden", "update hidden", "draw hidden", "update shown", "draw shown"}));
  // Shown before that frame was swapped in: the first picture it holds is the game's.
  EXPECT_EQ(ofkit::headless::swapsWhileHidden(), 0);
}

// Every call is recorded, but only a change of state counts as a switch: four calls give two
// switches.
TEST_F(KitLoop, FullscreenRepeatedChangesNothing) {
  ofSetFullscreen(true);
  ofSetFullscreen(true);
  EXPECT_TRUE(ofkit::headless::isFullscreen());
  EXPECT_EQ(ofkit::headless::fullscreenSwitches(), 1);
  ofSetFullscreen(false);
  ofSetFullscreen(false);
  EXPECT_FALSE(ofkit::headless::isFullscreen());
  EXPECT_EQ(ofkit::headless::fullscreenSwitches(), 2);
  EXPECT_EQ(ofkit::headless::fullscreenCalls(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(KitLoop, CursorAndClock) {
  EXPECT_FALSE(ofkit::headless::cursorHidden());
  ofHideCursor();
  EXPECT_TRUE(ofkit::headless::cursorHidden());
  // After install the clock reads 0. setTime accepts values beyond 32 bits.
  EXPECT_EQ(ofGetElapsedTimeMillis(), 0u);
  ofkit::headless::setTime(123456789012ULL);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 123456789012ULL);
}

// Each read returns the current time and then advances it by the step. headless::time() reads
// without advancing, so 1006 is still there for the next read. Install resets the step to 0.
TEST_F(KitLoop, AClockWithAStepPerReadMovesOnAfterEachRead) {
  ofkit::headless::setTime(1000);
  ofkit::headless::setTimeStepPerRead(3);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 1000u);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 1003u);
  EXPECT_EQ(ofkit::headless::time(), 1006u);
  ofkit::headless::setTimeStepPerRead(0);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 1006u);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 1006u);
  ofkit::headless::setTimeStepPerRead(5);
  ofkit::headless::install(1024, 768, 1);
  ofkit::headless::setTime(50);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 50u);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 50u) << "install keeps the clock still again";
}

// ofSetupOpenGL leaves the seed that install chose (3) in place, so reseeding with 3 repeats the
// first draw.
TEST_F(KitLoop, SetupKeepsTheSeedTheTestChose) {
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  float first = ofRandom(0, 1);
  ofSeedRandom(3);
  EXPECT_EQ(ofRandom(0, 1), first);
}

// A window whose open always fails with a message. Its other members do nothing, since the test
// never gets past opening.
class NoDisplay : public ofkit::Window {
public:
  bool open(int, int, int, std::string& error) override {
    error = "no display (DISPLAY is not set)";
    return false;
  }
  void show() override {}
  int width() const override { return 0; }
  int height() const override { return 0; }
  void setFullscreen(bool) override {}
  void setCursorVisible(bool) override {}
  uint64_t elapsedMillis() const override { return 0; }
  double refreshRate() const override { return 0; }
  void swapBuffers() override {}
  void pollEvents(std::vector<ofkit::InputEvent>&) override {}
  void close() override {}
};

TEST(KitStartup, AWindowThatCannotOpenExitsWithOneLine) {
  // The threadsafe style re-executes the test binary for the death test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The process must exit with code 1 after writing exactly one stderr line: the prefix followed
  // by the window's own error text.
  EXPECT_EXIT(
      {
        ofkit::Backend b;
        b.window = std::make_unique<NoDisplay>();
        ofkit::installBackend(std::move(b));
        ofSetupOpenGL(1024, 768, OF_WINDOW);
      },
      testing::ExitedWithCode(1),
      "^tolvex: cannot open a window: no display \\(DISPLAY is not set\\)\n$");
}

}  // namespace
