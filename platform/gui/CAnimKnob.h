// A knob drawn as one image of a vertical film strip per value.
#pragma once

#include "CKnob.h"

class CAnimKnob : public CKnob {
 public:
  CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
            CBitmap* background, const CPoint& offset = CPoint(0, 0));
  // Image height is the control's; the strip's height gives the count.
  CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
            const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  long getNbSubPixmaps() const { return subPixmaps; }
  CCoord getHeightOfOneImage() const { return heightOfOneImage; }
  virtual void setInverseBitmap(bool val) { bInverseBitmap = val; }
  bool isTypeOf(const char* name) const override;

 protected:
  long subPixmaps;
  CCoord heightOfOneImage;
  bool bInverseBitmap = false;
};
