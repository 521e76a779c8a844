// The framework slider along its height (kBottom: minimum at the bottom).
#pragma once

#include "CTarnwellSlider.h"

class CTarnwellVerticalSlider : public CTarnwellSlider {
 public:
  CTarnwellVerticalSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                          CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                          const long style = kBottom)
      : CTarnwellSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style | kVertical) {}
};
