#pragma once
// A star system filled to the body cap, the crowds that the draw, frame,
// contact and allocation measurements share.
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

// Late in a game: forty won allies and a cloud of creatures round the ship,
// so that many pairs touch and fight in every tick.
inline void crowdRoundTheShip(ofApp& app) {
  const ofVec3f ship = app.entities[0].pos;
  for (int a = 0; a < 40; ++a) {
    tavEntityClass ally;
    ally.setup(0, 0.0f);
    ally.kind = -1;
    ally.recruitable = true;
    ally.recruited = true;
    ally.recruitSoundDone = true;
    ally.moveMode = 2;
    ally.followOffset.set(ofRandom(-102, 102), ofRandom(-76, 76), 0);
    ally.pos = ship + ally.followOffset;
    ally.lifeSpan = -1;
    ally.hitPoints = 8;
    app.entities.push_back(ally);
  }
  while (app.entities.size() < 200) {
    tavEntityClass creature;
    creature.setup(0, 5.0f);
    creature.lifeSpan = -1;
    if (app.entities.size() % 2 == 0) {
      creature.pos = ship + ofVec3f(ofRandom(-300, 300), ofRandom(-300, 300), 0);
    }
    app.entities.push_back(creature);
  }
}

// Stars that all overlap each other away from the ship, as every star of a
// galaxy does in a window one pixel wide.
inline void stackStarsAwayFromTheShip(ofApp& app) {
  const ofVec3f spot = app.entities[0].pos + ofVec3f(0, 300, 0);
  while (app.entities.size() < 200) {
    tavEntityClass star;
    star.setup(100, 0.0f);
    star.pos = spot + ofVec3f(ofRandom(-2, 2), ofRandom(-2, 2), 0);
    app.entities.push_back(star);
  }
}

}  // namespace gameTest
