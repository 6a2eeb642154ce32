#pragma once
// The contact pass as the game states it: every ordered pair of slots goes
// through the full test, the list's length and the grace timer read again
// before every call. The game skips the pairs that cannot touch; the
// equivalence test and the contacts benchmark hold it against this form.
#include "ofApp.h"

inline void checkAllCollisionsLiteral(ofApp& app) {
  for (size_t i = 0; i < app.entities.size(); ++i) {
    for (size_t j = 0; j < app.entities.size() && i < app.entities.size(); ++j) {
      if (i != j && app.graceTimer == 0) {
        app.collideTestPair(app.entities[i], app.entities[j]);
      }
    }
  }
}
