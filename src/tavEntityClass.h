#pragma once
#include <cstdint>
#include <string>

#include "nameGenClass.h"
#include "ofMain.h"

// The one record for every body of the world: ship, allies, creatures, shots,
// offspring, explosions, stars and planets. What a body is comes from its
// codes and flags (kind, moveMode, shotDirection, ...), never from a subclass.
//
// kind:          -1 player's side, -2 star, -3 planet, 10..19 creature factions
// moveMode:      0 steer to the mouse point, 1 drift, 2 follow the ship, 3 damped
// shotDirection: 0 home on the mouse, 1 straight, 2 home on the ship, 3 no aim,
//                90 right, 180 down, 270 left, 360 up, 6000 grow ship, 7000 faster ship
class tavEntityClass {
public:
  int index = 0;
  ofVec3f pos{2000, 400, 0};
  ofVec3f vel{0, 0, 0};
  ofVec3f steer{0, 0, 0};
  float maxSpeed = 2.0f;
  int size = 1;
  ofColor color{255, 100, 100, 255};
  int moveMode = 1;
  int lifeSpan = 1;
  bool dead = false;
  bool fireReady = false;
  bool canBirth = true;
  bool recruited = false;
  int fireTimer = -1;
  int firePeriod = 100;
  int kind = 0;
  float shotSpeed = 0;
  float shotLife = 0;
  float shotFireTimer = 0;
  float shotDirection = 0;
  float shotSize = 1.0f;
  int alpha = 230;
  int hitPoints = 1;
  int damage = 1;
  int deathCounter = 100;
  bool recruitable = false;
  bool playerSide = false;
  float systemLevel = 1.0f;
  bool recruitSoundDone = false;
  int64_t systemSeed = 1;
  std::string name = " ";
  bool markA = false;
  bool markB = false;
  int spawnRange = 3000;
  int animCounter = 0;
  int animPeriod = 500;
  bool explored = false;
  int value = 0;
  ofVec3f followOffset{0, 0, 0};
  bool exploding = false;
  int givesExploders = 0;
  float savedFirePeriod = 50.0f;
  float damping = 0.9f;
  nameGenClass nameGen;

  tavEntityClass() = default;

  void setup(int type, float level);
  // The class rows of a star and the type rows of a planet for a given roll,
  // with their own draws; setup calls them at their place in the stream.
  void setupStarClass(float c);
  void setupPlanetType(float t);
  void setupMyPickup();
  void updateLifeSpan();
  void pushMyself();
  void navigateMyself(ofVec3f target, ofVec3f playerPos);
  bool amIOnScreenCheck();
  void draw();
  void processDeathAnim();
  void drawexploders();
};
