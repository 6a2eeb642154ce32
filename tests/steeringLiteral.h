#pragma once
// The world scroll as the game states it: N steering passes of N calls per
// tick. The game runs an equivalent with 2N - 1 calls; the equivalence test
// and the steering benchmark hold it against this form.
#include "globals.h"
#include "ofApp.h"

inline void scrollEverythingLiteral(ofApp& app) {
  app.checkScrolling();
  for (size_t i = 0; i < app.entities.size(); ++i) {
    app.entities[i].index = static_cast<int>(i);
    ofVec3f target(static_cast<float>(globalData::kemMouseX),
                   static_cast<float>(globalData::kemMouseY), 0);
    for (size_t j = 0; j < app.entities.size(); ++j) {
      app.entities[j].navigateMyself(target, app.entities[0].pos);
    }
    app.entities[i].pos.x += app.scrollX;
    app.entities[i].pos.y += app.scrollY;
    app.entities[i].pushMyself();
    app.entities[i].updateLifeSpan();
  }
  for (nonActiveEntities& star : app.nonActives) {
    star.updateNScroll(app.scrollX, app.scrollY);
  }
  if (globalData::gameinGalaxyMode) {
    app.storedScrollX -= app.scrollX;
    app.storedScrollY -= app.scrollY;
  }
  app.scrollX = 0;
  app.scrollY = 0;
}
