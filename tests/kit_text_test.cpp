// TrueType fonts from the data folder and the built-in bitmap font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backends/headless.h"
#include "badFontFiles.h"
#include "batch.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::Primitive;
using ofkit::headless::DrawCall;
using ofkit::headless::RenderedBatch;

class KitText : public ::testing::Test {
protected:
  void SetUp() override { ofkit::headless::install(1024, 768, 1); }

  static const std::vector<RenderedBatch>& flushed() {
    ofkit::batch::flush();
    return ofkit::headless::renderedBatches();
  }
};

// One textured quad per drawn character: its corners in the window.
struct Quad {
  float x0, y0, x1, y1;
};

std::vector<Quad> quadsOf(const RenderedBatch& b) {
  std::vector<Quad> quads;
  for (size_t i = 0; i + 6 <= b.vertices.size(); i += 6) {
    quads.push_back({b.vertices[i].x, b.vertices[i].y, b.vertices[i + 2].x, b.vertices[i + 2].y});
  }
  return quads;
}

// Whether the atlas holds any ink under the quad's texture coordinates.
bool inked(const RenderedBatch& b, size_t quad) {
  const ofkit::headless::Texture* t = ofkit::headless::texture(b.texture);
  if (!t) {
    return false;
  }
  const ofkit::Vertex& a = b.vertices[quad * 6];
  const ofkit::Vertex& c = b.vertices[quad * 6 + 2];
  int u0 = static_cast<int>(a.u * t->width), u1 = static_cast<int>(c.u * t->width);
  int v0 = static_cast<int>(a.v * t->height), v1 = static_cast<int>(c.v * t->height);
  for (int y = v0; y < v1; ++y) {
    for (int x = u0; x < u1; ++x) {
      if (t->pixels[static_cast<size_t>(y * t->width + x)] != 0) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(KitText, FontLoadsFromTheDataFolderAndDrawsQuads) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.loadFont("spartan.ttf", 20, true, true));
  EXPECT_EQ(font.getSize(), 20);
  EXPECT_EQ(ofkit::headless::textureCount(), 1u);

  ofSetColor(12, 34, 56, 78);
  font.drawString("H I", 100, 200);
  ASSERT_EQ(ofkit::headless::drawCalls().size(), 1u);
  const DrawCall& call = ofkit::headless::drawCalls()[0];
  EXPECT_EQ(call.kind, DrawCall::FontText);
  EXPECT_EQ(call.text, "H I");
  EXPECT_EQ(call.p1, ofVec3f(100, 200, 0));
  EXPECT_EQ(call.font.size, 20);
  EXPECT_EQ(call.color, ofColor(12, 34, 56, 78));

  ASSERT_EQ(flushed().size(), 1u);
  const RenderedBatch& b = flushed()[0];
  ASSERT_EQ(b.runs.size(), 1u);
  EXPECT_EQ(b.runs[0].prim, Primitive::Triangles);
  EXPECT_NE(b.texture, 0u);
  EXPECT_EQ(b.runs[0].texture, b.texture);
  EXPECT_EQ(b.vertices[0].r, 12);
  EXPECT_EQ(b.vertices[0].a, 78);
  // The space draws nothing but moves the pen.
  std::vector<Quad> q = quadsOf(b);
  ASSERT_EQ(q.size(), 2u);
  // Capitals stand on the baseline at y = 200, starting near x = 100;
  // 20 points at 96 dpi is about 27 pixels, so a capital is roughly 18 tall.
  EXPECT_NEAR(q[0].x0, 100, 3);
  EXPECT_NEAR(q[0].y1, 200, 1);
  EXPECT_GT(200 - q[0].y0, 12);
  EXPECT_LT(200 - q[0].y0, 24);
  EXPECT_GT(q[1].x0, q[0].x1 + 3);
  EXPECT_TRUE(inked(b, 0));
  EXPECT_TRUE(inked(b, 1));
}

TEST_F(KitText, DpiScalesTheGlyphs) {
  ofTrueTypeFont at96, at192;
  ASSERT_TRUE(at96.load("spartan.ttf", 10));
  ASSERT_TRUE(at192.load("spartan.ttf", 10, true, false, false, 0.3f, 192));
  EXPECT_NEAR(at192.stringWidth("tolvex"), 2 * at96.stringWidth("tolvex"), 2);
}

TEST_F(KitText, FontThatDidNotLoadDrawsNothingAndLogsOnce) {
  ofTrueTypeFont font;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(font.loadFont("missing.ttf", 12));
  font.drawString("nothing", 10, 10);
  font.drawString("nothing", 10, 10);
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_EQ(out.rfind("[error  ] ", 0), 0u) << out;
  EXPECT_NE(out.find("missing.ttf"), std::string::npos);
  EXPECT_TRUE(ofkit::headless::drawCalls().empty());
  EXPECT_TRUE(flushed().empty());
  EXPECT_EQ(font.getSize(), 12);
  EXPECT_FALSE(font.isLoaded());
}

// The one line a failed load logs on standard error, after the font draws nothing twice.
std::string logOfFailedLoad(const std::string& path) {
  ofTrueTypeFont font;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(font.load(path, 12));
  font.drawString("nothing", 10, 10);
  font.drawString("nothing", 10, 10);
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_FALSE(font.isLoaded());
  EXPECT_TRUE(ofkit::headless::drawCalls().empty());
  return out;
}

// A file that is not there is missing; a file that is there but no font is
// named as such, with FreeType's reason for turning it down.
TEST_F(KitText, FailedLoadSaysWhatIsWrongWithTheFile) {
  const BadFontFiles files;
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {files.missing(), "no font file at " + files.missing()},
      {files.text(),
       files.text() + " is not a font FreeType can read (error 2: unknown file format)"},
      {files.empty(),
       files.empty() + " is not a font FreeType can read (error 2: unknown file format)"},
      {files.folder(), files.folder() + " is a folder, not a font file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_THAT(logOfFailedLoad(c.path),
                testing::AllOf(testing::StartsWith("[error  ] "),
                               testing::EndsWith("\"" + c.path + "\": " + c.says + "\n")));
  }
}

TEST_F(KitText, ACutFontIsTurnedDownForWhatItLacks) {
  const BadFontFiles files;
  const std::string out = logOfFailedLoad(files.cut());
  EXPECT_THAT(out, testing::HasSubstr(files.cut() + " is not a font FreeType can read (error "));
  // The reason is the one for this failure, and one FreeType has words for.
  EXPECT_THAT(out, testing::Not(testing::HasSubstr("unknown file format")));
  EXPECT_THAT(out, testing::Not(testing::HasSubstr("does not name")));
}

TEST_F(KitText, ReloadingReplacesTheAtlas) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("spartan.ttf", 12));
  ASSERT_TRUE(font.load("spartan.ttf", 30));
  EXPECT_EQ(ofkit::headless::textureCount(), 1u);
  EXPECT_EQ(font.getSize(), 30);
  {
    ofTrueTypeFont other;
    other.load("spartan.ttf", 8);
    EXPECT_EQ(ofkit::headless::textureCount(), 2u);
  }
  EXPECT_EQ(ofkit::headless::textureCount(), 1u);
}

// The texture a font's letters are drawn from.
unsigned textureOf(const ofTrueTypeFont& font) {
  font.drawString("a", 0, 20);
  ofkit::batch::flush();
  const std::vector<RenderedBatch>& drawn = ofkit::headless::renderedBatches();
  return drawn.empty() ? 0 : drawn.back().texture;
}

TEST_F(KitText, LoadingTheSameFontAgainKeepsItsAtlas) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("spartan.ttf", 20));
  const unsigned first = textureOf(font);
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(font.loadFont("spartan.ttf", 20));
  EXPECT_EQ(textureOf(font), first);
  EXPECT_EQ(ofkit::headless::textureCount(), 1u);

  // Any difference in what the atlas is rendered from renders it again.
  struct Load {
    int size;
    bool antialiased;
    int dpi;
  };
  unsigned last = first;
  for (Load l : {Load{21, true, 0}, Load{21, false, 0}, Load{21, false, 72}}) {
    ASSERT_TRUE(font.load("spartan.ttf", l.size, l.antialiased, false, false, 0.3f, l.dpi));
    const unsigned now = textureOf(font);
    EXPECT_NE(now, last) << l.size << " " << l.antialiased << " " << l.dpi;
    last = now;
  }
  // So does a font whose atlas went with the backend it was made on.
  ofkit::headless::install(1024, 768, 1);
  ASSERT_FALSE(font.isLoaded());
  ASSERT_TRUE(font.load("spartan.ttf", 21, false, false, false, 0.3f, 72));
  EXPECT_TRUE(font.isLoaded());
}

TEST_F(KitText, BitmapStringIsEightPixelsAPartOnTheBaseline) {
  ofSetColor(25, 25, 25);
  ofDrawBitmapString("AB", 10, 50);
  ASSERT_EQ(ofkit::headless::drawCalls().size(), 1u);
  const DrawCall& call = ofkit::headless::drawCalls()[0];
  EXPECT_EQ(call.kind, DrawCall::BitmapText);
  EXPECT_EQ(call.text, "AB");
  EXPECT_EQ(call.p1, ofVec3f(10, 50, 0));
  EXPECT_EQ(call.color, ofColor(25, 25, 25, 255));

  ASSERT_EQ(flushed().size(), 1u);
  const RenderedBatch& b = flushed()[0];
  EXPECT_NE(b.texture, 0u);
  std::vector<Quad> q = quadsOf(b);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].x0 - q[0].x0, 8);
  for (const Quad& g : q) {
    // Unscaled: each glyph is its whole 8 x 13 cell, 11 rows above the
    // baseline and 2 below.
    EXPECT_EQ(g.x1 - g.x0, 8);
    EXPECT_EQ(g.y0, 39);
    EXPECT_EQ(g.y1, 52);
  }
  EXPECT_EQ(q[0].x0, 10);
  EXPECT_TRUE(inked(b, 0));
  EXPECT_EQ(b.vertices[0].r, 25);
}

TEST_F(KitText, BitmapCharactersOutsideTheSetStillAdvance) {
  ofDrawBitmapString(
      "A\x01\xe9"
      "A",
      0, 20);
  std::vector<Quad> q = quadsOf(flushed()[0]);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].x0 - q[0].x0, 24);
}

TEST_F(KitText, BitmapAnchorIsProjectedOffThePlane) {
  // In front of the z = 0 plane a point lies further from the window centre.
  ofDrawBitmapString("I", ofVec3f(612, 384, 100));
  ofDrawBitmapString("I", ofVec3f(612, 384, 0));
  std::vector<Quad> q = quadsOf(flushed()[0]);
  ASSERT_EQ(q.size(), 2u);
  double eye = 384 / std::tan(M_PI / 6);
  double expected = 512 + 100 * eye / (eye - 100);
  EXPECT_NEAR(q[0].x0 - q[1].x0, expected - 612, 1);
}

TEST_F(KitText, ShapesAfterTextShareItsDraw) {
  // Before any text, shapes are drawn untextured on their own.
  ofDrawCircle(50, 50, 5);
  ofDrawBitmapString("AB", 10, 50);
  ofLine(0, 0, 10, 10);
  ofDrawCircle(50, 50, 5);
  ofDrawBitmapString("C", 10, 70);
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].texture, 0u);
  EXPECT_EQ(b[0].vertices.size(), 60u);
  unsigned atlas = b[1].texture;
  ASSERT_NE(atlas, 0u);
  ASSERT_EQ(b[1].runs.size(), 4u);
  const unsigned textures[] = {atlas, 0, 0, atlas};
  const Primitive prims[] = {Primitive::Triangles, Primitive::Lines, Primitive::Triangles,
                             Primitive::Triangles};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(b[1].runs[i].texture, textures[i]) << "run " << i;
    EXPECT_EQ(b[1].runs[i].prim, prims[i]) << "run " << i;
  }
  // Untextured vertices sample texel (0, 0): it has to be full alpha.
  const ofkit::Vertex& line = b[1].vertices[b[1].runs[1].first];
  EXPECT_EQ(line.u, 0);
  EXPECT_EQ(line.v, 0);
  const ofkit::headless::Texture* t = ofkit::headless::texture(atlas);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixels[0], 255);
}

TEST_F(KitText, EveryAtlasHoldsFullAlphaAtItsFirstTexel) {
  ofTrueTypeFont small, large;
  ASSERT_TRUE(small.load("spartan.ttf", 9));
  ASSERT_TRUE(large.load("spartan.ttf", 42));
  ofDrawBitmapString("A", 10, 50);
  for (unsigned id = 1; id <= 3; ++id) {
    const ofkit::headless::Texture* t = ofkit::headless::texture(id);
    ASSERT_NE(t, nullptr) << "texture " << id;
    EXPECT_EQ(t->pixels[0], 255) << "texture " << id;
    // Its neighbours are the pad around the glyphs.
    EXPECT_EQ(t->pixels[1], 0) << "texture " << id;
    EXPECT_EQ(t->pixels[static_cast<size_t>(t->width)], 0) << "texture " << id;
  }
}

TEST_F(KitText, AnotherAtlasStartsANewDraw) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("spartan.ttf", 20));
  ofDrawBitmapString("AB", 10, 50);
  ofDrawCircle(50, 50, 5);
  font.drawString("AB", 10, 100);
  ofDrawCircle(50, 50, 5);
  font.drawString("C", 10, 100);
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NE(b[0].texture, b[1].texture);
  EXPECT_EQ(b[0].runs.size(), 2u);
  EXPECT_EQ(b[1].runs.size(), 3u);
  EXPECT_EQ(b[1].runs[1].texture, 0u);
}

}  // namespace
