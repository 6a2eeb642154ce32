#pragma once
// A galaxy set up for one star contact, shared by the contact tests and the
// level-build benchmark.
#include <cstddef>
#include <vector>

#include "ofApp.h"

namespace starContact {

// Only the ship and the body in slot s near each other: every other body far
// off and apart, slots written, contacts open.
inline void onlyTouching(ofApp& app, size_t s) {
  std::vector<tavEntityClass>& list = app.entities;
  const ofVec3f centre = list[0].pos;
  for (size_t i = 1; i < list.size(); ++i) {
    list[i].pos.set(-20000.0f - 500.0f * (float)i, 9000.0f, 0);
  }
  list.at(s).pos.set(centre.x + 10.0f, centre.y, 0);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].index = (int)i;
  }
  app.graceTimer = 0;
}

// The slots of the stars that lead into a system: no gateway, not explored.
inline std::vector<size_t> plainStars(const ofApp& app) {
  std::vector<size_t> slots;
  for (size_t i = 1; i < app.entities.size(); ++i) {
    const tavEntityClass& b = app.entities[i];
    if (b.kind == -2 && !b.markA && !b.explored) {
      slots.push_back(i);
    }
  }
  return slots;
}

}  // namespace starContact
