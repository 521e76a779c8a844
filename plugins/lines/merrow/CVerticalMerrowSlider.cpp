/*
 * Paints background and bar into an offscreen context and copies the finished picture over in one
 * step, so no half-drawn slider shows. The colour type is resolved once, at construction.
 */
#include "CVerticalMerrowSlider.h"

#include <algorithm>

#include "COffscreenContext.h"
#include "CVSTEditor.h"

namespace {
const CColor kBarColours[CVerticalMerrowSlider::kColourTypes] = {
    {0, 138, 255, 255}, {0, 192, 255, 255}, {0, 153, 80, 255},  {6, 223, 119, 255},   {255, 0, 0, 255},
    {255, 174, 0, 255}, {246, 0, 255, 255}, {255, 234, 0, 255}, {151, 196, 227, 255},
};
}  // namespace

CColor CVerticalMerrowSlider::barColourOf(long colourType) {
  return colourType >= 0 && colourType < kColourTypes ? kBarColours[colourType] : kBarColours[0];
}

// The base slider gets null bitmaps because draw paints everything itself. editor stays null when
// the listener is not a CVSTEditor.
CVerticalMerrowSlider::CVerticalMerrowSlider(const CRect& size, CControlListener* listener, long tag, float origin,
                                             const CPoint& offset, long colourType, long spareA, long spareB)
    : CVerticalSlider(size, listener, tag, size.top, size.bottom, nullptr, nullptr, offset, kBottom),
      origin(origin),
      barColour(barColourOf(colourType)),
      spareA(spareA),
      spareB(spareB),
      editor(dynamic_cast<CVSTEditor*>(listener)) {}

void CVerticalMerrowSlider::draw(CDrawContext* context) {
  const CCoord width = size.width(), height = size.height();
  COffscreenContext offscreen(getFrame(), width, height, backColour);
  // Offscreen coordinates start at 0, 0, not at the control's place in the window.
  const CRect whole(0, 0, width, height);
  offscreen.setFillColor(backColour);
  offscreen.setFrameColor(backColour);
  offscreen.drawRect(whole, kDrawFilledAndStroked);

  const float h = static_cast<float>(height);
  // The y axis points down, hence 1 - x. With height 100 and origin 0.5, value 0.75 fills 25 to 50
  // and value 0.25 fills 50 to 75.
  const CCoord top = static_cast<CCoord>(h * (1.f - std::max(value, origin)));
  const CCoord bottom = static_cast<CCoord>(h * (1.f - std::min(value, origin)));
  offscreen.setFillColor(barColour);
  offscreen.setFrameColor(barColour);
  offscreen.drawRect(CRect(0, top, width, bottom), kDrawFilledAndStroked);

  offscreen.copyFrom(context, size);
  setDirty(false);
}
