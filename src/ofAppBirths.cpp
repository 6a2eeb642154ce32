// Shots, births and deaths: one pass over the body list in which every body
// that is ready fires (a shot, or now and then an offspring) and every body
// whose death animation has run out is taken out.
#include <cstddef>
#include <string>

#include "globals.h"
#include "ofApp.h"

namespace {

// A directional shot flies along one axis: the component along it becomes
// 3 x shotSpeed (3 x 2 for a speed of 0), the whole vector turns round when
// that component points the wrong way, and the other component is dropped.
// dir is +1 when the direction points to growing coordinates (right, down).
void aimAlongX(ofVec3f& vel, float shotSpeed, float dir) {
  vel.x = 3 * (shotSpeed == 0 ? 2.0f : shotSpeed);
  if (vel.x * dir < 0)
    vel = -vel;
  vel.y = 0;
}

void aimAlongY(ofVec3f& vel, float shotSpeed, float dir) {
  vel.y = 3 * (shotSpeed == 0 ? 2.0f : shotSpeed);
  if (vel.y * dir < 0)
    vel = -vel;
  vel.x = 0;
}

// The shot (or offspring) of shooter s. ship is body 0, which may be s itself.
// The draws come in this order: setup, the birth roll (creatures only), the
// offspring's setup when the roll asks for one, the colour drift.
tavEntityClass makeShot(const tavEntityClass& s, bool shooterIsShip, const tavEntityClass& ship) {
  tavEntityClass p;
  p.setup(0, 0.0f);
  p.kind = 0;
  p.pos = s.pos;
  p.vel = s.vel;
  p.hitPoints = static_cast<int>(s.shotSize);

  if (s.shotDirection == 0) {
    p.moveMode = 0;
  } else if (s.shotDirection == 1) {
    p.moveMode = 1;
  } else if (s.shotDirection == 2) {
    p.moveMode = 2;
    // Still kind 0 and with setup's maxSpeed here: at level 0 that is 0, so
    // such a shot starts at rest and steers from the next tick on.
    p.navigateMyself(ship.pos, ship.pos);
  } else if (s.shotDirection == 360) {
    p.moveMode = 1;
    aimAlongY(p.vel, s.shotSpeed, -1);
  } else if (s.shotDirection == 180) {
    p.moveMode = 1;
    aimAlongY(p.vel, s.shotSpeed, 1);
  } else if (s.shotDirection == 270) {
    p.moveMode = 1;
    aimAlongX(p.vel, s.shotSpeed, -1);
  } else if (s.shotDirection == 90) {
    p.moveMode = 1;
    aimAlongX(p.vel, s.shotSpeed, 1);
  }

  // Multiplied again after aiming, so a directional shot of speed v > 0 starts
  // at 3 v v pixels per tick.
  if (s.shotSpeed != 0) {
    p.maxSpeed = s.maxSpeed * s.shotSpeed;
    p.vel *= s.shotSpeed;
  }
  if (s.givesExploders == 1)
    p.exploding = true;
  if (s.shotLife != 0)
    p.lifeSpan = static_cast<int>(s.shotLife);
  if (s.shotFireTimer == -1)
    p.fireTimer = -1;

  if (s.kind > 0) {
    const int r = static_cast<int>(ofRandom(0, 100));
    // An offspring is a whole new creature: this setup wipes everything the
    // shot got above, the shooter's position included.
    if (r < 5)
      p.setup(0, static_cast<float>(r));
  }

  p.kind = s.kind;
  p.color = s.color + ofRandom(-2, 2);
  if (shooterIsShip) {
    p.hitPoints = static_cast<int>(ship.shotSize);
    p.damage = static_cast<int>(static_cast<double>(ship.hitPoints) * 0.3 + 1);
  }
  if (s.recruitable)
    p.canBirth = false;
  // Tested with a margin of 0.1 in double, set 0.01 above the ship's limit.
  if (p.kind > 0 && static_cast<double>(p.maxSpeed) > static_cast<double>(ship.maxSpeed) + 0.1)
    p.maxSpeed = static_cast<float>(static_cast<double>(ship.maxSpeed) + 0.01);
  return p;
}

// What an exploding body leaves behind; one setup's draws, then the colour drift.
tavEntityClass makeExplosion(const tavEntityClass& e) {
  tavEntityClass x;
  x.setup(0, 0.0f);
  x.pos = e.pos;
  x.vel.set(0, 0, 0);
  x.moveMode = 1;
  x.hitPoints = 40;
  x.size = 40;
  x.lifeSpan = 6;
  x.kind = e.kind;
  x.color = e.color + ofRandom(-2, 2);
  x.alpha = 80;
  x.deathCounter = x.size + 15;
  return x;
}

}  // namespace

void ofApp::checkBirths() {
  // Slots, never references, across the pass: every push_back may move the
  // whole list. The length is read again at every step, so what is appended
  // here is visited too (it is never ready or due yet, but it takes places
  // under the cap from the bodies behind it).
  for (size_t i = 0; i < entities.size(); ++i) {
    {
      tavEntityClass& s = entities[i];
      const size_t count = entities.size();
      const bool belowCap = static_cast<double>(count) < 0.7 * globalData::maxEntities ||
                            (s.kind == -1 && static_cast<int>(count) < globalData::maxEntities);
      if (s.fireReady && s.canBirth && belowCap && (s.kind != -1 || s.amIOnScreenCheck())) {
        tavEntityClass p = makeShot(s, i == 0, entities[0]);
        s.fireReady = false;
        p.updateLifeSpan();
        entities.push_back(p);
      }
    }

    if (!entities[i].dead)
      continue;
    entities[i].moveMode = 1;
    if (entities[i].deathCounter > 0)
      continue;
    if (i == 0) {
      // The ship stays in its slot; its death animation just starts over.
      entities[0].deathCounter = 100;
      continue;
    }
    if (entities[i].exploding)
      entities.push_back(makeExplosion(entities[i]));
    if (entities[i].shotDirection == 7000 && entities[i].recruited) {
      entities[0].maxSpeed = static_cast<float>(static_cast<double>(entities[0].maxSpeed) - 1.0);
      popUp.addPopUpLine("Speed boost gone!");
    }
    // No step back: the body that moves into slot i waits for the next tick,
    // which keeps the random stream as the game has always drawn it.
    entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
