/*
 * Draws a level as two adjoining parts, one from each picture. draw limits the fall of the level,
 * quantised turns it into a pixel length, and paint puts each part on the screen. oldValue carries
 * the shown level from one redraw to the next.
 */
#include "CLFOMeter.h"

#include <algorithm>

#include "CBitmap.h"

CLFOMeter::CLFOMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long steps, const long style)
    : CControl(size, nullptr, 0, nullptr),
      onBitmap(onBitmap),
      offBitmap(offBitmap),
      steps(steps),
      style(style),
      onRect(size),
      offRect(size) {
  // Each reference taken here is given back in the destructor.
  if (onBitmap) onBitmap->remember();
  if (offBitmap) offBitmap->remember();
}

CLFOMeter::~CLFOMeter() {
  if (onBitmap) onBitmap->forget();
  if (offBitmap) offBitmap->forget();
}

long CLFOMeter::quantised(float level, CCoord length) const {
  // Without steps there is nothing to round to: the level is shown as it is.
  if (steps <= 0) return static_cast<long>(level * static_cast<float>(length));
  // Rounds to the nearest step before scaling: with 4 steps, level 0.6 over 200 pixels becomes
  // step 2, so 100 pixels.
  const long whole = static_cast<long>(static_cast<float>(steps) * level + 0.5f);
  return static_cast<long>(static_cast<float>(whole) / static_cast<float>(steps) * static_cast<float>(length));
}

void CLFOMeter::paint(CDrawContext* context, CBitmap* bitmap, CRect& part, const CPoint& from) {
  if (!bitmap || part.isEmpty()) return;
  if (bTransparencyEnabled)
    bitmap->drawTransparent(context, part, from);
  else
    bitmap->draw(context, part, from);
}

void CLFOMeter::draw(CDrawContext* context) {
  if (!onBitmap) return;
  bounceValue();
  // With value 0.2, old value 0.8 and decay 0.1 this redraw shows 0.7; a rise shows at once.
  const float level = std::max(value, oldValue - decay);
  oldValue = level;
  if (style & kHorizontal) {
    const long w = quantised(level, onBitmap->getWidth());
    onRect = size;
    onRect.right = size.left + w;
    offRect = size;
    offRect.left = size.left + w;
    paint(context, onBitmap, onRect, CPoint(0, 0));
    paint(context, offBitmap, offRect, CPoint(w, 0));
  } else {
    // The unlit part is measured from the top, and h also offsets into the lit picture so that it
    // stays in place as the bar moves.
    const long h = quantised(vmax - level, onBitmap->getHeight());
    offRect = size;
    offRect.bottom = size.top + h;
    onRect = size;
    onRect.top = size.top + h;
    paint(context, offBitmap, offRect, CPoint(0, 0));
    paint(context, onBitmap, onRect, CPoint(0, h));
  }
  // While the level shown is above the value the meter stays due for its
  // next, lower redraw.
  setDirty(false);
}
