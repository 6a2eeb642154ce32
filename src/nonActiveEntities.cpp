#include "nonActiveEntities.h"

#include "ofMain.h"

// Eight draws, always in this order: the scatter's place in the shared random
// stream decides everything drawn after it.
void nonActiveEntities::setup() {
  const double W = ofGetWindowWidth();
  const double H = ofGetWindowHeight();
  const int x =
      static_cast<int>(ofRandom(static_cast<float>(-0.25 * W), static_cast<float>(1.25 * W)));
  const int y =
      static_cast<int>(ofRandom(static_cast<float>(-0.25 * H), static_cast<float>(1.25 * H)));
  pos.set(x, y, 0);
  parallax = ofRandom(0.2f, 0.9f);
  radius = ofRandom(0.1f, 2.0f);
  const float r = ofRandom(100, 255);
  const float g = ofRandom(100, 255);
  const float b = ofRandom(100, 255);
  color.set(r, g, b, 255);
  alpha = static_cast<int>(ofRandom(120, 255));
}

// The scatter reaches past this band on large windows; the next update pulls
// such a star onto the band's far edge before it is ever drawn.
void nonActiveEntities::updateNScroll(float scrollX, float scrollY) {
  pos.x += scrollX * parallax;
  pos.y += scrollY * parallax;
  if (pos.x < -100) {
    pos.x = ofGetWindowWidth() + 100;
  }
  if (pos.x > ofGetWindowWidth() + 100) {
    pos.x = -100;
  }
  if (pos.y < -100) {
    pos.y = ofGetWindowHeight() + 100;
  }
  if (pos.y > ofGetWindowHeight() + 100) {
    pos.y = -100;
  }
}

void nonActiveEntities::draw() {
  ofSetColor(color, alpha);
  ofFill();
  ofCircle(pos, radius);
}

// Streaks towards two points beside the window centre that close in as the
// warp runs down; the enlarged dot takes the fill the scene left on.
void nonActiveEntities::drawZoom(int warpTimer) {
  const int z = warpTimer;
  const double halfW = ofGetWindowWidth() * 0.5;
  const float halfH = static_cast<float>(ofGetWindowHeight() * 0.5);
  ofSetLineWidth(1);
  ofSetColor(color, z);
  if (pos.x - z < halfW) {
    ofLine(pos.x, pos.y, static_cast<float>(halfW - z), halfH);
  }
  if (pos.x + z > halfW) {
    ofLine(pos.x, pos.y, static_cast<float>(halfW + z), halfH);
  }
  ofSetColor(color, z);
  ofCircle(pos, 6 * radius);
}
