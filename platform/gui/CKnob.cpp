/*
 * Draws a rotary control and changes its value by drag, wheel or arrow keys. A press opens an edit
 * and stores an anchor (pointer, normalised value, buttons); moves then either add the distance
 * from that anchor or read the pointer's angle, as the editor's knob mode says at that moment.
 * Drawing and angle reading share startAngle and rangeAngle, so the handle sits where the pointer
 * would give the same value. Each input path compares the value before and after, and redraws and
 * notifies the listener only on a change.
 */
#include "CKnob.h"

#include <cmath>
#include <cstring>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

namespace {
const float kPi = 3.14159265358979f;
}

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
             const CPoint& offset)
    : CControl(size, listener, tag, background),
      pHandle(handle),
      offset(offset),
      startAngle(1.25f * kPi),
      rangeAngle(-1.5f * kPi) {
  if (pHandle) pHandle->remember();
}

CKnob::~CKnob() {
  if (pHandle) pHandle->forget();
}

float CKnob::normalised() const {
  // An empty or inverted range counts as the minimum, which also avoids a division by zero.
  if (vmax <= vmin) return 0.f;
  return (value - vmin) / (vmax - vmin);
}

void CKnob::setNormalised(float f) {
  // f may lie outside 0..1 when a drag runs past either end, so bounceValue has to follow.
  value = vmin + f * (vmax - vmin);
  bounceValue();
}

void CKnob::draw(CDrawContext* context) {
  if (pBackground) {
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, offset);
    else
      pBackground->draw(context, r, offset);
  }
  // With the default angles a half-way value gives 1.25 pi - 0.75 pi = 0.5 pi, so the handle
  // points straight up.
  const float angle = startAngle + rangeAngle * normalised();
  const CCoord cx = size.left + size.width() / 2, cy = size.top + size.height() / 2;
  const float radius = static_cast<float>(size.width() < size.height() ? size.width() : size.height()) / 2.f - 2.f;
  const CCoord hx = cx + static_cast<CCoord>(std::lround(std::cos(angle) * radius));
  // Screen y grows downwards while the angle runs anticlockwise, hence the minus; valueFromPoint
  // flips y in the same way.
  const CCoord hy = cy - static_cast<CCoord>(std::lround(std::sin(angle) * radius));
  if (pHandle) {
    CRect h(hx - pHandle->getWidth() / 2, hy - pHandle->getHeight() / 2, 0, 0);
    h.setWidth(pHandle->getWidth()).setHeight(pHandle->getHeight());
    pHandle->drawTransparent(context, h);
  } else {
    context->setFrameColor(colorHandle);
    context->drawLine(CPoint(cx, cy), CPoint(hx, hy));
  }
  setDirty(false);
}

float CKnob::valueFromPoint(const CPoint& where) const {
  const float cx = static_cast<float>(size.left + size.width() / 2);
  const float cy = static_cast<float>(size.top + size.height() / 2);
  const float alpha = std::atan2(cy - static_cast<float>(where.y), static_cast<float>(where.x) - cx);
  const float sweep = std::fabs(rangeAngle);
  if (sweep <= 0.f) return 0.f;
  // Angle travelled from the minimum in the sweep's direction, in 0..2 pi.
  float delta = rangeAngle < 0.f ? startAngle - alpha : alpha - startAngle;
  // fmod keeps the sign of its argument, so a negative remainder needs one more full turn to land
  // in the range.
  delta = std::fmod(delta, 2.f * kPi);
  if (delta < 0.f) delta += 2.f * kPi;
  // With the default angles a pointer straight above the centre has travelled 0.75 pi of 1.5 pi
  // and gives 0.5. One at -0.4 pi has travelled 1.65 pi, 0.15 pi past the end and less than half
  // the 0.5 pi gap, so it gives 1.
  if (delta <= sweep) return delta / sweep;
  // In the gap between maximum and minimum: the nearer end.
  return delta - sweep < (2.f * kPi - sweep) / 2.f ? 1.f : 0.f;
}

void CKnob::startDrag(const CPoint& where, long buttons) {
  firstPoint = where;
  startValue = normalised();
  lastButtons = buttons;
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  // Must be set before the call to onMouseMoved below, which ignores moves outside a drag. Through
  // that call the value jumps to the clicked angle at once.
  dragging = true;
  startDrag(where, buttons);
  if (AEffGUIEditor::getKnobMode() != kLinearMode) return onMouseMoved(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const long& buttons) {
  if (!dragging) return kMouseEventNotHandled;
  // The button was released without onMouseUp being seen, so the drag and its edit are closed
  // here.
  if (!(buttons & kLButton)) {
    dragging = false;
    endEdit();
    return kMouseEventNotHandled;
  }
  const float before = value;
  if (AEffGUIEditor::getKnobMode() == kLinearMode) {
    // A change of Shift re-anchors the drag so the value does not jump.
    if ((buttons & kShift) != (lastButtons & kShift)) startDrag(where, buttons);
    // A drag of 50 pixels up adds 50 / 200 = 0.25 of the range; with Shift and the default zoom
    // factor of 10 it adds 0.025.
    float range = kLinearRange;
    if (buttons & kShift) range *= zoomFactor;
    const float diff = static_cast<float>((firstPoint.y - where.y) + (where.x - firstPoint.x));
    setNormalised(startValue + diff / range);
  } else {
    setNormalised(valueFromPoint(where));
  }
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint& where, const long& buttons) {
  if (dragging) endEdit();
  dragging = false;
  return kMouseEventHandled;
}

bool CKnob::onWheel(const CPoint& where, const float& distance, const long& buttons) {
  if (!bMouseEnabled) return false;
  const float before = value;
  // The step is in units of the value itself, not of the normalised range.
  value += distance * wheelInc * ((buttons & kShift) ? 0.1f : 1.f);
  bounceValue();
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
  return true;
}

long CKnob::onKeyDown(VstKeyCode& keyCode) {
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
  // An arrow key counts as handled even when the value is already at its end.
  return 1;
}

bool CKnob::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CKnob") == 0) || CControl::isTypeOf(name);
}
