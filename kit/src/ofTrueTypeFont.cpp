#include "ofTrueTypeFont.h"

#include <string>

#include "backends/headless_recording.h"
#include "glyph_atlas.h"
#include "kit_internal.h"
#include "ofLog.h"
#include "ofUtils.h"

struct ofTrueTypeFont::Impl {
  ofkit::GlyphAtlas atlas;
  int size = 0;
  bool loaded = false;
  // What the atlas was rendered from, so that loading the same again keeps it.
  std::string path;
  bool antialiased = false;
  int dpi = 0;
  // The last load as the game asked for it, for the text draws to carry.
  ofkit::headless::FontLoad asked;
};

ofTrueTypeFont::ofTrueTypeFont() : impl(new Impl()) {}
ofTrueTypeFont::~ofTrueTypeFont() = default;

bool ofTrueTypeFont::load(const std::string& filename, int fontSize, bool antialiased,
                          bool fullCharacterSet, bool makeContours, float simplifyAmt, int dpi) {
  // Only characters 32 to 127 are ever rendered, and never as outlines; the
  // other options are only recorded.
  ofkit::headless::FontLoad asked;
  asked.file = filename;
  asked.size = fontSize;
  asked.antialiased = antialiased;
  asked.fullCharacterSet = fullCharacterSet;
  asked.makeContours = makeContours;
  asked.simplifyAmt = simplifyAmt;
  asked.dpi = dpi;
  const std::string path = ofToDataPath(filename);
  // The game loads its fonts again at every new game; rendering them again
  // would give the same atlas.
  if (isLoaded() && path == impl->path && fontSize == impl->size &&
      antialiased == impl->antialiased && dpi == impl->dpi) {
    asked.renderDpi = impl->asked.renderDpi;
    asked.pixelsPerEm = impl->asked.pixelsPerEm;
    asked.loaded = true;
    impl->asked = asked;
    ofkit::recordFontLoad(asked);
    return true;
  }
  impl->loaded = false;
  impl->path = path;
  impl->antialiased = antialiased;
  impl->dpi = dpi;
  // The size is kept even when the load fails: layouts built on it stay put.
  impl->size = fontSize;

  std::string error;
  impl->loaded = impl->atlas.buildFromFile(
      path,
      [&](FT_Face face, std::string& why) {
        FT_UInt res = static_cast<FT_UInt>(dpi == 0 ? 96 : dpi);
        asked.renderDpi = static_cast<int>(res);
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(fontSize) * 64, res, res) != 0) {
          why = "cannot set size " + ofToString(fontSize);
          return false;
        }
        asked.pixelsPerEm = face->size->metrics.y_ppem;
        return true;
      },
      antialiased, error);
  if (!impl->loaded) {
    ofLogError("ofTrueTypeFont: cannot load \"" + filename + "\": " + error);
  }
  asked.loaded = impl->loaded;
  impl->asked = asked;
  ofkit::recordFontLoad(asked);
  return impl->loaded;
}

bool ofTrueTypeFont::loadFont(const std::string& filename, int fontSize, bool antialiased,
                              bool fullCharacterSet, bool makeContours, float simplifyAmt,
                              int dpi) {
  return load(filename, fontSize, antialiased, fullCharacterSet, makeContours, simplifyAmt, dpi);
}

bool ofTrueTypeFont::isLoaded() const {
  return impl->loaded && impl->atlas.ready();
}
int ofTrueTypeFont::getSize() const {
  return impl->size;
}
float ofTrueTypeFont::getLineHeight() const {
  return isLoaded() ? impl->atlas.lineHeight() : 0;
}

float ofTrueTypeFont::stringWidth(const std::string& text) const {
  return isLoaded() ? impl->atlas.width(text) : 0;
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const {
  if (!isLoaded()) {
    return;
  }
  if (ofkit::headless::DrawCall* call = ofkit::recordDraw(ofkit::headless::DrawCall::FontText)) {
    call->p1 = ofVec3f(x, y, 0);
    call->text = text;
    call->font = impl->asked;
  }
  impl->atlas.draw(text, x, y);
}
