/*
 * Draws the bitmap, if there is one, over the control's area and leaves all other menu behaviour
 * to COptionMenu; without a bitmap, draw only clears the dirty flag.
 */
#include "CButtonMenu.h"

#include "CBitmap.h"

CButtonMenu::CButtonMenu(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                         CBitmap* bgWhenClick, const long style)
    : COptionMenu(size, listener, tag, background, bgWhenClick, style) {}

void CButtonMenu::draw(CDrawContext* context) {
  if (pBackground) {
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, backOffset);
    else
      pBackground->draw(context, r, backOffset);
  }
  setDirty(false);
}
