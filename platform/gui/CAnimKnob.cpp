/*
 * Turns the knob's value into a frame number and copies that image of the strip into the control's
 * rectangle.
 */
#include "CAnimKnob.h"

#include <cstring>

#include "CBitmap.h"
#include "FilmStrip.h"

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset),
      subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage) {}

// A strip 310 high on a control 30 high gives 10 images, and the last 10 rows go unused. A missing
// background or zero height gives a count of 0, which also avoids dividing by zero.
CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                     const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset),
      subPixmaps(background && size.height() > 0 ? static_cast<long>(background->getHeight() / size.height()) : 0),
      heightOfOneImage(size.height()) {}

void CAnimKnob::draw(CDrawContext* context) {
  if (pBackground) {
    long frame = filmStripFrame(value, vmin, vmax, subPixmaps, subPixmaps);
    // Mirrors the order: of 31 images, frame 0 becomes 30.
    if (bInverseBitmap) frame = subPixmaps - 1 - frame;
    CPoint where(offset.x, offset.y + frame * heightOfOneImage);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  // Cleared even when there was nothing to draw, or the control would stay dirty.
  setDirty(false);
}

bool CAnimKnob::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CAnimKnob") == 0) || CKnob::isTypeOf(name);
}
