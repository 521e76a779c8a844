// A top-level window of the kit (a popped-up menu, a dialog) that shows a
// surface the kit draws into: on the screen's default visual, destroyed
// with the object.
#pragma once

#include <X11/Xlib.h>

#include "CSurface.h"
#include "X11Image.h"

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

  // The top-level window (a child of the root) that holds window, or
  // window itself when it is one; 0 when it does not exist.
  static Window topLevelOf(Display* display, Window window);

 private:
  Display* display;
  int x, y;
  Window window = 0;
  GC gc = nullptr;
  CSurface surface;
  X11Image image;
};

