// Drawing into an RGBA surface: rectangles, lines, clipping and text.
//
// Coordinates: callers draw in the context's own coordinates. A point (x, y)
// lands on surface pixel (x + offset.x, y + offset.y). The clip rectangle is
// held in the context's own coordinates too; nothing outside it, or outside
// the surface, is touched. Bitmaps blit through mapToSurface.
#pragma once

#include <vector>

#include "CBaseObject.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CRect.h"
#include "CSurface.h"
#include "KitConstants.h"

class CFrame;

class CDrawContext : public CBaseObject {
 public:
  // Draws into a surface owned by someone else (the frame's window store).
  CDrawContext(CFrame* frame, CSurface* surface);
  ~CDrawContext() override;

  CFrame* getFrame() const { return frame; }
  CSurface* getSurface() const { return surface; }

  const CPoint& getOffset() const { return offset; }
  void setOffset(const CPoint& o) { offset = o; }

  CRect& getClipRect(CRect& clip) const {
    clip = clipRect;
    return clip;
  }
  void setClipRect(const CRect& clip);
  // The whole surface, in context coordinates.
  void resetClipRect();

  // Surface pixel of a context point; false when clipped away.
  bool mapToSurface(CCoord x, CCoord y, int& sx, int& sy) const;
  // Writes a pixel blended over what is there by the colour's alpha.
  void blendPixel(CCoord x, CCoord y, const CColor& colour);
  // Writes a pixel as it is, alpha included.
  void copyPixel(CCoord x, CCoord y, const CColor& colour);
  CColor getPoint(const CPoint& p) const;

  void setFillColor(const CColor& c) { fillColor = c; }
  CColor getFillColor() const { return fillColor; }
  void setFrameColor(const CColor& c) { frameColor = c; }
  CColor getFrameColor() const { return frameColor; }
  void setFontColor(const CColor& c) { fontColor = c; }
  CColor getFontColor() const { return fontColor; }
  void setLineWidth(CCoord w) { lineWidth = w < 1 ? 1 : w; }
  CCoord getLineWidth() const { return lineWidth; }

  void moveTo(const CPoint& p) { penLocation = p; }
  // A line in the frame colour from the pen to p, both ends drawn; the pen moves to p.
  void lineTo(const CPoint& p);
  void drawLine(const CPoint& from, const CPoint& to) {
    moveTo(from);
    lineTo(to);
  }
  const CPoint& getPenLocation() const { return penLocation; }

  // Covers left..right-1 by top..bottom-1 in the fill colour.
  void fillRect(const CRect& rect);
  // Outline in the frame colour along the rectangle's inner edge, or filled,
  // or both.
  void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);

  // size 0 keeps the font's size; style -1 keeps the font's face.
  void setFont(CFontRef font, CCoord size = 0, long style = -1);
  CFontRef getFont() const { return font; }
  CCoord getFontSize() const { return fontSize; }
  long getFontStyle() const { return fontStyle; }
  CCoord getStringWidth(const char* text);
  // Where drawn areas are noted, in surface pixels: the frame collects them
  // to show only what changed in its window. Null notes nothing.
  void setDamageSink(std::vector<CRect>* sink) { damageSink = sink; }
  // An area (context coordinates) about to be drawn over.
  void noteDrawn(const CRect& area);

  // Text in the font colour, vertically centred in rect, clipped to it.
  // opaque fills rect with the fill colour first.
  void drawString(const char* text, const CRect& rect, short opaque = false, CHoriTxtAlign hAlign = kCenterText);

 protected:
  CFrame* frame;
  CSurface* surface;
  CPoint offset;
  CRect clipRect;
  CPoint penLocation;
  CColor fillColor = kWhiteCColor;
  CColor frameColor = kBlackCColor;
  CColor fontColor = kWhiteCColor;
  CCoord lineWidth = 1;
  CFontRef font;
  CCoord fontSize;
  long fontStyle;
  std::vector<CRect>* damageSink = nullptr;
};
