// A draw context over a surface of its own, cleared to a background colour;
// controls draw into it and then copy it to the screen context.
#pragma once

#include "CDrawContext.h"

class COffscreenContext : public CDrawContext {
 public:
  COffscreenContext(CFrame* frame, long width, long height, const CColor backgroundColor = kBlackCColor);
  ~COffscreenContext() override;

  CCoord getWidth() const { return ownSurface.getWidth(); }
  CCoord getHeight() const { return ownSurface.getHeight(); }

  // Copies this context's pixels, starting at srcOffset, into destRect of
  // dest (in dest's coordinates, clipped by dest's clip rectangle).
  void copyFrom(CDrawContext* dest, CRect destRect, CPoint srcOffset = CPoint(0, 0));

 private:
  CSurface ownSurface;
};
