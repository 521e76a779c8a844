// An image in a window's pixel format that shows parts of a kit surface,
// through shared memory where the server offers it (and can attach ours),
// else through the connection.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "CRect.h"
#include "CSurface.h"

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
