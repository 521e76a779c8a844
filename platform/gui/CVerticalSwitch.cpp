/*
 * Fixes the step switch to its vertical axis and can work out the number of positions from the
 * bitmap's height. Pressing, dragging and drawing are left to CStepSwitch.
 */
#include "CVerticalSwitch.h"

#include <cstring>

#include "CBitmap.h"

namespace {
long imagesIn(const CBitmap* bitmap, const CRect& size) {
  // A bitmap 110 high with a control 20 high holds 5 images; the rest is ignored. No bitmap or no
  // height gives 0, which selectAt treats like a single position.
  return bitmap && size.height() > 0 ? static_cast<long>(bitmap->getHeight() / size.height()) : 0;
}
}  // namespace

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                               CCoord heightOfOneImage, long iMaxPositions, CBitmap* background,
                               const CPoint& offset)
    : CStepSwitch(size, listener, tag, subPixmaps, heightOfOneImage, iMaxPositions, background, offset, true) {}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                               const CPoint& offset)
    : CStepSwitch(size, listener, tag, imagesIn(background, size), size.height(), imagesIn(background, size),
                  background, offset, true) {}

bool CVerticalSwitch::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CVerticalSwitch") == 0) || CControl::isTypeOf(name);
}
