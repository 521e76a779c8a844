// Drawing bitmaps into a draw context: plain, transparent and alpha-blended,
// from a source offset, clipped, and the empty bitmap drawing nothing.
#include <gtest/gtest.h>

#include <vector>

#include "CBitmap.h"
#include "CDrawContext.h"

namespace {

// No source pixel in these tests has a red of 10, so a target pixel that was left alone can be
// told from a drawn one.
const CPixel kGround{10, 20, 30, 255};

// Red encodes the column and green the row, so a failed comparison shows which source pixel landed
// there: (3, 2) is {103, 52, 6}.
CSurface source(int w, int h) {
  CSurface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.at(x, y) = CPixel{uint8_t(100 + x), uint8_t(50 + y), uint8_t(x * y), 255};
  return s;
}

// Adding 127 rounds to nearest: blend(10, 200, 128) is 26997 / 255 = 105. Results are compared for
// equality, so the drawing code must round the same way.
uint8_t blend(uint8_t dst, uint8_t src, unsigned a) { return uint8_t((src * a + dst * (255 - a) + 127) / 255); }

// Works out the expected colour of each of the 144 target pixels from the case's geometry, so
// pixels wrongly drawn outside the destination are caught as well as wrong ones inside it.
TEST(BitmapDraw, PlainCopyFromOffsetClippedToContextAndBitmap) {
  const CSurface src = source(8, 6);
  struct Case {
    const char* what;
    CRect dest;
    CPoint offset;
    CPoint contextOffset;
    CRect clip;  // in context coordinates; empty: the whole surface
  };
  // Where the bitmap runs out, the ground must stay, with no stretching or tiling: from offset (5,
  // 3) only 3 x 3 pixels are left to fill the larger destination. With offset (-1, -2) the
  // bitmap's origin moves to (3, 4), leaving column 2 and rows 2 and 3 of the destination bare.
  const std::vector<Case> cases = {
      {"whole bitmap", CRect(0, 0, 8, 6), CPoint(0, 0), CPoint(0, 0), CRect()},
      {"part from an offset", CRect(3, 2, 7, 5), CPoint(2, 1), CPoint(0, 0), CRect()},
      {"destination larger than what is left", CRect(1, 1, 12, 12), CPoint(5, 3), CPoint(0, 0), CRect()},
      {"clipped", CRect(0, 0, 8, 6), CPoint(0, 0), CPoint(0, 0), CRect(2, 1, 5, 4)},
      {"context offset", CRect(0, 0, 4, 4), CPoint(1, 1), CPoint(5, 6), CRect()},
      {"off the surface", CRect(-3, -2, 4, 3), CPoint(0, 0), CPoint(0, 0), CRect()},
      {"negative offset", CRect(2, 2, 10, 8), CPoint(-1, -2), CPoint(0, 0), CRect()},
  };
  CBitmap bitmap(src);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSurface target(12, 12, kGround);
    CDrawContext context(nullptr, &target);
    context.setOffset(c.contextOffset);
    if (c.clip.isEmpty())
      context.resetClipRect();
    else
      context.setClipRect(c.clip);
    // draw takes its rectangle by non-const reference, so the const case needs a copy.
    CRect dest = c.dest;
    bitmap.draw(&context, dest, c.offset);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        // Context point of this surface pixel, then bitmap pixel.
        const CCoord cx = x - c.contextOffset.x, cy = y - c.contextOffset.y;
        // The destination's corner shows the bitmap pixel at the offset. In the case off the
        // surface, target (0, 0) is 3 right and 2 below that corner and so shows bitmap pixel (3,
        // 2).
        const CCoord bx = cx - c.dest.left + c.offset.x, by = cy - c.dest.top + c.offset.y;
        const bool inside = c.dest.pointInside(CPoint(cx, cy)) && (c.clip.isEmpty() || c.clip.pointInside(CPoint(cx, cy))) &&
                            src.contains(int(bx), int(by));
        // The bitmap is read only when inside holds, since bx and by can be negative or past its
        // edge.
        const CPixel want = inside ? src.at(int(bx), int(by)) : kGround;
        ASSERT_EQ(target.at(x, y), want) << "at " << x << "," << y;
      }
  }
}

TEST(BitmapDraw, TransparentColourIsSkipped) {
  // Two columns white, one green, one grey; the key decides which are skipped.
  CSurface src(4, 1);
  src.at(0, 0) = CPixel{255, 255, 255, 255};
  src.at(1, 0) = CPixel{255, 255, 255, 255};
  src.at(2, 0) = CPixel{0, 255, 0, 255};
  src.at(3, 0) = CPixel{90, 90, 90, 255};
  struct Case {
    const char* what;
    bool setKey;
    CColor key;
    bool drawn[4];
  };
  const std::vector<Case> cases = {
      {"default key is white", false, CColor(), {false, false, true, true}},
      {"green key", true, MakeCColor(0, 255, 0), {true, true, false, true}},
      {"key alpha does not matter", true, MakeCColor(90, 90, 90, 0), {true, true, true, false}},
      {"key nobody uses", true, MakeCColor(1, 2, 3), {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The key belongs to the bitmap, so each case builds a new one; otherwise an earlier key would
    // carry over.
    CBitmap bitmap(src);
    if (c.setKey) bitmap.setTransparentColor(c.key);
    EXPECT_EQ(bitmap.getTransparentColor(), c.setKey ? c.key : kWhiteCColor);
    CSurface target(4, 1, kGround);
    CDrawContext context(nullptr, &target);
    CRect dest(0, 0, 4, 1);
    bitmap.drawTransparent(&context, dest);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), c.drawn[x] ? src.at(x, 0) : kGround) << "column " << x;

    // The plain form ignores the key.
    CSurface plain(4, 1, kGround);
    CDrawContext plainContext(nullptr, &plain);
    bitmap.draw(&plainContext, dest);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(plain.at(x, 0), src.at(x, 0));
  }
}

TEST(BitmapDraw, AlphaBlendScalesEachPixelsAlpha) {
  CSurface src(3, 1);
  src.at(0, 0) = CPixel{200, 100, 0, 255};
  src.at(1, 0) = CPixel{200, 100, 0, 128};
  src.at(2, 0) = CPixel{200, 100, 0, 0};
  for (unsigned alpha : {255u, 128u, 77u, 1u, 0u}) {
    SCOPED_TRACE(alpha);
    CBitmap bitmap(src);
    CSurface target(3, 1, kGround);
    CDrawContext context(nullptr, &target);
    CRect dest(0, 0, 3, 1);
    bitmap.drawAlphaBlend(&context, dest, CPoint(0, 0), static_cast<unsigned char>(alpha));
    for (int x = 0; x < 3; ++x) {
      const CPixel& s = src.at(x, 0);
      // The pixel's alpha and the call's alpha multiply, rounding down: 128 with 77 gives 9856 /
      // 255 = 38, and 128 with 1 gives 0, which leaves the ground.
      const unsigned a = s.a * alpha / 255;
      const CPixel want = a == 0 ? kGround
                                 : CPixel{blend(kGround.r, s.r, a), blend(kGround.g, s.g, a), blend(kGround.b, s.b, a), 255};
      EXPECT_EQ(target.at(x, 0), want) << "column " << x;
    }
  }
  // Plain drawing lays a translucent picture over by its own alpha.
  CBitmap bitmap(src);
  CSurface target(3, 1, kGround);
  CDrawContext context(nullptr, &target);
  CRect dest(0, 0, 3, 1);
  bitmap.draw(&context, dest);
  EXPECT_EQ(target.at(0, 0), src.at(0, 0));
  // This works out to {105, 60, 15, 255}: the half-transparent pixel mixes with the ground, and
  // the target stays opaque.
  EXPECT_EQ(target.at(1, 0), (CPixel{blend(10, 200, 128), blend(20, 100, 128), blend(30, 0, 128), 255}));
  EXPECT_EQ(target.at(2, 0), kGround);
}

TEST(BitmapDraw, MissingBitmapDrawsNothing) {
  // A resource number with no picture behind it; each of the three drawing forms must then leave
  // the target as it was.
  CBitmap missing(987654L);
  CSurface target(5, 5, kGround);
  CDrawContext context(nullptr, &target);
  CRect dest(0, 0, 5, 5);
  missing.draw(&context, dest, CPoint(1, 1));
  missing.drawTransparent(&context, dest);
  missing.drawAlphaBlend(&context, dest, CPoint(0, 0), 200);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(target.at(x, y), kGround);
  // No context at all is no crash either.
  CBitmap present(source(2, 2));
  // There is no result to compare, so this passes simply by returning.
  present.draw(nullptr, dest);
}

}  // namespace
