/*
 * Steps a value through evenly spaced positions, one per left click, and draws the strip image
 * that belongs to it. A click runs nextPixmap between beginEdit and endEdit and informs the
 * listener inside that bracket. Drawing goes the other way: frameShown turns the value back into
 * an image index, which draw multiplies by the image height.
 */
#include "CMultiButton.h"

#include <cmath>

#include "CBitmap.h"
#include "CVSTEditor.h"

CMultiButton::CMultiButton(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CAutoAnimation(size, listener, tag, subPixmaps, heightOfOneImage, background, offset),
      editor(dynamic_cast<CVSTEditor*>(listener)) {
  // Only whole control-high images of the strip count; a control without
  // height holds none.
  const CCoord h = size.height();
  const CCoord bitmapHeight = background ? background->getHeight() : 0;
  totalHeightOfBitmap = h > 0 ? h * (bitmapHeight / h) : 0;
  value = 0.f;
}

long CMultiButton::frameShown() const {
  // NaN counts as 1 here, because it would slip past the comparisons and has no defined result in
  // the cast below.
  const float v = std::isnan(value) || value > 1.f ? 1.f : value;
  if (v <= 0.f) return 0;
  // Adding 0.5 rounds to the nearest image: with 5 images a value of 0.6 gives 2.4 + 0.5 = 2.9, so
  // image 2.
  return static_cast<long>(static_cast<float>(subPixmaps - 1) * v + 0.5f);
}

void CMultiButton::draw(CDrawContext* context) {
  if (std::isnan(value) || value > 1.f) value = 1.f;
  if (pBackground) {
    CPoint where(offset.x, offset.y + frameShown() * heightOfOneImage);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

CMouseEventResult CMultiButton::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  // A listener that takes the modified click ends it here, before an edit is opened or the value
  // steps.
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  beginEdit();
  nextPixmap();
  setDirty(true);
  if (listener) listener->valueChanged(this);
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CMultiButton::nextPixmap() {
  // A strip of one image has nowhere to step to.
  if (subPixmaps < 2) {
    value = 0.f;
    setDirty(true);
    return;
  }
  const float step = 1.f / static_cast<float>(subPixmaps - 1);
  float next = value + step;
  // The negated test catches NaN as well as negative sums; both become 1.
  if (next > 1.f)
    next = 0.f;
  else if (!(next >= 0.f))
    next = 1.f;
  value = next;
  setDirty(true);
}

void CMultiButton::setValue(float val) { value = val > 1.f ? 0.f : val; }
