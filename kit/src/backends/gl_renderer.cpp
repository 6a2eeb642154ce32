// The real renderer: OpenGL 2.1 fixed function. Each batch the kit hands over is
// one glDrawArrays of triangles on client-side arrays of the interleaved
// vertices, its lines turned into thin triangles.
#include <GL/glew.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "backend.h"
#include "lines_as_triangles.h"
#include "ofLog.h"
#include "perspective.h"

namespace ofkit {
namespace {

class GlRenderer : public Renderer {
public:
  // Drawing every run of a batch on its own, lines as the GL's own lines, gives
  // the picture the batching has to keep, for a test to compare.
  explicit GlRenderer(bool drawEachRun) : eachRun_(drawEachRun) {
    if (eachRun_)
      ofLogNotice("renderer: every run drawn on its own");
    // Made once the window's context exists; going full screen keeps that
    // context and its framebuffer.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    multisampled_ = sampleBuffers > 0;
  }

  // Window pixels, origin top left, y down: a 60-degree vertical perspective whose z = 0
  // plane sits at the distance where one unit is one pixel.
  void beginFrame(int w, int h) override {
    if (w < 1)
      w = 1;
    if (h < 1)
      h = 1;
    glViewport(0, 0, w, h);

    const double dist = eyeDistance(h);
    const double nearZ = nearDistance(dist), farZ = farDistance(dist);
    const double top = nearZ * std::tan(kHalfFieldOfView);
    const double right = top * static_cast<double>(w) / h;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-right, right, -top, top, nearZ, farZ);

    // Eye at (w/2, h/2, dist) looking at the window centre, with y turned to point down.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-w / 2.0, h / 2.0, -dist);
    glScaled(1.0, -1.0, 1.0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_MULTISAMPLE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);

    view_ = LineView{w, h, multisampled_};
  }

  void clear(const ofColor& c) override {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void drawBatch(const Batch& batch) override {
    if (batch.vertices.empty())
      return;
    if (eachRun_) {
      for (const Run& run : batch.runs) {
        useTexture(run.texture);
        setVertexPointers(batch.vertices.data(), run.texture);
        GLenum mode = GL_TRIANGLES;
        if (run.prim == Primitive::Lines) {
          glLineWidth(run.lineWidth);
          mode = GL_LINES;
        }
        glDrawArrays(mode, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
      }
      return;
    }
    const std::vector<Vertex>* triangles = &batch.vertices;
    if (hasLines(batch)) {
      triangles_.clear();
      appendAsTriangles(batch, view_, triangles_);
      triangles = &triangles_;
    }
    if (triangles->empty())
      return;
    useTexture(batch.texture);
    setVertexPointers(triangles->data(), batch.texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles->size()));
  }

  unsigned createAlphaTexture(int w, int h, const unsigned char* pixels) override {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Glyph atlases have rows of any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    return tex;
  }

  void deleteTexture(unsigned texture) override {
    GLuint tex = texture;
    if (tex)
      glDeleteTextures(1, &tex);
  }

private:
  static bool hasLines(const Batch& batch) {
    for (const Run& run : batch.runs) {
      if (run.prim == Primitive::Lines)
        return true;
    }
    return false;
  }

  static void useTexture(unsigned texture) {
    if (texture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, texture);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
      glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }

  // The interleaved vertices as the GL's arrays; texture coordinates only for a textured draw.
  static void setVertexPointers(const Vertex* v, unsigned texture) {
    const GLsizei stride = sizeof(Vertex);
    glVertexPointer(3, GL_FLOAT, stride, &v->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->r);
    if (texture)
      glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
  }

  bool eachRun_ = false;
  bool multisampled_ = false;
  LineView view_;
  std::vector<Vertex> triangles_;  // kept between batches: no allocation per frame
};

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer(bool drawEachRun) {
  return std::make_unique<GlRenderer>(drawEachRun);
}

}  // namespace ofkit
