// A slider along its width; by default the minimum is at the left.
#pragma once

#include "CSlider.h"

class CHorizontalSlider : public CSlider {
 public:
  CHorizontalSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                    CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                    const long style = kLeft)
      : CSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset,
                (style & ~kVertical) | kHorizontal) {}
};
