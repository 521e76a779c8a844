/*
 * Draws one image of a vertical film strip, chosen by the control's value. The frame number comes
 * from filmStripFrame and is turned into a y offset in the bitmap.
 */
#include "CMovieBitmap.h"

#include <cstring>

#include "CBitmap.h"
#include "FilmStrip.h"

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background),
      offset(offset),
      subPixmaps(subPixmaps),
      heightOfOneImage(heightOfOneImage) {}

// The image count is the whole number of control heights in the bitmap: 650 over 64 gives 10, the
// rest being ignored. Without a bitmap or a positive height it is 0, which avoids a null access
// and a division by zero.
CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                           const CPoint& offset)
    : CMovieBitmap(size, listener, tag,
                   background && size.height() > 0 ? static_cast<long>(background->getHeight() / size.height()) : 0,
                   size.height(), background, offset) {}

void CMovieBitmap::draw(CDrawContext* context) {
  if (pBackground) {
    const long frame = filmStripFrame(value, vmin, vmax, subPixmaps, subPixmaps);
    // Frame 3 of images 64 high starts 192 below the offset.
    CPoint where(offset.x, offset.y + frame * heightOfOneImage);
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, where);
    else
      pBackground->draw(context, r, where);
  }
  setDirty(false);
}

bool CMovieBitmap::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CMovieBitmap") == 0) || CControl::isTypeOf(name);
}
