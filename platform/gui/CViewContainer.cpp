/*
 * Draws child views back to front and offers mouse events to them front to back. The mouse
 * handlers and drawRect take parent coordinates and shift them by the corner of size, so that
 * children see the container's own. A child that handles a press is kept in mouseDownView and
 * receives the moves and the release. Dirty state is gathered from the children, and
 * redrawDirtyViews uses it to repaint only the parts that need it.
 */
#include "CViewContainer.h"

#include <algorithm>
#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background) : CView(size) {
  pParentFrame = frame;
  if (background) setBackground(background);
  bDirty = true;
}

CViewContainer::~CViewContainer() { removeAll(true); }

bool CViewContainer::addView(CView* view) {
  if (!view || isChild(view)) return false;
  children.push_back(view);
  // Set before attached runs, so that the view already knows its frame there.
  view->setParentFrame(pParentFrame);
  view->attached(this);
  return true;
}

bool CViewContainer::addView(CView* view, const CRect& mouseable, bool mouseEnabled) {
  if (!addView(view)) return false;
  view->setMouseableArea(mouseable);
  view->setMouseEnabled(mouseEnabled);
  return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
  auto it = std::find(children.begin(), children.end(), view);
  if (it == children.end()) return false;
  // Taken off the list first, so code called from removed no longer finds the view here. forget
  // comes last because it may free the view.
  children.erase(it);
  if (mouseDownView == view) mouseDownView = nullptr;
  view->removed(this);
  if (withForget) view->forget();
  CView::setDirty(true);  // the area it covered shows what lies below now
  return true;
}

bool CViewContainer::removeAll(bool withForget) {
  while (!children.empty()) removeView(children.back(), withForget);
  return true;
}

bool CViewContainer::isChild(CView* view) const {
  return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(long index) const {
  return index >= 0 && index < getNbViews() ? children[static_cast<size_t>(index)] : nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CView* v = *it;
    if (!v->getViewSize().pointInside(where)) continue;
    // isTypeOf falls back to the base class's answer, so classes derived from the container pass
    // too, as long as their overrides do the same. The cast below relies on that.
    if (deep && v->isTypeOf("CViewContainer")) {
      CPoint local(where);
      local.offset(-v->getViewSize().left, -v->getViewSize().top);
      CView* inner = static_cast<CViewContainer*>(v)->getViewAt(local, true);
      // A container hit between its children answers with itself.
      return inner ? inner : v;
    }
    return v;
  }
  return nullptr;
}

void CViewContainer::drawArea(CDrawContext* context, const CRect& clip) {
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect area(clip);
  area.bound(CRect(0, 0, size.width(), size.height()));
  // area is what was asked for, cut to the container; bounded is also cut to the clip in force on
  // entry, so a nested container cannot paint outside the area its parent is redrawing.
  CRect bounded(area);
  bounded.bound(savedClip);
  context->setClipRect(bounded);
  context->noteDrawn(bounded);
  if (pBackground) {
    CRect whole(0, 0, size.width(), size.height());
    if (bTransparencyEnabled)
      pBackground->drawTransparent(context, whole, backOffset);
    else
      pBackground->draw(context, whole, backOffset);
  } else if (!bTransparencyEnabled) {
    context->setFillColor(backgroundColor);
    context->fillRect(area);
  }
  for (CView* v : children) {
    if (!v->getViewSize().rectOverlap(area)) continue;
    // Clipped to the area being redrawn, not to the child: some views
    // (about and splash pictures) draw beyond their own rectangle.
    CRect update(v->getViewSize());
    update.bound(bounded);
    v->drawRect(context, update);
    v->setDirty(false);
    // A child's drawing may leave a different clip behind, so it is set again for the next one.
    context->setClipRect(bounded);
  }
  context->setClipRect(savedClip);
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, size); }

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  // updateRect is in parent coordinates, like size.
  CPoint savedOffset = context->getOffset();
  CRect savedClip;
  context->getClipRect(savedClip);
  // With size (10, 20, 110, 70), an update of (0, 0, 50, 50) is cut to (10, 20, 50, 50) and
  // becomes (0, 0, 40, 30) in the container's coordinates.
  CRect local(updateRect);
  local.bound(size);
  local.offset(-size.left, -size.top);
  // The clip was read under the old offset and is set again under the new one, so it is shifted
  // the other way to keep covering the same pixels.
  CRect clipLocal(savedClip);
  clipLocal.offset(-size.left, -size.top);
  context->setOffset(CPoint(savedOffset.x + size.left, savedOffset.y + size.top));
  context->setClipRect(clipLocal);
  drawArea(context, local);
  context->setOffset(savedOffset);
  context->setClipRect(savedClip);
  // Clears only the container's own flag. The override would also clear children outside the
  // updated area that have not been drawn.
  CView::setDirty(false);
}

void CViewContainer::redrawDirtyViews(CDrawContext* context) {
  // Asks for the container's own flag. The override is also true for a dirty child, which would
  // turn each small change into a full redraw.
  if (CView::isDirty()) {
    drawRect(context, size);
    return;
  }
  CPoint savedOffset = context->getOffset();
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect clipLocal(savedClip);
  clipLocal.offset(-size.left, -size.top);
  context->setOffset(CPoint(savedOffset.x + size.left, savedOffset.y + size.top));
  context->setClipRect(clipLocal);
  // Copy first: drawing may change what is dirty.
  std::vector<CView*> dirty;
  for (CView* v : children)
    if (v->isDirty()) dirty.push_back(v);
  for (CView* v : dirty) {
    // Drawing an earlier view also draws the siblings overlapping its rectangle and clears their
    // flags, so a view in the copy may need nothing more.
    if (!isChild(v) || !v->isDirty()) continue;
    // An opaque container can repaint its own dirty parts. Any other view, and a transparent
    // container, goes through drawArea, which first restores the background and the siblings
    // beneath it.
    if (v->isTypeOf("CViewContainer") && !v->getTransparency())
      static_cast<CViewContainer*>(v)->redrawDirtyViews(context);
    else
      drawArea(context, v->getViewSize());
  }
  context->setOffset(savedOffset);
  context->setClipRect(savedClip);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const long& buttons) {
  CPoint local(where);
  local.offset(-size.left, -size.top);
  // Walk a copy: a handler may add or remove views.
  std::vector<CView*> order(children.rbegin(), children.rend());
  for (CView* v : order) {
    if (!isChild(v) || !v->getMouseEnabled() || !v->hitTest(local, buttons)) continue;
    CPoint p(local);
    CMouseEventResult result = v->onMouseDown(p, buttons);
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented) continue;
    // A handler that needs no moves or release still ends the search, but is not remembered.
    // isChild is asked again because the handler may have removed the view.
    if (result == kMouseEventHandled && isChild(v)) mouseDownView = v;
    // Containers are passed over, since their own onMouseDown has already given the focus to the
    // view inside that took the press.
    if (pParentFrame && isChild(v) && !v->isTypeOf("CViewContainer")) pParentFrame->setFocusView(v);
    return result;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const long& buttons) {
  CView* v = mouseDownView;
  // Cleared before the call, so the press is over whatever the handler does.
  mouseDownView = nullptr;
  if (!v) return kMouseEventNotHandled;
  CPoint local(where);
  local.offset(-size.left, -size.top);
  return v->onMouseUp(local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const long& buttons) {
  if (!mouseDownView) return kMouseEventNotHandled;
  CPoint local(where);
  local.offset(-size.left, -size.top);
  CView* v = mouseDownView;
  CMouseEventResult result = v->onMouseMoved(local, buttons);
  if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented) {
    // A child that declines a move gets no more of them, nor the release. The comparison leaves
    // alone a value that the handler itself changed.
    if (mouseDownView == v) mouseDownView = nullptr;
  }
  return result;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const long& buttons) {
  CPoint local(where);
  local.offset(-size.left, -size.top);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CView* v = *it;
    // The topmost child hit gives the final answer; the wheel is not passed on to views beneath
    // it.
    if (v->getMouseEnabled() && v->hitTest(local, buttons)) return v->onWheel(local, axis, distance, buttons);
  }
  return false;
}

bool CViewContainer::isDirty() const {
  if (CView::isDirty()) return true;
  for (CView* v : children)
    if (v->isDirty()) return true;
  return false;
}

void CViewContainer::setDirty(bool val) {
  // Setting the flag marks just the container, as its redraw covers the children. Clearing it goes
  // down through the whole tree, because isDirty would otherwise still find a dirty child.
  CView::setDirty(val);
  if (!val)
    for (CView* v : children) v->setDirty(false);
}

bool CViewContainer::attached(CView* parent) {
  // Runs first because it finds the frame that is handed to the children below, including those
  // added before the container had one.
  CView::attached(parent);
  for (CView* v : children) {
    v->setParentFrame(pParentFrame);
    v->attached(this);
  }
  return true;
}

bool CViewContainer::removed(CView* parent) {
  // Children go first, while the container still has its own links. They stay in the list, so
  // attaching the container again attaches them too.
  for (CView* v : children) v->removed(this);
  return CView::removed(parent);
}

bool CViewContainer::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CViewContainer") == 0) || CView::isTypeOf(name);
}
