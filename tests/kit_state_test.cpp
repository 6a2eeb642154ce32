// The headless kit saved between two frames and put back later: whatever ran
// in between, the same calls from there on give the same results, draws and
// recordings as they did the first time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::headless::DrawCall;
using ofkit::headless::SoundCall;

// Records each callback as one text line, so two runs can be compared line by line; update() notes
// the elapsed milliseconds, so a clock that was not restored shows up there too.
class EventLog : public ofBaseApp {
public:
  std::vector<std::string> log;
  void update() override { log.push_back("update " + std::to_string(ofGetElapsedTimeMillis())); }
  void mouseMoved(int x, int y) override { add("moved", x, y); }
  // The button is folded into the second number: a drag at (5, 6) with button 2 is logged as
  // "dragged 5 2006".
  void mouseDragged(int x, int y, int button) override { add("dragged", x, y + 1000 * button); }
  void keyReleased(int key) override { add("released", key, 0); }
  void windowResized(int w, int h) override { add("resized", w, h); }

private:
  void add(const std::string& what, int a, int b) {
    log.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

// Writes the colour as "r,g,b,a", for example ofColor(10, 20, 30, 40) gives "10,20,30,40"; each
// channel goes through std::to_string, so it comes out as a number, not a character.
std::string text(const ofColor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

// SetUp moves each part of the kit away from its defaults before a test saves: sounds, clock,
// generator, style, window, cursor and input. A restore that missed any of them would change what
// future() returns.
class KitState : public ::testing::Test {
protected:
  void SetUp() override {
    ofkit::headless::install(800, 600, 4);
    ASSERT_TRUE(music.load("sounds/introTOLVEX.wav"));
    ASSERT_TRUE(beat.load("sounds/hush.wav"));
    beat.setMultiPlay(true);
    music.play();
    beat.play();
    ofkit::headless::setTime(500);
    ofkit::headless::setTimeStepPerRead(1);
    // 37 draws leave the generator away from its start, so the saved state carries a nonzero draw
    // count.
    for (int i = 0; i < 37; ++i) {
      ofRandom(0, 1);
    }
    ofSetColor(10, 20, 30, 40);
    ofNoFill();
    ofSetLineWidth(3);
    ofBackground(1, 2, 3);
    ofSetFullscreen(true);
    ofHideCursor();
    // The press is used up by this frame; its matching release is only queued later, in messUp().
    ofkit::headless::queueMousePress(5, 6, 2);
    ofkit::headless::runFrame(app);
    // Left for the frames after the save: a queued event and a pending shape.
    ofkit::headless::queueMouseMove(50, 60);
    ofDrawCircle(7, 7, 7);
  }

  // Everything the kit tells its caller over a few frames of calls.
  std::vector<std::string> future() {
    std::vector<std::string> t;
    auto note = [&t](const std::string& s) { t.push_back(s); };
    // Each frame ends by drawing, playing the beat again and queueing a key release ('a', 'b',
    // then 'c'), so the next frame has input and output to record.
    for (int frame = 0; frame < 3; ++frame) {
      app.log.clear();
      ofkit::headless::runFrame(app);
      for (const std::string& line : app.log) {
        note(line);
      }
      // The next draw and the running draw count together show the generator's state after each
      // frame.
      note("random " + std::to_string(ofRandom(0, 1000)) + " " +
           std::to_string(ofkit::headless::randomDrawCount()));
      note("time " + std::to_string(ofkit::headless::time()));
      note("window " + std::to_string(ofGetWindowWidth()) + "x" +
           std::to_string(ofGetWindowHeight()) + " " +
           std::to_string(ofkit::headless::isFullscreen()) +
           std::to_string(ofkit::headless::cursorHidden()) +
           std::to_string(ofkit::headless::loopEnded()));
      for (const auto& b : ofkit::headless::renderedBatches()) {
        note("batch " + std::to_string(b.vertices.size()) + " " +
             std::to_string(b.vertices.empty() ? 0.0f : b.vertices[0].x));
      }
      note("playing " + std::to_string(music.isPlaying()) + std::to_string(beat.isPlaying()) + " " +
           std::to_string(beat.getVolume()));
      for (const ofkit::headless::Channel& c : ofkit::headless::soundChannels()) {
        note("channel " + std::to_string(c.active) + " " + std::to_string(c.sample) + " " +
             std::to_string(c.start) + " " + std::to_string(c.loop));
      }
      ofDrawLine(1, 2, 3, 4);
      beat.play();
      ofkit::headless::queueKeyRelease('a' + frame);
    }
    // A last frame after leaving fullscreen and resizing brings windowResized and the fullscreen
    // calls into the record.
    ofSetFullscreen(false);
    ofkit::headless::setWindowSize(300, 200);
    ofkit::headless::runFrame(app);
    for (const std::string& line : app.log) {
      note(line);
    }
    note("background " + text(ofGetBackgroundColor()));
    // The draw, sound and fullscreen recordings are read only once, after all four frames, so the
    // comparison covers whatever the kit keeps in them.
    for (const DrawCall& d : ofkit::headless::drawCalls()) {
      note("draw " + std::to_string(d.kind) + " " + text(d.color) + " " + std::to_string(d.fill) +
           " " + std::to_string(d.lineWidth) + " " + std::to_string(d.p1.x));
    }
    for (const SoundCall& s : ofkit::headless::soundCalls()) {
      note("sound " + std::to_string(s.kind) + " " + std::to_string(s.player) + " " + s.file);
    }
    for (bool f : ofkit::headless::fullscreenCalls()) {
      note("fullscreen " + std::to_string(f));
    }
    note("switches " + std::to_string(ofkit::headless::fullscreenSwitches()));
    return t;
  }

  // Something different in every part of the kit.
  void messUp() {
    ofkit::headless::queueMouseRelease(5, 6, 2);
    // ESC reaches the app in this frame, and future() notes loopEnded, so any change it makes has
    // to be undone by the restore.
    ofkit::headless::queueKeyPress(OF_KEY_ESC);
    ofkit::headless::runFrame(app);
    ofSeedRandom(77);
    ofRandom(0, 1);
    ofSetColor(200, 100, 0);
    ofFill();
    ofSetLineWidth(9);
    ofBackground(90, 90, 90);
    ofSetFullscreen(false);
    ofShowCursor();
    music.stop();
    beat.setVolume(0.25f);
    beat.play();
    ofkit::headless::setWindowSize(123, 45);
    ofkit::headless::setTime(1 << 30);
    ofkit::headless::setTimeStepPerRead(0);
    ofDrawCircle(9, 9, 9);
    // The recordings are changed as well: draws are cleared and an empty SoundCall is added, so
    // the restore has to bring back the recorded lists, not just live state.
    ofkit::headless::drawCalls().clear();
    ofkit::headless::soundCalls().push_back(SoundCall());
  }

  EventLog app;
  ofSoundPlayer music;
  ofSoundPlayer beat;
};

TEST_F(KitState, RestoredKitGoesOnAsFromTheSave) {
  const std::shared_ptr<const ofkit::headless::KitState> saved = ofkit::headless::saveState();
  const std::vector<std::string> first = future();
  // Makes sure future() recorded enough lines for the comparisons below to mean something.
  ASSERT_GT(first.size(), 20u);

  messUp();
  // Shows that messUp() really changes the outcome; without this, equality after the restore would
  // prove nothing.
  ASSERT_NE(future(), first);

  ASSERT_TRUE(ofkit::headless::restoreState(*saved));
  EXPECT_EQ(future(), first);
  // And again: a save can be restored any number of times.
  messUp();
  ASSERT_TRUE(ofkit::headless::restoreState(*saved));
  EXPECT_EQ(future(), first);
}

TEST_F(KitState, TheGeneratorComesBackFromItsSeedAndDrawCount) {
  ofSeedRandom(12345);
  for (int i = 0; i < 1000; ++i) {
    ofRandom(0, 1);
  }
  const auto saved = ofkit::headless::saveState();
  std::vector<float> next;
  for (int i = 0; i < 5; ++i) {
    next.push_back(ofRandom(-1, 1));
  }
  // A new seed and one draw take the generator away from the saved stream before it is restored.
  ofSeedRandom(1);
  ofRandom(0, 1);
  ASSERT_TRUE(ofkit::headless::restoreState(*saved));
  // The five draws made after the save are not counted: the restored count is the 1000 made before
  // it.
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 1000u);
  for (float want : next) {
    EXPECT_EQ(ofRandom(-1, 1), want);
  }
}

TEST_F(KitState, FontsKeepTheirTexturesThroughARestore) {
  // The font is loaded after the save, yet its atlas has to survive the restore, keeping the
  // texture count unchanged and the font still drawable.
  const auto saved = ofkit::headless::saveState();
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("spartan.ttf", 20));
  const size_t textures = ofkit::headless::textureCount();
  ASSERT_TRUE(ofkit::headless::restoreState(*saved));
  EXPECT_EQ(ofkit::headless::textureCount(), textures);
  EXPECT_TRUE(font.isLoaded());
  font.drawString("A", 1, 1);
  EXPECT_EQ(ofkit::headless::drawCalls().back().kind, DrawCall::FontText);
}

TEST_F(KitState, ASaveFromAnotherInstallIsRefused) {
  const auto saved = ofkit::headless::saveState();
  // A new install with another size makes the save foreign to it; the refused restore must leave
  // the new width (640) and time (42) as they are.
  ofkit::headless::install(640, 480, 9);
  ofkit::headless::setTime(42);
  EXPECT_FALSE(ofkit::headless::restoreState(*saved));
  EXPECT_EQ(ofGetWindowWidth(), 640);
  EXPECT_EQ(ofkit::headless::time(), 42u);
}

}  // namespace
