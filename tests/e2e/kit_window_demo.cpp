// A small program on the kit alone for the real-window test: known shapes and text at
// known places, and a line on stdout for every event, so a script under Xvfb can look
// at the screen and drive the window. Released, f and g go in and out of full screen,
// h and s hide and show the cursor.
#include <cstdio>
#include <string>

#include "ofMain.h"

class KitWindowDemo : public ofBaseApp {
public:
  void setup() override {
    ofSetBackgroundColor(208, 231, 250);
    fontLoaded = font.load("spartan.ttf", 32);
    report("setup " + ofToString(ofGetWindowWidth()) + " " + ofToString(ofGetWindowHeight()) +
           " font " + (fontLoaded ? "loaded" : "missing"));
    // The first draw of the generator the kit seeded at start-up.
    report("draw " + ofToString(static_cast<int>(ofRandom(0, 1000000))));
  }

  void update() override {
    // A few frames in, every buffer has been through a swap at least once.
    if (++frames == 5)
      report("ready");
  }

  void draw() override {
    ofFill();
    ofSetColor(255, 0, 0);
    ofDrawCircle(200, 200, 40);

    ofSetColor(0, 160, 0);
    ofSetLineWidth(5);
    ofLine(300, 100, 600, 100);
    ofSetLineWidth(1);

    ofSetColor(0, 0, 255);
    ofDrawBox(ofVec3f(700, 300, 0), 100);

    ofNoFill();
    ofSetColor(255, 0, 255);
    ofDrawCircle(850, 550, 60);
    ofFill();

    ofSetColor(0, 0, 0);
    ofDrawBitmapString("TOLVEX KIT 8x13", 100, 400);
    font.drawString("Spartan", 100, 560);

    // Half-transparent white on the blue box: blending must mix.
    ofSetColor(255, 255, 255, 128);
    ofDrawCircle(700, 300, 20);
  }

  void keyPressed(int key) override { report("pressed " + ofToString(key)); }

  void keyReleased(int key) override {
    report("released " + ofToString(key));
    if (key == 'f')
      ofSetFullscreen(true);
    if (key == 'g')
      ofSetFullscreen(false);
    if (key == 'h')
      ofHideCursor();
    if (key == 's')
      ofShowCursor();
  }

  void mouseMoved(int x, int y) override { report("moved " + ofToString(x) + " " + ofToString(y)); }

  void mouseDragged(int x, int y, int button) override {
    report("dragged " + ofToString(x) + " " + ofToString(y) + " " + ofToString(button));
  }

  void mousePressed(int x, int y, int button) override {
    report("mousePressed " + ofToString(x) + " " + ofToString(y) + " " + ofToString(button));
  }

  void windowResized(int w, int h) override {
    report("resized " + ofToString(w) + " " + ofToString(h) + " window " +
           ofToString(ofGetWindowWidth()) + " " + ofToString(ofGetWindowHeight()));
  }

  ~KitWindowDemo() override { report("deleted"); }

private:
  static void report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  ofTrueTypeFont font;
  bool fontLoaded = false;
  int frames = 0;
};

int main() {
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  ofRunApp(new KitWindowDemo());
  return 0;
}
