#pragma once
// The fields of the game's plain records, listed once for every test that
// compares or hashes whole records. The compiler counts each record's fields
// and refuses a list of another length: a field added to a record must be
// added here too before any test builds, so no comparison or world hash
// silently leaves it out.
#include <array>
#include <cstddef>

#include "fieldCount.h"
#include "nameGenClass.h"
#include "nonActiveEntities.h"
#include "ofApp.h"
#include "tavEntityClass.h"

// In declaration order.
#define BODY_FIELDS(X) \
  X(index)             \
  X(pos)               \
  X(vel)               \
  X(steer)             \
  X(maxSpeed)          \
  X(size)              \
  X(color)             \
  X(moveMode)          \
  X(lifeSpan)          \
  X(dead)              \
  X(fireReady)         \
  X(canBirth)          \
  X(recruited)         \
  X(fireTimer)         \
  X(firePeriod)        \
  X(kind)              \
  X(shotSpeed)         \
  X(shotLife)          \
  X(shotFireTimer)     \
  X(shotDirection)     \
  X(shotSize)          \
  X(alpha)             \
  X(hitPoints)         \
  X(damage)            \
  X(deathCounter)      \
  X(recruitable)       \
  X(playerSide)        \
  X(systemLevel)       \
  X(recruitSoundDone)  \
  X(systemSeed)        \
  X(name)              \
  X(markA)             \
  X(markB)             \
  X(spawnRange)        \
  X(animCounter)       \
  X(animPeriod)        \
  X(explored)          \
  X(value)             \
  X(followOffset)      \
  X(exploding)         \
  X(givesExploders)    \
  X(savedFirePeriod)   \
  X(damping)           \
  X(nameGen)

#define NAME_GEN_FIELDS(X) \
  X(lastRoll)              \
  X(buffer)

#define BACKGROUND_STAR_FIELDS(X) \
  X(pos)                          \
  X(parallax)                     \
  X(radius)                       \
  X(color)                        \
  X(alpha)

// ofApp's members in declaration order. A sound player or a font is the
// kit's state, so each goes through a hook of its own, and the ticker's
// members go where the ticker stands. Scratch is what a step keeps between
// ticks only for its storage and reads afresh before use: no world state, so
// no hash, snapshot or comparison takes it.
#define APP_FIELDS(X, PLAYER, FONT, POPUP, SCRATCH) \
  X(entities)                                       \
  X(exploredStars)                                  \
  X(scrollX)                                        \
  X(scrollY)                                        \
  X(playerColor)                                    \
  X(nonActives)                                     \
  PLAYER(hushPlayer)                                \
  PLAYER(chimePlayer)                               \
  PLAYER(beatPlayer)                                \
  PLAYER(hush2Player)                               \
  PLAYER(leadPlayer)                                \
  PLAYER(introPlayer)                               \
  X(warpDuration)                                   \
  X(warpTimer)                                      \
  FONT(sayingFont)                                  \
  X(wordGen)                                        \
  X(storedScrollX)                                  \
  X(storedScrollY)                                  \
  X(graceTimer)                                     \
  X(graceDuration)                                  \
  POPUP(popUp)                                      \
  X(pendingPoints)                                  \
  X(combo)                                          \
  X(comboThreshold)                                 \
  X(comboDecayCounter)                              \
  X(kivoraTimer)                                    \
  X(gradientInner)                                  \
  X(gradientOuter)                                  \
  X(comboMeter)                                     \
  X(sayings)                                        \
  X(currentSaying)                                  \
  X(shipDestroyed)                                  \
  SCRATCH(contactFootprints)
#define POPUP_FIELDS(X, FONT) \
  X(timer)                    \
  X(charWidth)                \
  FONT(font)                  \
  X(lines)                    \
  X(displayTime)

namespace recordFields {

#define RECORD_FIELDS_COUNT_ONE(field) +1
constexpr size_t listedBodyFields = 0 BODY_FIELDS(RECORD_FIELDS_COUNT_ONE);
constexpr size_t listedNameGenFields = 0 NAME_GEN_FIELDS(RECORD_FIELDS_COUNT_ONE);
constexpr size_t listedBackgroundStarFields = 0 BACKGROUND_STAR_FIELDS(RECORD_FIELDS_COUNT_ONE);
#undef RECORD_FIELDS_COUNT_ONE

static_assert(fieldCount<tavEntityClass>() == listedBodyFields,
              "tavEntityClass and BODY_FIELDS differ in their number of fields");
static_assert(fieldCount<nameGenClass>() == listedNameGenFields,
              "nameGenClass and NAME_GEN_FIELDS differ in their number of fields");
static_assert(fieldCount<nonActiveEntities>() == listedBackgroundStarFields,
              "nonActiveEntities and BACKGROUND_STAR_FIELDS differ in their number of fields");
// The kit's value types are compared and hashed channel by channel.
static_assert(sizeof(ofVec3f) == 3 * sizeof(float), "ofVec3f is x, y, z");
static_assert(sizeof(ofColor) == 4, "ofColor is r, g, b, a");
// The app and the ticker are not aggregates: their sizes are a tripwire for a
// new member (one small enough to fit into padding slips past it).
static_assert(sizeof(ofApp) == 448, "ofApp changed: add its new member to APP_FIELDS");
static_assert(sizeof(popUpTextClass) == 48, "popUpTextClass changed: add it to POPUP_FIELDS");

// The app's sound players in member order, each with its member's name.
struct NamedPlayer {
  const ofSoundPlayer* player;
  const char* name;
};
#define RECORD_FIELDS_NONE(field)
#define RECORD_FIELDS_COUNT_ONE(field) +1
#define RECORD_FIELDS_PLAYER(field) NamedPlayer{&app.field, #field},
constexpr size_t kSoundPlayers =
    0 APP_FIELDS(RECORD_FIELDS_NONE, RECORD_FIELDS_COUNT_ONE, RECORD_FIELDS_NONE,
                 RECORD_FIELDS_NONE, RECORD_FIELDS_NONE);
inline std::array<NamedPlayer, kSoundPlayers> soundPlayers(const ofApp& app) {
  return {APP_FIELDS(RECORD_FIELDS_NONE, RECORD_FIELDS_PLAYER, RECORD_FIELDS_NONE,
                     RECORD_FIELDS_NONE, RECORD_FIELDS_NONE)};
}
#undef RECORD_FIELDS_NONE
#undef RECORD_FIELDS_COUNT_ONE
#undef RECORD_FIELDS_PLAYER

}  // namespace recordFields
