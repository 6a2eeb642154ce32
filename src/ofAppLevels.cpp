// Building levels: the home galaxy, new galaxy areas and star systems, all
// from their seeds, with their music; the ship's record; the exploration record.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "globals.h"
#include "ofApp.h"

namespace {

// The integer part of one draw. Draws never share an expression (argument
// order is unspecified), since the order of the stream is what a seed makes.
int drawInt(float low, float high) {
  return (int)ofRandom(low, high);
}

// The stored drift has no bound, but one push wraps a body by one world width
// at most and kills what is still outside. A shifted body beyond 2B - W/2 is
// brought back by whole world widths, so that the first push's wrap lands it
// inside even after that push's scroll step; one within the bound keeps its
// exact floats.
void keepWithinFirstWrap(ofVec3f& pos) {
  const float B = static_cast<float>(3 * ofGetWindowWidth());
  const float T = 2 * B - static_cast<float>(ofGetWindowWidth()) * 0.5f;
  if (!(B > 0)) {
    return;  // a window of no width has no world to wrap into
  }
  for (float* v : {&pos.x, &pos.y}) {
    // Each step must move the value; far beyond the float grid it cannot.
    while (*v < -T && *v + B != *v) {
      *v += B;
    }
    while (*v > T && *v - B != *v) {
      *v -= B;
    }
  }
}

}  // namespace

void ofApp::setupLevel(int seed, float level) {
  // The background is drawn from the stream as the game left it, before the
  // reseed: it is the one thing of a system or new area a seed does not fix.
  int red = drawInt(100, 200);
  int green = drawInt(100, 200);
  int blue = drawInt(100, 200);
  if (seed == -1) {
    ofBackground(208, 231, 250, 255);
    turnTrigger = 5.0f;
  } else {
    ofBackground(red, green, blue, 255);
  }

  ofSeedRandom(seed);

  int beat = drawInt(1, 64);
  beatPlayer.loadSound("sounds/beat140" + ofToString(beat) + ".wav", false);
  beatPlayer.setLoop(true);
  beatPlayer.setVolume(globalData::voiceVolume);
  if (!introPlayer.isPlaying()) {
    beatPlayer.play();
  }

  ofRandom(0, 6);  // unused, but part of the stream

  int bass = drawInt(0, 52);
  chimePlayer.loadSound("sounds/bassDB0" + ofToString(bass) + ".wav", false);
  chimePlayer.setVolume(globalData::musicVolume);

  // The home galaxy always plays the same lead; its number is drawn anyway.
  int lead = drawInt(1, 50);
  if (seed == -1) {
    leadPlayer.loadSound("sounds/leaving1.wav", false);
  } else {
    leadPlayer.loadSound("sounds/synthLead0" + ofToString(lead) + ".wav", false);
  }
  leadPlayer.setVolume(globalData::musicVolume);
  if (!introPlayer.isPlaying()) {
    leadPlayer.play();
  }

  tavEntityClass ship = entities[0];
  std::vector<tavEntityClass> followers;
  for (size_t i = 1; i < entities.size(); ++i) {
    if (entities[i].recruitable && entities[i].moveMode == 2) {
      followers.push_back(entities[i]);
    }
  }

  entities.clear();

  int k = drawInt(2, 4);

  // The bound is the single-precision sum, so level 3.5 gives 104 bodies.
  for (int i = 0; (float)i < 100.0f + level; ++i) {
    tavEntityClass creature;
    creature.setup(0, level);
    entities.push_back(creature);
  }

  if (seed > 0) {
    // Only the first k - 1 creatures keep the system's level.
    for (size_t i = k + 3; i < entities.size(); ++i) {
      entities[i].setup(0, 0.0f);
    }
    for (int i = k; i < k + 3; ++i) {
      tavEntityClass& star = entities[i];
      star.setup(100, 0.0f);
      star.name = " ";
      star.hitPoints = drawInt(10, 20);
      star.color = ofColor(255, 255, 255, 255);
      star.alpha = 180;
      star.markB = true;
    }
  }

  int offsetX = (int)(0.1 * (double)ofGetWindowWidth());
  int offsetY = (int)(0.1 * (double)ofGetWindowHeight());
  for (int a = 0; a < k - 1; ++a) {
    tavEntityClass ally;
    ally.setup(0, 0.0f);
    ally.recruitable = true;
    float followX = ofRandom((float)-offsetX, (float)offsetX);
    float followY = ofRandom((float)-offsetY, (float)offsetY);
    ally.followOffset = ofVec3f(followX, followY, 0);
    ally.canBirth = false;
    ally.moveMode = 1;
    ally.shotLife = 200.0f;
    ally.shotSpeed = (float)((double)ofRandom(0, 1) + 2.1);
    ally.maxSpeed = 1.0f;
    ally.lifeSpan = -1;
    ally.shotSize = 1.0f;
    ally.size = 20;
    ally.kind = -1;
    ally.color = playerColor;
    ofRandom(5, 80);  // unused, but part of the stream
    ofLog(OF_LOG_NOTICE, ofToString(level));
    ally.setupMyPickup();
    entities.push_back(ally);
  }

  int planets = drawInt(1, 8);
  for (int p = 0; p < planets; ++p) {
    tavEntityClass planet;
    planet.setup(200, 0.0f);
    planet.size = 2 * planet.hitPoints;
    planet.lifeSpan = -1;
    planet.kind = -3;
    planet.canBirth = false;
    entities.push_back(planet);
  }

  entities[0] = ship;

  graceTimer = graceDuration;

  if (seed <= -1) {
    // The draws so far follow the level's seed (music and star count are the
    // same in every game); the stars themselves follow the second seed.
    if (seed == -1) {
      ofSeedRandom((int)globalData::gameSeed);
    } else {
      ofSeedRandom(std::abs(seed));
      storedScrollX = 0;
      storedScrollY = 0;
    }
    for (size_t i = 1; i < entities.size(); ++i) {
      entities[i].setup(100, 0.0f);
      entities[i].name = wordGen.getName(8);
    }
    // The ship moves with its galaxy; the shunt after the contacts re-centres it.
    for (tavEntityClass& body : entities) {
      body.pos.x -= storedScrollX;
      body.pos.y -= storedScrollY;
      keepWithinFirstWrap(body.pos);
    }
    int gateways = drawInt(4, 8);
    for (int i = 1; i < gateways && i < (int)entities.size(); ++i) {
      entities[i].markA = true;
    }
    // A record from a longer or shorter list only marks the slots both share.
    size_t shared = std::min(exploredStars.size(), entities.size());
    for (size_t i = 0; i < shared; ++i) {
      if (exploredStars[i]) {
        entities[i].explored = true;
      }
    }
  }

  for (const tavEntityClass& follower : followers) {
    entities.push_back(follower);
  }

  if (!introPlayer.isPlaying()) {
    introPlayer.unload();
  }
}

void ofApp::setupPlayer() {
  tavEntityClass& ship = entities[0];
  ship.kind = -1;
  ship.lifeSpan = -1;
  ship.maxSpeed = 4.0f;
  ship.moveMode = 0;
  ship.shotSpeed = 2.1f;
  ship.shotLife = 120.0f;
  ship.shotFireTimer = -1.0f;
  ship.shotDirection = 0.0f;
  ship.shotSize = 1.0f;
  ship.pos.set((float)(ofGetWindowWidth() * 0.5), (float)(ofGetWindowHeight() * 0.5), 0);
  ship.hitPoints = 20;
  ship.size = 40;
  ship.color = playerColor;
  ship.playerSide = true;
  ship.damage = 4;
  ship.alpha = 255;
  ship.firePeriod = drawInt(20, 50);
  ship.fireTimer = ship.firePeriod;
  ship.canBirth = true;
}

void ofApp::resetExplorationData() {
  exploredStars.clear();
  exploredStars.resize(entities.size(), false);
}
