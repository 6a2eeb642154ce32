// A small X client for the real-window tests: it asks the X server what the player and a
// window manager see of a window, and sends the close request that a window manager sends
// when its close button is clicked (Xvfb runs none).
//   xprobe cursor          the cursor shown at the pointer: "cursor W H OPAQUE", OPAQUE its
//                          pixels that are not fully transparent (0: no cursor is seen)
//   xprobe place WINDOW    "place X Y W H": the window's top-left corner on the screen, its size
//   xprobe close WINDOW    a WM_PROTOCOLS message with WM_DELETE_WINDOW; fails when the window
//                          does not take part in that protocol
// WINDOW is a window id as xdotool prints it. Errors go to stderr with status 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "xprobe: %s\n", why.c_str());
  std::exit(1);
}

// A bad window id makes Xlib's default handler end the program without saying which.
int onXError(Display* display, XErrorEvent* e) {
  char text[256];
  XGetErrorText(display, e->error_code, text, sizeof text);
  die(std::string("X error: ") + text);
}

Window windowArg(const char* text) {
  errno = 0;
  char* end = nullptr;
  unsigned long id = std::strtoul(text, &end, 0);
  if (errno || end == text || *end || id == 0)
    die(std::string("not a window id: ") + text);
  return static_cast<Window>(id);
}

int printCursor(Display* display) {
  int event = 0, error = 0;
  if (!XFixesQueryExtension(display, &event, &error))
    die("the X server has no XFIXES extension");
  int major = 0, minor = 0;
  // The client must state the version it speaks before any request; the cursor image is in 1.
  if (!XFixesQueryVersion(display, &major, &minor) || major < 1)
    die("the X server's XFIXES has no cursor image");
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image)
    die("the X server gave no cursor image");
  // Each pixel is ARGB in a long, alpha in bits 24 to 31.
  long opaque = 0;
  for (long i = 0; i < static_cast<long>(image->width) * image->height; i++) {
    if ((static_cast<unsigned long>(image->pixels[i]) >> 24) & 0xff)
      opaque++;
  }
  std::printf("cursor %d %d %ld\n", image->width, image->height, opaque);
  XFree(image);
  return 0;
}

int printPlace(Display* display, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a))
    die("cannot read the window's attributes");
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, a.root, 0, 0, &x, &y, &child);
  std::printf("place %d %d %d %d\n", x, y, a.width, a.height);
  return 0;
}

// What a window manager does on a click of the close button: it asks the client, and only a
// client that lists WM_DELETE_WINDOW among its WM_PROTOCOLS can be asked.
int sendCloseRequest(Display* display, Window window) {
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Atom* listed = nullptr;
  int count = 0;
  bool takesPart = false;
  if (XGetWMProtocols(display, window, &listed, &count)) {
    for (int i = 0; i < count; i++)
      takesPart = takesPart || listed[i] == deleteWindow;
    XFree(listed);
  }
  if (!takesPart)
    die("the window does not list WM_DELETE_WINDOW in its WM_PROTOCOLS");

  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(deleteWindow);
  e.xclient.data.l[1] = CurrentTime;
  if (!XSendEvent(display, window, False, NoEventMask, &e))
    die("cannot send the close request");
  XSync(display, False);
  std::printf("close sent\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  bool needsWindow = what == "place" || what == "close";
  if (!(what == "cursor" && argc == 2) && !(needsWindow && argc == 3)) {
    std::fprintf(stderr, "usage: xprobe cursor | xprobe place WINDOW | xprobe close WINDOW\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    die("cannot open the display");
  XSetErrorHandler(onXError);
  int status = what == "cursor"  ? printCursor(display)
               : what == "place" ? printPlace(display, windowArg(argv[2]))
                                 : sendCloseRequest(display, windowArg(argv[2]));
  XCloseDisplay(display);
  return status;
}
