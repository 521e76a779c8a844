/*
 * Creates the controls with their value and default already set; adding them to a frame is left to
 * the caller.
 */
#include "MerrowControls.h"

#include "CFontDesc.h"
#include "KitConstants.h"

CNumberBox* makeMerrowNumberBox(const CRect& rect, CControlListener* listener, long tag, CBitmap* background,
                                void (*text)(float, char*), long dragLength, const CColor& colour, float value) {
  CNumberBox* box = new CNumberBox(rect, listener, tag, background, 0, CNumberBox::kDragVertical);
  // The offset is the box's own corner, so the box shows the part of the background it covers.
  box->setBackOffset(CPoint(rect.left, rect.top));
  box->setHoriAlign(kCenterText);
  box->setFont(kNormalFont);
  box->setFontColor(colour);
  box->setStringConvert(text);
  box->setDragRange(dragLength);
  box->setValue(value);
  box->setDefaultValue(value);
  return box;
}

CVerticalMerrowSlider* makeMerrowBarSlider(const CRect& rect, CControlListener* listener, long tag, float origin,
                                           long colourType, float value) {
  CVerticalMerrowSlider* slider =
      new CVerticalMerrowSlider(rect, listener, tag, origin, CPoint(0, 0), colourType, 0, 15);
  slider->setValue(value);
  // Read back from the slider, so the default matches what setValue actually stored.
  slider->setDefaultValue(slider->getValue());
  return slider;
}
