/*
 * Renders characters 32 to 127 of a FreeType face into one alpha texture and draws strings as
 * textured quads through the batch. buildFromFile opens a face, lets the caller size it and passes
 * it to build, which loads each character, copies its bitmap out of FreeType's reused slot, packs
 * the glyphs on shelves, blits them into one buffer and uploads it through the renderer. The
 * texture is stamped with backendGeneration, so release and ready ignore a texture made under an
 * earlier backend. draw and width read the glyph table that build fills.
 */
#include "glyph_atlas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "batch.h"
#include "kit_internal.h"

namespace ofkit {
namespace {

// The least atlas width; build widens it to a power of two when one glyph with its pads would not
// fit.
constexpr int kAtlasWidth = 512;
// One empty texel around each glyph, so filtering at a quad's edge never picks up a neighbour.
constexpr int kPad = 1;

// Smallest power of two not below n, and 1 for any n up to 1: 37 gives 64, 64 stays 64.
int nextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) {
    p *= 2;
  }
  return p;
}

// Copies a rendered glyph (grey or one bit per pixel) into the atlas.
void blit(const FT_Bitmap& bm, std::vector<unsigned char>& atlas, int atlasW, int x, int y) {
  for (unsigned row = 0; row < bm.rows; ++row) {
    const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
    unsigned char* dst = &atlas[static_cast<size_t>(y + static_cast<int>(row)) * atlasW + x];
    for (unsigned col = 0; col < bm.width; ++col) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // In a mono bitmap the leftmost pixel is the high bit of each byte: column 9 reads bit 6
        // of byte 1.
        dst[col] = (src[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0;
      } else {
        dst[col] = src[col];
      }
    }
  }
}

// FreeType's own words for an error code. Debian's library is built without
// its strings (FT_Error_String gives null there), so they come from the
// error list of the headers as well, the way fterrors.h offers it.
const char* freetypeReason(FT_Error code) {
  if (const char* s = FT_Error_String(code)) {
    return s;
  }
#undef FTERRORS_H_
// With the include guard undone, including the errors header again expands each FT_ERRORDEF entry
// through these macros into a case of one switch on code that returns that entry's string.
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  // Reached only for a code the header's list lacks.
  return "an error FreeType does not name";
}

// Why no face came from the file: a file that is not there is missing; one
// that is there is no font FreeType can read, and FreeType says why.
std::string faceError(const std::string& path, FT_Error code) {
  struct stat st;
  // Asked only after FT_New_Face has failed, to tell a missing or unreachable path from a file
  // that is no font.
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      return "no font file at " + path;
    }
    return "cannot reach " + path + ": " + std::strerror(err);
  }
  if (S_ISDIR(st.st_mode)) {
    return path + " is a folder, not a font file";
  }
  return path + " is not a font FreeType can read (error " + std::to_string(code) + ": " +
         freetypeReason(code) + ")";
}

}  // namespace

FT_Library freetype() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      l = nullptr;
    }
    return l;
  }();
  return lib;
}

bool GlyphAtlas::buildFromFile(const std::string& path,
                               const std::function<bool(FT_Face, std::string&)>& sizeFace,
                               bool antialiased, std::string& error) {
  // Released first, so a failure below leaves the atlas not ready rather than holding the old
  // texture.
  release();
  FT_Library lib = freetype();
  if (!lib) {
    error = "FreeType did not start";
    return false;
  }
  FT_Face face = nullptr;
  if (const FT_Error code = FT_New_Face(lib, path.c_str(), 0, &face); code != 0) {
    error = faceError(path, code);
    return false;
  }
  // build runs only if sizeFace succeeds; the face is closed either way, since the atlas keeps
  // copies of the pixels, never the face.
  bool built = sizeFace(face, error) && build(face, antialiased, error);
  FT_Done_Face(face);
  return built;
}

bool GlyphAtlas::build(FT_Face face, bool antialiased, std::string& error) {
  release();
  Renderer* renderer = backend().renderer.get();
  if (!renderer) {
    error = "no renderer to hold the glyphs";
    return false;
  }
  FT_Int32 flags = FT_LOAD_RENDER;
  if (!antialiased) {
    // One bit per pixel; blit expands each bit to 0 or 255.
    flags |= FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
  }

  constexpr int kCount = kLast - kFirst + 1;
  // The slot is reused by every load, so each bitmap is copied out of it.
  std::vector<std::vector<unsigned char>> pixels(kCount);
  std::vector<FT_Bitmap> bitmaps(kCount);
  bool any = false;
  int widest = 0;
  for (int c = kFirst; c <= kLast; ++c) {
    Glyph& g = glyphs_[c - kFirst];
    // Cleared first, so a character the face lacks keeps zero advance and size: no quad, and no
    // width.
    g = Glyph();
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0 ||
        FT_Load_Char(face, static_cast<FT_ULong>(c), flags) != 0) {
      continue;
    }
    FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    any = true;
    FT_Bitmap copy = slot->bitmap;
    // The buffer spans rows times the pitch's magnitude, which can exceed width where rows are
    // padded.
    size_t bytes = static_cast<size_t>(std::abs(copy.pitch)) * copy.rows;
    pixels[c - kFirst].assign(copy.buffer, copy.buffer + bytes);
    copy.buffer = pixels[c - kFirst].data();
    bitmaps[c - kFirst] = copy;
    widest = std::max(widest, g.width);
  }
  if (!any) {
    error = "the font has none of the characters 32 to 127";
    return false;
  }

  // Shelves left to right, top to bottom.
  int atlasW = std::max(kAtlasWidth, nextPowerOfTwo(widest + 2 * kPad));
  int placedX[kCount] = {};
  int placedY[kCount] = {};
  int penX = kPad, penY = kPad, shelf = 0;
  for (int i = 0; i < kCount; ++i) {
    const Glyph& g = glyphs_[i];
    if (g.width == 0 || g.height == 0) {
      continue;
    }
    // A glyph that would cross the right edge starts a new shelf below the tallest glyph of the
    // current one.
    if (penX + g.width + kPad > atlasW) {
      penX = kPad;
      penY += shelf + kPad;
      shelf = 0;
    }
    placedX[i] = penX;
    placedY[i] = penY;
    penX += g.width + kPad;
    shelf = std::max(shelf, g.height);
  }

  // A last shelf at 40 that is 18 tall needs 59 rows, rounded up to 64.
  int atlasH = nextPowerOfTwo(penY + shelf + kPad);
  std::vector<unsigned char> atlas(static_cast<size_t>(atlasW) * atlasH, 0);
  for (int i = 0; i < kCount; ++i) {
    Glyph& g = glyphs_[i];
    if (g.width == 0 || g.height == 0) {
      continue;
    }
    blit(bitmaps[i], atlas, atlasW, placedX[i], placedY[i]);
    g.u0 = static_cast<float>(placedX[i]) / static_cast<float>(atlasW);
    g.v0 = static_cast<float>(placedY[i]) / static_cast<float>(atlasH);
    g.u1 = static_cast<float>(placedX[i] + g.width) / static_cast<float>(atlasW);
    g.v1 = static_cast<float>(placedY[i] + g.height) / static_cast<float>(atlasH);
  }
  // The packing starts past the pad, so texel (0, 0) is free to be the full
  // alpha that untextured shapes sample when they share the atlas's draw.
  atlas[0] = 255;
  texture_ = renderer->createAlphaTexture(atlasW, atlasH, atlas.data());
  // The stamp lets ready and release tell this texture from one of a backend installed later.
  generation_ = backendGeneration();
  // FreeType metrics are 26.6 fixed point: 1152 is 18 pixels.
  lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
  return true;
}

void GlyphAtlas::release() {
  // A texture from an earlier backend is only forgotten, never deleted on the current renderer.
  if (texture_ != 0 && generation_ == backendGeneration()) {
    if (Renderer* r = backend().renderer.get()) {
      r->deleteTexture(texture_);
    }
  }
  texture_ = 0;
}

bool GlyphAtlas::ready() const {
  return texture_ != 0 && generation_ == backendGeneration();
}

void GlyphAtlas::draw(const std::string& text, float x, float y, float fixedAdvance) const {
  if (!ready()) {
    return;
  }
  const ofColor& c = currentColor();
  // Whole pixels keep the glyphs as sharp as they were rendered.
  float baseline = std::round(y);
  float pen = x;
  for (char ch : text) {
    int code = static_cast<unsigned char>(ch);
    const Glyph* g = code >= kFirst && code <= kLast ? &glyphs_[code - kFirst] : nullptr;
    if (g && g->width > 0 && g->height > 0) {
      // The pen is rounded per glyph, so fractional advances still land each glyph on whole
      // pixels.
      float x0 = std::round(pen) + static_cast<float>(g->left);
      float y0 = baseline - static_cast<float>(g->top);
      float x1 = x0 + static_cast<float>(g->width);
      float y1 = y0 + static_cast<float>(g->height);
      // Each glyph asks for its own six vertices; the batch keeps them in one run while the
      // texture and primitive stay the same.
      Vertex* quad = batch::begin(Primitive::Triangles, texture_, 6);
      quad[0] = {x0, y0, 0, g->u0, g->v0, c.r, c.g, c.b, c.a};
      quad[1] = {x1, y0, 0, g->u1, g->v0, c.r, c.g, c.b, c.a};
      quad[2] = {x1, y1, 0, g->u1, g->v1, c.r, c.g, c.b, c.a};
      quad[3] = {x0, y0, 0, g->u0, g->v0, c.r, c.g, c.b, c.a};
      quad[4] = {x1, y1, 0, g->u1, g->v1, c.r, c.g, c.b, c.a};
      quad[5] = {x0, y1, 0, g->u0, g->v1, c.r, c.g, c.b, c.a};
    }
    // A fixed advance moves the pen even for characters outside 32 to 127; otherwise those add
    // nothing.
    if (fixedAdvance > 0) {
      pen += fixedAdvance;
    } else if (g) {
      pen += g->advance;
    }
  }
}

// Sums the table's advances only, ignoring any fixed advance draw may be given; characters outside
// the range count zero.
float GlyphAtlas::width(const std::string& text) const {
  float w = 0;
  for (char ch : text) {
    int code = static_cast<unsigned char>(ch);
    if (code >= kFirst && code <= kLast) {
      w += glyphs_[code - kFirst].advance;
    }
  }
  return w;
}

}  // namespace ofkit
