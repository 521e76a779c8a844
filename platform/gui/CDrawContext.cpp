/*
 * Draws lines, rectangles and text on a surface one pixel at a time. Coordinates and clipRect are
 * in the context's own space; mapToSurface tests the clip, adds the offset and tests the surface's
 * bounds. Lines, fills and glyphs all end in blendPixel, so they share that clipping and do
 * nothing without a surface.
 */
#include "CDrawContext.h"

#include <cstdlib>

#include "FontRasterizer.h"

namespace {
uint8_t blendChannel(uint8_t dst, uint8_t src, unsigned alpha) {
  return static_cast<uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
}
}  // namespace

CDrawContext::CDrawContext(CFrame* frame, CSurface* surface)
    : frame(frame), surface(surface), font(kSystemFont), fontSize(kSystemFont->getSize()), fontStyle(0) {
  resetClipRect();
}

CDrawContext::~CDrawContext() = default;

void CDrawContext::resetClipRect() {
  // The whole surface as seen from the context: with offset (10, 20), a 100 by 50 surface gives
  // the clip (-10, -20, 90, 30).
  if (surface)
    clipRect(-offset.x, -offset.y, surface->getWidth() - offset.x, surface->getHeight() - offset.y);
  else
    clipRect(0, 0, 0, 0);
}

void CDrawContext::setClipRect(const CRect& clip) {
  clipRect = clip;
  CRect whole;
  if (surface) whole(-offset.x, -offset.y, surface->getWidth() - offset.x, surface->getHeight() - offset.y);
  clipRect.bound(whole);
}

void CDrawContext::noteDrawn(const CRect& area) {
  // Areas are recorded in surface pixels, after clipping, and only while a sink is set; empty ones
  // are left out.
  if (!damageSink || !surface) return;
  CRect r(area);
  r.bound(clipRect);
  r.offset(offset.x, offset.y);
  r.bound(CRect(0, 0, surface->getWidth(), surface->getHeight()));
  if (!r.isEmpty()) damageSink->push_back(r);
}

bool CDrawContext::mapToSurface(CCoord x, CCoord y, int& sx, int& sy) const {
  // On failure sx and sy stay unset, so callers must test the result before using them.
  if (!surface || !clipRect.pointInside(CPoint(x, y))) return false;
  CCoord px = x + offset.x, py = y + offset.y;
  if (!surface->contains(static_cast<int>(px), static_cast<int>(py))) return false;
  sx = static_cast<int>(px);
  sy = static_cast<int>(py);
  return true;
}

void CDrawContext::blendPixel(CCoord x, CCoord y, const CColor& c) {
  int sx, sy;
  if (!mapToSurface(x, y, sx, sy) || c.alpha == 0) return;
  CPixel& p = surface->at(sx, sy);
  if (c.alpha == 255) {
    p = c.toPixel();
    return;
  }
  p.r = blendChannel(p.r, c.red, c.alpha);
  p.g = blendChannel(p.g, c.green, c.alpha);
  p.b = blendChannel(p.b, c.blue, c.alpha);
  // Coverage adds up: alpha 128 over 128 gives 128 + 128 * 127 / 255 = 191.
  p.a = static_cast<uint8_t>(c.alpha + p.a * (255 - c.alpha) / 255);
}

// Replaces the pixel, alpha included, so unlike blendPixel it can make a pixel transparent.
void CDrawContext::copyPixel(CCoord x, CCoord y, const CColor& c) {
  int sx, sy;
  if (mapToSurface(x, y, sx, sy)) surface->at(sx, sy) = c.toPixel();
}

CColor CDrawContext::getPoint(const CPoint& p) const {
  int sx, sy;
  // A point outside the clip reads as transparent even if the surface has a pixel there.
  if (!mapToSurface(p.x, p.y, sx, sy)) return kTransparentCColor;
  return CColor::fromPixel(surface->at(sx, sy));
}

void CDrawContext::lineTo(const CPoint& to) {
  // Bresenham; a wider pen grows the line to the right and downwards.
  CCoord x0 = penLocation.x, y0 = penLocation.y;
  const CCoord x1 = to.x, y1 = to.y;
  // dy is kept negative so that one error term serves both axes. From (0, 0) to (4, 2), dx is 4,
  // dy is -2 and err starts at 2; the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
  const CCoord dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0);
  const CCoord stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  CCoord err = dx + dy;
  for (;;) {
    for (CCoord wy = 0; wy < lineWidth; ++wy)
      for (CCoord wx = 0; wx < lineWidth; ++wx) blendPixel(x0 + wx, y0 + wy, frameColor);
    // Tested after plotting, so the end point is drawn and a line of zero length still marks one
    // pixel.
    if (x0 == x1 && y0 == y1) break;
    CCoord e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += stepY;
    }
  }
  // The next lineTo continues from here.
  penLocation = to;
}

void CDrawContext::fillRect(const CRect& rect) {
  CRect r(rect);
  // Clipped before the loops, so a huge rectangle costs no more than its visible part.
  r.bound(clipRect);
  for (CCoord y = r.top; y < r.bottom; ++y)
    for (CCoord x = r.left; x < r.right; ++x) blendPixel(x, y, fillColor);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
  // The fill goes first, so the outline lies on top of it.
  if (style != kDrawStroked) fillRect(rect);
  if (style == kDrawFilled || rect.isEmpty()) return;
  // Right and bottom are exclusive: a rectangle from 0 to 10 has its outline on pixels 0 and 9.
  const CCoord r = rect.right - 1, b = rect.bottom - 1;
  drawLine(CPoint(rect.left, rect.top), CPoint(r, rect.top));
  drawLine(CPoint(r, rect.top), CPoint(r, b));
  drawLine(CPoint(r, b), CPoint(rect.left, b));
  drawLine(CPoint(rect.left, b), CPoint(rect.left, rect.top));
}

void CDrawContext::setFont(CFontRef f, CCoord size, long style) {
  font = f ? f : kSystemFont;
  fontSize = size > 0 ? size : font->getSize();
  // Style 0 is a valid choice, so only a negative one falls back to the font's own; for the size,
  // 0 falls back too.
  fontStyle = style >= 0 ? style : font->getStyle();
}

CCoord CDrawContext::getStringWidth(const char* text) {
  return FontRasterizer::instance().textWidth(text, fontSize, (fontStyle & kBoldFace) != 0);
}

void CDrawContext::drawString(const char* text, const CRect& rect, short opaque, CHoriTxtAlign hAlign) {
  // Filled before the text is checked, so an empty string still clears its field.
  if (opaque) fillRect(rect);
  if (!text || !*text) return;
  FontRasterizer& fonts = FontRasterizer::instance();
  const bool bold = (fontStyle & kBoldFace) != 0;
  const CCoord width = fonts.textWidth(text, fontSize, bold);
  long ascent = 0, descent = 0;
  fonts.lineMetrics(fontSize, bold, ascent, descent);
  CCoord x = rect.left;
  if (hAlign == kCenterText)
    x = rect.left + (rect.width() - width) / 2;
  else if (hAlign == kRightText)
    x = rect.right - width;
  // Centres the line's full height: in 20 rows with ascent 10 and descent 3, the baseline is (20 -
  // 13) / 2 + 10 = 13 below the top.
  const CCoord baseline = rect.top + (rect.height() - (ascent + descent)) / 2 + ascent;
  // Text is confined to rect for the moment; the caller's clip is put back at the end, so no
  // return may come in between.
  CRect saved = clipRect;
  CRect textClip(rect);
  textClip.bound(saved);
  clipRect = textClip;
  const CColor colour = fontColor;
  fonts.render(text, fontSize, bold, [&](long px, long py, uint8_t cov) {
    CColor c = colour;
    // Glyph coverage scales the font colour's alpha, which smooths the edges: opaque text at
    // coverage 128 blends with alpha 128.
    c.alpha = static_cast<unsigned char>(colour.alpha * cov / 255);
    blendPixel(x + px, baseline + py, c);
  });
  if (fontStyle & kUnderlineFace) {
    // Lines take frameColor, so it is borrowed for the underline and then restored.
    CColor saveFrame = frameColor;
    frameColor = colour;
    drawLine(CPoint(x, baseline + 1), CPoint(x + width - 1, baseline + 1));
    frameColor = saveFrame;
  }
  clipRect = saved;
}
