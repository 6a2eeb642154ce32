#include "batch.h"

#include <vector>

#include "kit_internal.h"

namespace ofkit {
namespace {

// Large enough that a frame of the game is a handful of draws, small enough
// that a test drawing without ever ending a frame stays bounded.
constexpr size_t kMaxVertices = 1 << 16;

Batch& pending() {
  static Batch b;
  return b;
}

}  // namespace

namespace batch {

void flush() {
  Batch& p = pending();
  if (!p.vertices.empty()) {
    for (size_t i = 0; i < p.runs.size(); ++i) {
      size_t end = i + 1 < p.runs.size() ? p.runs[i + 1].first : p.vertices.size();
      p.runs[i].count = end - p.runs[i].first;
    }
    if (Renderer* r = backend().renderer.get()) {
      r->drawBatch(p);
    }
  }
  p.vertices.clear();
  p.runs.clear();
  p.texture = 0;
}

Vertex* begin(Primitive prim, unsigned texture, size_t count) {
  Batch& p = pending();
  // Untextured shapes join a textured draw, but not the other way round: the
  // first draw of a frame is the background over the whole window, and a
  // software renderer pays for sampling a texture at every pixel of it.
  bool otherTexture = texture != 0 && texture != p.texture && !p.vertices.empty();
  if (otherTexture || p.vertices.size() + count > kMaxVertices) {
    flush();
  }
  if (texture != 0) {
    p.texture = texture;
  }
  float width = prim == Primitive::Lines ? currentLineWidth() : 1;
  const Run* last = p.runs.empty() ? nullptr : &p.runs.back();
  if (!last || last->prim != prim || last->texture != texture || last->lineWidth != width) {
    p.runs.push_back(Run{prim, texture, width, p.vertices.size(), 0});
  }
  const size_t first = p.vertices.size();
  p.vertices.resize(first + count);
  return p.vertices.data() + first;
}

}  // namespace batch

void resetBatch() {
  Batch& p = pending();
  p.vertices.clear();
  p.runs.clear();
  p.texture = 0;
}

std::function<void()> saveBatch() {
  return [b = pending()] { pending() = b; };
}

}  // namespace ofkit
