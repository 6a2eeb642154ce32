#include "x11_first_picture.h"

#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ofkit {
namespace {

// The back buffer's pixels as 32-bit words 0xAARRGGBB, rows from the bottom. A
// multisampled buffer is resolved by a blit into a buffer of one sample, as the
// swap resolves it: reading it directly resolves it otherwise (Mesa's llvmpipe
// gives edges other values then).
bool readBackBuffer(int w, int h, std::vector<uint32_t>& pixels) {
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  if (sampleBuffers == 0) {
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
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
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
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
  // The usual X form, 8 bits a channel in a 32-bit word, is what the GL gives;
  // a window of another form maps as it would without.
  Visual* visual = attributes.visual;
  if (attributes.depth != 24 || visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return false;
  int w = 0, h = 0;
  glfwGetFramebufferSize(window, &w, &h);
  if (w <= 0 || h <= 0 || w != attributes.width || h != attributes.height)
    return false;

  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  if (!readBackBuffer(w, h, pixels))
    return false;
  XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, 0);
  if (!image)
    return false;
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return false;
  }
  // The words as this machine stores them; Xlib turns them round for a server of the other order.
  const uint16_t probe = 1;
  image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
  image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * h));
  if (!image->data) {
    XDestroyImage(image);
    return false;
  }
  // GL's rows go up from the bottom, X's down from the top.
  for (int y = 0; y < h; y++) {
    std::memcpy(image->data + static_cast<size_t>(y) * image->bytes_per_line,
                &pixels[static_cast<size_t>(h - 1 - y) * w], static_cast<size_t>(w) * 4);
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
