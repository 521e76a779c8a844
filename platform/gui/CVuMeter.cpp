/*
 * Paints a level meter from two bitmaps, one for the lit part and one for the rest. Each draw also
 * moves the falling level on by one step, and isDirty keeps answering true while shownValue
 * differs from value.
 */
#include "CVuMeter.h"

#include <cstring>

#include "CBitmap.h"

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed, const long style)
    : CControl(size, nullptr, 0, nullptr), onBitmap(onBitmap), offBitmap(offBitmap), nbLed(nbLed), style(style) {
  if (onBitmap) onBitmap->remember();
  if (offBitmap) offBitmap->remember();
  setMouseEnabled(false);
}

CVuMeter::~CVuMeter() {
  if (onBitmap) onBitmap->forget();
  if (offBitmap) offBitmap->forget();
}

bool CVuMeter::isDirty() const { return CControl::isDirty() || shownValue != value; }

void CVuMeter::draw(CDrawContext* context) {
  float level = shownValue - decreaseValue;
  if (level < value) level = value;
  if (level < 0.f) level = 0.f;
  if (level > 1.f) level = 1.f;
  shownValue = level;
  // Rounds to whole segments: with 10 segments a level of 0.46 gives 4.6 + 0.5, so 5 are lit,
  // which is 50 pixels of a length of 100.
  const long lit = nbLed > 0 ? static_cast<long>(level * static_cast<float>(nbLed) + 0.5f) : 0;
  const bool horizontal = (style & kHorizontal) != 0;
  const CCoord length = horizontal ? size.width() : size.height();
  const CCoord litLength = nbLed > 0 ? length * lit / nbLed : 0;
  CRect offPart(size), onPart(size);
  CPoint offFrom(0, 0), onFrom(0, 0);
  if (horizontal) {
    onPart.right = size.left + litLength;
    offPart.left = onPart.right;
    offFrom.x = litLength;
  } else {
    offPart.bottom = size.bottom - litLength;
    onPart.top = offPart.bottom;
    // Each bitmap is read from the offset at which its part begins, so the segments stay in place
    // as the level moves. With 30 of 100 pixels lit, the lit picture is read from row 70.
    onFrom.y = length - litLength;
  }
  auto paint = [&](CBitmap* bitmap, CRect& part, const CPoint& from) {
    if (!bitmap || part.isEmpty()) return;
    if (bTransparencyEnabled)
      bitmap->drawTransparent(context, part, from);
    else
      bitmap->draw(context, part, from);
  };
  paint(offBitmap, offPart, offFrom);
  paint(onBitmap, onPart, onFrom);
  CView::setDirty(false);
  oldValue = value;
}

bool CVuMeter::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CVuMeter") == 0) || CControl::isTypeOf(name);
}
