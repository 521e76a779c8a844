/*
 * Keeps a control's value in range and its dirty state in step with oldValue, and reports edits to
 * the frame and changes to the listener.
 */
#include "CControl.h"

#include <cstring>

#include "CBitmap.h"
#include "CFrame.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
  if (background) setBackground(background);
  // The control still starts dirty, because oldValue begins at 1 and value at 0.
  bDirty = false;
}

CControl::~CControl() = default;

void CControl::bounceValue() {
  if (value > vmax)
    value = vmax;
  else if (value < vmin)
    value = vmin;
}

void CControl::beginEdit() {
  // Without a parent frame the gesture is dropped.
  if (pParentFrame) pParentFrame->beginEdit(tag);
}

void CControl::endEdit() {
  if (pParentFrame) pParentFrame->endEdit(tag);
}

bool CControl::isDirty() const { return oldValue != value || CView::isDirty(); }

void CControl::setDirty(bool val) {
  CView::setDirty(val);
  // The old value must differ from the current one: 0.5 gets -1, while -1 gets 0.
  if (val)
    oldValue = value != -1.f ? -1.f : 0.f;
  else
    oldValue = value;
}

void CControl::notifyIfChanged(float before) {
  if (value != before && listener) listener->valueChanged(this);
}

bool CControl::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CControl") == 0) || CView::isTypeOf(name);
}
