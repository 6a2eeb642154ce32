#pragma once
// The render batch: shapes append vertices here and the renderer sees one
// draw for lines and triangles alike, in the order the shapes were drawn,
// until text of another texture comes.
#include <cstddef>

#include "backend.h"
#include "ofColor.h"

namespace ofkit {
namespace batch {

// Makes room for count more vertices of this kind (lines at the current line
// width), drawing what is pending first when this is a texture the pending
// vertices were not drawn with, or when they leave no room. Untextured
// vertices (texture 0) go with any.
void begin(Primitive prim, unsigned texture, size_t count);
void vertex(float x, float y, float z, const ofColor& c);
void vertex(float x, float y, float z, float u, float v, const ofColor& c);
// The same for n vertices made beforehand: a shape of many vertices costs one
// append, not one per vertex.
void vertices(const Vertex* first, size_t n);
// Hands what is pending to the renderer.
void flush();

}  // namespace batch
}  // namespace ofkit
