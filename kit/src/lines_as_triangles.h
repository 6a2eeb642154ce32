#pragma once
// Lines as thin triangles, so that a batch mixing lines and triangles is one
// draw call. Each segment becomes the quad the GL itself would fill for a
// line of that width, worked out in window pixels under the kit's
// perspective and carried back to the segment's own depth.
#include <vector>

#include "backend.h"

namespace ofkit {

struct LineView {
  int width = 1, height = 1;  // the window in pixels
  // A multisampled window rasterises a line as the rectangle of its width
  // centred on the segment; a single-sampled one as a band that many pixels
  // tall (or wide) across the segment's major axis.
  bool multisampled = true;
};

// Appends the batch's vertices to out as triangles only, in drawing order:
// triangle runs as they are, every line segment as two triangles. A segment
// of no length on screen draws nothing, as a GL line does.
void appendAsTriangles(const Batch& batch, const LineView& view, std::vector<Vertex>& out);

}  // namespace ofkit
