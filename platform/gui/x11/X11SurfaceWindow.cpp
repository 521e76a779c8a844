/*
 * Pairs a window with a surface and an image of the same size, so that callers draw into the
 * surface and then call show. Construction can fail halfway without a report, so isValid must be
 * asked before the window is used. Server errors while showing and destroying are trapped, because
 * the window may go away on the server's side first.
 */
#include "X11SurfaceWindow.h"

#include "X11ErrorTrap.h"

X11SurfaceWindow::X11SurfaceWindow(Display* display, int x, int y, int width, int height, bool overrideRedirect,
                                   long eventMask)
    : display(display),
      x(x),
      y(y),
      surface(width, height, CPixel{0, 0, 0, 255}),
      image(display, DefaultVisual(display, DefaultScreen(display)), DefaultDepth(display, DefaultScreen(display)),
            width, height) {
  XSetWindowAttributes attributes;
  attributes.override_redirect = overrideRedirect ? True : False;
  attributes.save_under = overrideRedirect ? True : False;
  attributes.event_mask = eventMask;
  // With no background the server does not clear exposed parts, so they are not painted in another
  // colour before show fills them.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWSaveUnder | CWEventMask | CWBackPixmap | CWBorderPixel, &attributes);
  if (window) gc = XCreateGC(display, window, 0, nullptr);
}

// The window goes here; the image's memory follows when the members are destroyed, after this
// body.
X11SurfaceWindow::~X11SurfaceWindow() {
  X11ErrorTrap trap(display);
  if (gc) XFreeGC(display, gc);
  if (window) XDestroyWindow(display, window);
  trap.sync();
}

void X11SurfaceWindow::show() {
  if (!isValid()) return;
  X11ErrorTrap trap(display);
  image.show(surface, CRect(0, 0, surface.getWidth(), surface.getHeight()), window, gc);
  // Also waits until the server has read the pixels, which matters for shared memory: the caller
  // may change and convert the surface again right after.
  trap.sync();
}

// Climbs parent by parent until the next one is the root: for root, A, B, C it goes from C to B to
// A and returns A. The trap covers a window that vanishes on the way, and the step limit keeps the
// walk finite.
Window X11SurfaceWindow::topLevelOf(Display* display, Window window) {
  X11ErrorTrap trap(display);
  Window current = window;
  for (int depth = 0; depth < 64 && current; ++depth) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, current, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return current;
    current = parent;
  }
  return current;
}
