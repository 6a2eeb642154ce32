// The headless machine brought back to its start without a new backend: the
// fonts made before stay usable, everything else is as install left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::headless::DrawCall;

class EventLog : public ofBaseApp {
public:
  std::vector<std::string> log;
  void mouseMoved(int x, int y) override { add("moved", x, y); }
  void mouseDragged(int x, int y, int) override { add("dragged", x, y); }
  void keyReleased(int key) override { add("released", key, 0); }
  void windowResized(int w, int h) override { add("resized", w, h); }

private:
  void add(const std::string& what, int a, int b) {
    log.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

class KitRestart : public ::testing::Test {
protected:
  void SetUp() override {
    ofkit::headless::install(1024, 768, 3);
    ASSERT_TRUE(font.load("spartan.ttf", 20));
    ASSERT_TRUE(music.load("sounds/introTOLVEX.wav"));
    music.play();
    music.setVolume(0.3f);
    music.setLoop(true);
    music.setMultiPlay(true);
    // A run that leaves something in every part of the machine.
    ofkit::headless::queueMousePress(1, 1, 0);
    ofkit::headless::queueKeyPress(OF_KEY_ESC);
    ofkit::headless::runFrame(app);
    ofSetFullscreen(true);
    ofHideCursor();
    ofSetColor(1, 2, 3);
    ofSetLineWidth(5);
    ofBackground(40, 50, 60);
    ofDrawCircle(3, 3, 3);  // left in the batch, never drawn
    ofNoFill();
    ofRandom(0, 1);
    ofkit::headless::setTime(99999);
    ofkit::headless::queueKeyRelease('x');
    app.log.clear();
    ASSERT_TRUE(ofkit::headless::loopEnded());
    texturesBefore = ofkit::headless::textureCount();

    ofkit::headless::restart(640, 480, 9);
  }

  EventLog app;
  ofTrueTypeFont font;
  ofSoundPlayer music;
  size_t texturesBefore = 0;
};

TEST_F(KitRestart, WindowClockAndLoopStartOver) {
  EXPECT_EQ(ofGetWindowWidth(), 640);
  EXPECT_EQ(ofGetWindowHeight(), 480);
  EXPECT_EQ(ofGetElapsedTimeMillis(), 0u);
  EXPECT_FALSE(ofkit::headless::loopEnded());
  EXPECT_FALSE(ofkit::headless::isFullscreen());
  EXPECT_FALSE(ofkit::headless::cursorHidden());
  EXPECT_EQ(ofkit::headless::fullscreenSwitches(), 0);
  EXPECT_TRUE(ofkit::headless::drawCalls().empty());
  EXPECT_TRUE(ofkit::headless::soundCalls().empty());
  EXPECT_TRUE(ofkit::headless::fullscreenCalls().empty());
  EXPECT_TRUE(ofkit::headless::cursorCalls().empty());
  EXPECT_TRUE(ofkit::headless::fontLoads().empty());
  // Full screen is off in the loop's own record too, so asking for it switches again.
  ofSetFullscreen(true);
  EXPECT_EQ(ofkit::headless::fullscreenSwitches(), 1);
}

TEST_F(KitRestart, TheQueueIsEmptyAndNoButtonIsHeld) {
  ofkit::headless::queueMouseMove(7, 8);
  ofkit::headless::runFrame(app);
  EXPECT_EQ(app.log, (std::vector<std::string>{"moved 7 8"}));
}

TEST_F(KitRestart, DrawingStartsFromTheDefaults) {
  ofDrawCircle(10, 10, 4);
  const DrawCall& c = ofkit::headless::drawCalls().back();
  EXPECT_EQ(c.color, ofColor(255, 255, 255, 255));
  EXPECT_TRUE(c.fill);
  EXPECT_EQ(c.lineWidth, 1.0f);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(0, 0, 0, 255));
  ofkit::headless::runFrame(app);
  // The circle left pending before the restart is not drawn with this frame's.
  size_t vertices = 0;
  for (const auto& b : ofkit::headless::renderedBatches()) {
    vertices += b.vertices.size();
  }
  EXPECT_EQ(vertices, 20u * 3u);
}

TEST_F(KitRestart, TheGeneratorIsSeededAfresh) {
  EXPECT_EQ(ofkit::headless::randomDrawCount(), 0u);
  const float first = ofRandom(0, 1);
  ofSeedRandom(9);
  EXPECT_EQ(ofRandom(0, 1), first);
}

TEST_F(KitRestart, SoundsMustBeLoadedAgainButFontsStay) {
  EXPECT_FALSE(music.isLoaded());
  EXPECT_FALSE(music.isPlaying());
  for (const auto& channel : ofkit::headless::soundChannels()) {
    EXPECT_FALSE(channel.active);
  }
  ASSERT_TRUE(music.load("sounds/introTOLVEX.wav"));
  music.play();
  EXPECT_TRUE(music.isPlaying());

  ASSERT_TRUE(font.isLoaded());
  EXPECT_EQ(ofkit::headless::textureCount(), texturesBefore);
  font.drawString("A", 10, 10);
  EXPECT_EQ(ofkit::headless::drawCalls().back().kind, DrawCall::FontText);
  // A font made now takes a texture of its own, not one still in use.
  ofTrueTypeFont another;
  ASSERT_TRUE(another.load("spartan.ttf", 12));
  EXPECT_EQ(ofkit::headless::textureCount(), texturesBefore + 1);
}

// A player kept from the program before plays in the next as a new one
// would: the volume, loop and multi-play it was left with are gone.
TEST_F(KitRestart, EveryPlayerStartsAsANewOne) {
  EXPECT_EQ(music.getVolume(), 1.0f);
  ASSERT_TRUE(music.load("sounds/introTOLVEX.wav"));
  music.play();
  const ofkit::headless::SoundCall& play = ofkit::headless::soundCalls().back();
  ASSERT_EQ(play.kind, ofkit::headless::SoundCall::Play);
  EXPECT_EQ(play.volume, 1.0f);
  EXPECT_FALSE(play.loop);
  EXPECT_FALSE(play.multiPlay);
  EXPECT_FALSE(play.deviceLoop);
  EXPECT_EQ(play.deviceVolume, 1.0f);
}

}  // namespace
