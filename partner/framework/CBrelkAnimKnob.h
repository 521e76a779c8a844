// The kit's film-strip knob with the partner framework's mouse rules: a
// double click resets it to its default value, a right or command click
// leaves it alone, and letting go hides its value label.
#pragma once

#include "CAnimKnob.h"

class CBrelkAnimKnob : public CAnimKnob {
 public:
  CBrelkAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
                 CBitmap* background, const CPoint& offset = CPoint(0, 0));

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
};
