/*
 * Puts the shared brelkmouse rules in front of the kit slider's own mouse handling, with
 * construction left to the kit.
 */
#include "CBrelkVerticalSlider.h"

#include "BrelkMouse.h"

CBrelkVerticalSlider::CBrelkVerticalSlider(const CRect& size, CControlListener* listener, long tag, long minPos,
                                           long maxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
                                           const long style)
    : CVerticalSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style) {}

CMouseEventResult CBrelkVerticalSlider::onMouseDown(CPoint& where, const long& buttons) {
  CMouseEventResult result;
  if (brelkmouse::press(*this, buttons, result)) return result;
  return CVerticalSlider::onMouseDown(where, buttons);
}

CMouseEventResult CBrelkVerticalSlider::onMouseUp(CPoint& where, const long& buttons) {
  // This comes first, as release expects, and the kit's handler then runs whether or not a label
  // was hidden.
  brelkmouse::release(*this);
  return CVerticalSlider::onMouseUp(where, buttons);
}
