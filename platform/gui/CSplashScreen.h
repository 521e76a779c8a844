// A clickable area that shows a picture over toDisplay (usually the whole
// editor) until the next click. While shown it is the frame's modal view and
// its value is the maximum; hidden, the minimum. The listener hears both.
#pragma once

#include "CControl.h"

class CSplashScreen : public CControl {
 public:
  CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background, const CRect& toDisplay,
                const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  bool isShown() const { return shown; }
  bool isTypeOf(const char* name) const override;

 protected:
  void show();
  void hide();

  CRect toDisplay;
  CRect keepSize;
  CPoint offset;
  bool shown = false;
};
