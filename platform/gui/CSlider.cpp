/*
 * Turns the value into a handle position for drawing, and a pointer position back into a value.
 * Both directions measure from minPos along the axis that style selects. A press stores the drag
 * state and opens an edit, moves work from that state, and the edit is closed by the release or by
 * the first move that arrives without the left button. Wheel and keys change the value without
 * touching the drag state.
 */
#include "CSlider.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"

CSlider::CSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                 CBitmap* handle, CBitmap* background, const CPoint& offset, const long style)
    : CControl(size, listener, tag, background), offset(offset), style(style) {
  setHandle(handle);
  // Kept relative to the control, so the travel follows when size moves. With size.left = 10,
  // iMinPos = 12 and iMaxPos = 92 on a horizontal slider, minPos is 2 and rangeHandle 80.
  minPos = isVertical() ? iMinPos - size.top : iMinPos - size.left;
  rangeHandle = iMaxPos - iMinPos;
}

CSlider::~CSlider() {
  if (pHandle) pHandle->forget();
}

void CSlider::setHandle(CBitmap* handle) {
  // Taking the new reference before dropping the old one keeps the bitmap alive when the current
  // handle is set again.
  if (handle) handle->remember();
  if (pHandle) pHandle->forget();
  pHandle = handle;
  widthOfHandle = pHandle ? pHandle->getWidth() : 1;
  heightOfHandle = pHandle ? pHandle->getHeight() : 1;
  setDirty(true);
}

void CSlider::setOffsetHandle(const CPoint& val) {
  offsetHandle = val;
  setDirty(true);
}

float CSlider::travelFraction() const {
  float f = vmax > vmin ? (value - vmin) / (vmax - vmin) : 0.f;
  // The negated test also turns a NaN into 0, which a plain f < 0 would let through.
  if (!(f > 0.f)) f = 0.f;
  if (f > 1.f) f = 1.f;
  // Travel is counted from the left or top. If the minimum lies at the other end the fraction is
  // mirrored, so 0.25 becomes 0.75.
  const bool minimumAtStart = isVertical() ? (style & kTop) != 0 : (style & kRight) == 0;
  return minimumAtStart ? f : 1.f - f;
}

CRect CSlider::handleRect() const {
  // Adding 0.5 before the truncating cast rounds to the nearest pixel: 0.67 of 80 is 53.6, which
  // gives 54 rather than 53.
  const CCoord pos = minPos + static_cast<CCoord>(travelFraction() * static_cast<float>(rangeHandle) + 0.5f);
  CRect r;
  if (isVertical()) {
    r.left = size.left + offsetHandle.x;
    r.top = size.top + pos + offsetHandle.y;
  } else {
    r.left = size.left + pos + offsetHandle.x;
    r.top = size.top + offsetHandle.y;
  }
  r.setWidth(widthOfHandle).setHeight(heightOfHandle);
  return r;
}

void CSlider::draw(CDrawContext* context) {
  if (pBackground) {
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, offset);
    else
      pBackground->draw(context, r, offset);
  }
  if (pHandle) {
    CRect h = handleRect();
    h.bound(size);
    if (bDrawTransparentEnabled)
      pHandle->drawTransparent(context, h);
    else
      pHandle->draw(context, h);
  }
  setDirty(false);
}

CCoord CSlider::along(const CPoint& where) const { return isVertical() ? where.y - size.top : where.x - size.left; }

float CSlider::valueForPointer(const CPoint& where) const {
  // Undoes the step from fraction to pixels. With minPos 2, rangeHandle 80, grabDelta 5 and the
  // pointer at 27, f is (27 - 5 - 2) / 80 = 0.25. A range of zero skips the division.
  float f = rangeHandle > 0 ? static_cast<float>(along(where) - grabDelta - minPos) / static_cast<float>(rangeHandle)
                            : 0.f;
  if (f < 0.f) f = 0.f;
  if (f > 1.f) f = 1.f;
  const bool minimumAtStart = isVertical() ? (style & kTop) != 0 : (style & kRight) == 0;
  if (!minimumAtStart) f = 1.f - f;
  return vmin + f * (vmax - vmin);
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  // Asked before beginEdit, so a modifier click that the listener takes over opens no edit and
  // starts no drag.
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const CRect h = handleRect();
  const CCoord handleStart = isVertical() ? h.top - size.top : h.left - size.left;
  const CCoord handleLength = isVertical() ? heightOfHandle : widthOfHandle;
  if (bFreeClick) {
    // The handle's centre jumps under the pointer.
    grabDelta = handleLength / 2;
  } else {
    if (!h.pointInside(where)) return kMouseEventNotHandled;
    grabDelta = along(where) - handleStart;
  }
  beginEdit();
  dragging = true;
  oldVal = value;
  oldButton = buttons;
  shiftAnchor = along(where);
  // The press is finished by the move code, which relies on the drag state set above. With Shift
  // already down, pointer and anchor coincide, so the value stays put.
  return onMouseMoved(where, buttons);
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const long& buttons) {
  if (!dragging) return kMouseEventNotHandled;
  // Closes the edit when the button went up without onMouseUp being called.
  if (!(buttons & kLButton)) {
    dragging = false;
    endEdit();
    return kMouseEventNotHandled;
  }
  if ((buttons & kShift) != (oldButton & kShift)) {
    // Re-anchor on a change of Shift so the handle does not jump.
    oldVal = value;
    shiftAnchor = along(where);
    oldButton = buttons;
  }
  const float before = value;
  if (buttons & kShift) {
    CPoint anchor(where);
    if (isVertical())
      anchor.y = size.top + shiftAnchor;
    else
      anchor.x = size.left + shiftAnchor;
    // Differences are always taken from the anchor and added to oldVal, so rounding does not pile
    // up over many moves. A distance worth 0.5 changes the value by 0.05 at zoomFactor 10.
    const float moved = valueForPointer(where) - valueForPointer(anchor);
    value = oldVal + moved / zoomFactor;
  } else {
    value = valueForPointer(where);
  }
  bounceValue();
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint& where, const long& buttons) {
  if (dragging) endEdit();
  dragging = false;
  return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (!bMouseEnabled) return false;
  const float before = value;
  value += distance * wheelInc * ((buttons & kShift) ? 0.1f : 1.f);
  bounceValue();
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  // The wheel counts as used even when the value did not change.
  return true;
}

long CSlider::onKeyDown(VstKeyCode& keyCode) {
  float step;
  switch (keyCode.virt) {
    case VKEY_UP:
    case VKEY_RIGHT: step = 1.f; break;
    case VKEY_DOWN:
    case VKEY_LEFT: step = -1.f; break;
    default: return -1;
  }
  if (keyCode.modifier & MODIFIER_SHIFT) step *= 0.1f;
  const float before = value;
  value += step * wheelInc;
  bounceValue();
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  return 1;
}

bool CSlider::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CSlider") == 0) || CControl::isTypeOf(name);
}
