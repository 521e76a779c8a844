/*
 * Puts the shared brelkmouse rules in front of the kit knob's own mouse handling.
 */
#include "CBrelkAnimKnob.h"

#include "BrelkMouse.h"

CBrelkAnimKnob::CBrelkAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                               CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset) {}

CMouseEventResult CBrelkAnimKnob::onMouseDown(CPoint& where, const long& buttons) {
  CMouseEventResult result;
  // A press the rules take returns here with their result, so the kit's handler does not see it.
  if (brelkmouse::press(*this, buttons, result)) return result;
  return CAnimKnob::onMouseDown(where, buttons);
}

CMouseEventResult CBrelkAnimKnob::onMouseUp(CPoint& where, const long& buttons) {
  brelkmouse::release(*this);
  return CAnimKnob::onMouseUp(where, buttons);
}
