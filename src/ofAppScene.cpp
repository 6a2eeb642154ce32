#include <cstdint>

#include "globals.h"
#include "ofApp.h"

namespace {

void guideLine(const tavEntityClass& from, const tavEntityClass& ship) {
  ofLine(from.pos.x, from.pos.y, ship.pos.x, ship.pos.y);
}

}  // namespace

// Drawn in this order; a later shape covers an earlier one.
void ofApp::draw() {
  ofBackgroundGradient(gradientInner, gradientOuter, OF_GRADIENT_CIRCULAR);

  // Each star's warp streaks follow its own dot.
  for (nonActiveEntities& star : nonActives) {
    if (warpTimer >= 0) {
      star.draw();
    }
    if (warpTimer > 0) {
      star.drawZoom(warpTimer);
    }
  }

  // Guide lines go out whether or not the body is on screen, at the line width
  // in force: a dying body drawn earlier leaves it at 2.
  for (size_t i = 1; i < entities.size(); ++i) {
    tavEntityClass& body = entities[i];
    body.draw();
    if (body.recruitable || body.markA) {
      if (body.markA) {
        ofSetColor(218, 187, 164, 100);
      } else {
        ofSetColor(244, 244, 244, 100);
      }
      guideLine(body, entities[0]);
    }
    if (body.markB) {
      ofSetColor(100, 200, 255, 100);
      guideLine(body, entities[0]);
    }
  }
  // The ship last, on top of everything it flies over.
  entities[0].draw();
  ofSetLineWidth(1.0f);

  // The strokes' ends are worked in 64 bits: the point can lie anywhere in
  // the int range, and the same sums in int would overflow at its ends.
  // Where they fit, the floats are the same.
  const int64_t mx = globalData::kemMouseX;
  const int64_t my = globalData::kemMouseY;
  auto px = [](int64_t v) { return static_cast<float>(v); };
  ofSetColor(255, 255, 255, 200);
  ofLine(px(mx - 20), px(my - 20), px(mx - 10), px(my - 10));
  ofLine(px(mx + 20), px(my + 20), px(mx + 10), px(my + 10));
  ofLine(px(mx - 20), px(my + 20), px(mx - 10), px(my + 10));
  ofLine(px(mx + 20), px(my - 20), px(mx + 10), px(my - 10));

  popUp.drawPopUp();

  int w = ofGetWindowWidth();
  int h = ofGetWindowHeight();
  if (kivoraTimer > 1) {
    ofSetColor(0, 0, 0, 200);
    sayingFont.drawString(currentSaying, static_cast<float>(kivoraTimer - 196),
                          static_cast<float>(h * 0.2 + 4));
    ofSetColor(255, 255, 255, 255);
    sayingFont.drawString(currentSaying, static_cast<float>(kivoraTimer - 200),
                          static_cast<float>(h * 0.2));
  }

  // Integer division first: the box's scale steps with the window width.
  ofSetColor(ofColor::pink);
  ofNoFill();
  ofVec3f boxCentre(static_cast<float>(w * 0.5), static_cast<float>(h * 0.05), 0.0f);
  float boxWidth = static_cast<float>(w / comboThreshold) * comboMeter;
  ofDrawBox(boxCentre, boxWidth, static_cast<float>(h * 0.05), 10.0f);
}
