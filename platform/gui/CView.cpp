/*
 * Gives a view its background painting, its dirty flag and its links to parent and frame. Changes
 * raise the flag, and drawing lowers it again, while redraw asks the frame to draw at once.
 * attached and removed set and cut the links that the coordinate conversions walk along.
 */
#include "CView.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

CView::~CView() {
  if (pBackground) pBackground->forget();
}

void CView::draw(CDrawContext* context) {
  if (pBackground) {
    CRect r(size);
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, r, backOffset);
    else
      pBackground->draw(context, r, backOffset);
  }
  setDirty(false);
}

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) {
  return axis == kMouseWheelAxisY ? onWheel(where, distance, buttons) : false;
}

void CView::redraw() {
  if (pParentFrame) pParentFrame->drawView(this);
}

bool CView::attached(CView* parent) {
  pParentView = parent;
  if (!pParentFrame && parent) pParentFrame = parent->getFrame();
  attachedFlag = true;
  setDirty(true);
  return true;
}

bool CView::removed(CView* parent) {
  // The frame is told first, while pParentFrame still points to it.
  if (pParentFrame) pParentFrame->viewRemoved(this);
  pParentView = nullptr;
  pParentFrame = nullptr;
  attachedFlag = false;
  return true;
}

void CView::setBackground(CBitmap* background) {
  // Setting the same bitmap again leaves its reference count and the dirty flag alone.
  if (background == pBackground) return;
  if (background) background->remember();
  if (pBackground) pBackground->forget();
  pBackground = background;
  setDirty(true);
}

void CView::setViewSize(const CRect& rect, bool invalidate) {
  size = rect;
  if (invalidate) setDirty(true);
}

CPoint& CView::localToFrame(CPoint& point) const {
  // Adds the corner of each container on the way up and stops before the frame. For a view in a
  // container at (10, 20) directly in the frame, (3, 4) becomes (13, 24).
  for (const CView* p = pParentView; p && p != (const CView*)pParentFrame; p = p->getParentView())
    point.offset(p->getViewSize().left, p->getViewSize().top);
  return point;
}

CPoint& CView::frameToLocal(CPoint& point) const {
  for (const CView* p = pParentView; p && p != (const CView*)pParentFrame; p = p->getParentView())
    point.offset(-p->getViewSize().left, -p->getViewSize().top);
  return point;
}

bool CView::isTypeOf(const char* name) const { return name && std::strcmp(name, "CView") == 0; }
