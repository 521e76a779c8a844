/*
 * Turns pointer positions into the values of two tags and draws those values back as a handle over
 * the pad. onMouseDown fixes an anchor, the travel of both axes and a grab correction;
 * onMouseMoved divides the pointer's distance from that anchor by the travel. draw leaves
 * handlePosition behind, which the next press tests when freeClick is off. The limits depend on
 * the handle's size, so computeLimits has to follow each change of it.
 */
#include "XYbox.h"

#include <cmath>

#include "CBitmap.h"
#include "CFrame.h"
#include "COffscreenContext.h"
#include "KitConstants.h"

namespace {

// Cuts toward zero, so a handle offset of 7.9 pixels becomes 7 and one of -7.9 becomes -7.
long truncated(float v) { return static_cast<long>(v); }

}  // namespace

XYbox::XYbox(const CRect& size, CControlListener* listener, long tagX, long tagY, long minX, long maxX, long minY,
             long maxY, CBitmap* handle, CBitmap* background, const CPoint& offset, long styleX, long styleY)
    : CMultiControl(size, listener, 2, nullptr, background),
      offset(offset),
      offsetHandle(0, 0),
      pHandle(handle),
      tagX(tagX),
      tagY(tagY),
      widthOfPad(static_cast<long>(size.width())),
      heightOfPad(static_cast<long>(size.height())),
      minX(minX),
      maxX(maxX),
      minY(minY),
      maxY(maxY),
      styleX(styleX),
      styleY(styleY),
      handlePosition(maxX, maxY) {
  setTagAt(0, tagX);
  setTagAt(1, tagY);
  // The pad holds its own reference to the handle, given back in the destructor or in setHandle.
  // Without a handle the size stays 1 x 1.
  if (pHandle) {
    pHandle->remember();
    widthOfHandle = static_cast<long>(pHandle->getWidth());
    heightOfHandle = static_cast<long>(pHandle->getHeight());
  }
  // Comes after the handle's size is read, since the right and bottom limits include it.
  computeLimits();
}

XYbox::~XYbox() {
  if (pHandle) pHandle->forget();
}

// minX to maxY are frame coordinates, while draw works from the pad's own corner; subtracting
// size.left and size.top converts them. With size.left 100, minX 110, maxX 210 and a handle 20
// wide, the handle may cover 10 to 130.
void XYbox::computeLimits() {
  limitLeft = minX - static_cast<long>(size.left);
  limitRight = widthOfHandle + maxX - static_cast<long>(size.left);
  limitTop = minY - static_cast<long>(size.top);
  limitBottom = heightOfHandle + maxY - static_cast<long>(size.top);
}

void XYbox::setHandle(CBitmap* handle) {
  if (pHandle) pHandle->forget();
  pHandle = handle;
  // Falls back to 1 first, so that a null handle does not leave the old bitmap's size in the
  // limits.
  widthOfHandle = heightOfHandle = 1;
  if (pHandle) {
    pHandle->remember();
    widthOfHandle = static_cast<long>(pHandle->getWidth());
    heightOfHandle = static_cast<long>(pHandle->getHeight());
  }
  computeLimits();
  setDirty();
}

void XYbox::draw(CDrawContext* context) {
  const float x = getValueOfTag(tagX), y = getValueOfTag(tagY);
  // The style names the side where the value is 0: with kLeft 0.25 lies a quarter of the way from
  // the left, without it three quarters.
  const float fx = (styleX & kLeft) ? x : 1.f - x;
  const float fy = (styleY & kTop) ? y : 1.f - y;
  COffscreenContext offscreen(getFrame(), widthOfPad, heightOfPad);
  if (pBackground) {
    CRect whole(0, 0, widthOfPad, heightOfPad);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(&offscreen, whole, offset);
    else
      pBackground->draw(&offscreen, whole, offset);
  }
  long left = truncated(static_cast<float>(maxX - minX) * fx) + static_cast<long>(offsetHandle.x);
  // The left edge is moved to its limit, but the right edge below is only cut off, so a handle
  // pushed past the right limit gets a narrower rectangle.
  if (left < limitLeft) left = limitLeft;
  long right = left + widthOfHandle;
  if (right > limitRight) right = limitRight;
  long top = truncated(static_cast<float>(maxY - minY) * fy) + static_cast<long>(offsetHandle.y);
  if (top < limitTop) top = limitTop;
  long bottom = top + heightOfHandle;
  if (bottom > limitBottom) bottom = limitBottom;
  if (pHandle) {
    CRect where(left, top, right, bottom);
    if (drawTransparentHandle)
      pHandle->drawTransparent(&offscreen, where);
    else
      pHandle->draw(&offscreen, where);
  }
  // Background and handle reach the screen in one copy. Until here all coordinates count from the
  // pad's corner; handlePosition adds size.left and size.top to match the pointer's frame
  // coordinates.
  offscreen.copyFrom(context, size);
  handlePosition = CPoint(static_cast<long>(size.left) + left, static_cast<long>(size.top) + top);
  setDirty(false);
}

void XYbox::beginEdits() {
  if (CFrame* frame = getFrame()) {
    frame->beginEdit(tagX);
    frame->beginEdit(tagY);
  }
}

void XYbox::endEdits() {
  if (CFrame* frame = getFrame()) {
    frame->endEdit(tagX);
    frame->endEdit(tagY);
  }
}

void XYbox::notifyWhenChanged() {
  if (anyValueChanged() && listener) listener->valueChanged(this);
}

CMouseEventResult XYbox::onMouseDown(CPoint& where, const long&) {
  mouseDown = true;
  CFrame* frame = getFrame();
  if (!getMouseEnabled() || !frame) {
    mouseDown = false;
    return kMouseEventNotHandled;
  }
  const long state = frame->getCurrentMouseButtons();
  // Compared for equality, so holding Shift as well makes this an ordinary drag.
  if (state == (kLButton | kControl | kAlt)) {
    setValueOfTag(tagX, getDefaultValueOfTag(tagX));
    setValueOfTag(tagY, getDefaultValueOfTag(tagY));
    notifyWhenChanged();
    return kMouseEventHandled;
  }
  if (!(state & kLButton)) {
    mouseDown = false;
    return kMouseEventNotHandled;
  }
  // The anchor is the pointer position that stands for zero travel. In a free click that is the
  // middle of the handle at its minimum; otherwise it keeps the grabbed spot. With minX 10, the
  // handle drawn at 60 and a press at 64, the anchor is 14 and the travel stays 50.
  if (freeClick) {
    anchor = CPoint(minX + widthOfHandle / 2, minY + heightOfHandle / 2);
  } else {
    const long hx = static_cast<long>(handlePosition.x), hy = static_cast<long>(handlePosition.y);
    const long px = static_cast<long>(where.x), py = static_cast<long>(where.y);
    if (px < hx || px > hx + widthOfHandle || py < hy || py > hy + heightOfHandle) return kMouseEventNotHandled;
    anchor = CPoint(minX + (px - hx), minY + (py - hy));
  }
  rangeX = static_cast<float>(maxX - minX);
  rangeY = static_cast<float>(maxY - minY);
  oldX = getValueOfTag(tagX);
  oldY = getValueOfTag(tagY);
  oldButtons = state;
  deltaX = deltaY = 0;
  // No value is set here: the press only prepares the correction, and the jump happens in the
  // first onMouseMoved.
  if (freeClick) {
    // A click on the handle keeps it under the pointer; elsewhere it jumps.
    float mx = static_cast<float>(where.x - anchor.x) / rangeX;
    if (styleX & kRight) mx = 1.f - mx;
    const float dx = mx - getValueOfTag(tagX);
    // Within half a handle of the present value the distance is stored in pixels and later taken
    // off again. With kLeft, a range of 128, a handle 32 wide, value 0.5 and a press at 0.5625, dx
    // is 0.0625, below 0.125; deltaX becomes -8 and the first move gives (72 - 8) / 128 = 0.5.
    if (std::fabs(dx) < (static_cast<float>(widthOfHandle) / rangeX) * 0.5f) {
      deltaX = truncated(rangeX * dx);
      if (styleX & kLeft) deltaX = -deltaX;
    }
    float my = static_cast<float>(where.y - anchor.y) / rangeY;
    if (styleY & kBottom) my = 1.f - my;
    const float dy = my - getValueOfTag(tagY);
    if (std::fabs(dy) < (static_cast<float>(heightOfHandle) / rangeY) * 0.5f) {
      deltaY = truncated(rangeY * dy);
      if (styleY & kTop) deltaY = -deltaY;
    }
  }
  beginEdits();
  return kMouseEventHandled;
}

CMouseEventResult XYbox::onMouseMoved(CPoint& where, const long&) {
  CFrame* frame = getFrame();
  const long state = frame ? frame->getCurrentMouseButtons() : 0;
  if (!(state & kLButton)) {
    mouseDown = false;
    endEdits();
    return kMouseEventNotHandled;
  }
  const bool shift = (state & kShift) != 0;
  // Fine movement needs a fixed starting value, taken when the buttons or keys change with Shift
  // down. Without Shift the start follows the value at each move, so pressing Shift begins from
  // where the handle is.
  if (state != oldButtons && shift) {
    oldX = getValueOfTag(tagX);
    oldY = getValueOfTag(tagY);
    oldButtons = state;
  } else if (!shift) {
    oldX = getValueOfTag(tagX);
    oldY = getValueOfTag(tagY);
  }
  // A pad with no travel on an axis has a range of 0; the test keeps the division from running.
  if (!(state & kAlt) && rangeX != 0.f) {
    float x = static_cast<float>(deltaX - static_cast<long>(anchor.x) + static_cast<long>(where.x)) / rangeX;
    if (styleX & kRight) x = 1.f - x;
    // With zoomFactor 10 and a start of 0.5, a pointer at 0.7 gives 0.52.
    if (shift) x = (x - oldX) / zoomFactor + oldX;
    setValueOfTag(tagX, x);
  }
  if (!(state & kControl) && rangeY != 0.f) {
    float y = static_cast<float>(deltaY - static_cast<long>(anchor.y) + static_cast<long>(where.y)) / rangeY;
    if (styleY & kBottom) y = 1.f - y;
    if (shift) y = (y - oldY) / zoomFactor + oldY;
    setValueOfTag(tagY, y);
  }
  // The pointer can leave the pad during a drag, giving quotients below 0 or above 1, so both
  // values are bounced before the listener hears of them.
  bounceValueOfTag(tagX);
  bounceValueOfTag(tagY);
  notifyWhenChanged();
  if (frame) frame->getCurrentMouseLocation(where);
  setDirty();
  return kMouseEventHandled;
}

CMouseEventResult XYbox::onMouseUp(CPoint&, const long&) {
  mouseDown = false;
  endEdits();
  return kMouseEventHandled;
}
