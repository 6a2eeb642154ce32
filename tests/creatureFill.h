#pragma once
// A star system filled to the body cap with creatures, the crowd that the
// draw, frame and contact measurements share.
#include "ofApp.h"

namespace gameTest {

// Level-5 creatures spread over the world up to 200 bodies, none of them
// ageing out, so the list stays full for the whole run.
inline void fillWithCreatures(ofApp& app) {
  while (app.entities.size() < 200) {
    tavEntityClass creature;
    creature.setup(0, 5.0f);
    creature.lifeSpan = -1;
    app.entities.push_back(creature);
  }
}

}  // namespace gameTest
