#include "tavEntityClass.h"

namespace {

// Below 100 pixels a steered body slows in proportion to the distance; the
// factor is d * 0.01 taken in double, which is not always d / 100 in float.
float slowingFactor(float d) {
  return static_cast<float>(static_cast<double>(d) * 0.01);
}

void clampToMaxSpeed(float& v, float maxSpeed) {
  // With a negative maxSpeed both tests hold and v ends at maxSpeed itself.
  if (v < -maxSpeed)
    v = -maxSpeed;
  if (v > maxSpeed)
    v = maxSpeed;
}

void deadZone(float& v) {
  const double d = v;
  if (d > -0.01 && d < 0.01)
    v = 0;
}

}  // namespace

// The world scroll steers each body with 2N - 1 calls a tick in place of the
// N x N of the game's rule (ofAppMotion.cpp). That is sound only while this
// writes nothing but the body's own vel and steer, and reads neither before
// writing it: a repeated call on an unmoved body then gives the same floats.
void tavEntityClass::navigateMyself(ofVec3f target, ofVec3f playerPos) {
  if (moveMode == 0) {
    steer = target - pos;
    float d = steer.length();
    if (d == 0)
      d = 0.001f;
    vel = steer * (maxSpeed / d);
    if (d < 100)
      vel *= slowingFactor(d);
  } else if (moveMode == 2) {
    steer = playerPos - pos + followOffset;
    float d = steer.length();
    if (d == 0)
      d = 0.001f;
    // Only the player's followers brake near their mark; a creature that
    // follows the ship keeps full speed right up to it.
    if (d < 100 && kind == -1)
      steer *= slowingFactor(d);
    vel = steer * (maxSpeed / d);
  }
}

void tavEntityClass::pushMyself() {
  if (!dead) {
    if (kind > 0) {
      // A creature made at level 0 has maxSpeed 0 and gets its real speed
      // here, once; each draw happens only when its test holds.
      if (maxSpeed == 0)
        maxSpeed += ofRandom(-4, 4);
      if (vel.x == 0)
        vel.x += ofRandom(-4, 4);
    }
    clampToMaxSpeed(vel.x, maxSpeed);
    clampToMaxSpeed(vel.y, maxSpeed);
    deadZone(vel.x);
    deadZone(vel.y);
    pos += vel;
    if (moveMode != 1)
      vel *= damping;
    if (playerSide)
      vel *= 0.8f;
  }

  // The world is three window widths each way on both axes. A wrap moves by
  // one world width, not two, so a body leaving on the left comes back just
  // left of the window; only x can still be outside after it, and kills.
  const float B = static_cast<float>(3 * ofGetWindowWidth());
  if (pos.x < -B)
    pos.x += B;
  if (pos.x > B)
    pos.x -= B;
  if (pos.y < -B)
    pos.y += B;
  if (pos.y > B)
    pos.y -= B;
  if (!(pos.x > -B && pos.x < B)) {
    dead = true;
    canBirth = false;
  }
  if (dead)
    deathCounter -= 1;
}

void tavEntityClass::updateLifeSpan() {
  if (lifeSpan > 0)
    lifeSpan -= 1;
  if (lifeSpan == 0) {
    dead = true;
    canBirth = false;
  }
  if (fireTimer == 0) {
    fireTimer = firePeriod;
    fireReady = true;
  }
  if (fireTimer > 0)
    fireTimer -= 1;
  if (hitPoints <= 0) {
    dead = true;
    canBirth = false;
  }
  animCounter += 1;
  if (animCounter > animPeriod)
    animCounter = 0;
  size = 2 * hitPoints + 3;
}

bool tavEntityClass::amIOnScreenCheck() {
  const float m = static_cast<float>(5 * size);
  const float W = static_cast<float>(ofGetWindowWidth());
  const float H = static_cast<float>(ofGetWindowHeight());
  return pos.x > -m && pos.x < W + m && pos.y > -m && pos.y < H + m;
}
