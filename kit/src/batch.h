#pragma once
// The render batch: shapes append vertices here and the renderer sees one
// draw per run of the same primitive, texture and line width.
#include <cstddef>

#include "backend.h"
#include "ofColor.h"

namespace ofkit {
namespace batch {

// Makes room for count more vertices of this kind, drawing what is pending
// first when the kind, the texture or (for lines) the line width differs.
void begin(Primitive prim, unsigned texture, size_t count);
void vertex(float x, float y, float z, const ofColor& c);
void vertex(float x, float y, float z, float u, float v, const ofColor& c);
// Hands what is pending to the renderer.
void flush();

}  // namespace batch
}  // namespace ofkit
