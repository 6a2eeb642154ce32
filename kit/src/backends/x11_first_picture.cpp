#include "x11_first_picture.h"

#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cstdlib>
#include <vector>

namespace ofkit {
namespace {

// The shift of an 8-bit channel whose bits are mask, or -1 for a mask of another form.
int channelShift(unsigned long mask) {
  for (int shift = 0; shift <= 24; shift++) {
    if (mask == 0xFFul << shift)
      return shift;
  }
  return -1;
}

struct Shifts {
  int red = -1, green = -1, blue = -1;
  bool usable() const { return red >= 0 && green >= 0 && blue >= 0; }
};

// The back buffer's pixels, rows from the bottom. A multisampled buffer is
// resolved by a blit into a buffer of one sample, as the swap resolves it:
// reading it directly resolves it otherwise (Mesa's llvmpipe gives edges other
// values then).
bool readBackBuffer(int w, int h, std::vector<unsigned char>& rgba) {
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  if (sampleBuffers == 0) {
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
  }
  if (!GLEW_ARB_framebuffer_object)
    return false;
  GLuint colour = 0, resolved = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &resolved);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &resolved);
  glDeleteRenderbuffers(1, &colour);
  return complete;
}

}  // namespace

bool holdFirstPicture(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  ::Window xwindow = glfwGetX11Window(window);
  if (!display || !xwindow)
    return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xwindow, &attributes))
    return false;
  Visual* visual = attributes.visual;
  const Shifts shifts{channelShift(visual->red_mask), channelShift(visual->green_mask),
                      channelShift(visual->blue_mask)};
  if (attributes.depth != 24 || visual->c_class != TrueColor || !shifts.usable())
    return false;
  int w = 0, h = 0;
  glfwGetFramebufferSize(window, &w, &h);
  if (w <= 0 || h <= 0 || w != attributes.width || h != attributes.height)
    return false;

  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  if (!readBackBuffer(w, h, rgba))
    return false;
  XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, nullptr, w, h, 32, 0);
  if (!image)
    return false;
  image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * h));
  if (!image->data) {
    XDestroyImage(image);
    return false;
  }
  for (int y = 0; y < h; y++) {
    // GL's rows go up from the bottom, X's down from the top.
    const unsigned char* p = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
    for (int x = 0; x < w; x++, p += 4) {
      unsigned long pixel = (static_cast<unsigned long>(p[0]) << shifts.red) |
                            (static_cast<unsigned long>(p[1]) << shifts.green) |
                            (static_cast<unsigned long>(p[2]) << shifts.blue);
      XPutPixel(image, x, y, pixel);
    }
  }
  Pixmap pixmap =
      XCreatePixmap(display, xwindow, static_cast<unsigned>(w), static_cast<unsigned>(h), 24);
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
  XFreeGC(display, gc);
  XDestroyImage(image);
  XSetWindowBackgroundPixmap(display, xwindow, pixmap);
  // The window holds on to its background; the name is no longer needed.
  XFreePixmap(display, pixmap);
  return true;
}

void releaseFirstPicture(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  ::Window xwindow = glfwGetX11Window(window);
  if (!display || !xwindow)
    return;
  // None, as GLFW makes its windows: the frames alone paint the window.
  XSetWindowBackgroundPixmap(display, xwindow, None);
  XFlush(display);
}

}  // namespace ofkit
