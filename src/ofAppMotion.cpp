// The world scroll: the ship stays at the centre and everything else moves by
// the negated ship velocity, while each body steers, moves and ages.
#include "globals.h"
#include "ofApp.h"

void ofApp::scrollEverything() {
  checkScrolling();

  const ofVec3f target((float)globalData::kemMouseX, (float)globalData::kemMouseY, 0);
  const size_t count = entities.size();

  // The game's rule is a full steering pass over every body before each
  // body's push: N x N calls. Steering writes only the body's own vel and
  // steer, from fields it does not write, so in that form a body enters its
  // push with what one call just before the push gives, and leaves the tick
  // with what one call after the whole loop gives (every later pass sees the
  // same moved body and the ship's moved position). The last body keeps what
  // its push left. That is the same floats with 2N - 1 calls.
  for (size_t i = 0; i < count; ++i) {
    tavEntityClass& body = entities[i];
    body.index = (int)i;
    body.navigateMyself(target, entities[0].pos);
    body.pos.x += scrollX;
    body.pos.y += scrollY;
    body.pushMyself();
    body.updateLifeSpan();
  }
  for (size_t j = 0; j + 1 < count; ++j) {
    entities[j].navigateMyself(target, entities[0].pos);
  }

  for (nonActiveEntities& star : nonActives) {
    star.updateNScroll(scrollX, scrollY);
  }

  if (globalData::gameinGalaxyMode) {
    storedScrollX -= scrollX;
    storedScrollY -= scrollY;
  }

  scrollX = 0;
  scrollY = 0;
}

void ofApp::checkScrolling() {
  scrollX = -entities[0].vel.x;
  scrollY = -entities[0].vel.y;
}

void ofApp::shuntPlayerToCenter() {
  entities[0].pos.set((float)(ofGetWindowWidth() * 0.5), (float)(ofGetWindowHeight() * 0.5), 0);
}
