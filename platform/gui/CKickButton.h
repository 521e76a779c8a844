// A push button: the maximum while pressed with the pointer over it, the
// minimum when released. Its bitmap holds the released image above the
// pressed one.
#pragma once

#include "CControl.h"

class CKickButton : public CControl {
 public:
  CKickButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
  CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
              CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  bool isTypeOf(const char* name) const override;

 protected:
  CPoint offset;
  CCoord heightOfOneImage;
  bool pressed = false;
};
