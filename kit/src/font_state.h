#pragma once
// A font as it was loaded: the load's arguments as the caller gave them (the
// kit's bitmap font fills in its own file) and what came of them.
#include <string>

namespace ofkit {

struct FontState {
  std::string file;
  int size = 0;  // points
  bool antialiased = false;
  bool fullCharacterSet = false;
  bool makeContours = false;
  float simplifyAmt = 0;
  int dpi = 0;          // as given; 0 asks for the kit's default
  int renderDpi = 0;    // the resolution the glyphs were rendered at
  int pixelsPerEm = 0;  // the rendered size, from FreeType; 0 when no face opened
  bool loaded = false;
};

}  // namespace ofkit
