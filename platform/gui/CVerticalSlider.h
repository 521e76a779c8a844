// A slider along its height; by default the minimum is at the bottom.
#pragma once

#include "CSlider.h"

class CVerticalSlider : public CSlider {
 public:
  CVerticalSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                  CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                  const long style = kBottom)
      : CSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset,
                (style & ~kHorizontal) | kVertical) {}
};
