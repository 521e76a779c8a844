/*
 * Toggles between a small clickable area and a picture drawn over toDisplay. A left click calls
 * show or hide depending on shown, and both swap size and mouseableArea together, so drawing and
 * clicking use the same rectangle. The original rectangle waits in keepSize meanwhile.
 */
#include "CSplashScreen.h"

#include <cstring>

#include "CBitmap.h"
#include "CFrame.h"

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                             const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), toDisplay(toDisplay), keepSize(size), offset(offset) {}

void CSplashScreen::draw(CDrawContext* context) {
  if (shown && pBackground) {
    CRect r(toDisplay);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, offset);
    else
      pBackground->draw(context, r, offset);
  }
  setDirty(false);
}

void CSplashScreen::show() {
  // Without a frame, or if the frame refuses the modal view, nothing has been changed yet and the
  // control stays hidden.
  if (!pParentFrame || !pParentFrame->setModalView(this)) return;
  shown = true;
  // Must come before size is overwritten, since hide restores from it.
  keepSize = size;
  size = toDisplay;
  mouseableArea = toDisplay;
  value = vmax;
  setDirty(true);
  if (listener) listener->valueChanged(this);
}

void CSplashScreen::hide() {
  shown = false;
  size = keepSize;
  mouseableArea = keepSize;
  value = vmin;
  if (pParentFrame) {
    pParentFrame->setModalView(nullptr);
    pParentFrame->setDirty(true);  // what the picture covered shows again
  }
  if (listener) listener->valueChanged(this);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (shown)
    hide();
  else
    show();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CSplashScreen::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CSplashScreen") == 0) || CControl::isTypeOf(name);
}
