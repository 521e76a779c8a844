// The system's millisecond tick count: milliseconds since an arbitrary start,
// wrapping at 2^32.
#pragma once

class SystemClock {
 public:
  static unsigned getTickCount();
  // The system's double-click time in milliseconds.
  static unsigned getDoubleClickTime();

  // For tests: a fixed count until useSystemTickCount().
  static void setTickCount(unsigned milliseconds);
  static void useSystemTickCount();
};
