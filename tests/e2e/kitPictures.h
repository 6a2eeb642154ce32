#pragma once
// Fixed pictures of what the kit draws for the game, on the kit alone: every
// shape in depth, lines of each width at many angles, both kinds of text with
// the game's fonts, and the background gradient in each of its modes. Each
// picture sets its own background colour and drawing state, so it is the same
// whatever was drawn before it.
#include <cmath>
#include <string>

#include "ofMain.h"

namespace kitPictures {

// The game's two TrueType fonts, loaded as the game loads them.
struct Fonts {
  ofTrueTypeFont ticker;  // the message ticker's
  ofTrueTypeFont saying;  // the Kivora saying's: 0.04 of a 768-pixel window
  ofTrueTypeFont demo;    // the kit demo's 32 pt, in the shapes picture
  bool load() {
    bool ok = ticker.loadFont("spartan.ttf", 42, true, false, false, 0.3f, 0);
    ok = saying.loadFont("spartan.ttf", 30, true, false, false, 0.3f, 0) && ok;
    return demo.load("spartan.ttf", 32) && ok;
  }
};

inline void defaultState() {
  ofFill();
  ofSetLineWidth(1);
  ofSetSphereResolution(20);
  ofSetColor(255, 255, 255);
}

// Every shape the game draws, at every line width it uses, over each other
// where the order shows.
inline void shapes(const Fonts& fonts) {
  ofSetBackgroundColor(208, 231, 250);
  defaultState();
  ofSetColor(255, 0, 0);
  ofDrawCircle(200, 200, 40);
  ofSetColor(255, 255, 255, 128);
  ofDrawCircle(215, 200, 20);
  ofNoFill();
  ofSetColor(255, 255, 255);
  ofDrawCircle(200, 200, 40);
  ofSetColor(0, 0, 120, 160);
  ofDrawCircle(200, 200, 47.5f);

  for (int width = 1; width <= 2; ++width) {
    ofSetLineWidth(static_cast<float>(width));
    for (int k = 0; k < 12; ++k) {
      float a = static_cast<float>(k * M_PI / 12);
      float x = 320 + 55.0f * k, y = 90 + 110.0f * (width - 1);
      ofSetColor(20 * k, 90, 200 - 10 * k);
      ofLine(x, y, x + 45 * std::cos(a), y + 45 * std::sin(a));
      ofSetColor(0, 0, 0, 100);
      ofLine(x + 0.5f, y + 60, x + 40.3f, y + 60 + 7.7f * k);
    }
  }
  ofSetLineWidth(5);
  ofSetColor(0, 160, 0);
  ofLine(300, 330, 600, 330);
  ofSetLineWidth(1);

  ofFill();
  ofSetColor(0, 0, 255);
  ofDrawBox(ofVec3f(700, 420, 0), 100);
  ofNoFill();
  ofSetColor(255, 191, 202);
  ofDrawBox(ofVec3f(512, 38.4f, 0), 340, 38.4f, 10);
  ofSetColor(250, 250, 0, 200);
  ofDrawBox(ofVec3f(700, 420, 0), 60);
  ofSetColor(90, 200, 90, 200);
  ofSetSphereResolution(4);
  ofDrawSphere(ofVec3f(880, 420, 0), 60);
  ofFill();
  ofSetSphereResolution(12);
  ofSetColor(200, 90, 90, 120);
  ofDrawSphere(ofVec3f(880, 420, 0), 30);

  ofSetColor(25, 25, 25);
  ofDrawBitmapString("TOLVEX KIT 8x13", 100, 400);
  ofSetColor(40, 80, 160, 100);
  ofDrawCircle(160, 396, 12);
  ofSetColor(0, 0, 0);
  fonts.demo.drawString("Spartan", 100, 560);
  ofSetColor(255, 255, 255, 128);
  ofLine(90, 550, 260, 550);

  // Warp dots and their streaks, the dot drawn again over its streak.
  ofSeedRandom(99);
  for (int i = 0; i < 100; ++i) {
    // One draw after the other: as arguments of one call, the compiler would
    // choose their order (g++ takes the last first, which the picture keeps).
    const float y = ofRandom(600, 768);
    const ofVec3f p(ofRandom(0, 1024), y, 0);
    const int blue = static_cast<int>(ofRandom(100, 255));
    const int green = static_cast<int>(ofRandom(100, 255));
    const ofColor c(static_cast<int>(ofRandom(100, 255)), green, blue);
    float r = ofRandom(0.1f, 2);
    ofSetColor(c, 200);
    ofFill();
    ofCircle(p, r);
    ofSetColor(c, 60);
    ofLine(p.x, p.y, p.x < 512 ? 452 : 572, 680);
    ofCircle(p, 6 * r);
  }
}

// Circles, boxes and spheres, filled and outlined, on the z = 0 plane, behind
// it and in front of it (the eye is 665 in front of a 768-pixel window), with
// translucent ones over others.
inline void solids() {
  ofSetBackgroundColor(40, 44, 60);
  defaultState();
  const float depths[] = {0, -300, 150};
  for (int k = 0; k < 3; ++k) {
    const float z = depths[k], x = 140.0f + 290 * k;
    // Circles, the outline over the disc and a second one on its own beside it.
    ofFill();
    ofSetColor(220, 40, 40);
    ofDrawCircle(ofVec3f(x, 150, z), 45);
    ofNoFill();
    ofSetColor(255, 255, 255);
    ofDrawCircle(ofVec3f(x, 150, z), 45);
    ofSetColor(120, 220, 255);
    ofCircle(ofVec3f(x + 110, 150, z), 30.5f);

    // Boxes: a filled one under a wire one of another size, a flat wire box
    // like the combo bar.
    ofFill();
    ofSetColor(40, 60, 230);
    ofDrawBox(ofVec3f(x, 360, z), 90);
    ofNoFill();
    ofSetColor(255, 191, 202);
    ofDrawBox(ofVec3f(x, 360, z), 120, 70, 40);
    ofDrawBox(ofVec3f(x + 115, 360, z), 60, 30, 10);

    // Spheres: the planets' wire sphere of resolution 4, finer ones filled and wire.
    ofNoFill();
    ofSetSphereResolution(4);
    ofSetColor(90, 200, 90, 200);
    ofDrawSphere(ofVec3f(x, 570, z), 60);
    ofSetSphereResolution(12);
    ofFill();
    ofSetColor(200, 150, 60);
    ofDrawSphere(ofVec3f(x + 110, 570, z), 35);
    ofNoFill();
    ofSetSphereResolution(20);
    ofSetColor(230, 230, 230);
    ofDrawSphere(ofVec3f(x + 110, 570, z), 45);
  }

  // Translucent over opaque: white at 128 over the blue box, yellow at 200
  // over the red disc, a translucent sphere over a wire box.
  ofFill();
  ofSetColor(255, 255, 255, 128);
  ofDrawCircle(ofVec3f(140, 360, 0), 25);
  ofSetColor(250, 250, 0, 200);
  ofDrawBox(ofVec3f(160, 170, 0), 40);
  ofSetSphereResolution(12);
  ofSetColor(200, 90, 90, 120);
  ofDrawSphere(ofVec3f(545, 360, 0), 40);
  // Small discs the size of background stars, off the pixel grid.
  for (int i = 0; i < 12; ++i) {
    ofSetColor(255, 240, 200, 120 + 10 * i);
    ofCircle(ofVec3f(80.3f + 75.7f * i, 720.6f, 0), 0.2f + 0.3f * i);
  }
}

// Lines of width 1, 2 and 5: a fan of 24 angles for each width, the angles
// close to horizontal, vertical and diagonal where a line's widening changes
// direction, ends off the pixel grid, translucent lines across others, and
// lines in depth, one of them reaching past the near plane.
inline void lines() {
  ofSetBackgroundColor(24, 28, 40);
  defaultState();
  const float widths[] = {1, 2, 5};
  for (int w = 0; w < 3; ++w) {
    ofSetLineWidth(widths[w]);
    const float cx = 150.0f + 330 * w, cy = 140;
    for (int k = 0; k < 24; ++k) {
      float a = static_cast<float>(k * M_PI / 12);
      ofSetColor(255 - 9 * k, 120 + 5 * k, 60 + 8 * k);
      ofLine(cx + 20 * std::cos(a), cy + 20 * std::sin(a), cx + 110.3f * std::cos(a),
             cy + 110.3f * std::sin(a));
    }
    const float nearAxes[] = {1, 3, 44, 46, 87, 89, 91, 134, 136, 179};
    for (int k = 0; k < 10; ++k) {
      float a = static_cast<float>(nearAxes[k] * M_PI / 180);
      float x = 40.0f + 330 * w + 55 * (k % 5) + 0.25f * k, y = 270.5f + 60 * (k / 5);
      ofSetColor(240, 240, 240);
      ofLine(x, y, x + 45 * std::cos(a), y + 45 * std::sin(a));
    }
    // Short strokes and a crosshair like the game's, translucent over a bright bar.
    ofSetColor(60, 200, 90);
    ofLine(40.0f + 330 * w, 445, 290.0f + 330 * w, 445);
    ofSetColor(255, 255, 255, 200);
    const float mx = 165.0f + 330 * w, my = 445;
    ofLine(mx - 20, my - 20, mx - 10, my - 10);
    ofLine(mx + 20, my + 20, mx + 10, my + 10);
    ofLine(mx - 20, my + 20, mx - 10, my + 10);
    ofLine(mx + 20, my - 20, mx + 10, my - 10);
    ofSetColor(100, 200, 255, 100);
    for (int k = 0; k < 6; ++k) {
      ofLine(40.0f + 330 * w + 45 * k, 485.7f, 60.0f + 330 * w + 37 * k, 415.2f);
    }
  }

  // In depth: receding into the window, and towards the eye past the near
  // plane, where the line is cut.
  ofSetLineWidth(2);
  ofSetColor(255, 160, 60);
  ofLine(ofVec3f(80, 560, 0), ofVec3f(300, 700, -500));
  ofLine(ofVec3f(350, 700, 0), ofVec3f(250, 560, -900));
  ofSetLineWidth(1);
  ofSetColor(160, 255, 160);
  ofLine(ofVec3f(560, 420, 0), ofVec3f(530, 400, 640));
  ofSetLineWidth(5);
  ofSetColor(220, 120, 255, 180);
  ofLine(ofVec3f(700, 640, -200), ofVec3f(980, 560, 150));
  ofLine(ofVec3f(620, 560, 100), ofVec3f(540, 410, 630));
  ofSetLineWidth(1);
}

// The ticker's font at 42 and the saying's at 30, shadowed the way the game
// shadows them, at fading alphas and at x off the pixel grid; the bitmap font
// with every character it has, on the z = 0 plane and projected from depth;
// translucent shapes over text and text over shapes.
inline void text(const Fonts& fonts) {
  ofSetBackgroundColor(90, 110, 140);
  defaultState();
  const char* rows[] = {"ABCDEFGHIJKLM NOPQRSTUVWXYZ", "abcdefghijklm nopqrstuvwxyz",
                        "0123456789 !\"#$%&'()*+,-./:;", "<=>?@[\\]^_`{|}~"};
  for (int i = 0; i < 4; ++i) {
    float y = 50.0f + 55 * i;
    ofSetColor(0, 0, 0);
    fonts.ticker.drawString(rows[i], 24, y + 4);
    ofSetColor(255, 255, 255);
    fonts.ticker.drawString(rows[i], 20, y);
  }
  // A ticker line as it fades out: black at the timer, white at 4.6 times it.
  ofSetColor(0, 0, 0, 25);
  fonts.ticker.drawString("Entering new area", 24, 279);
  ofSetColor(255, 255, 255, 115);
  fonts.ticker.drawString("Entering new area", 20, 275);
  ofSetColor(255, 255, 255);
  fonts.ticker.drawString("a moment", 600.5f, 275);
  fonts.ticker.drawString("a moment", 600.49f, 325);

  ofSetColor(0, 0, 0, 200);
  fonts.saying.drawString("The quick brown fox jumps over the lazy dog 1234567890", 24, 374);
  ofSetColor(255, 255, 255, 255);
  fonts.saying.drawString("The quick brown fox jumps over the lazy dog 1234567890", 20, 370);
  fonts.saying.drawString("@#%&*()[]{}<>?!;:'\",.~`^_-+=/\\|$", 20.7f, 415.2f);

  std::string all;
  for (int c = 32; c <= 127; ++c) {
    all += static_cast<char>(c);
  }
  for (int i = 0; i < 3; ++i) {
    std::string row = all.substr(static_cast<size_t>(32 * i), 32);
    ofSetColor(25, 25, 25);
    ofDrawBitmapString(row, 20, 455.0f + 16 * i);
    ofSetColor(255, 255, 255);
    ofDrawBitmapString(row, 320.5f, 455.0f + 16 * i);
  }
  ofSetColor(255, 255, 255);
  ofDrawBitmapString("EXPLORED", ofVec3f(820, 470, 0));
  ofDrawBitmapString("nee far", ofVec3f(700, 560, -400));
  ofDrawBitmapString("near", ofVec3f(600, 420, 300));

  // Over and under.
  ofSetColor(255, 60, 60, 100);
  ofDrawCircle(120, 160, 40);
  ofSetColor(40, 80, 160, 100);
  ofDrawCircle(160, 451, 12);
  ofSetColor(230, 200, 40);
  ofDrawCircle(300, 620, 60);
  ofSetColor(0, 0, 0);
  fonts.saying.drawString("over a disc", 250, 630);
  ofDrawBitmapString("bitmap over it", 250, 650);
  ofSetColor(255, 255, 255, 128);
  ofLine(240, 620, 420, 620);
  ofNoFill();
  ofSetColor(255, 191, 202);
  ofDrawBox(ofVec3f(700, 660, 0), 300, 50, 10);
  ofFill();
  ofSetColor(255, 255, 255);
  fonts.ticker.drawString("Kivora", 600, 675);
}

// The background gradient as the game draws it, white to black at alpha 80,
// over the cleared background colour.
inline void gradient(ofGradientMode mode, const ofColor& background) {
  ofSetBackgroundColor(background);
  defaultState();
  ofBackgroundGradient(ofColor(255, 255, 255, 80), ofColor(0, 0, 0, 80), mode);
}

}  // namespace kitPictures
