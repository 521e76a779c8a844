// Catches the errors the server reports for one of our own connections
// while it lives, instead of Xlib's default handler, which ends the process.
// Handlers are per process: errors of other connections go on to the one
// that was set before. Traps nest.
#pragma once

#include <X11/Xlib.h>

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
