#include "batch.h"

#include <vector>

#include "kit_internal.h"

namespace ofkit {
namespace {

// Large enough that a frame of the game is a handful of draws, small enough
// that a test drawing without ever ending a frame stays bounded.
constexpr size_t kMaxVertices = 1 << 16;

struct Pending {
  std::vector<Vertex> vertices;
  Primitive prim = Primitive::Triangles;
  unsigned texture = 0;
  float lineWidth = 1;
};

Pending& pending() {
  static Pending p;
  return p;
}

}  // namespace

namespace batch {

void flush() {
  Pending& p = pending();
  if (p.vertices.empty()) {
    return;
  }
  if (Renderer* r = backend().renderer.get()) {
    r->drawBatch(p.prim, p.texture, p.lineWidth, p.vertices.data(), p.vertices.size());
  }
  p.vertices.clear();
}

void begin(Primitive prim, unsigned texture, size_t count) {
  Pending& p = pending();
  float width = currentLineWidth();
  bool differs =
      prim != p.prim || texture != p.texture || (prim == Primitive::Lines && width != p.lineWidth);
  if (differs || p.vertices.size() + count > kMaxVertices) {
    flush();
  }
  p.prim = prim;
  p.texture = texture;
  p.lineWidth = width;
}

void vertex(float x, float y, float z, const ofColor& c) {
  vertex(x, y, z, 0, 0, c);
}

void vertex(float x, float y, float z, float u, float v, const ofColor& c) {
  pending().vertices.push_back(Vertex{x, y, z, u, v, c.r, c.g, c.b, c.a});
}

}  // namespace batch

void resetBatch() {
  pending().vertices.clear();
  pending().lineWidth = 1;
}

}  // namespace ofkit
