// Drawing primitives on a surface: fills, outlines, lines, clipping, offsets,
// offscreen copies, and text through the real font files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CDrawContext.h"
#include "COffscreenContext.h"
#include "FontRasterizer.h"
#include "PngIO.h"

namespace {

// Draws on small in-memory surfaces through a drawing context and judges the result by reading
// pixels back. The shape cases start from an opaque black 20 by 20 canvas, paint in one colour and
// compare the number of matching pixels, plus a few probe points, with figures worked out by hand.
// The text cases cannot predict exact pixels, so they collect the extent and amount of ink and
// compare those with the text box. Each case builds its own surface, so nothing drawn carries over
// to the next.
const CColor kPaint = {200, 10, 20, 255};

// surface has to stay declared before context: members are initialised in declaration order, and
// the context is given a pointer to the surface. They are destroyed in reverse, so the context
// goes first.
struct Canvas {
  CSurface surface{20, 20, CPixel{0, 0, 0, 255}};
  CDrawContext context{nullptr, &surface};
  // Only an exact match counts; a pixel blended with the background would not.
  bool painted(int x, int y) const { return CColor::fromPixel(surface.at(x, y)) == kPaint; }
  int count() const {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) n += painted(x, y);
    return n;
  }
};

TEST(KitDrawContext, FillsAndOutlinesCoverExactlyTheirPixels) {
  // Rectangles exclude their right and bottom edges: (2, 3, 7, 9) covers x 2..6 and y 3..8, which
  // is 5 * 6 = 30 pixels, and (7, 8) is already outside. The outline lies within the same area:
  // two rows of 5 plus the 4 remaining pixels of each side column, 18 in all.
  struct Case {
    CRect rect;
    CDrawStyle style;
    int pixels;  // analytic count
    CPoint inside, outside;
  } cases[] = {
      {CRect(2, 3, 7, 9), kDrawFilled, 5 * 6, CPoint(6, 8), CPoint(7, 8)},
      {CRect(2, 3, 7, 9), kDrawStroked, 2 * 5 + 2 * 4, CPoint(2, 5), CPoint(4, 5)},
      {CRect(2, 3, 7, 9), kDrawFilledAndStroked, 5 * 6, CPoint(4, 5), CPoint(2, 9)},
      {CRect(-5, -5, 3, 2), kDrawFilled, 3 * 2, CPoint(0, 0), CPoint(3, 0)},  // clipped by the surface
      {CRect(15, 15, 40, 40), kDrawFilled, 5 * 5, CPoint(19, 19), CPoint(14, 19)},
      {CRect(5, 5, 5, 9), kDrawFilled, 0, CPoint(-1, -1), CPoint(5, 5)},  // empty
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.context.setFillColor(kPaint);
    canvas.context.setFrameColor(kPaint);
    canvas.context.drawRect(c.rect, c.style);
    EXPECT_EQ(canvas.count(), c.pixels) << c.rect.left << "," << c.rect.top << " style " << c.style;
    // A negative x marks a case without an inside point, as the empty rectangle has none to probe.
    if (c.inside.x >= 0) {
      EXPECT_TRUE(canvas.painted(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)));
    }
    EXPECT_FALSE(canvas.painted(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)));
  }
}

TEST(KitDrawContext, LinesIncludeBothEndsAndStayInsideTheClip) {
  // Both ends are drawn, so y 12 up to 2 gives 11 pixels, not 10. The long diagonal keeps only
  // 5..9 of its points, because the clip excludes 10, and the line at y 4 misses a clip that
  // starts at 5.
  struct Case {
    CPoint from, to;
    CRect clip;
    int pixels;
  } cases[] = {
      {CPoint(1, 1), CPoint(10, 1), CRect(0, 0, 20, 20), 10},
      {CPoint(3, 12), CPoint(3, 2), CRect(0, 0, 20, 20), 11},
      {CPoint(0, 0), CPoint(9, 9), CRect(0, 0, 20, 20), 10},
      {CPoint(0, 0), CPoint(19, 19), CRect(5, 5, 10, 10), 5},
      {CPoint(0, 4), CPoint(19, 4), CRect(0, 5, 20, 20), 0},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.context.setFrameColor(kPaint);
    canvas.context.setClipRect(c.clip);
    canvas.context.drawLine(c.from, c.to);
    EXPECT_EQ(canvas.count(), c.pixels);
    // The pen ends at the requested point even when the clip cut off part or all of the line.
    EXPECT_EQ(canvas.context.getPenLocation(), c.to);
  }
}

TEST(KitDrawContext, OffsetMovesDrawingAndClipFollowsContextCoordinates) {
  Canvas canvas;
  canvas.context.setOffset(CPoint(5, 6));
  canvas.context.setClipRect(CRect(0, 0, 4, 4));
  canvas.context.setFillColor(kPaint);
  // The clip is in context coordinates, so with the offset (5, 6) its 4 by 4 area lands on x 5..8
  // and y 6..9 of the surface. The fill overshoots it on every side and still leaves just 16
  // pixels.
  canvas.context.fillRect(CRect(-2, -2, 10, 10));
  EXPECT_EQ(canvas.count(), 16);
  EXPECT_TRUE(canvas.painted(5, 6));
  EXPECT_TRUE(canvas.painted(8, 9));
  EXPECT_FALSE(canvas.painted(9, 9));
  EXPECT_FALSE(canvas.painted(4, 6));
  int sx = 0, sy = 0;
  EXPECT_TRUE(canvas.context.mapToSurface(3, 3, sx, sy));
  EXPECT_EQ(sx, 8);
  EXPECT_EQ(sy, 9);
  // x 4 is the clip's excluded right edge, so the mapping reports failure although (9, 6) exists
  // on the surface.
  EXPECT_FALSE(canvas.context.mapToSurface(4, 0, sx, sy));
}

TEST(KitDrawContext, TranslucentFillBlendsOverWhatIsThere) {
  Canvas canvas;
  // 51 / 255 is 0.2, so white over black gives 255 * 0.2 = 51 in each colour channel, while the
  // opaque background keeps alpha at 255.
  canvas.context.setFillColor(MakeCColor(255, 255, 255, 51));  // 20 %
  canvas.context.fillRect(CRect(0, 0, 1, 1));
  const CPixel p = canvas.surface.at(0, 0);
  EXPECT_EQ(p.r, 51);
  EXPECT_EQ(p.g, 51);
  EXPECT_EQ(p.b, 51);
  EXPECT_EQ(p.a, 255);
}

TEST(KitDrawContext, OffscreenCopiesFromAnOffsetIntoTheDestinationClip) {
  COffscreenContext off(nullptr, 8, 8, kBlackCColor);
  EXPECT_EQ(off.getPoint(CPoint(7, 7)), kBlackCColor);
  off.setFillColor(kPaint);
  off.fillRect(CRect(4, 4, 8, 8));
  Canvas canvas;
  canvas.context.setClipRect(CRect(0, 0, 12, 12));
  // Destination (10, 10) reads source (2, 2), a shift of 8. The 8-pixel destination therefore asks
  // for source 2..9, but the source ends at 7, so the copy stops at 15.
  off.copyFrom(&canvas.context, CRect(10, 10, 18, 18), CPoint(2, 2));
  // Source (4..7) lands at 12..15, which the clip cuts away; (2..3) copy black.
  EXPECT_EQ(canvas.count(), 0);
  canvas.context.resetClipRect();
  off.copyFrom(&canvas.context, CRect(10, 10, 18, 18), CPoint(2, 2));
  EXPECT_EQ(canvas.count(), 4 * 4);
  EXPECT_TRUE(canvas.painted(12, 12));
  EXPECT_TRUE(canvas.painted(15, 15));
  EXPECT_FALSE(canvas.painted(16, 16));  // past the source's edge: left alone
}

// The starting extremes lie outside the surfaces used here, so the first ink pixel replaces them.
// Without ink they stay as they are and would satisfy the checks against the box edges, which is
// why the callers also check the pixel count.
struct Ink {
  int pixels = 0, left = 10000, right = -1, top = 10000, bottom = -1;
};

Ink inkOf(const CSurface& s, const CColor& colour) {
  Ink ink;
  for (int y = 0; y < s.getHeight(); ++y)
    for (int x = 0; x < s.getWidth(); ++x) {
      const CPixel p = s.at(x, y);
      // For red 255 the limit is 127, so faint edge pixels are left out. The colour needs a clear
      // red part: with red 0 the limit is 0 and the whole background would count as ink.
      if (p.r < colour.red / 2) continue;  // background is black; ink has the red channel
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

TEST(KitDrawContext, TextIsRasterisedWithTheFontFileAndAligned) {
  ASSERT_FALSE(FontRasterizer::instance().usingFallback()) << "Liberation Sans not found";
  const CRect box(10, 5, 150, 25);
  // The order matters below, where results are picked by index: 0 to 2 differ only in alignment,
  // and 3 differs from 0 only in its face.
  struct Case {
    CHoriTxtAlign align;
    long face;
  } cases[] = {{kLeftText, kNormalFace}, {kCenterText, kNormalFace}, {kRightText, kNormalFace}, {kLeftText, kBoldFace}};
  Ink inks[4];
  for (int i = 0; i < 4; ++i) {
    CSurface s(160, 30, CPixel{0, 0, 0, 255});
    CDrawContext c(nullptr, &s);
    c.setFont(kNormalFont, 12, cases[i].face);
    c.setFontColor(MakeCColor(255, 153, 0));
    c.drawString("Gain 1.5 dB", box, false, cases[i].align);
    inks[i] = inkOf(s, MakeCColor(255, 153, 0));
    EXPECT_GT(inks[i].pixels, 80);
    EXPECT_GE(inks[i].left, box.left);
    EXPECT_LT(inks[i].right, box.right);
    EXPECT_GE(inks[i].top, box.top);
    EXPECT_LT(inks[i].bottom, box.bottom);
  }
  // Measured on a 1 by 1 surface, so a width above 40 also shows that the result is not cut to the
  // room available for drawing.
  const CCoord width = [&] {
    CSurface s(1, 1);
    CDrawContext c(nullptr, &s);
    c.setFont(kNormalFont, 12);
    return c.getStringWidth("Gain 1.5 dB");
  }();
  EXPECT_GT(width, 40);
  EXPECT_LT(width, 90);
  EXPECT_LE(inks[0].left - box.left, 2);                        // left: flush with the box
  // The last pixel inside the box is right - 1, here 149.
  EXPECT_LE(box.right - 1 - inks[2].right, 2);                  // right: flush with the other side
  const int centreOffset = (inks[1].left + inks[1].right) / 2 - static_cast<int>((box.left + box.right) / 2);
  EXPECT_LE(std::abs(centreOffset), 2);                         // centred
  EXPECT_GT(inks[3].pixels, inks[0].pixels);                    // bold carries more ink
}

TEST(KitDrawContext, TextIsClippedToItsRectangle) {
  CSurface s(60, 30, CPixel{0, 0, 0, 255});
  CDrawContext c(nullptr, &s);
  c.setFont(kNormalFont, 12);
  c.setFontColor(kWhiteCColor);
  c.drawString("a long text that does not fit", CRect(5, 5, 30, 25), false, kLeftText);
  const Ink ink = inkOf(s, kWhiteCColor);
  EXPECT_GT(ink.pixels, 10);
  EXPECT_GE(ink.left, 5);
  EXPECT_LT(ink.right, 30);
}

}  // namespace
