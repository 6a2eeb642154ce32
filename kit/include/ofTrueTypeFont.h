#pragma once
#include <memory>
#include <string>

// A TrueType font rendered into a glyph atlas (characters 32 to 127).
class ofTrueTypeFont {
public:
  ofTrueTypeFont();
  ~ofTrueTypeFont();
  ofTrueTypeFont(const ofTrueTypeFont&) = delete;
  ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;

  bool load(const std::string& filename, int fontSize, bool antialiased = true,
            bool fullCharacterSet = false, bool makeContours = false, float simplifyAmt = 0.3f,
            int dpi = 0);
  bool loadFont(const std::string& filename, int fontSize, bool antialiased = true,
                bool fullCharacterSet = false, bool makeContours = false, float simplifyAmt = 0.3f,
                int dpi = 0);
  bool isLoaded() const;
  int getSize() const;
  float getLineHeight() const;
  float stringWidth(const std::string& text) const;

  // Left end of the baseline at (x, y), in the current colour.
  void drawString(const std::string& text, float x, float y) const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl;
};
