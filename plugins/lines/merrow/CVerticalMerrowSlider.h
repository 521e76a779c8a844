// A vertical slider drawn as a coloured bar on light grey: the bar runs from
// the origin to the value, so a slider with origin 0.5 shows boosts upwards
// and cuts downwards. Mouse and keys work as on the kit's slider.
#pragma once

#include "CColor.h"
#include "CVerticalSlider.h"

class CVSTEditor;

class CVerticalMerrowSlider : public CVerticalSlider {
 public:
  static constexpr int kColourTypes = 9;

  CVerticalMerrowSlider(const CRect& size, CControlListener* listener, long tag, float origin, const CPoint& offset,
                        long colourType, long spareA = 0, long spareB = 0);

  void draw(CDrawContext* context) override;

  // Kept for editors that hand one over; the drawing does not use it.
  virtual void setSpareValue(float val) { spareValue = val; }
  float getSpareValue() const { return spareValue; }

  float getOrigin() const { return origin; }
  CColor getBarColour() const { return barColour; }
  CColor getBackColour() const { return backColour; }
  CVSTEditor* getEditor() const { return editor; }

  // The bar colour of a colour type; types outside the table take the first.
  static CColor barColourOf(long colourType);

 protected:
  float origin;
  CColor barColour;
  CColor backColour = MakeCColor(220, 220, 220);
  long spareA, spareB;
  float spareValue = 0.f;
  CVSTEditor* editor;
};
