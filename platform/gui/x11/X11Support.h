// Pieces every X11 window of the kit shares: a trap for the server's errors
// on our own connections, and an image in the window's pixel format that
// shows parts of a kit surface (through shared memory where the server
// offers it). Xlib stays inside the .cpp files of this folder.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "CRect.h"
#include "CSurface.h"

// Catches the errors the server reports for one connection while it lives,
// instead of Xlib's default handler, which ends the process. Handlers are
// per process: errors of other connections go on to the one that was set.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits until the server has handled every request sent so far; true when
  // none of them failed since the trap was set.
  bool sync();
  bool failed() const { return errors > 0; }

 private:
  static int handler(Display* display, XErrorEvent* event);

  Display* display;
  int errors = 0;
  X11ErrorTrap* outer;
};

class X11Image {
 public:
  X11Image(Display* display, Visual* visual, int depth, int width, int height);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  bool isValid() const { return image != nullptr; }
  bool usesSharedMemory() const { return shared; }
  // Converts the surface's pixels inside area (surface and image pixels
  // alike) and sends them to the drawable at the same place.
  void show(const CSurface& surface, const CRect& area, Drawable drawable, GC gc);

 private:
  bool createShared(Visual* visual, int depth);
  void convert(const CSurface& surface, const CRect& area);

  Display* display;
  int width, height;
  XImage* image = nullptr;
  XShmSegmentInfo segment;
  bool shared = false;
  // Where each colour lands in a pixel of a true-colour visual.
  int redShift = 16, greenShift = 8, blueShift = 0;
  // A 32-bit visual keeps alpha in the bits no colour uses: made opaque.
  unsigned long opaqueBits = 0;
  bool directWrite = false;
};

// A top-level window of the kit (a popped-up menu, a dialog) that shows a
// surface the kit draws into: on the screen's default visual, destroyed
// with the object.
class X11SurfaceWindow {
 public:
  // overrideRedirect puts it beyond the window manager (menus).
  X11SurfaceWindow(Display* display, int x, int y, int width, int height, bool overrideRedirect, long eventMask);
  ~X11SurfaceWindow();
  X11SurfaceWindow(const X11SurfaceWindow&) = delete;
  X11SurfaceWindow& operator=(const X11SurfaceWindow&) = delete;

  bool isValid() const { return window != 0 && image.isValid(); }
  Window getWindow() const { return window; }
  CSurface& getSurface() { return surface; }
  int getX() const { return x; }
  int getY() const { return y; }
  int getWidth() const { return surface.getWidth(); }
  int getHeight() const { return surface.getHeight(); }
  // Sends the whole surface to the window.
  void show();

 private:
  Display* display;
  int x, y;
  Window window = 0;
  GC gc = nullptr;
  CSurface surface;
  X11Image image;
};

// The top-level window (a child of the root) that holds window, or window
// itself when it is one; 0 when it does not exist.
Window topLevelOf(Display* display, Window window);
