/*
 * Turns a press and the moves after it into a lower and an upper value, and shows them as two
 * handles, or as one bar when there is no second handle. trackEnds supplies the usable length to
 * both directions: handleRects turns values into pixels, and onMouseDown and onMouseMoved turn
 * pixels into values. The press stores the span, the start values, the grabbed end and the grab
 * offset that later moves read, so a move relies on a press before it. The press also opens an
 * edit for both tags, which endEdits closes.
 */
#include "CHorizontalRangeSlider.h"

#include <cmath>

#include "CBitmap.h"
#include "CFrame.h"
#include "COffscreenContext.h"
#include "ControlMouse.h"
#include "InputState.h"

namespace {
// These index values and tags alike, and 1 - end is the opposite end.
enum { kLower = 0, kUpper = 1 };
}  // namespace

CHorizontalRangeSlider::CHorizontalRangeSlider(const CRect& size, CControlListener* listener, long lowerTag,
                                               long upperTag, long iMinPos, long iMaxPos, CBitmap* handle,
                                               CBitmap* background, const CPoint& offset, const long style,
                                               long pushMode, CBitmap* handle2)
    : CMultiControl(size, listener, 2, nullptr, background),
      widthControl(size.width()),
      heightControl(size.height()),
      minPos(iMinPos),
      maxPos(iMaxPos),
      style(style),
      pushMode(pushMode),
      activeTag(lowerTag) {
  tags[kLower] = lowerTag;
  tags[kUpper] = upperTag;
  tag = lowerTag;
  backOffset = offset;
  // The slider holds its own reference to each handle bitmap until the destructor or a setter
  // releases it.
  if (handle) handle->remember();
  if (handle2) handle2->remember();
  pHandle = handle;
  pHandle2 = handle2;
}

CHorizontalRangeSlider::~CHorizontalRangeSlider() {
  if (pHandle) pHandle->forget();
  if (pHandle2) pHandle2->forget();
}

void CHorizontalRangeSlider::setHandle(CBitmap* handle) {
  // The new bitmap is remembered before the old one is forgotten, so setting the same bitmap again
  // cannot drop its last reference.
  if (handle) handle->remember();
  if (pHandle) pHandle->forget();
  pHandle = handle;
  CView::setDirty(true);
}

void CHorizontalRangeSlider::setHandle2(CBitmap* handle) {
  if (handle) handle->remember();
  if (pHandle2) pHandle2->forget();
  pHandle2 = handle;
  CView::setDirty(true);
}

void CHorizontalRangeSlider::setOffsetHandle(const CPoint& val) {
  offsetHandle = val;
  CView::setDirty(true);
}

// With two handles the track loses both widths. For minPos 100, maxPos 300, kLeft and handles 10
// and 12 wide, lo is 110 and hi is 288, a track of 178 pixels.
void CHorizontalRangeSlider::trackEnds(CCoord& lo, CCoord& hi) const {
  lo = minPos;
  hi = maxPos;
  if (!pHandle2) return;
  const CCoord first = pHandle ? pHandle->getWidth() : 0;
  const CCoord second = pHandle2->getWidth();
  // The handle at the low side narrows the track from the left, the other from the right.
  const bool firstAtLow = (style & kLeft) != 0;
  lo += firstAtLow ? first : second;
  hi -= firstAtLow ? second : first;
}

// Gives the share of the track to the left of the end, so without kLeft a value of 0 sits at the
// far right.
float CHorizontalRangeSlider::positionOf(long index) const {
  const float v = values[static_cast<size_t>(index)];
  return (style & kLeft) ? v : 1.f - v;
}

// grabX is the pointer position that counts as the left end of the track. With grabX 110 and span
// 178, x = 199 gives 0.5. It divides by span, so onMouseDown sets both fields first.
float CHorizontalRangeSlider::pointerValue(CCoord x) const {
  const float v = static_cast<float>(x - grabX) / static_cast<float>(span);
  return (style & kRight) ? 1.f - v : v;
}

void CHorizontalRangeSlider::handleRects(CRect& first, CRect& second, CPoint& barFrom) const {
  CCoord lo, hi;
  trackEnds(lo, hi);
  const float track = static_cast<float>(hi - lo);
  CCoord x0 = static_cast<CCoord>(track * positionOf(kLower));
  CCoord x1 = static_cast<CCoord>(track * positionOf(kUpper));
  const CCoord top = offsetHandle.y, bottom = offsetHandle.y + heightControl;
  const CCoord left = offsetHandle.x;
  barFrom = CPoint(0, 0);
  if (pHandle2) {
    const CCoord w1 = pHandle ? pHandle->getWidth() : 0;
    const CCoord w2 = pHandle2->getWidth();
    // The handle on the right is shifted by the width of the left one, so equal values make the
    // two touch instead of overlap. With kLeft, widths 10 and 12, a track of 178 and values 0.25
    // and 0.75, the first covers 44 to 54 and the second 143 to 155.
    const CCoord firstLeft = (style & kLeft) ? left + x0 : left + w2 + x0;
    const CCoord secondLeft = (style & kLeft) ? left + w1 + x1 : left + x1;
    first = CRect(firstLeft, top, firstLeft + w1, bottom);
    second = CRect(secondLeft, top, secondLeft + w2, bottom);
    return;
  }
  // A bar never vanishes: it keeps at least one pixel.
  if (style & kLeft) {
    // The low edge gives way, except at the left border: ends meeting at 50 draw 49 to 50, and
    // ends meeting at 0 draw 0 to 1.
    if (x1 <= x0) {
      if (x1 <= 0) {
        x0 = 0;
        x1 = 1;
      } else {
        x0 = x1 - 1;
      }
    }
  } else if (style & kRight) {
    if (x0 <= x1) {
      if (x0 <= 0) {
        x1 = 0;
        x0 = 1;
      } else {
        x1 = x0 - 1;
      }
    }
  }
  if (style & kLeft)
    first = CRect(left + x0, top, left + x1, bottom);
  else
    first = CRect(left + x1, top, left + x0, bottom);
  second = CRect();
  // The bitmap is read from the bar's own left edge, so a moving bar uncovers a still picture
  // instead of carrying it along.
  barFrom = CPoint(first.left, 0);
}

void CHorizontalRangeSlider::paint(CDrawContext* context, CBitmap* bitmap, CRect& part, const CPoint& from,
                                   bool transparent) {
  if (!bitmap || part.isEmpty()) return;
  if (transparent)
    bitmap->drawTransparent(context, part, from);
  else
    bitmap->draw(context, part, from);
}

void CHorizontalRangeSlider::draw(CDrawContext* context) {
  // All layers are painted offscreen in coordinates that start at 0, then copied to the control's
  // place in one step. The second handle is painted last and lies on top.
  COffscreenContext offscreen(getFrame(), widthControl, heightControl);
  CRect whole(0, 0, widthControl, heightControl);
  paint(&offscreen, pBackground, whole, backOffset, bTransparencyEnabled);
  CRect first, second;
  CPoint barFrom;
  handleRects(first, second, barFrom);
  paint(&offscreen, pHandle, first, barFrom, transparentHandle);
  paint(&offscreen, pHandle2, second, CPoint(0, 0), transparentHandle);
  offscreen.copyFrom(context, size);
  setDirty(false);
}

bool CHorizontalRangeSlider::endPushes(long end) const {
  return pushMode == kPushBoth || (pushMode == kPushLower && end == kLower) ||
         (pushMode == kPushUpper && end == kUpper);
}

void CHorizontalRangeSlider::endEdits() {
  // The flag keeps begin and end calls paired: both a release and a move without the left button
  // come here, and only the first of them ends the edits.
  if (!editing) return;
  editing = false;
  if (CFrame* frame = getFrame()) {
    frame->endEdit(tags[kLower]);
    frame->endEdit(tags[kUpper]);
  }
}

CMouseEventResult CHorizontalRangeSlider::onMouseDown(CPoint& where, const long& buttons) {
  clickPoint = where;
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  CCoord lo, hi;
  trackEnds(lo, hi);

  if (buttons & kRButton) {
    const float before[2] = {values[kLower], values[kUpper]};
    values[kLower] = getDefaultValueOfTag(tags[kLower]);
    values[kUpper] = getDefaultValueOfTag(tags[kUpper]);
    bothMoving = true;
    if ((values[kLower] != before[kLower] || values[kUpper] != before[kUpper]) && listener)
      listener->valueChanged(this);
    // A reset starts no drag, so the moves that follow are not wanted.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }

  CCoord grab = lo;
  if (!freeClick) {
    const CCoord firstHandle =
        size.left + offsetHandle.x + static_cast<CCoord>(static_cast<float>(hi - lo) * positionOf(kLower));
    if (where.x < firstHandle || where.x > firstHandle + widthControl || where.y < size.top ||
        where.y > size.top + heightControl)
      return kMouseEventNotHandled;
    grab = where.x - firstHandle + lo;
  }

  // A track without length gives no value for any pointer.
  if (hi - lo <= 0) return kMouseEventNotHandled;
  span = hi - lo;
  grabX = grab;
  startValues[kLower] = values[kLower];
  startValues[kUpper] = values[kUpper];
  const float v = pointerValue(where.x);
  clickValue = v;
  heights[0] = heights[1] = where.y;

  const float toLower = std::fabs(v - values[kLower]);
  const float toUpper = std::fabs(v - values[kUpper]);
  // The nearer end is taken. On a tie, a pointer below the lower value takes the lower end and any
  // other takes the upper, so two ends resting at 0.5 can be pulled apart either way: 0.3 grabs
  // the lower, 0.7 the upper.
  grabbedEnd = (toLower < toUpper || (toLower == toUpper && v < values[kLower])) ? kLower : kUpper;
  activeTag = tags[static_cast<size_t>(grabbedEnd)];
  otherValue = values[static_cast<size_t>(1 - grabbedEnd)];

  const float gap = static_cast<float>(minGap) / static_cast<float>(span);
  // A press between the ends moves the whole range, with minGap pixels of margin on either side.
  // With values 0.25 and 0.75 and no margin, 0.5 moves both, while 0.9 drags the upper end alone.
  bothMoving = values[kLower] - gap <= v && v <= values[kUpper] + gap;

  // A click on a handle drags it from where it was taken, not from its edge.
  grabOffset = 0.f;
  grabOffsetPixels = 0;
  if (pHandle2) {
    const float spanF = static_cast<float>(span);
    float distance = -1.f, limit = 0.f;
    if (grabbedEnd == kUpper) {
      // The distance is measured outward from the end, and counts as a hit on the handle only up
      // to the handle's width. With kLeft, a span of 178 and a handle 12 wide, the limit is about
      // 0.067, so a press at 0.78 on an upper value of 0.75 is a hit with distance 0.03.
      distance = v - values[kUpper];
      limit = static_cast<float>(pHandle2->getWidth()) / spanF;
    } else {
      distance = values[kLower] - v;
      limit = static_cast<float>(pHandle ? pHandle->getWidth() : 0) / spanF;
    }
    if (distance >= 0.f && distance <= limit) {
      grabOffset = distance;
      grabOffsetPixels = static_cast<CCoord>(distance * spanF + 0.5f);
      if ((style == kLeft && grabbedEnd == kUpper) || (style == kRight && grabbedEnd == kLower)) {
        grabOffset = -grabOffset;
        grabOffsetPixels = -grabOffsetPixels;
      }
    }
  }
  currentPointer = previousPointer = style == kRight ? v - grabOffset : v + grabOffset;

  CView::setDirty(true);
  if (CFrame* frame = getFrame()) {
    // Both tags are opened because a modifier pressed during the drag can make either end move.
    frame->beginEdit(tags[kLower]);
    frame->beginEdit(tags[kUpper]);
  }
  editing = true;
  return kMouseEventHandled;
}

CMouseEventResult CHorizontalRangeSlider::onMouseMoved(CPoint& where, const long& buttons) {
  if (!(buttons & kLButton)) {
    endEdits();
    return kMouseEventNotHandled;
  }
  if (span <= 0) return kMouseEventNotHandled;
  const bool shift = (buttons & kShift) != 0;
  const bool control = (buttons & kControl) != 0;
  const bool alt = (buttons & kAlt) != 0;

  previousPointer = currentPointer;
  float pointer = static_cast<float>(grabOffsetPixels - grabX + where.x) / static_cast<float>(span);
  if (style & kRight) pointer = 1.f - pointer;
  // Shift covers only part of the way from the last pointer: with a zoomFactor of 10, going from
  // 0.50 towards 0.60 gives 0.51.
  if (shift) pointer = previousPointer + (pointer - previousPointer) / zoomFactor;
  currentPointer = pointer;

  float& lower = values[kLower];
  float& upper = values[kUpper];
  // The modifiers are read again on each move, so the mode can change within a drag. Control joins
  // both ends at the pointer, control with alt changes the width, alt alone moves the range, and
  // without them the press decides.
  if (control && !alt) {
    lower = upper = currentPointer;
  } else if (control && alt) {
    // Upward movement widens the range: 20 pixels over a span of 200 with a spreadFactor of 1 turn
    // 0.4 and 0.6 into 0.3 and 0.7. The two heights come from earlier events, as they are updated
    // at the end of each move.
    float d = static_cast<float>(heights[0] - heights[1]) / static_cast<float>(span) * spreadFactor;
    if (shift) d /= zoomFactor;
    lower -= d;
    upper += d;
    // Ends that would cross while narrowing meet at their midpoint.
    if (upper < lower) lower = upper = (lower + upper) * 0.5f;
  } else if (alt || bothMoving) {
    const float moved = currentPointer - clickValue - grabOffset;
    // Both ends start from their values at the press, not from the last move, so rounding does not
    // build up and the width is kept.
    lower = startValues[kLower] + moved;
    upper = startValues[kUpper] + moved;
  } else {
    const long other = 1 - grabbedEnd;
    const bool passes = grabbedEnd == kLower ? currentPointer > upper : currentPointer < lower;
    if (!passes) {
      // Up to the other end, the grabbed end simply follows the pointer. Beyond it, pushing takes
      // the other end along and not pushing stops there: dragging an upper end to 0.3 past a lower
      // value of 0.4 leaves both at 0.3 or both at 0.4.
      values[static_cast<size_t>(grabbedEnd)] = currentPointer;
    } else if (endPushes(grabbedEnd)) {
      lower = upper = currentPointer;
    } else {
      lower = upper = values[static_cast<size_t>(other)];
    }
  }
  // No mode above limits its results, so both ends pass through here before the listener is told.
  bounceValueOfTag(tags[kLower]);
  bounceValueOfTag(tags[kUpper]);
  if (anyValueChanged() && listener) listener->valueChanged(this);

  readCurrentMouseLocation(*this, where);
  heights[0] = heights[1];
  heights[1] = where.y;
  runIdleStep(*this);
  return kMouseEventHandled;
}

CMouseEventResult CHorizontalRangeSlider::onMouseUp(CPoint& where, const long& buttons) {
  endEdits();
  return kMouseEventNotImplemented;
}

bool CHorizontalRangeSlider::wheelStep(const CPoint& where, const CMouseWheelAxis& axis, const float& distance) {
  if (!bMouseEnabled) return false;
  const float before[2] = {values[kLower], values[kUpper]};
  const float step = distance * wheelInc * ((InputState::get() & kInputShift) ? zoomFactor : 1.f);
  values[kLower] += step;
  values[kUpper] += step;
  bounceValueOfTag(tags[kLower]);
  bounceValueOfTag(tags[kUpper]);
  // The comparison follows the bounce, so a wheel step that leaves both values as they were is not
  // reported, though it still counts as handled.
  if ((values[kLower] != before[kLower] || values[kUpper] != before[kUpper]) && listener) listener->valueChanged(this);
  return true;
}
