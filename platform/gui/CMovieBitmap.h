// A display that shows the film-strip image matching its value.
#pragma once

#include "CControl.h"

class CMovieBitmap : public CControl {
 public:
  CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
               CBitmap* background, const CPoint& offset = CPoint(0, 0));
  // Works out the image count from the bitmap's height and takes the control's height for one
  // image.
  CMovieBitmap(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
               const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  long getNbSubPixmaps() const { return subPixmaps; }
  bool isTypeOf(const char* name) const override;

 protected:
  // Where frame 0 starts in the bitmap; later frames add to y.
  CPoint offset;
  long subPixmaps;
  // Distance between frames, not the height drawn.
  CCoord heightOfOneImage;
};
