#include "tavEntityClass.h"

// A level's seed decides every body through the order of the draws below.
// Each ofRandom call is one draw and stays where it is, also where its value
// is thrown away or overwritten later. No expression holds two draws, since
// C++ leaves the order of such operands open.

namespace {

// Three channels drawn red, green, blue in that order.
ofColor drawColor(float lo, float hi) {
  float r = ofRandom(lo, hi);
  float g = ofRandom(lo, hi);
  float b = ofRandom(lo, hi);
  ofColor c;
  c.set(r, g, b, 255);
  return c;
}

float creatureShotDirection(int d) {
  if (d < 5)
    return 0;
  if (d < 10)
    return 2;
  if (d < 30)
    return 360;
  if (d < 40)
    return 270;
  if (d < 50)
    return 180;
  if (d < 60)
    return 90;
  return 1;
}

ofColor starPalette(float q) {
  if (q < 10)
    return ofColor(193, 150, 129, 255);
  if (q < 20)
    return ofColor(247, 205, 177, 255);
  if (q < 30)
    return ofColor(213, 165, 157, 255);
  if (q < 40)
    return ofColor(255, 206, 183, 255);
  if (q < 50)
    return ofColor(242, 198, 170, 255);
  if (q < 60)
    return ofColor(253, 211, 183, 255);
  if (q < 70)
    return ofColor(253, 235, 239, 255);
  if (q < 80)
    return ofColor(211, 136, 101, 255);
  return ofColor(225, 195, 188, 255);
}

}  // namespace

void tavEntityClass::setup(int type, float level) {
  const float L = level;

  exploding = false;
  index = 0;
  pos.set(400, 400, 0);
  vel.set(0, 0, 0);
  moveMode = 1;
  maxSpeed = 2 + L;
  size = 1;
  lifeSpan = -1;
  dead = false;
  fireTimer = -1;
  firePeriod = 100;
  fireReady = false;
  kind = 0;
  shotLife = 0;
  shotSpeed = 0;
  shotFireTimer = 0;
  shotDirection = 0;
  alpha = 230;
  hitPoints = 1;
  damage = 1;
  deathCounter = 100;
  recruitable = false;
  playerSide = false;
  systemSeed = static_cast<int64_t>(ofRandom(1, 2147483648.0f));
  shotSize = ofRandom(1, 20);
  markA = false;
  markB = false;
  spawnRange = 4 * ofGetWindowWidth();
  const float R = static_cast<float>(spawnRange);

  if (type == 0) {
    // The bounds built on s mix double and float on purpose: a one-ulp
    // change in a bound changes the drawn value, and so the world of a seed.
    float s = static_cast<float>(static_cast<double>(L) + 0.1);
    if (s > 10)
      s = 10;

    pos.x = ofRandom(-R, R);
    pos.y = ofRandom(-R, R);
    vel.x = ofRandom(-s, s);
    vel.y = ofRandom(-s, s);
    // A colour that was never used; its four draws stay in the stream.
    ofRandom(100, 255);
    ofRandom(100, 255);
    ofRandom(100, 255);
    ofRandom(0, 100);
    color = drawColor(80, 255);
    maxSpeed = ofRandom(static_cast<float>(static_cast<double>(s) + 0.1), s + 1.0f);
    hitPoints = static_cast<int>(ofRandom(L + 2, L + 10));
    size = static_cast<int>(ofRandom(2, L + 10));
    shotSize = shotSize + L;
    shotSpeed = maxSpeed;

    int m = static_cast<int>(ofRandom(0, 100));
    moveMode = 1;
    lifeSpan = static_cast<int>(ofRandom(100, 300));
    if (m < 5) {
      moveMode = 0;
      lifeSpan = static_cast<int>(ofRandom(300, 1000));
    }
    kind = static_cast<int>(ofRandom(10, 20));
    deathCounter = size + 15;
    if (deathCounter < 10)
      deathCounter = 10;

    if (static_cast<int>(ofRandom(0, 100)) < 80) {
      firePeriod = static_cast<int>(ofRandom(10, 200));
      fireTimer = firePeriod;
      shotDirection = creatureShotDirection(static_cast<int>(ofRandom(0, 90)));
    }
    if (static_cast<int>(ofRandom(0, 100)) < 5) {
      moveMode = 2;
      maxSpeed = static_cast<float>(static_cast<double>(maxSpeed) * 0.2);
    }
    if (static_cast<int>(ofRandom(0, 100)) < 5) {
      moveMode = 3;
      shotDirection = 3;
    }
    if (moveMode == 1) {
      float b = static_cast<float>(static_cast<double>(s) + 1.001);
      vel.x = ofRandom(-b, b);
      vel.y = ofRandom(-b, b);
      float f = ofRandom(1, 2.9f);
      vel *= f;
      shotSpeed = vel.x;
      maxSpeed = 2 * vel.x;
    }
  } else if (type == 100) {
    alpha = 255;
    kind = -2;
    pos.x = ofRandom(-R, R);
    pos.y = ofRandom(-R, R);
    systemLevel = ofRandom(1, 6);
    if (static_cast<int>(ofRandom(0, 100)) < 10)
      systemLevel = systemLevel + ofRandom(0, 5);
    // Seven values the star never kept; the stream still pays for them.
    ofRandom(-1.001f, 1.001f);
    ofRandom(-1.001f, 1.001f);
    ofRandom(100, 255);
    ofRandom(100, 255);
    ofRandom(100, 255);
    ofRandom(0.001f, 4);
    ofRandom(10, 50);
    float c = ofRandom(0.0001f, 99.9f);
    setupStarClass(c);
    int n = static_cast<int>(ofRandom(4, 8));
    name = nameGen.getName(n);
    ofRandom(0, 100);
    moveMode = 1;
    lifeSpan = -1;
    vel.set(0, 0, 0);
    maxSpeed = vel.x;
  } else if (type == 200) {
    vel.x = ofRandom(-1.001f, 1.001f);
    vel.y = ofRandom(-1.001f, 1.001f);
    color = drawColor(100, 255);
    maxSpeed = ofRandom(0.001f, 4);
    pos.x = ofRandom(-R, R);
    pos.y = ofRandom(-R, R);
    kind = -3;
    float t = ofRandom(0.0001f, 99.9f);
    value = static_cast<int>(ofRandom(10, 100));
    setupPlanetType(t);
    int n = static_cast<int>(ofRandom(3, 8));
    name = nameGen.getName(n);
  }

  damage = static_cast<int>(static_cast<double>(hitPoints) * 0.3 + 1.0);
  if (maxSpeed > L)
    maxSpeed = L;
  if (maxSpeed < 1)
    maxSpeed = L;
  if (shotSpeed > L)
    shotSpeed = L;
  if (shotSpeed < 1)
    shotSpeed = L;
  if (vel.x < 1)
    vel.x = 4;
  updateLifeSpan();
}

// Later rows overwrite earlier ones. Some bounds compare in double, some in
// float: 12.1f lies above 12.1, so a roll of exactly 12.1f stays in row 1.
void tavEntityClass::setupStarClass(float c) {
  const double cd = c;

  ofRandom(93, 187);
  ofRandom(61, 123);
  float q = ofRandom(0, 100);
  color = starPalette(q);
  hitPoints = static_cast<int>(ofRandom(3, 7));

  if (cd <= 12.1) {
    hitPoints = static_cast<int>(ofRandom(7, 10));
    ofRandom(93, 187);
    ofRandom(61, 123);
    color = ofColor(251, 190, 233, 255);
  }
  if (cd <= 7.6) {
    hitPoints = static_cast<int>(ofRandom(9, 11));
    ofRandom(123, 245);
    ofRandom(118, 236);
    color = ofColor(214, 212, 125, 255);
  }
  if (c <= 3.0f) {
    hitPoints = static_cast<int>(ofRandom(11, 15));
    float r = ofRandom(114, 228);
    float g = ofRandom(116, 232);
    float b = ofRandom(248, 255);
    color.set(r, g, b, 255);
  }
  if (cd <= 0.6) {
    hitPoints = static_cast<int>(ofRandom(14, 18));
    float r = ofRandom(92, 186);
    float g = ofRandom(102, 204);
    color.set(r, g, 255, 255);
  }
  if (cd <= 0.13) {
    hitPoints = static_cast<int>(ofRandom(18, 66));
    float r = ofRandom(81, 162);
    float g = ofRandom(92, 185);
    color.set(r, g, 255, 255);
  }
}

// Rows run cumulatively: hit points of the last row win, value bonuses add up.
// The two smallest bounds compare in double, the rest in float.
void tavEntityClass::setupPlanetType(float t) {
  const double td = t;

  auto addBonus = [this](float lo, float hi) {
    value = static_cast<int>(static_cast<float>(value) + ofRandom(lo, hi));
  };

  if (t < 100.0f)
    hitPoints = static_cast<int>(ofRandom(10, 20));
  if (t < 80.0f)
    hitPoints = static_cast<int>(ofRandom(50, 200));
  if (t < 20.0f)
    hitPoints = static_cast<int>(ofRandom(50, 200));
  if (t < 10.0f)
    hitPoints = static_cast<int>(ofRandom(8, 15));
  if (t < 5.0f) {
    hitPoints = static_cast<int>(ofRandom(10, 20));
    addBonus(50, 100);
  }
  if (t < 2.0f) {
    hitPoints = static_cast<int>(ofRandom(10, 20));
    addBonus(50, 100);
  }
  if (td < 0.01) {
    hitPoints = static_cast<int>(ofRandom(10, 20));
    addBonus(150, 1000);
  }
  if (td < 0.001) {
    hitPoints = static_cast<int>(ofRandom(10, 20));
    addBonus(1050, 10000);
  }
}
