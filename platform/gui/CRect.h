// A rectangle in kit coordinates: left and top inside, right and bottom just
// outside, so width = right - left.
#pragma once

#include "CPoint.h"

// Stores only the four edges and derives width, height and emptiness from them, so no second set
// of numbers has to be kept in step. Methods that change the rectangle work in place and return
// it, which lets calls be chained. Moving keeps the size, while setWidth and setHeight hold the
// top left corner still. Edges may arrive crossed; isEmpty then reports the rectangle as empty.
struct CRect {
  CCoord left = 0, top = 0, right = 0, bottom = 0;

  CRect() = default;
  CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
  // The second point is a size, not a corner: origin (10, 20) with size (30, 5) gives 10, 20, 40,
  // 25.
  CRect(const CPoint& origin, const CPoint& size)
      : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

  CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    return *this;
  }
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const CRect& o) const { return !(*this == o); }

  CCoord width() const { return right - left; }
  CCoord height() const { return bottom - top; }
  CCoord getWidth() const { return width(); }
  CCoord getHeight() const { return height(); }
  CRect& setWidth(CCoord w) {
    right = left + w;
    return *this;
  }
  CRect& setHeight(CCoord h) {
    bottom = top + h;
    return *this;
  }
  CPoint getTopLeft() const { return CPoint(left, top); }
  bool isEmpty() const { return right <= left || bottom <= top; }

  CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  CRect& moveTo(CCoord l, CCoord t) { return offset(l - left, t - top); }
  // Grows every side by (dx, dy); negative values shrink.
  CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  CRect& enlarge(CCoord d) { return inset(-d, -d); }

  bool pointInside(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Strict comparisons, so rectangles that merely share an edge, such as 0..10 and 10..20, do not
  // overlap.
  bool rectOverlap(const CRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  CRect& bound(const CRect& o) {
    if (left < o.left) left = o.left;
    if (top < o.top) top = o.top;
    if (right > o.right) right = o.right;
    if (bottom > o.bottom) bottom = o.bottom;
    // Disjoint rectangles leave crossed edges here: 0..5 bound to 10..20 gives left 10, right 5.
    // Pulling right up to 10 makes the width 0 instead of -5.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    return *this;
  }
  CRect& unite(const CRect& o) {
    // Empty rectangles are left out first; otherwise a default one at 0, 0 would stretch the
    // result to the origin.
    if (o.isEmpty()) return *this;
    if (isEmpty()) return *this = o;
    if (o.left < left) left = o.left;
    if (o.top < top) top = o.top;
    if (o.right > right) right = o.right;
    if (o.bottom > bottom) bottom = o.bottom;
    return *this;
  }
};
