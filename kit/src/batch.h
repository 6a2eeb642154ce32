#pragma once
// The render batch: shapes append vertices here and the renderer sees one
// draw for lines and triangles alike, in the order the shapes were drawn,
// until text of another texture comes.
#include <cstddef>

#include "backend.h"
#include "ofColor.h"

namespace ofkit {
namespace batch {

// Adds count vertices of this kind (lines at the current line width) and
// returns the first, for the caller to fill all count in place. What is
// pending is drawn first when this is a texture it was not drawn with, or
// when it leaves no room. Untextured vertices (texture 0) go with any.
Vertex* begin(Primitive prim, unsigned texture, size_t count);
// An untextured vertex.
inline Vertex vertex(float x, float y, float z, const ofColor& c) {
  return Vertex{x, y, z, 0, 0, c.r, c.g, c.b, c.a};
}
// Hands what is pending to the renderer.
void flush();

}  // namespace batch
}  // namespace ofkit
