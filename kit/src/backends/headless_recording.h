#pragma once
// The calls the headless backend keeps for tests (ofkitHeadless.h): each of
// the kit's drawing, sound and full-screen calls reports itself here, and
// with the real backend installed nothing is kept.
#include <string>
#include <vector>

#include "ofkitHeadless.h"

namespace ofkit {

struct Recording {
  std::vector<headless::DrawCall> draws;
  std::vector<headless::SoundCall> sounds;
  std::vector<bool> fullscreen;
};
// The lists being recorded into; null with the real backend.
Recording* recording();
void setRecording(Recording* r);

// With a recording on, appends a call of this kind carrying the colour, fill
// mode and line width in force, for the caller to complete; else null.
headless::DrawCall* recordDraw(headless::DrawCall::Kind kind);
void record(headless::SoundCall::Kind kind, int player, float value, const std::string& file = "");
void recordFullscreen(bool fullscreen);

}  // namespace ofkit
