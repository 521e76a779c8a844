// The framework slider along its width (kLeft: minimum at the left).
#pragma once

#include "CTarnwellSlider.h"

class CTarnwellHorizontalSlider : public CTarnwellSlider {
 public:
  CTarnwellHorizontalSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                            CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                            const long style = kLeft)
      : CTarnwellSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style | kHorizontal) {}
};
