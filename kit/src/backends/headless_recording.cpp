/*
 * Keeps the one recording that the kit's calls append to, swapped in and out by setRecording. With
 * none set, every record function does nothing, and the draw and sound ones return null.
 * recordDraw and recordSound append a call and hand back a pointer for the caller to complete.
 * recordDevicePlay then adds the device's side to the last sound call, if that call is a play.
 */
#include "backends/headless_recording.h"

#include "kit_internal.h"
#include "ofGraphics.h"

namespace ofkit {
namespace {

// Shared by every record function. Nothing here owns or frees it; setRecording only swaps the
// pointer.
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
  // Valid only until the next push to draws, which may reallocate the vector.
  return &current->draws.back();
}

headless::SoundCall* recordSound(headless::SoundCall::Kind kind, int player) {
  if (!current) {
    return nullptr;
  }
  headless::SoundCall call;
  call.kind = kind;
  call.player = player;
  current->sounds.push_back(call);
  return &current->sounds.back();
}

void recordDevicePlay(int channel, bool loop, float volume) {
  // If no call was recorded, or the last one was not a play, the device's values are dropped.
  if (!current || current->sounds.empty() ||
      current->sounds.back().kind != headless::SoundCall::Play) {
    return;
  }
  headless::SoundCall& play = current->sounds.back();
  play.channel = channel;
  play.deviceLoop = loop;
  play.deviceVolume = volume;
}

// The two hold the same fields; one added to only one of them would be lost here.
static_assert(sizeof(FontState) == sizeof(headless::FontLoad),
              "FontState and headless::FontLoad hold different fields");

headless::FontLoad fontRecord(const FontState& font) {
  headless::FontLoad r;
  r.file = font.file;
  r.size = font.size;
  r.antialiased = font.antialiased;
  r.fullCharacterSet = font.fullCharacterSet;
  r.makeContours = font.makeContours;
  r.simplifyAmt = font.simplifyAmt;
  r.dpi = font.dpi;
  r.renderDpi = font.renderDpi;
  r.pixelsPerEm = font.pixelsPerEm;
  r.loaded = font.loaded;
  return r;
}

void recordFontLoad(const FontState& font) {
  if (current) {
    current->fontLoads.push_back(fontRecord(font));
  }
}

void recordFullscreen(bool fullscreen) {
  if (current) {
    current->fullscreen.push_back(fullscreen);
  }
}

void recordCursor(bool visible) {
  if (current) {
    current->cursor.push_back(visible);
  }
}

}  // namespace ofkit
