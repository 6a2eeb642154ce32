#include "ofTrueTypeFont.h"

#include <string>

#include "backends/headless_recording.h"
#include "glyph_atlas.h"
#include "kit_internal.h"
#include "ofLog.h"
#include "ofUtils.h"

struct ofTrueTypeFont::Impl {
  ofkit::GlyphAtlas atlas;
  // The file the atlas was rendered from, found in the data folder.
  std::string path;
  // The last load as the game asked for it and as it came out: what loading
  // the same again keeps, what getSize answers and what the text draws carry.
  // The size stays even when the load failed, so layouts built on it stay put.
  ofkit::FontState font;
};

ofTrueTypeFont::ofTrueTypeFont() : impl(new Impl()) {}
ofTrueTypeFont::~ofTrueTypeFont() = default;

bool ofTrueTypeFont::load(const std::string& filename, int fontSize, bool antialiased,
                          bool fullCharacterSet, bool makeContours, float simplifyAmt, int dpi) {
  // Only characters 32 to 127 are ever rendered, and never as outlines; the
  // other options are only recorded.
  ofkit::FontState asked;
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
  if (isLoaded() && path == impl->path && fontSize == impl->font.size &&
      antialiased == impl->font.antialiased && dpi == impl->font.dpi) {
    asked.renderDpi = impl->font.renderDpi;
    asked.pixelsPerEm = impl->font.pixelsPerEm;
    asked.loaded = true;
    impl->font = asked;
    ofkit::recordFontLoad(asked);
    return true;
  }
  impl->path = path;

  std::string error;
  asked.loaded = impl->atlas.buildFromFile(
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
  if (!asked.loaded) {
    ofLogError("ofTrueTypeFont: cannot load \"" + filename + "\": " + error);
  }
  impl->font = asked;
  ofkit::recordFontLoad(asked);
  return asked.loaded;
}

bool ofTrueTypeFont::loadFont(const std::string& filename, int fontSize, bool antialiased,
                              bool fullCharacterSet, bool makeContours, float simplifyAmt,
                              int dpi) {
  return load(filename, fontSize, antialiased, fullCharacterSet, makeContours, simplifyAmt, dpi);
}

bool ofTrueTypeFont::isLoaded() const {
  return impl->font.loaded && impl->atlas.ready();
}
int ofTrueTypeFont::getSize() const {
  return impl->font.size;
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
    call->font = ofkit::fontRecord(impl->font);
  }
  impl->atlas.draw(text, x, y);
}
