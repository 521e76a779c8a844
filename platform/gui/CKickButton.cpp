/*
 * Draws a momentary button and turns mouse events into changes between vmin and vmax. A press
 * opens an edit and sets the pressed flag, moves switch the value as the pointer leaves and
 * re-enters, and the release closes the edit. The flag, not the value, tells that a press is being
 * tracked, so moves and releases without an accepted press are refused.
 */
#include "CKickButton.h"

#include <cstring>

#include "CBitmap.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                         const CPoint& offset)
    : CKickButton(size, listener, tag, size.height(), background, offset) {}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), heightOfOneImage(heightOfOneImage) {}

void CKickButton::draw(CDrawContext* context) {
  if (pBackground) {
    // With images 20 high and no offset, the released image is read from y = 0 and the pressed one
    // from y = 20.
    CPoint where(offset.x, offset.y + (value >= vmax ? heightOfOneImage : 0));
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  // Asked before beginEdit, so a click the listener takes over changes no value here and leaves no
  // edit open.
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  pressed = true;
  value = vmax;
  setDirty(true);
  if (listener) listener->valueChanged(this);
  return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const long& buttons) {
  if (!pressed) return kMouseEventNotHandled;
  // Sliding off the button lets it up without a release; back on presses it again.
  const float next = size.pointInside(where) && (buttons & kLButton) ? vmax : vmin;
  if (next != value) {
    value = next;
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint& where, const long& buttons) {
  if (!pressed) return kMouseEventNotHandled;
  pressed = false;
  // The value is already vmin if the pointer had slid off, so the listener is not told twice; the
  // edit must end either way.
  if (value != vmin) {
    value = vmin;
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  endEdit();
  return kMouseEventHandled;
}

bool CKickButton::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CKickButton") == 0) || CControl::isTypeOf(name);
}
