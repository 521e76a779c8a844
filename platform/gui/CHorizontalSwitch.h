// A switch whose positions lie side by side along its width.
#pragma once

#include "CStepSwitch.h"

class CHorizontalSwitch : public CStepSwitch {
 public:
  CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                 CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
  // As many positions and images as control-high images in the bitmap.
  CHorizontalSwitch(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
  bool isTypeOf(const char* name) const override;
};
