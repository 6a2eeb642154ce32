// Drawing state, recorded calls and the batches the renderer is handed.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless.h"
#include "batch.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::Primitive;
using ofkit::headless::DrawCall;
using ofkit::headless::RenderedBatch;

// Each test counts recorded calls and rendered batches from zero, so it relies on SetUp installing
// a fresh 1024 by 768 headless backend first.
class KitGraphics : public ::testing::Test {
protected:
  void SetUp() override { ofkit::headless::install(1024, 768, 1); }

  static const std::vector<DrawCall>& calls() { return ofkit::headless::drawCalls(); }
  // Flushes before reading, so vertices still queued appear as a batch; tests call this twice in a
  // row and still expect the same count, so a flush with nothing pending adds no batch.
  static const std::vector<RenderedBatch>& flushed() {
    ofkit::batch::flush();
    return ofkit::headless::renderedBatches();
  }
};

// Straight-line distance from a vertex's position to a point; colour and texture coordinates are
// ignored.
float distance(const ofkit::Vertex& v, const ofVec3f& p) {
  return ofVec3f(v.x - p.x, v.y - p.y, v.z - p.z).length();
}

ofColor colorOf(const ofkit::Vertex& v) {
  return ofColor(v.r, v.g, v.b, v.a);
}

// The second circle is drawn after ofNoFill and a new colour, so each recorded call carries the
// state at the moment it was made, while the line width of 3 set earlier stays in force.
TEST_F(KitGraphics, CircleIsRecordedWithTheStateInForce) {
  ofSetColor(242, 233, 123);
  ofSetLineWidth(3);
  ofDrawCircle(512, 384, 40);
  ofNoFill();
  ofSetColor(ofColor(1, 2, 3, 4));
  ofCircle(ofVec3f(10, 20, 5), 7.5f);

  ASSERT_EQ(calls().size(), 2u);
  const DrawCall& a = calls()[0];
  EXPECT_EQ(a.kind, DrawCall::Circle);
  EXPECT_EQ(a.p1, ofVec3f(512, 384, 0));
  EXPECT_EQ(a.radius, 40);
  EXPECT_EQ(a.color, ofColor(242, 233, 123, 255));
  EXPECT_TRUE(a.fill);
  EXPECT_EQ(a.lineWidth, 3);
  const DrawCall& b = calls()[1];
  EXPECT_EQ(b.p1, ofVec3f(10, 20, 5));
  EXPECT_EQ(b.color, ofColor(1, 2, 3, 4));
  EXPECT_FALSE(b.fill);
}

// Colour shows only in what is drawn, so each form is checked through a line drawn right after it;
// a single value gives grey, and a separate alpha replaces the colour's own.
TEST_F(KitGraphics, SetColorForms) {
  struct Case {
    void (*set)();
    ofColor expected;
  } cases[] = {
      {[] { ofSetColor(ofColor(9, 8, 7, 6)); }, ofColor(9, 8, 7, 6)},
      {[] { ofSetColor(ofColor(9, 8, 7, 6), 200); }, ofColor(9, 8, 7, 200)},
      {[] { ofSetColor(9, 8, 7); }, ofColor(9, 8, 7, 255)},
      {[] { ofSetColor(9, 8, 7, 100); }, ofColor(9, 8, 7, 100)},
      {[] { ofSetColor(50); }, ofColor(50, 50, 50, 255)},
  };
  for (const Case& c : cases) {
    c.set();
    ofLine(0, 0, 1, 1);
    EXPECT_EQ(calls().back().color, c.expected);
  }
}

// Twenty triangles of three vertices make 60; each triangle starts at the centre and its other two
// corners lie on the rim at radius 10.
TEST_F(KitGraphics, FilledCircleIsTwentyTriangles) {
  ofDrawCircle(ofVec3f(100, 50, 0), 10);
  ASSERT_EQ(flushed().size(), 1u);
  const RenderedBatch& b = flushed()[0];
  ASSERT_EQ(b.runs.size(), 1u);
  EXPECT_EQ(b.runs[0].prim, Primitive::Triangles);
  EXPECT_EQ(b.runs[0].count, 60u);
  ASSERT_EQ(b.vertices.size(), 60u);
  for (size_t i = 0; i < 60; i += 3) {
    EXPECT_FLOAT_EQ(distance(b.vertices[i], ofVec3f(100, 50, 0)), 0);
    EXPECT_NEAR(distance(b.vertices[i + 1], ofVec3f(100, 50, 0)), 10, 1e-4);
    EXPECT_NEAR(distance(b.vertices[i + 2], ofVec3f(100, 50, 0)), 10, 1e-4);
  }
}

// An outline is 20 line segments of two vertices each, so 40 vertices in one Lines run.
TEST_F(KitGraphics, OutlinedCircleIsTwentySegments) {
  ofNoFill();
  ofSetColor(10, 20, 30, 40);
  ofDrawCircle(0, 0, 5);
  ASSERT_EQ(flushed().size(), 1u);
  const RenderedBatch& b = flushed()[0];
  ASSERT_EQ(b.runs.size(), 1u);
  EXPECT_EQ(b.runs[0].prim, Primitive::Lines);
  ASSERT_EQ(b.vertices.size(), 40u);
  EXPECT_EQ(colorOf(b.vertices[7]), ofColor(10, 20, 30, 40));
  // Closed: the last segment ends where the first began.
  EXPECT_FLOAT_EQ(b.vertices[39].x, b.vertices[0].x);
  EXPECT_NEAR(b.vertices[39].y, b.vertices[0].y, 1e-5);
}

// The rim point k of twenty round a circle, as the kit works it out.
ofVec3f rimPoint(const ofVec3f& p, float r, int k) {
  // Taking k modulo 20 makes point 20 the same as point 0, so the closing segment ends exactly
  // where the first began; for example, k = 5 gives a quarter turn, the point (p.x, p.y + r).
  const float a = static_cast<float>(2 * M_PI * (k % 20) / 20);
  return ofVec3f(p.x + r * std::cos(a), p.y + r * std::sin(a), p.z);
}

// Positions are compared exactly, and untextured shapes carry zero texture coordinates.
void expectVertexAt(const ofkit::Vertex& v, const ofVec3f& p, const ofColor& c) {
  EXPECT_EQ(v.x, p.x);
  EXPECT_EQ(v.y, p.y);
  EXPECT_EQ(v.z, p.z);
  EXPECT_EQ(v.u, 0);
  EXPECT_EQ(v.v, 0);
  EXPECT_EQ(colorOf(v), c);
}

// Every vertex in its place: triangles fan from the centre round the rim in
// order, segments join each rim point to the next.
TEST_F(KitGraphics, CircleVerticesGoRoundTheRimInOrder) {
  // A filled and an outlined circle on one spot share one batch: 60 triangle vertices, then 40
  // segment vertices starting at index 60.
  const ofVec3f p(100.25f, 50.5f, 3);
  ofSetColor(7, 8, 9, 10);
  ofDrawCircle(p, 12.5f);
  ofNoFill();
  ofDrawCircle(p, 12.5f);
  const std::vector<ofkit::Vertex>& v = flushed().at(0).vertices;
  ASSERT_EQ(v.size(), 100u);
  const ofColor c(7, 8, 9, 10);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("segment " + std::to_string(i));
    expectVertexAt(v[3 * i], p, c);
    expectVertexAt(v[3 * i + 1], rimPoint(p, 12.5f, i), c);
    expectVertexAt(v[3 * i + 2], rimPoint(p, 12.5f, i + 1), c);
    expectVertexAt(v[60 + 2 * i], rimPoint(p, 12.5f, i), c);
    expectVertexAt(v[60 + 2 * i + 1], rimPoint(p, 12.5f, i + 1), c);
  }
}

// A colour change does not split the batch: two circles of 60 vertices plus a box of 36 (12
// triangles) give 156.
TEST_F(KitGraphics, ShapesOfOneKindShareADraw) {
  ofDrawCircle(0, 0, 5);
  ofSetColor(1, 2, 3);
  ofDrawCircle(10, 0, 5);
  ofDrawBox(ofVec3f(0, 0, 0), 4);
  ASSERT_EQ(flushed().size(), 1u);
  EXPECT_EQ(flushed()[0].vertices.size(), 60u + 60u + 36u);
}

// What a batch's runs say: kind, width, first vertex and count.
struct RunIs {
  Primitive prim;
  float lineWidth;
  size_t first, count;
};

// Runs must match in number and order: kind, line width, first vertex and vertex count.
void expectRuns(const RenderedBatch& b, const std::vector<RunIs>& want) {
  ASSERT_EQ(b.runs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(b.runs[i].prim, want[i].prim);
    EXPECT_EQ(b.runs[i].lineWidth, want[i].lineWidth);
    EXPECT_EQ(b.runs[i].first, want[i].first);
    EXPECT_EQ(b.runs[i].count, want[i].count);
  }
}

TEST_F(KitGraphics, LinesAndTrianglesShareADrawInTheirOrder) {
  ofDrawCircle(0, 0, 5);
  ofSetColor(1, 2, 3);
  ofLine(0, 0, 10, 10);
  ofDrawCircle(0, 0, 5);
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 1u);
  // The line run starts at vertex 60 and holds 2, and the second circle starts at 62; a colour
  // change alone never starts a run.
  expectRuns(b[0], {{Primitive::Triangles, 1, 0, 60},
                    {Primitive::Lines, 1, 60, 2},
                    {Primitive::Triangles, 1, 62, 60}});
  EXPECT_EQ(colorOf(b[0].vertices[60]), ofColor(1, 2, 3, 255));
  EXPECT_EQ(b[0].vertices[61].x, 10);
}

// The first two lines share a width-1 run of 4 vertices; after that the width becomes 2, and
// setting 2 again starts nothing new, so a line (2) and an outlined box (12 edges, 24 vertices)
// form one run.
TEST_F(KitGraphics, ALineWidthStartsARunNotADraw) {
  ofLine(0, 0, 1, 1);
  ofLine(0, 0, 2, 2);
  ofSetLineWidth(2);
  ofLine(0, 0, 3, 3);
  ofSetLineWidth(2);
  ofNoFill();
  ofDrawBox(ofVec3f(5, 5, 0), 2);
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 1u);
  expectRuns(b[0], {{Primitive::Lines, 1, 0, 4}, {Primitive::Lines, 2, 4, 2 + 24}});
}

// Line width has no bearing on triangles, so both circles stay in one run of 120.
TEST_F(KitGraphics, LineWidthDoesNotSplitTriangles) {
  ofDrawCircle(0, 0, 5);
  ofSetLineWidth(4);
  ofDrawCircle(0, 0, 5);
  ASSERT_EQ(flushed().size(), 1u);
  expectRuns(flushed()[0], {{Primitive::Triangles, 1, 0, 120}});
}

// Each star draws a filled dot, a streak and a filled circle of radius 9, since ofFill is still in
// force; the big circle merges with the next star's dot, giving 1 + 2 × 100 = 201 runs that
// alternate Triangles and Lines.
TEST_F(KitGraphics, AFrameOfWarpDotsAndStreaksIsOneDraw) {
  for (int i = 0; i < 100; ++i) {
    ofSetColor(ofColor(100 + i, 120, 140), 200);
    ofFill();
    ofCircle(ofVec3f(10.0f * i, 300, 0), 1.5f);
    ofSetLineWidth(1);
    ofSetColor(ofColor(100 + i, 120, 140), 60);
    ofLine(10.0f * i, 300, 452, 384);
    ofCircle(ofVec3f(10.0f * i, 300, 0), 9);
  }
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 1u);
  // Each enlarged dot runs on into the next star's dot.
  ASSERT_EQ(b[0].runs.size(), 201u);
  for (size_t i = 0; i < 201; ++i) {
    EXPECT_EQ(b[0].runs[i].prim, i % 2 ? Primitive::Lines : Primitive::Triangles) << i;
  }
  // Run 2 is star 0's radius-9 circle followed by star 1's dot.
  EXPECT_EQ(b[0].runs[2].count, 60u + 60u);
}

TEST_F(KitGraphics, AFullBatchIsDrawnBeforeItOverflows) {
  // 20 triangles a circle: 1093 circles hold 65580 vertices, past the 65536 a
  // batch takes.
  for (int i = 0; i < 1093; ++i) {
    ofDrawCircle(0, 0, 5);
  }
  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 2u);
  // 1092 circles fill 65520 vertices; the next whole circle would pass 65536, so it opens a second
  // batch whose runs count from vertex 0.
  EXPECT_EQ(b[0].vertices.size(), 1092u * 60u);
  EXPECT_EQ(b[1].vertices.size(), 60u);
  EXPECT_EQ(b[1].runs[0].first, 0u);
}

// The circle still pending is drawn as a batch before the clear is recorded.
TEST_F(KitGraphics, BackgroundSetsTheColourAndClearsNow) {
  ofDrawCircle(0, 0, 5);
  ofBackground(10, 20, 30, 40);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1].kind, DrawCall::Clear);
  EXPECT_EQ(calls()[1].color, ofColor(10, 20, 30, 40));
  // What was pending is drawn before the clear, not after it.
  EXPECT_EQ(ofkit::headless::renderedBatches().size(), 1u);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(10, 20, 30, 40));

  // Setting the background colour alone records no call and clears nothing.
  ofSetBackgroundColor(80, 80, 120);
  EXPECT_EQ(calls().size(), 2u);
  EXPECT_EQ(ofGetBackgroundColor(), ofColor(80, 80, 120, 255));
}

// An 800 by 600 window has its centre at (400, 300) and a half-diagonal of 500; the 64-triangle
// fan must reach past it even at its chords' midpoints, or corners would show.
TEST_F(KitGraphics, GradientCoversTheWindowFromTheCentre) {
  ofkit::headless::setWindowSize(800, 600);
  ofColor inner(255, 255, 255, 80), outer(0, 0, 0, 80);
  ofBackgroundGradient(inner, outer, OF_GRADIENT_CIRCULAR);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].kind, DrawCall::Gradient);
  EXPECT_EQ(calls()[0].color, inner);
  EXPECT_EQ(calls()[0].color2, outer);

  ASSERT_EQ(flushed().size(), 1u);
  const RenderedBatch& b = flushed()[0];
  expectRuns(b, {{Primitive::Triangles, 1, 0, 64 * 3}});
  ofVec3f centre(400, 300, 0);
  float halfDiagonal = 500;
  for (size_t i = 0; i < b.vertices.size(); i += 3) {
    EXPECT_EQ(distance(b.vertices[i], centre), 0);
    EXPECT_EQ(colorOf(b.vertices[i]), inner);
    // The rim's edges, not only its corners, lie beyond the window's corners.
    const ofkit::Vertex& p = b.vertices[i + 1];
    const ofkit::Vertex& q = b.vertices[i + 2];
    ofVec3f mid((p.x + q.x) / 2, (p.y + q.y) / 2, 0);
    EXPECT_GT(mid.distance(centre), halfDiagonal);
    EXPECT_EQ(colorOf(p), outer);
  }
}

// At resolution 4 the wire is 3 rings of 8 segments and 8 meridians of 4, so 56 segments and 112
// vertices, all lying on the radius-30 sphere.
TEST_F(KitGraphics, WireSphereAtItsResolution) {
  ofNoFill();
  ofSetColor(ofColor(5, 6, 7), 200);
  ofSetSphereResolution(4);
  ofDrawSphere(ofVec3f(100, 200, 0), 30);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].kind, DrawCall::Sphere);
  EXPECT_EQ(calls()[0].resolution, 4);
  EXPECT_EQ(calls()[0].radius, 30);
  EXPECT_FALSE(calls()[0].fill);

  const std::vector<RenderedBatch>& b = flushed();
  ASSERT_EQ(b.size(), 1u);
  // 3 rings and 8 meridians of 4 segments each.
  expectRuns(b[0], {{Primitive::Lines, 1, 0, (3u * 8u + 8u * 4u) * 2u}});
  for (const ofkit::Vertex& v : b[0].vertices) {
    EXPECT_NEAR(distance(v, ofVec3f(100, 200, 0)), 30, 1e-3);
  }
}

TEST_F(KitGraphics, FilledSphereIsTriangles) {
  ofSetSphereResolution(6);
  ofDrawSphere(ofVec3f(0, 0, 0), 2);
  ASSERT_EQ(flushed().size(), 1u);
  // At resolution 6 this is 432 vertices, counted as 6 × 12 × 6.
  expectRuns(flushed()[0], {{Primitive::Triangles, 1, 0, 6u * 12u * 6u}});
}

// The first box is centred on its point, so width 100 spans x 462 to 562 and depth 10 spans z −5
// to 5; a single size gives a cube.
TEST_F(KitGraphics, BoxRecordsItsSizesAndOutlinesItsEdges) {
  ofNoFill();
  ofDrawBox(ofVec3f(512, 38.4f, 0), 100, 38.4f, 10);
  ofDrawBox(ofVec3f(1, 2, 3), 6);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].kind, DrawCall::Box);
  EXPECT_EQ(calls()[0].p1, ofVec3f(512, 38.4f, 0));
  EXPECT_EQ(calls()[0].w, 100);
  EXPECT_EQ(calls()[0].h, 38.4f);
  EXPECT_EQ(calls()[0].d, 10);
  EXPECT_EQ(calls()[1].w, 6);
  EXPECT_EQ(calls()[1].d, 6);

  const RenderedBatch& b = flushed()[0];
  // Two outlined boxes of 12 edges each; the first 24 vertices belong to the first box.
  ASSERT_EQ(b.vertices.size(), 48u);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (size_t i = 0; i < 24; ++i) {
    minX = std::min(minX, b.vertices[i].x);
    maxX = std::max(maxX, b.vertices[i].x);
    minZ = std::min(minZ, b.vertices[i].z);
    maxZ = std::max(maxZ, b.vertices[i].z);
  }
  EXPECT_EQ(minX, 462);
  EXPECT_EQ(maxX, 562);
  EXPECT_EQ(minZ, -5);
  EXPECT_EQ(maxZ, 5);
}

}  // namespace
