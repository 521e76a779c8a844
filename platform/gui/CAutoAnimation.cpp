/*
 * Draws one image of a strip while open and nothing while closed. The inherited value holds a
 * pixel offset into the strip, not a normalised parameter, and a click resets it to 0 as it
 * toggles the state. Nothing here steps the images on a clock: the owner calls nextPixmap or
 * previousPixmap.
 */
#include "CAutoAnimation.h"

#include <cstring>

#include "CBitmap.h"

CAutoAnimation::CAutoAnimation(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                               CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      offset(offset),
      subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage),
      totalHeightOfBitmap(heightOfOneImage * subPixmaps) {}

// The total height comes from whole images only: a strip 250 high on a control 60 high gives 4
// images and a total of 240.
CAutoAnimation::CAutoAnimation(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                               const CPoint& offset)
    : CAutoAnimation(size, listener, tag,
                     background && size.height() > 0 ? static_cast<long>(background->getHeight() / size.height()) : 0,
                     size.height(), background, offset) {}

void CAutoAnimation::draw(CDrawContext* context) {
  if (bWindowOpened && pBackground) {
    CPoint where(offset.x, offset.y + static_cast<CCoord>(value));
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

CMouseEventResult CAutoAnimation::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  // The listener is offered a modifier click first; if it takes it, the animation keeps its state.
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (bWindowOpened)
    closeWindow();
  else
    openWindow();
  setDirty(true);
  // Told after the toggle, so the listener can read the new state from isWindowOpened.
  if (listener) listener->valueChanged(this);
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CAutoAnimation::openWindow() {
  bWindowOpened = true;
  value = 0.f;
  setDirty(true);
}

void CAutoAnimation::closeWindow() {
  bWindowOpened = false;
  value = 0.f;
  setDirty(true);
}

void CAutoAnimation::nextPixmap() {
  value += static_cast<float>(heightOfOneImage);
  // With 4 images of 60 the last offset is 180, which stays below the limit of 181; the next step,
  // 240, wraps to 0.
  if (value >= static_cast<float>(totalHeightOfBitmap - heightOfOneImage) + 1.f) value = 0.f;
  setDirty(true);
}

void CAutoAnimation::previousPixmap() {
  value -= static_cast<float>(heightOfOneImage);
  // Stepping back from 0 lands on the last image, 180 in the same strip.
  if (value < 0.f) value = static_cast<float>(totalHeightOfBitmap - heightOfOneImage);
  setDirty(true);
}

bool CAutoAnimation::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CAutoAnimation") == 0) || CControl::isTypeOf(name);
}
