/*
 * Maps a pointer position to one of iMaxPositions steps and draws the film strip image for the
 * current value. Press and drag both go through selectAt, which notifies the listener only when
 * the step's value differs. The tracking flag pairs beginEdit with a single endEdit, whether the
 * drag ends by release or by a move without the left button.
 */
#include "CStepSwitch.h"

#include "CBitmap.h"
#include "FilmStrip.h"

CStepSwitch::CStepSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                         CCoord heightOfOneImage, long iMaxPositions, CBitmap* background, const CPoint& offset,
                         bool vertical)
    : CControl(size, listener, tag, background),
      offset(offset),
      subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage),
      iMaxPositions(iMaxPositions),
      vertical(vertical) {}

void CStepSwitch::draw(CDrawContext* context) {
  if (pBackground) {
    const long frame = filmStripFrame(value, vmin, vmax, iMaxPositions, subPixmaps);
    // Images are stacked downwards in the bitmap: frame 2 with images 20 high starts 40 pixels
    // below offset.y.
    CPoint where(offset.x, offset.y + frame * heightOfOneImage);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

void CStepSwitch::selectAt(const CPoint& where) {
  const CCoord length = vertical ? size.height() : size.width();
  const CCoord along = vertical ? where.y - size.top : where.x - size.left;
  long position = 0;
  if (length > 0 && iMaxPositions > 1) {
    // Multiplying before the integer division keeps the fraction: 60 of 100 pixels with 4
    // positions is 240 / 100 = 2, and the value becomes 2/3 of the range.
    position = static_cast<long>(along * iMaxPositions / length);
    if (along < 0) position = 0;
    // A pointer at or past the far edge would give one step too many: 100 of 100 pixels yields 4,
    // held to 3.
    if (position > iMaxPositions - 1) position = iMaxPositions - 1;
  }
  const float before = value;
  // A single position has no steps to divide by, so it stands for vmin.
  value = iMaxPositions > 1 ? vmin + (vmax - vmin) * static_cast<float>(position) / static_cast<float>(iMaxPositions - 1)
                            : vmin;
  if (value != before) {
    setDirty(true);
    if (listener) listener->valueChanged(this);
  }
}

CMouseEventResult CStepSwitch::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  tracking = true;
  selectAt(where);
  return kMouseEventHandled;
}

CMouseEventResult CStepSwitch::onMouseMoved(CPoint& where, const long& buttons) {
  if (!tracking) return kMouseEventNotHandled;
  if (!(buttons & kLButton)) {
    tracking = false;
    endEdit();
    return kMouseEventNotHandled;
  }
  selectAt(where);
  return kMouseEventHandled;
}

CMouseEventResult CStepSwitch::onMouseUp(CPoint& where, const long& buttons) {
  if (tracking) endEdit();
  tracking = false;
  return kMouseEventHandled;
}
