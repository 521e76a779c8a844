// A film strip that its owner steps through: a click opens it (first image)
// or closes it (nothing drawn); nextPixmap and previousPixmap step the value,
// the pixel offset of the image shown, wrapping at the strip's ends.
#pragma once

#include "CControl.h"

class CAutoAnimation : public CControl {
 public:
  CAutoAnimation(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
                 CBitmap* background, const CPoint& offset = CPoint(0, 0));
  CAutoAnimation(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;

  virtual void openWindow();
  virtual void closeWindow();
  virtual void nextPixmap();
  virtual void previousPixmap();
  bool isWindowOpened() const { return bWindowOpened; }
  bool isTypeOf(const char* name) const override;

 protected:
  CPoint offset;
  long subPixmaps;
  CCoord heightOfOneImage;
  CCoord totalHeightOfBitmap;
  bool bWindowOpened = false;
};
