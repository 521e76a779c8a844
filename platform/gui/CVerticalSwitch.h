// A switch whose positions lie side by side along its height.
#pragma once

#include "CStepSwitch.h"

class CVerticalSwitch : public CStepSwitch {
 public:
  CVerticalSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                 CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
  // As many positions and images as control-high images in the bitmap.
  CVerticalSwitch(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
  bool isTypeOf(const char* name) const override;
};
