// Circles, lines, spheres and boxes: each becomes triangles (filled) or line
// segments (outlined) appended to the batch in the current colour.
#include <cmath>

#include "backends/headless_recording.h"
#include "batch.h"
#include "kit_internal.h"
#include "ofGraphics.h"

namespace ofkit {
namespace {

// A circle is always 20 triangles (60 vertices) when filled or 20 segments (40 vertices) when
// outlined, whatever its radius.
constexpr int kCircleSegments = 20;

using headless::DrawCall;

// Each writes its vertices at out and returns the place after them.
Vertex* line(Vertex* out, const ofVec3f& a, const ofVec3f& b, const ofColor& c) {
  // Two consecutive vertices make one segment of a Lines batch.
  out[0] = batch::vertex(a.x, a.y, a.z, c);
  out[1] = batch::vertex(b.x, b.y, b.z, c);
  return out + 2;
}

Vertex* triangle(Vertex* out, const ofVec3f& a, const ofVec3f& b, const ofVec3f& d,
                 const ofColor& c) {
  out[0] = batch::vertex(a.x, a.y, a.z, c);
  out[1] = batch::vertex(b.x, b.y, b.z, c);
  out[2] = batch::vertex(d.x, d.y, d.z, c);
  return out + 3;
}

void circle(const ofVec3f& p, float radius) {
  // Recorded before the geometry is built; the recorded resolution is this fixed count, not the
  // sphere resolution.
  if (DrawCall* call = recordDraw(DrawCall::Circle)) {
    call->p1 = p;
    call->radius = radius;
    call->resolution = kCircleSegments;
  }
  struct Unit {
    float cos[kCircleSegments], sin[kCircleSegments];
  };
  // Built once, on the first circle drawn, and shared by every later circle; each call only scales
  // it by its radius and moves it to p.
  static const Unit unit = [] {
    Unit u;
    for (int i = 0; i < kCircleSegments; ++i) {
      float a = static_cast<float>(2 * M_PI * i / kCircleSegments);
      u.cos[i] = std::cos(a);
      u.sin[i] = std::sin(a);
    }
    return u;
  }();
  // The rim has 21 points: the last is the first again (k wraps to 0), so the closing triangle or
  // segment needs no special case.
  ofVec3f rim[kCircleSegments + 1];
  for (int i = 0; i <= kCircleSegments; ++i) {
    int k = i % kCircleSegments;
    rim[i] = ofVec3f(p.x + radius * unit.cos[k], p.y + radius * unit.sin[k], p.z);
  }
  const ofColor& c = currentColor();
  // The fill mode is read at draw time: filled circles are a fan around the centre p.
  if (ofGetFill()) {
    Vertex* out = batch::begin(Primitive::Triangles, 0, kCircleSegments * 3);
    for (int i = 0; i < kCircleSegments; ++i) {
      out = triangle(out, p, rim[i], rim[i + 1], c);
    }
  } else {
    Vertex* out = batch::begin(Primitive::Lines, 0, kCircleSegments * 2);
    for (int i = 0; i < kCircleSegments; ++i) {
      out = line(out, rim[i], rim[i + 1], c);
    }
  }
}

void segment(const ofVec3f& a, const ofVec3f& b) {
  if (DrawCall* call = recordDraw(DrawCall::Line)) {
    call->p1 = a;
    call->p2 = b;
  }
  // Always one segment, whatever the fill mode; the line width is not read here.
  line(batch::begin(Primitive::Lines, 0, 2), a, b, currentColor());
}

// A point of the UV sphere: stack 0 is the top pole, longitude runs round y.
ofVec3f spherePoint(const ofVec3f& p, float radius, int stack, int stacks, int slice, int slices) {
  // theta runs from 0 at stack 0 to pi at stack == stacks; with 20 stacks, stack 10 gives theta =
  // pi/2, ring = radius and y = p.y.
  float theta = static_cast<float>(M_PI * stack / stacks);
  // slice == slices wraps to slice 0, so the seam's last column reuses exactly the first column's
  // points.
  float phi = static_cast<float>(2 * M_PI * (slice % slices) / slices);
  float ring = radius * std::sin(theta);
  return ofVec3f(p.x + ring * std::cos(phi), p.y - radius * std::cos(theta),
                 p.z + ring * std::sin(phi));
}

}  // namespace
}  // namespace ofkit

using ofkit::headless::DrawCall;

void ofDrawCircle(const ofVec3f& p, float radius) {
  ofkit::circle(p, radius);
}
void ofDrawCircle(float x, float y, float radius) {
  ofkit::circle(ofVec3f(x, y, 0), radius);
}
void ofCircle(const ofVec3f& p, float radius) {
  ofkit::circle(p, radius);
}
void ofCircle(float x, float y, float radius) {
  ofkit::circle(ofVec3f(x, y, 0), radius);
}

void ofDrawLine(const ofVec3f& a, const ofVec3f& b) {
  ofkit::segment(a, b);
}
void ofDrawLine(float x1, float y1, float x2, float y2) {
  ofkit::segment(ofVec3f(x1, y1, 0), ofVec3f(x2, y2, 0));
}
void ofLine(const ofVec3f& a, const ofVec3f& b) {
  ofkit::segment(a, b);
}
void ofLine(float x1, float y1, float x2, float y2) {
  ofkit::segment(ofVec3f(x1, y1, 0), ofVec3f(x2, y2, 0));
}

void ofDrawSphere(const ofVec3f& p, float radius) {
  int res = ofkit::currentSphereResolution();
  if (DrawCall* call = ofkit::recordDraw(DrawCall::Sphere)) {
    call->p1 = p;
    call->radius = radius;
    call->resolution = res;
  }
  // Cells about as tall as they are wide: half as many stacks as slices.
  int stacks = res < 2 ? 2 : res;
  // For res 20: 20 stacks and 40 slices, so 20 * 40 * 6 = 4800 vertices when filled; a res of 1, 0
  // or below gives 2 stacks and 4 slices.
  int slices = stacks * 2;
  const ofColor& c = ofkit::currentColor();
  auto at = [&](int stack, int slice) {
    return ofkit::spherePoint(p, radius, stack, stacks, slice, slices);
  };
  if (ofGetFill()) {
    ofkit::Vertex* out = ofkit::batch::begin(ofkit::Primitive::Triangles, 0,
                                             static_cast<size_t>(stacks * slices * 6));
    for (int i = 0; i < stacks; ++i) {
      for (int j = 0; j < slices; ++j) {
        // Each cell becomes two triangles; next to a pole the ring shrinks to a point, so one of
        // the two has no area, yet it is still written so the count matches what was reserved.
        out = ofkit::triangle(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), c);
        out = ofkit::triangle(out, at(i, j), at(i + 1, j + 1), at(i, j + 1), c);
      }
    }
  } else {
    // Rings between the poles, then the meridians from pole to pole.
    ofkit::Vertex* out =
        ofkit::batch::begin(ofkit::Primitive::Lines, 0,
                            static_cast<size_t>(((stacks - 1) * slices + stacks * slices) * 2));
    // For res 20 the reserve is (19 * 40 + 20 * 40) * 2 = 3120 vertices: one segment per cell edge
    // along the 19 inner rings, then along the 40 meridians of 20 steps each.
    for (int i = 1; i < stacks; ++i) {
      for (int j = 0; j < slices; ++j) {
        out = ofkit::line(out, at(i, j), at(i, j + 1), c);
      }
    }
    for (int j = 0; j < slices; ++j) {
      for (int i = 0; i < stacks; ++i) {
        out = ofkit::line(out, at(i, j), at(i + 1, j), c);
      }
    }
  }
}

// A cube: the one size is used for all three sides.
void ofDrawBox(const ofVec3f& p, float size) {
  ofDrawBox(p, size, size, size);
}

void ofDrawBox(const ofVec3f& p, float w, float h, float d) {
  if (DrawCall* call = ofkit::recordDraw(DrawCall::Box)) {
    call->p1 = p;
    call->w = w;
    call->h = h;
    call->d = d;
  }
  // The box is centred on p, half of each side on either side of it.
  float hx = w / 2, hy = h / 2, hz = d / 2;
  // Corner k has bit 0 for +x, bit 1 for +y, bit 2 for +z.
  ofVec3f corner[8];
  for (int k = 0; k < 8; ++k) {
    // For k = 5 (bits 0 and 2): (p.x + hx, p.y - hy, p.z + hz).
    corner[k] =
        ofVec3f(p.x + (k & 1 ? hx : -hx), p.y + (k & 2 ? hy : -hy), p.z + (k & 4 ? hz : -hz));
  }
  const ofColor& c = ofkit::currentColor();
  if (ofGetFill()) {
    // Each face lists its four corners in order round its edge, split along the f[0]-f[2]
    // diagonal: 6 faces × 2 triangles × 3 = 36 vertices.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    ofkit::Vertex* out = ofkit::batch::begin(ofkit::Primitive::Triangles, 0, 36);
    for (const auto& f : faces) {
      out = ofkit::triangle(out, corner[f[0]], corner[f[1]], corner[f[2]], c);
      out = ofkit::triangle(out, corner[f[0]], corner[f[2]], corner[f[3]], c);
    }
  } else {
    // Each edge joins two corners that differ in one bit: the first four run along x, the next
    // four along y, the last four along z, 24 vertices in all.
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    ofkit::Vertex* out = ofkit::batch::begin(ofkit::Primitive::Lines, 0, 24);
    for (const auto& e : edges) {
      out = ofkit::line(out, corner[e[0]], corner[e[1]], c);
    }
  }
}
