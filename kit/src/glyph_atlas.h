#pragma once
// Characters 32 to 127 of a FreeType face rendered into one alpha texture,
// and the textured quads that draw a string from it. Both the TrueType fonts
// and the built-in bitmap font use it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>

namespace ofkit {

// The one FreeType library of the process; null if it failed to start.
FT_Library freetype();

class GlyphAtlas {
public:
  static constexpr int kFirst = 32;
  static constexpr int kLast = 127;

  struct Glyph {
    float advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  GlyphAtlas() = default;
  ~GlyphAtlas() { release(); }
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Renders the face at the size already set on it; on failure says why.
  bool build(FT_Face face, bool antialiased, std::string& error);
  // Opens the font file, lets sizeFace pick the size (false and a reason when
  // it cannot), then builds from it; the face is closed again either way.
  bool buildFromFile(const std::string& path,
                     const std::function<bool(FT_Face, std::string&)>& sizeFace, bool antialiased,
                     std::string& error);
  void release();
  bool ready() const;

  // Quads in the current colour, the left end of the baseline at (x, y).
  // A fixed advance puts every character that far from the last, drawn or not.
  void draw(const std::string& text, float x, float y, float fixedAdvance = 0) const;
  float width(const std::string& text) const;
  float lineHeight() const { return lineHeight_; }

private:
  Glyph glyphs_[kLast - kFirst + 1];
  unsigned texture_ = 0;
  uint64_t generation_ = 0;
  float lineHeight_ = 0;
};

}  // namespace ofkit
