// A bar meter made of a lit and an unlit picture, shown in whole steps. The
// shown level falls by at most decay per redraw, so a short peak stays
// visible for a while; the level last shown is kept as the old value.
#pragma once

#include "CControl.h"

class CLFOMeter : public CControl {
 public:
  CLFOMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long steps, const long style = kVertical);
  ~CLFOMeter() override;

  // The most the shown level may fall per redraw.
  virtual void setDecay(float amount) { decay = amount; }
  float getDecay() const { return decay; }
  long getSteps() const { return steps; }

  void draw(CDrawContext* context) override;
  // Only the redraw flag: the old value is the level shown, which a redraw
  // request must not reset, or the bar would stop falling slowly.
  void setDirty(bool val = true) override { CView::setDirty(val); }

 protected:
  // Pixels of length lit for a level over a length, in whole steps.
  long quantised(float level, CCoord length) const;
  void paint(CDrawContext* context, CBitmap* bitmap, CRect& part, const CPoint& from);

  CBitmap* onBitmap;
  CBitmap* offBitmap;
  long steps;
  long style;
  float decay = 1.f;
  CRect onRect, offRect;
};
