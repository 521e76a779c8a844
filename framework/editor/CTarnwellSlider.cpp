/*
 * Turns drags, arrow keys and wheel steps into changes of one value and draws a handle at the
 * matching place. Each of these inputs becomes a signed delta for changeValueBy, which limits the
 * value and passes the old one to notifyIfChanged; the reset click sets the value directly. A drag
 * lives in lastCoordinate and editing, from mouse down to mouse up. Drawing needs the offscreen
 * that attached creates and removed deletes, and handleRect works out the handle's place from the
 * value each time.
 */
#include "CTarnwellSlider.h"

#include <algorithm>

#include "CBitmap.h"
#include "COffscreenContext.h"
#include "CVSTEditor.h"
#include "ControlMouse.h"
#include "InputState.h"

namespace {
// The only buttons of the reset click: left with Alt and nothing else.
constexpr long kResetButtons = kLButton | kAlt;
}  // namespace

CTarnwellSlider::CTarnwellSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos,
                                 CBitmap* handle, CBitmap* background, const CPoint& offset, const long style)
    : CControl(size, listener, tag, background),
      widthControl(size.width()),
      heightControl(size.height()),
      style(style),
      editor(dynamic_cast<CVSTEditor*>(listener)) {
  backOffset = offset;
  if (handle) {
    handle->remember();
    pHandle = handle;
    widthOfHandle = handle->getWidth();
    heightOfHandle = handle->getHeight();
  }
  // Turns the parent's coordinate into one relative to the control: with size.left 100, iMinPos
  // 110 and iMaxPos 190, minPos is 10 and rangeHandle 80. The limits use both and the handle's
  // size, so they come last.
  minPos = isHorizontal() ? iMinPos - size.left : iMinPos - size.top;
  rangeHandle = iMaxPos - iMinPos;
  computeHandleLimits();
}

CTarnwellSlider::~CTarnwellSlider() {
  delete offscreen;
  if (pHandle) pHandle->forget();
}

void CTarnwellSlider::computeHandleLimits() {
  if (isHorizontal()) {
    minTmp = minPos + offsetHandle.x;
    // The handle's far edge at the end of its travel: minTmp 10, rangeHandle 80 and a handle 12
    // wide give 102.
    maxTmp = rangeHandle + widthOfHandle + minTmp;
  } else {
    minTmp = minPos + offsetHandle.y;
    maxTmp = rangeHandle + heightOfHandle + minTmp;
  }
}

bool CTarnwellSlider::attached(CView* parent) {
  // A second attach without a removed in between must not leak the earlier context.
  delete offscreen;
  CFrame* frame = pParentFrame ? pParentFrame : (parent ? parent->getFrame() : nullptr);
  offscreen = new COffscreenContext(frame, widthControl, heightControl);
  return CControl::attached(parent);
}

bool CTarnwellSlider::removed(CView* parent) {
  delete offscreen;
  // draw tests this pointer and attached deletes it, so it may not dangle.
  offscreen = nullptr;
  return CControl::removed(parent);
}

void CTarnwellSlider::setOffsetHandle(const CPoint& val) {
  offsetHandle = val;
  computeHandleLimits();
  setDirty(true);
}

void CTarnwellSlider::setHandle(CBitmap* handle) {
  // Taking the new reference first keeps the bitmap alive when handle is the one already held.
  if (handle) handle->remember();
  if (pHandle) pHandle->forget();
  pHandle = handle;
  widthOfHandle = pHandle ? pHandle->getWidth() : 1;
  heightOfHandle = pHandle ? pHandle->getHeight() : 1;
  setDirty(true);
}

CRect CTarnwellSlider::handleRect() const {
  // With rangeHandle 100, a value of 0.25 travels 25 pixels for kLeft and 75 for kBottom; the cast
  // cuts off any fraction of a pixel.
  const float f = (style & (kLeft | kTop)) ? value : 1.f - value;
  const CCoord travelled = static_cast<CCoord>(static_cast<float>(rangeHandle) * f);
  CRect r;
  if (isHorizontal()) {
    r.left = std::max(minTmp, travelled + offsetHandle.x);
    r.right = std::min(maxTmp, r.left + widthOfHandle);
    r.top = offsetHandle.y;
    r.bottom = r.top + heightOfHandle;
  } else {
    r.top = std::max(minTmp, travelled + offsetHandle.y);
    r.bottom = std::min(maxTmp, r.top + heightOfHandle);
    r.left = offsetHandle.x;
    r.right = r.left + widthOfHandle;
  }
  return r;
}

void CTarnwellSlider::draw(CDrawContext* context) {
  if (offscreen) {
    CRect whole(0, 0, widthControl, heightControl);
    // The offscreen lives across draws: start from its clear colour, or an
    // earlier handle would show through a transparent or missing background.
    offscreen->setFillColor(kBlackCColor);
    offscreen->fillRect(whole);
    if (pBackground) {
      if (bTransparencyEnabled)
        pBackground->drawTransparent(offscreen, whole, backOffset);
      else
        pBackground->draw(offscreen, whole, backOffset);
    }
    if (pHandle) {
      CRect h = handleRect();
      if (transparentHandle)
        pHandle->drawTransparent(offscreen, h);
      else
        pHandle->draw(offscreen, h);
    }
    offscreen->copyFrom(context, size);
  }
  setDirty(false);
}

void CTarnwellSlider::changeValueBy(float delta, bool snap) {
  const float before = value;
  value += delta;
  if (snap) {
    // Negative results fall below the threshold too, so this is also the lower clamp.
    if (value < kSnapToZero) value = 0.f;
    if (value > 1.f) value = 1.f;
  } else {
    bounceValue();
  }
  notifyIfChanged(before);
}

CMouseEventResult CTarnwellSlider::onMouseDown(CPoint& where, const long& buttons) {
  if (buttons == kResetButtons) {
    const float before = value;
    value = defaultValue;
    notifyIfChanged(before);
    // A reset starts no drag, so the moves that follow are not wanted.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // Only the starting point is kept: the value stays put until the pointer moves, wherever the
  // click landed.
  lastCoordinate = along(where);
  beginEdit();
  editing = true;
  return kMouseEventHandled;
}

CMouseEventResult CTarnwellSlider::onMouseMoved(CPoint& where, const long& buttons) {
  // The button is up although no mouse up ended the drag, so the edit is closed here; editing
  // keeps endEdit paired with beginEdit.
  if (!(buttons & kLButton)) {
    if (editing) endEdit();
    editing = false;
    return kMouseEventNotHandled;
  }
  stepPerPixel = (buttons & kControl) ? kFineDragStep : kDragStep;
  readCurrentMouseLocation(*this, where);
  const CCoord current = along(where);
  if (current != lastCoordinate) {
    // A vertical kBottom slider dragged from 100 to 90 gives 10 * 0.01, so the value rises by 0.1,
    // or by 0.01 with Control.
    const float moved = static_cast<float>(lastCoordinate - current) * stepPerPixel;
    // Towards the minimum's end lowers the value.
    const bool upIsMore = isHorizontal() ? (style & kLeft) == 0 : (style & kBottom) != 0;
    changeValueBy(upIsMore ? moved : -moved, true);
    lastCoordinate = current;
  }
  runIdleStep(*this);
  return kMouseEventHandled;
}

CMouseEventResult CTarnwellSlider::onMouseUp(CPoint& where, const long& buttons) {
  if (editing) endEdit();
  editing = false;
  return kMouseEventHandled;
}

long CTarnwellSlider::onKeyDown(VstKeyCode& keyCode) {
  float step;
  switch (keyCode.virt) {
    case VKEY_LEFT:
    case VKEY_DOWN: step = -1.f; break;
    case VKEY_UP:
    case VKEY_RIGHT: step = 1.f; break;
    default: return -1;
  }
  if (keyCode.modifier & MODIFIER_SHIFT) step *= 0.1f;
  // Without the snap, a small step may leave the value between 0 and 0.01.
  changeValueBy(step * wheelInc, false);
  return 1;
}

bool CTarnwellSlider::wheelStep(const CPoint& where, const CMouseWheelAxis& axis, const float& distance) {
  if (!bMouseEnabled) return false;
  const float fine = (InputState::get() & kInputControl) ? 0.1f : 1.f;
  changeValueBy(distance * wheelInc * fine, false);
  return true;
}
