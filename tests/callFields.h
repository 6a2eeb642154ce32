#pragma once
// The fields of the headless backend's call records, listed once for every
// test that compares or digests whole calls. As for the game's records
// (recordFields.h), the compiler counts each record's fields and refuses a
// list of another length: a field added to a call record must be listed here
// before any test builds, so no digest silently leaves it out.
#include <cstddef>

#include "fieldCount.h"
#include "ofkitHeadless.h"

// In declaration order.
#define FONT_LOAD_FIELDS(X) \
  X(file)                   \
  X(size)                   \
  X(antialiased)            \
  X(fullCharacterSet)       \
  X(makeContours)           \
  X(simplifyAmt)            \
  X(dpi)                    \
  X(renderDpi)              \
  X(pixelsPerEm)            \
  X(loaded)

#define DRAW_CALL_FIELDS(X) \
  X(kind)                   \
  X(p1)                     \
  X(p2)                     \
  X(radius)                 \
  X(w)                      \
  X(h)                      \
  X(d)                      \
  X(resolution)             \
  X(gradientMode)           \
  X(text)                   \
  X(font)                   \
  X(color)                  \
  X(color2)                 \
  X(fill)                   \
  X(lineWidth)

// The player is the kit's id for it, which depends on how many players the
// process made before: it has a hook of its own, for each use to say which
// player it stands for.
#define SOUND_CALL_FIELDS(X, PLAYER) \
  X(kind)                            \
  PLAYER(player)                     \
  X(file)                            \
  X(value)                           \
  X(stream)                          \
  X(volume)                          \
  X(loop)                            \
  X(multiPlay)                       \
  X(channel)                         \
  X(deviceLoop)                      \
  X(deviceVolume)

namespace callFields {

#define CALL_FIELDS_COUNT_ONE(field) +1
constexpr size_t listedFontLoadFields = 0 FONT_LOAD_FIELDS(CALL_FIELDS_COUNT_ONE);
constexpr size_t listedDrawCallFields = 0 DRAW_CALL_FIELDS(CALL_FIELDS_COUNT_ONE);
constexpr size_t listedSoundCallFields =
    0 SOUND_CALL_FIELDS(CALL_FIELDS_COUNT_ONE, CALL_FIELDS_COUNT_ONE);
#undef CALL_FIELDS_COUNT_ONE

static_assert(recordFields::fieldCount<ofkit::headless::FontLoad>() == listedFontLoadFields,
              "FontLoad and FONT_LOAD_FIELDS differ in their number of fields");
static_assert(recordFields::fieldCount<ofkit::headless::DrawCall>() == listedDrawCallFields,
              "DrawCall and DRAW_CALL_FIELDS differ in their number of fields");
static_assert(recordFields::fieldCount<ofkit::headless::SoundCall>() == listedSoundCallFields,
              "SoundCall and SOUND_CALL_FIELDS differ in their number of fields");

}  // namespace callFields
