// A two-state button: a click flips the value between minimum and maximum.
// Its bitmap holds the off image above the on image, each control-high.
#pragma once

#include "CControl.h"

class COnOffButton : public CControl {
 public:
  COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background, long style = 0);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  long getStyle() const { return style; }
  bool isTypeOf(const char* name) const override;

 protected:
  long style;
};
