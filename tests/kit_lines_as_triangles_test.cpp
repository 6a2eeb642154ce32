// The renderer's lines as thin triangles: each segment covers what the GL's own
// line of that width would, at any depth, and the batch keeps its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lines_as_triangles.h"

namespace {

using ofkit::Batch;
using ofkit::LineView;
using ofkit::Primitive;

using ofkit::Vertex;

Vertex at(float x, float y, float z = 0, unsigned char alpha = 255) {
  return Vertex{x, y, z, 0, 0, 10, 20, 30, alpha};
}

Batch lineBatch(const Vertex& a, const Vertex& b, float width) {
  Batch batch;
  batch.vertices = {a, b};
  batch.runs = {ofkit::Run{Primitive::Lines, 0, width, 0, 2}};
  return batch;
}

std::vector<Vertex> triangles(const Batch& b, LineView view = LineView{1024, 768, true}) {
  std::vector<Vertex> out;
  ofkit::appendAsTriangles(b, view, out);
  return out;
}

// The kit's perspective: where a point lands in the window.
struct Screen {
  double x, y;
};
Screen project(const Vertex& v, int w = 1024, int h = 768) {
  double eye = (h / 2.0) / std::tan(M_PI / 6);
  double s = eye / (eye - v.z);
  return Screen{w / 2.0 + (v.x - w / 2.0) * s, h / 2.0 + (v.y - h / 2.0) * s};
}

// Distance in the window from p to the line through a and b, and how far along
// it p lies (0 at a, 1 at b).
void placeOf(const Screen& p, const Screen& a, const Screen& b, double& across, double& along) {
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  across = ((p.x - a.x) * -dy + (p.y - a.y) * dx) / len;
  along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (len * len);
}

TEST(KitLinesAsTriangles, AMultisampledLineIsTheRectangleOfItsWidth) {
  struct Case {
    Vertex a, b;
    float width;
  } cases[] = {
      {at(100, 100), at(180, 100), 1},          // along a pixel edge
      {at(300, 400), at(350, 460), 2},          // steep
      {at(512, 384, 5), at(400, 300, -5), 2},   // the edge of a box, in depth
      {at(700, 300, 50), at(800, 300, 50), 5},  // in front of the z = 0 plane
  };
  for (const Case& c : cases) {
    std::vector<Vertex> t = triangles(lineBatch(c.a, c.b, c.width));
    ASSERT_EQ(t.size(), 6u);
    Screen a = project(c.a), b = project(c.b);
    // Two corners at each end, half the width either side of the segment.
    double want[4][2] = {{-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}};
    const Vertex* corner[4] = {&t[0], &t[1], &t[2], &t[5]};
    for (int k = 0; k < 4; ++k) {
      double across = 0, along = 0;
      placeOf(project(*corner[k]), a, b, across, along);
      EXPECT_NEAR(across, want[k][0] * c.width, 1e-3) << "corner " << k;
      EXPECT_NEAR(along, want[k][1], 1e-4) << "corner " << k;
      EXPECT_EQ(corner[k]->z, want[k][1] == 0 ? c.a.z : c.b.z);
    }
    // The two triangles share the diagonal.
    EXPECT_EQ(t[3].x, t[0].x);
    EXPECT_EQ(t[4].x, t[2].x);
  }
}

TEST(KitLinesAsTriangles, ASingleSampledLineIsABandAcrossItsMajorAxis) {
  struct Case {
    Vertex a, b;
    float width;
    // Where the first end's two corners and the second end's first one lie.
    float corners[3][2];
  } cases[] = {
      {at(100, 100), at(180, 130), 2, {{100, 99}, {100, 101}, {180, 131}}},           // wide
      {at(100, 100), at(110, 200), 1, {{99.5f, 100}, {100.5f, 100}, {110.5f, 200}}},  // tall
  };
  for (const Case& c : cases) {
    std::vector<Vertex> t = triangles(lineBatch(c.a, c.b, c.width), LineView{1024, 768, false});
    ASSERT_EQ(t.size(), 6u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(t[k].x, c.corners[k][0]) << "corner " << k;
      EXPECT_EQ(t[k].y, c.corners[k][1]) << "corner " << k;
    }
  }
}

TEST(KitLinesAsTriangles, ASegmentOfNoLengthDrawsNothing) {
  EXPECT_TRUE(triangles(lineBatch(at(5, 5), at(5, 5), 2)).empty());
  // Straight at the eye: one point on the screen.
  EXPECT_TRUE(triangles(lineBatch(at(512, 384, -100), at(512, 384, 100), 1)).empty());
}

TEST(KitLinesAsTriangles, ALineIsCutAtTheNearPlane) {
  double eye = 384 / std::tan(M_PI / 6);
  float nearest = static_cast<float>(eye * 0.9);
  EXPECT_TRUE(triangles(lineBatch(at(0, 0, nearest + 1), at(9, 9, nearest + 50), 1)).empty());

  std::vector<Vertex> t =
      triangles(lineBatch(at(600, 384, 0, 0), at(600, 384 + 200, 2 * nearest, 200), 1));
  ASSERT_EQ(t.size(), 6u);
  // Half way to twice the plane's depth: the cut lands midway, colour too.
  EXPECT_NEAR(t[2].z, nearest, 1e-3);
  EXPECT_NEAR((t[2].y + t[5].y) / 2, 384 + 100, 1e-3);
  EXPECT_EQ(t[2].a, 100);
  EXPECT_EQ(t[0].a, 0);
}

TEST(KitLinesAsTriangles, RunsKeepTheirOrderAndColours) {
  Batch b;
  b.vertices = {at(0, 0),         at(10, 0),        at(0, 10),  // triangle
                at(20, 20, 0, 7), at(40, 20, 0, 9),             // line
                at(1, 1),         at(11, 1),        at(1, 11),  // triangle
                at(50, 50),       at(50, 90)};                  // line, 2 wide
  b.runs = {ofkit::Run{Primitive::Triangles, 0, 1, 0, 3}, ofkit::Run{Primitive::Lines, 0, 1, 3, 2},
            ofkit::Run{Primitive::Triangles, 0, 1, 5, 3}, ofkit::Run{Primitive::Lines, 0, 2, 8, 2}};
  std::vector<Vertex> t = triangles(b);
  ASSERT_EQ(t.size(), 3u + 6u + 3u + 6u);
  EXPECT_EQ(t[0].x, 0);
  EXPECT_EQ(t[2].y, 10);
  // The line's ends keep their own colours.
  EXPECT_EQ(t[3].a, 7);
  EXPECT_EQ(t[4].a, 7);
  EXPECT_EQ(t[5].a, 9);
  EXPECT_EQ(t[8].a, 9);
  EXPECT_EQ(t[9].x, 1);
  EXPECT_EQ(t[11].y, 11);
  EXPECT_EQ(std::min(t[12].x, t[13].x), 49);
  EXPECT_EQ(std::max(t[12].x, t[13].x), 51);
}

}  // namespace
