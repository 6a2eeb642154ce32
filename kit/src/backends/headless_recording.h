#pragma once
// The calls the headless backend keeps for tests (ofkitHeadless.h): each of
// the kit's drawing, text, sound and window calls reports itself here, and
// with the real backend installed nothing is kept.
#include <vector>

#include "font_state.h"
#include "ofkitHeadless.h"

namespace ofkit {

struct Recording {
  std::vector<headless::DrawCall> draws;
  std::vector<headless::SoundCall> sounds;
  std::vector<headless::FontLoad> fontLoads;
  std::vector<bool> fullscreen;
  std::vector<bool> cursor;
};
// The lists being recorded into; null with the real backend.
Recording* recording();
void setRecording(Recording* r);

// With a recording on, appends a call of this kind carrying the colour, fill
// mode and line width in force, for the caller to complete; else null.
headless::DrawCall* recordDraw(headless::DrawCall::Kind kind);
// With a recording on, appends a call of this kind by this player, for the
// caller to complete; else null.
headless::SoundCall* recordSound(headless::SoundCall::Kind kind, int player);
// The headless device's side of a play: what the kit asked it, noted on the
// play call being recorded.
void recordDevicePlay(int channel, bool loop, float volume);
// A font's state as the recording holds it.
headless::FontLoad fontRecord(const FontState& font);
void recordFontLoad(const FontState& font);
void recordFullscreen(bool fullscreen);
void recordCursor(bool visible);

}  // namespace ofkit
