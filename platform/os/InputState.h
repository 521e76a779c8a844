// The asynchronous state of the mouse buttons and the Shift, Ctrl and Alt
// keys: what a test or a host sets, else the system's. On Linux the system
// calls know nothing of it: an open editor window reports what its events
// showed last, and with none open nothing is held.
#pragma once

enum InputStateBits {
  kInputLeftButton = 1 << 0,
  kInputMiddleButton = 1 << 1,
  kInputRightButton = 1 << 2,
  kInputShift = 1 << 3,
  kInputControl = 1 << 4,
  kInputAlt = 1 << 5,
};

class InputState {
 public:
  // The InputStateBits held now: what was set here, else what the host says,
  // else what the system says.
  static unsigned get();
  static bool isAnyHeld() { return get() != 0; }

  static void set(unsigned bits);
  static void useHostState();  // forget what set() gave

  // For a window backend that sees the events but has no system call for
  // the state: the bits its latest event carried, until cleared.
  static void setWindowState(unsigned bits);
  static void clearWindowState();
};
