// The contact rules: bodies of different kinds wear each other down, and the
// ship wins allies over, visits planets and enters stars.
#include <string>

#include "bodyContact.h"
#include "globals.h"
#include "ofApp.h"

// Every ordered pair in slot order, as the game states it, but a pair that
// the cheap test rules out is skipped: collideTestPair changes nothing for a
// pair that does not touch, since every rule needs the touch.
//
// A star contact rebuilds the list from inside these loops, so nothing here
// holds a reference across a call: the size and both bodies are read afresh
// at every step, and the grace timer the rebuild sets stops the tests (it
// only changes in a call, so once set no further pair is tested). The rebuilt
// list can be shorter than slot i; the inner loop checks i again so that it
// never fetches past the end, also if the timer were not set.
//
// The footprints (x, y, size) are what the cheap test reads, and a call can
// change them: outside a star contact a call writes of them at most A's size
// (the ship that wins an ally), so A and B are read again after it; after a
// star contact, or any call that changed the list's length, the whole list
// is. The rest of row i is marked again whenever A's footprint or the list
// changed; B's own mark is behind the loop already. The footprints live in
// the app only so that their storage outlasts the pass (a steady tick
// allocates nothing); every pass reads them afresh first.
void ofApp::checkAllCollisions() {
  if (graceTimer != 0) {
    return;
  }
  bodyContact::Footprints& footprints = contactFootprints;
  footprints.readAll(entities);
  for (size_t i = 0; i < entities.size(); ++i) {
    footprints.markRow(i, 0);
    for (size_t j = footprints.nextMarked(0); j < entities.size() && i < entities.size();
         j = footprints.nextMarked(j + 1)) {
      // Only a star contact rebuilds the list: an unexplored star as A, the
      // ship's side as B. Any other call with a star as A changes nothing,
      // and reading the whole list after it would make a pass over stars
      // that overlap each other (in a window one pixel wide all of them do)
      // cubic in the list's length.
      const bool mayRebuild =
          entities[i].kind == -2 && entities[j].playerSide && !entities[i].explored;
      collideTestPair(entities[i], entities[j]);
      if (graceTimer != 0) {
        return;
      }
      if (mayRebuild || entities.size() != footprints.count()) {
        footprints.readAll(entities);
        footprints.markRow(i, j + 1);
      } else {
        footprints.read(entities, j);
        if (footprints.read(entities, i)) {
          footprints.markRow(i, j + 1);
        }
      }
    }
  }
}

// The pass above skips the pairs that the cheap test rules out and reads
// only A and B again after a call unless it may be a star contact. So every rule stays
// behind the touch, and a rule that moves or resizes another body than A or
// B, or changes the list other than by a star's level build, needs a wider
// read there.
void ofApp::collideTestPair(tavEntityClass& a, tavEntityClass& b) {
  bool touch = bodyContact::touching(a, b);

  bool starOrPlanet = a.kind == -2 || a.kind == -3 || b.kind == -2 || b.kind == -3;
  if (!starOrPlanet && touch) {
    if (a.kind != b.kind && !a.dead && !b.dead) {
      if (!a.playerSide) {
        if (b.playerSide) {
          hush2Player.play();
        }
        if (b.kind == -1) {
          addPoints(1);
          hushPlayer.play();
        }
      }
      // Allies never lose hit points by contact; their foes do.
      if (!a.recruitable) {
        if (a.moveMode == 3) {
          b.vel = -b.vel;
        }
        a.hitPoints -= b.damage;
        if (a.hitPoints < 0) {
          a.hitPoints = 0;
        }
      }
    }

    // Neither kinds nor dead flags matter here: a ship with no hit points
    // still wins allies over.
    if (b.recruitable && a.playerSide) {
      if (b.moveMode == 1 && !b.recruited) {
        addPoints(1);
        a.hitPoints = (int)((float)a.hitPoints + ofRandom(1, 5));
        // Only for the rest of this tick's tests; ageing puts the +3 back.
        a.size = 2 * a.hitPoints;
        b.canBirth = true;
        b.recruited = true;
        b.lifeSpan = (int)ofRandom(5000, 20000);
        b.fireTimer = 0;
        ofRandom(0, 4);  // unused, but part of the stream
        if (b.shotDirection == 6000.0f) {
          a.hitPoints += b.hitPoints;
        }
        if (b.shotDirection == 7000.0f) {
          a.maxSpeed += 1.0f;
          b.canBirth = false;
        }
      }
      b.moveMode = 2;
      // After the 7000 gift, so a faster ship makes a faster ally.
      b.maxSpeed = a.maxSpeed * ofRandom(0.91f, 0.99f);
      if (!b.recruitSoundDone) {
        ofRandom(1, 4);  // unused, but part of the stream
        chimePlayer.play();
        b.recruitSoundDone = true;
        a.dead = false;
      }
    }
  }

  if (a.kind == -3 && b.playerSide && !a.explored && touch) {
    a.explored = true;
    addPoints(2 * a.value);
    popUp.addPopUpLine(a.name);
    // 0 counts as 1, so the first jingle comes twice as often as the others.
    int jingle = (int)ofRandom(0, 5);
    if (jingle == 0) {
      jingle = 1;
    }
    b.hitPoints = (int)((float)b.hitPoints + ofRandom(1, 5));
    leadPlayer.loadSound("sounds/explore" + ofToString(jingle) + ".wav", false);
    if (!introPlayer.isPlaying()) {
      leadPlayer.play();
    }
  }

  if (a.kind == -2 && b.playerSide && !a.explored && touch) {
    // Everything of the star is read now: the level build below replaces the
    // whole list, a and b with it, and neither may be touched after it.
    const bool gateway = a.markA;
    const int seed = (int)a.systemSeed;
    const float level = a.systemLevel;
    const int slot = a.index;
    const std::string name = a.name;

    warpTimer = warpDuration;
    globalData::gameinGalaxyMode = !globalData::gameinGalaxyMode;
    if (gateway) {
      globalData::gameinGalaxyMode = true;
    }

    if (globalData::gameinGalaxyMode) {
      if (gateway) {
        resetExplorationData();
        popUp.addPopUpLine("Entering new area");
        setupLevel(-seed, level);
      } else {
        // Every star of a system leads home, whatever area the system was in.
        setupLevel(-1, 1.0f);
      }
      return;
    }

    ofRandom(1, 4);  // unused, but part of the stream
    addPoints(1);
    popUp.addPopUpLine(name);
    // A new area's record is as long as the list that was left; a star of a
    // larger area can stand past its end, so the record grows to hold it.
    if (slot >= 0) {
      if ((size_t)slot >= exploredStars.size()) {
        exploredStars.resize((size_t)slot + 1, false);
      }
      exploredStars[(size_t)slot] = true;
    }
    setupLevel(seed, level);
  }
}
