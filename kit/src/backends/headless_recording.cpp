#include "backends/headless_recording.h"

#include "kit_internal.h"
#include "ofGraphics.h"

namespace ofkit {
namespace {

Recording* current = nullptr;

}  // namespace

Recording* recording() {
  return current;
}
void setRecording(Recording* r) {
  current = r;
}

headless::DrawCall* recordDraw(headless::DrawCall::Kind kind) {
  if (!current) {
    return nullptr;
  }
  headless::DrawCall call;
  call.kind = kind;
  call.color = currentColor();
  call.fill = ofGetFill();
  call.lineWidth = currentLineWidth();
  current->draws.push_back(call);
  return &current->draws.back();
}

void record(headless::SoundCall::Kind kind, int player, float value, const std::string& file) {
  if (!current) {
    return;
  }
  headless::SoundCall call;
  call.kind = kind;
  call.player = player;
  call.file = file;
  call.value = value;
  current->sounds.push_back(call);
}

void recordFullscreen(bool fullscreen) {
  if (current) {
    current->fullscreen.push_back(fullscreen);
  }
}

}  // namespace ofkit
