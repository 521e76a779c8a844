// The kit's vertical slider with the partner framework's mouse rules: a
// double click resets it to its default value, a right or command click
// leaves it alone, and letting go hides its value label.
#pragma once

#include "CVerticalSlider.h"

class CBrelkVerticalSlider : public CVerticalSlider {
 public:
  CBrelkVerticalSlider(const CRect& size, CControlListener* listener, long tag, long minPos, long maxPos,
                       CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                       const long style = kBottom);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
};
