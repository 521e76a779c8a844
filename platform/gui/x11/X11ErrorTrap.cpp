/*
 * Keeps the live traps as a list from the innermost outwards and counts each error for the nearest
 * trap on the same connection; only the outermost one sets and restores Xlib's handler, so traps
 * must end in reverse order.
 */
#include "X11ErrorTrap.h"

namespace {

X11ErrorTrap* innermost = nullptr;
XErrorHandler previousHandler = nullptr;

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display(display), outer(innermost) {
  if (!outer) previousHandler = XSetErrorHandler(&X11ErrorTrap::handler);
  innermost = this;
}

X11ErrorTrap::~X11ErrorTrap() {
  // Errors still on their way belong to this trap.
  if (display) XSync(display, False);
  innermost = outer;
  if (!outer) XSetErrorHandler(previousHandler);
}

bool X11ErrorTrap::sync() {
  // Errors arrive some time after the request that caused them, so errors is complete only once
  // this returns.
  XSync(display, False);
  return errors == 0;
}

int X11ErrorTrap::handler(Display* display, XErrorEvent* event) {
  for (X11ErrorTrap* t = innermost; t; t = t->outer)
    if (t->display == display) {
      ++t->errors;
      return 0;
    }
  return previousHandler ? previousHandler(display, event) : 0;
}
