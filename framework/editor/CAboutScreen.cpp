/*
 * A click puts a view with the about picture into the frame, and a click on that view takes it
 * away again. The control's onMouseDown creates the view and keeps value at 1 if the frame accepts
 * it; the view's onMouseDown calls hideAbout, which returns value to 0, and then leaves the frame
 * and releases itself. The two objects point at each other, and whichever is destroyed first
 * clears the other's pointer.
 */
#include "CAboutScreen.h"

#include <cstring>

#include "CBitmap.h"
#include "CFrame.h"
#include "CVSTEditor.h"

// A listener that is not a CVSTEditor, or a null one, leaves editor null.
CAboutScreen::CAboutScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                           const CRect& aboutRect, const CPoint& aboutOffset)
    : CControl(size, listener, tag, background),
      aboutRect(aboutRect),
      aboutOffset(aboutOffset),
      editor(dynamic_cast<CVSTEditor*>(listener)) {
  value = 0.f;
}

CAboutScreen::~CAboutScreen() {
  // The view may outlive this control inside the frame; it must not call back.
  if (shownView) shownView->owner = nullptr;
}

void CAboutScreen::drawPicture(CDrawContext* context, const CRect& rect) const {
  if (!pBackground) return;
  CRect r(rect);
  // An alpha of 0 does not hide the picture but falls through to drawTransparent; with
  // transparency off, alpha has no effect.
  if (bTransparencyEnabled && alpha != 0)
    pBackground->drawAlphaBlend(context, r, aboutOffset, alpha);
  else if (bTransparencyEnabled)
    pBackground->drawTransparent(context, r, aboutOffset);
  else
    pBackground->draw(context, r, aboutOffset);
}

void CAboutScreen::draw(CDrawContext* context) {
  if (value != 0.f && pBackground) {
    drawPicture(context, aboutRect);
    aboutShown = true;
  }
  setDirty(false);
}

CMouseEventResult CAboutScreen::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled) return kMouseEventNotHandled;
  if (listener && (buttons & (kAlt | kShift | kControl | kApple)) && listener->controlModifierClicked(this, buttons))
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  value = value != 0.f ? 0.f : 1.f;
  if (value == 0.f) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  // The new view starts with one reference. Once the frame has taken the view, that reference is
  // given up in the view's own onMouseDown; otherwise the forget below drops it.
  CAboutScreenView* view = new CAboutScreenView(this);
  if (pParentFrame && pParentFrame->setModalView(view)) {
    shownView = view;
    if (listener) listener->valueChanged(this);
  } else {
    // Nobody took the view: the picture stays hidden.
    view->forget();
    value = 0.f;
  }
  setDirty(true);
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CAboutScreen::hideAbout() {
  if (value == 0.f) return;
  value = 0.f;
  if (listener) listener->valueChanged(this);
  aboutShown = false;
}

bool CAboutScreen::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CAboutScreen") == 0) || CControl::isTypeOf(name);
}

CView* CAboutScreen::newCopy() const {
  CAboutScreen* copy = new CAboutScreen(size, listener, tag, pBackground, aboutRect, aboutOffset);
  copy->alpha = alpha;
  copy->value = value;
  copy->setTransparency(bTransparencyEnabled);
  copy->setMouseEnabled(bMouseEnabled);
  copy->setBackOffset(backOffset);
  return copy;
}

CAboutScreenView::CAboutScreenView(CAboutScreen* owner) : CView(owner->getAboutRect()), owner(owner) {
  setBackground(owner->getBackground());
  setTransparency(owner->getTransparency());
}

CAboutScreenView::~CAboutScreenView() {
  if (owner && owner->shownView == this) owner->shownView = nullptr;
}

void CAboutScreenView::draw(CDrawContext* context) {
  if (owner) owner->drawPicture(context, size);
  setDirty(false);
}

CMouseEventResult CAboutScreenView::onMouseDown(CPoint& where, const long& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  if (owner) owner->hideAbout();
  CFrame* frame = pParentFrame;
  if (frame) {
    frame->setDirty(true);
    frame->setModalView(nullptr);
  }
  // This can destroy the view, so it comes last and no member is touched after it.
  forget();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
