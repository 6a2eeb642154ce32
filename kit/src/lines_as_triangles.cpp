#include "lines_as_triangles.h"

#include <cmath>

#include "perspective.h"

namespace ofkit {
namespace {

// The renderer's perspective, for a window of the view's size.
struct Projection {
  double cx, cy, eye;
  double nearestZ;  // the near plane's depth
  explicit Projection(const LineView& v)
      : cx(v.width / 2.0),
        cy(v.height / 2.0),
        eye(eyeDistance(v.height)),
        nearestZ(eye - nearDistance(eye)) {}
  // Units per window pixel at depth z.
  double unitsPerPixel(double z) const { return (eye - z) / eye; }
};

unsigned char mix(unsigned char a, unsigned char b, double t) {
  return static_cast<unsigned char>(std::lround(a + (b - a) * t));
}

// The point of a to b at depth z, between them.
Vertex cut(const Vertex& a, const Vertex& b, double z) {
  double t = (z - a.z) / (b.z - a.z);
  auto at = [t](float p, float q) { return static_cast<float>(p + (q - p) * t); };
  return Vertex{at(a.x, b.x),     at(a.y, b.y),     static_cast<float>(z),
                at(a.u, b.u),     at(a.v, b.v),     mix(a.r, b.r, t),
                mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Vertex shifted(Vertex v, double dx, double dy) {
  v.x = static_cast<float>(v.x + dx);
  v.y = static_cast<float>(v.y + dy);
  return v;
}

void appendSegment(Vertex a, Vertex b, float width, const Projection& p, bool multisampled,
                   std::vector<Vertex>& out) {
  // The GL clips a line at the near plane before it widens it; past that
  // plane the perspective would turn the quad inside out.
  bool aBeyond = a.z > p.nearestZ, bBeyond = b.z > p.nearestZ;
  if (aBeyond && bBeyond) {
    return;
  }
  if (aBeyond) {
    a = cut(b, a, p.nearestZ);
  } else if (bBeyond) {
    b = cut(a, b, p.nearestZ);
  }
  double ua = p.unitsPerPixel(a.z), ub = p.unitsPerPixel(b.z);
  double dx = (b.x - p.cx) / ub - (a.x - p.cx) / ua;
  double dy = (b.y - p.cy) / ub - (a.y - p.cy) / ua;
  double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) {
    return;
  }
  double half = width / 2.0;
  double ox = 0, oy = 0;
  if (multisampled) {
    double across = half / length;
    ox = -dy * across;
    oy = dx * across;
  } else if (std::abs(dx) >= std::abs(dy)) {
    oy = half;
  } else {
    ox = half;
  }
  // The offset in pixels, carried back to each end's depth.
  Vertex a0 = shifted(a, -ox * ua, -oy * ua), a1 = shifted(a, ox * ua, oy * ua);
  Vertex b0 = shifted(b, -ox * ub, -oy * ub), b1 = shifted(b, ox * ub, oy * ub);
  out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
}

}  // namespace

void appendAsTriangles(const Batch& batch, const LineView& view, std::vector<Vertex>& out) {
  Projection p(view);
  for (const Run& run : batch.runs) {
    const Vertex* v = batch.vertices.data() + run.first;
    if (run.prim == Primitive::Triangles) {
      out.insert(out.end(), v, v + run.count);
      continue;
    }
    for (size_t i = 0; i + 1 < run.count; i += 2) {
      appendSegment(v[i], v[i + 1], run.lineWidth, p, view.multisampled, out);
    }
  }
}

}  // namespace ofkit
