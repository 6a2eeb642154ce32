// The real renderer: OpenGL 2.1 fixed function. Each batch the kit hands over is
// one glDrawArrays on client-side arrays of the interleaved vertices.
#include <GL/glew.h>

#include <cmath>
#include <cstddef>

#include "backend.h"

namespace ofkit {
namespace {

class GlRenderer : public Renderer {
public:
  // Window pixels, origin top left, y down: a 60-degree vertical perspective whose z = 0
  // plane sits at the distance where one unit is one pixel.
  void beginFrame(int w, int h) override {
    if (w < 1)
      w = 1;
    if (h < 1)
      h = 1;
    glViewport(0, 0, w, h);

    const double halfFov = 30.0 * M_PI / 180.0;
    const double dist = (h / 2.0) / std::tan(halfFov);
    const double nearZ = dist / 10.0, farZ = dist * 10.0;
    const double top = nearZ * std::tan(halfFov);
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
  }

  void clear(const ofColor& c) override {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void drawBatch(Primitive prim, unsigned texture, float lineWidth, const Vertex* v,
                 size_t count) override {
    if (!v || count == 0)
      return;
    const GLsizei stride = sizeof(Vertex);
    glVertexPointer(3, GL_FLOAT, stride, &v->x);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->r);
    if (texture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, texture);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
    } else {
      glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    GLenum mode = GL_TRIANGLES;
    if (prim == Primitive::Lines) {
      glLineWidth(lineWidth);
      mode = GL_LINES;
    }
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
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
};

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer() {
  return std::make_unique<GlRenderer>();
}

}  // namespace ofkit
