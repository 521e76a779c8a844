// A segment meter: nbLed segments lit from the bottom (vertical) or the left
// (horizontal) by the value. The shown level falls by at most the decrease
// step per drawing, so peaks fall back smoothly; it rises at once.
#pragma once

#include "CControl.h"

class CVuMeter : public CControl {
 public:
  CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed, const long style = kVertical);
  ~CVuMeter() override;

  virtual void setDecreaseStepValue(float val) { decreaseValue = val; }
  float getDecreaseStepValue() const { return decreaseValue; }
  float getShownValue() const { return shownValue; }
  long getNbLed() const { return nbLed; }

  void draw(CDrawContext* context) override;
  // Still dirty while the shown level falls towards the value.
  bool isDirty() const override;
  bool isTypeOf(const char* name) const override;

 protected:
  CBitmap* onBitmap;
  CBitmap* offBitmap;
  long nbLed;
  long style;
  float decreaseValue = 0.1f;
  float shownValue = 0.f;
};
