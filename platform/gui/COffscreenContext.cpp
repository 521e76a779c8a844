/*
 * Gives a draw context its own pixel surface and copies those pixels to another context one by
 * one.
 */
#include "COffscreenContext.h"

COffscreenContext::COffscreenContext(CFrame* frame, long width, long height, const CColor backgroundColor)
    : CDrawContext(frame, nullptr),
      ownSurface(static_cast<int>(width), static_cast<int>(height), backgroundColor.toPixel()) {
  // The base is built before ownSurface exists and so gets a null surface; it can be pointed at
  // the member only here.
  surface = &ownSurface;
  resetClipRect();
}

COffscreenContext::~COffscreenContext() = default;

void COffscreenContext::copyFrom(CDrawContext* dest, CRect destRect, CPoint srcOffset) {
  if (!dest) return;
  for (CCoord y = destRect.top; y < destRect.bottom; ++y) {
    const CCoord sy = srcOffset.y + (y - destRect.top);
    if (sy < 0 || sy >= ownSurface.getHeight()) continue;
    for (CCoord x = destRect.left; x < destRect.right; ++x) {
      // Pixels outside the surface are skipped and leave dest as it was: with srcOffset.x = -5 the
      // first five columns stay untouched.
      const CCoord sx = srcOffset.x + (x - destRect.left);
      if (sx < 0 || sx >= ownSurface.getWidth()) continue;
      dest->copyPixel(x, y, CColor::fromPixel(ownSurface.at(static_cast<int>(sx), static_cast<int>(sy))));
    }
  }
}
