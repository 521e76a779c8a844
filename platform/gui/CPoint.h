// A point in kit coordinates (whole pixels, y grows downwards).
#pragma once

using CCoord = long;

struct CPoint {
  CCoord x = 0;
  CCoord y = 0;

  CPoint() = default;
  CPoint(CCoord x, CCoord y) : x(x), y(y) {}

  CPoint& operator()(CCoord nx, CCoord ny) {
    x = nx;
    y = ny;
    return *this;
  }
  CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
};
