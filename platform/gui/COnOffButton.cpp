/*
 * Draws a two-image button and flips its value on a left click. The whole edit happens within the
 * press, so no state is kept between mouse events.
 */
#include "COnOffButton.h"

#include <cstring>

#include "CBitmap.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                           long style)
    : CControl(size, listener, tag, background), style(style) {}

void COnOffButton::draw(CDrawContext* context) {
  if (pBackground) {
    // With a control 20 high the on image is read from y = 20.
    CPoint where(0, value >= vmax ? size.height() : 0);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  // A value between the limits counts as off, as it does in draw, so a click takes it to vmax.
  value = value >= vmax ? vmin : vmax;
  setDirty(true);
  if (listener) listener->valueChanged(this);
  endEdit();
  // The edit is already closed, so the button asks for no moves or release.
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COnOffButton::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "COnOffButton") == 0) || CControl::isTypeOf(name);
}
