// The built-in 8 x 13 bitmap font, read through FreeType from the data folder
// on first use and drawn unscaled at the anchor's place in the window.
#include "backends/headless_recording.h"
#include "glyph_atlas.h"
#include "kit_internal.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "perspective.h"

namespace ofkit {
namespace {

constexpr float kAdvance = 8;
const char* const kFontFile = "kit/8x13.pcf.gz";

struct BitmapFont {
  GlyphAtlas atlas;
  bool tried = false;
  // The font as its draws carry it.
  FontState face;
};

BitmapFont& font() {
  // Never destroyed: its texture would go back to a renderer already gone.
  static BitmapFont* f = new BitmapFont();
  return *f;
}

bool loadFont() {
  BitmapFont& f = font();
  if (f.atlas.ready()) {
    return true;
  }
  if (f.tried) {
    return false;
  }
  f.tried = true;
  f.face = FontState();
  f.face.file = kFontFile;
  std::string error;
  f.atlas.buildFromFile(
      ofToDataPath(kFontFile),
      [&f](FT_Face face, std::string& why) {
        // A bitmap font holds one fixed size; it has to be selected, not scaled to.
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
          why = "no bitmap strike in the font file";
          return false;
        }
        f.face.pixelsPerEm = face->size->metrics.y_ppem;
        return true;
      },
      false, error);
  f.face.loaded = f.atlas.ready();
  if (!f.atlas.ready()) {
    ofLogError("ofDrawBitmapString: cannot load the bitmap font: " + error);
  }
  return f.atlas.ready();
}

// Where a point lands in the window under the kit's perspective.
ofVec3f project(const ofVec3f& p) {
  if (p.z == 0) {
    return p;
  }
  double w = ofGetWindowWidth(), h = ofGetWindowHeight();
  double eye = eyeDistance(h);
  double scale = eye / (eye - p.z);
  return ofVec3f(static_cast<float>(w / 2 + (p.x - w / 2) * scale),
                 static_cast<float>(h / 2 + (p.y - h / 2) * scale), 0);
}

}  // namespace

void resetBitmapFont() {
  font().atlas.release();
  font().tried = false;
  font().face = FontState();
}

}  // namespace ofkit

void ofDrawBitmapString(const std::string& text, const ofVec3f& p) {
  const bool loaded = ofkit::loadFont();
  if (ofkit::headless::DrawCall* call = ofkit::recordDraw(ofkit::headless::DrawCall::BitmapText)) {
    call->p1 = p;
    call->text = text;
    call->font = ofkit::fontRecord(ofkit::font().face);
  }
  if (!loaded) {
    return;
  }
  ofVec3f at = ofkit::project(p);
  ofkit::font().atlas.draw(text, at.x, at.y, ofkit::kAdvance);
}

void ofDrawBitmapString(const std::string& text, float x, float y) {
  ofDrawBitmapString(text, ofVec3f(x, y, 0));
}
