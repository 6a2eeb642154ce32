#include <string>

#include "ofMain.h"
#include "tavEntityClass.h"

// Drawing of one body. Every step sets the colour and fill it needs itself;
// only the line width carries over (a death animation leaves it at 2 and the
// scene puts it back after the ship).

void tavEntityClass::draw() {
  if (!amIOnScreenCheck()) {
    return;
  }
  const float x = pos.x;
  const float y = pos.y;
  const int s = size;

  ofSetColor(color, alpha);
  ofFill();
  if (kind != -3) {
    ofCircle(pos, s);
    // No body may show a disc smaller than radius 2.
    if (s < 2) {
      ofCircle(pos, 2);
    }
  }

  if (fireTimer != -1 && moveMode != 0) {
    ofLine(pos, pos + vel * 15);
  }
  if (fireTimer != -1 && moveMode == 0 && !playerSide) {
    ofLine(pos, pos + vel);
  }
  // Not exclusive with the lines above: a dead ship (moveMode no longer 0) draws two.
  if (playerSide) {
    ofLine(pos, pos + vel * 20);
  }

  ofNoFill();
  if (kind != -3) {
    ofSetColor(255, 255, 255);
    ofCircle(pos, s);
  }
  ofFill();

  ofSetColor(color, alpha);
  if (fireTimer > 0 && canBirth) {
    ofNoFill();
    ofSetColor(color, alpha);
    ofCircle(pos, static_cast<float>(fireTimer * 0.5));
    // Fill is left off: a halo drawn after the ring would come out as an outline.
  }

  const int s2 = 2 * s;
  const float p = static_cast<float>(s * (animCounter * 0.02));
  if (markB) {
    ofLine(x - p, y - p, x + p, y + p);
    ofLine(x + p, y - p, x - p, y + p);
    ofLine(x, y - s2, x, y + s2);
    ofLine(x + s2, y, x - s2, y);
  }
  if (markA) {
    ofLine(x - s2, y - s2, x + s2, y + s2);
    ofLine(x + s2, y - s2, x - s2, y + s2);
    ofLine(x, y - p, x, y + p);
    ofLine(x + p, y, x - p, y);
  }

  if (kind == -2) {
    ofSetColor(25, 25, 25);
    ofDrawBitmapString(name, x, y + 25);
    // The halo takes whatever fill mode is current: for a star, always on.
    ofSetColor(color, 100);
    ofDrawCircle(pos, s * systemLevel * 0.5f);
    if (explored) {
      ofDrawBitmapString("EXPLORED", x, y + 75);
    }
  }

  if (kind == -3) {
    ofNoFill();
    ofSetColor(color, 200);
    ofSetSphereResolution(4);
    ofDrawSphere(pos, s);
    ofFill();
    ofSetColor(255, 255, 255);
    // One pixel further left for every character, not a real centring.
    const int n = static_cast<int>(name.size());
    ofDrawBitmapString(name, x - n, y);
    if (explored) {
      ofDrawBitmapString("nee", x - n, y + 75);
    }
  }

  if (recruitable) {
    ofNoFill();
    ofSetColor(color, alpha);
    ofDrawBox(pos, s2);
    ofFill();
    ofSetColor(ofColor::powderBlue, alpha);
    const int L = static_cast<int>(ofGetWindowHeight() * 0.07);
    if (shotDirection == 360) {
      ofLine(x, y, x, y - L);
    } else if (shotDirection == 90) {
      ofLine(x, y, x + L, y);
    } else if (shotDirection == 180) {
      ofLine(x, y, x, y + L);
    } else if (shotDirection == 270) {
      ofLine(x, y, x - L, y);
    }
  }

  if (dead) {
    processDeathAnim();
  }
}

void tavEntityClass::processDeathAnim() {
  const int d = deathCounter;
  ofSetColor(color, alpha);
  ofFill();
  ofCircle(pos, 8);
  // Left at 2 on purpose: everything drawn later in the frame inherits it.
  ofSetLineWidth(2);
  ofLine(pos.x - 4 * d, pos.y, pos.x + 4 * d, pos.y);
  ofLine(pos.x, pos.y - d, pos.x, pos.y + d);
  if (exploding) {
    drawexploders();
  }
}

void tavEntityClass::drawexploders() {
  const int d = deathCounter;
  ofNoFill();
  ofCircle(pos, 10 * d);
  ofCircle(pos, 5 * d);
  ofCircle(pos, 2 * d);
  ofCircle(pos, d);
  ofFill();
}
