// A rotary control. In linear knob mode (the editor's setKnobMode(2)) it
// follows vertical mouse movement (and horizontal, to the right); otherwise
// it follows the pointer's angle around its centre.
#pragma once

#include "CColor.h"
#include "CControl.h"

class CKnob : public CControl {
 public:
  CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
        const CPoint& offset = CPoint(0, 0));
  ~CKnob() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;

  // Pixels of drag for the whole range in linear mode.
  static constexpr float kLinearRange = 200.f;

  virtual void setZoomFactor(float val) { zoomFactor = val; }
  float getZoomFactor() const { return zoomFactor; }
  virtual void setHandleColor(CColor c) { colorHandle = c; }
  virtual void setStartAngle(float val) { startAngle = val; }
  float getStartAngle() const { return startAngle; }
  virtual void setRangeAngle(float val) { rangeAngle = val; }
  float getRangeAngle() const { return rangeAngle; }
  bool isTypeOf(const char* name) const override;

 protected:
  float normalised() const;
  void setNormalised(float f);
  // Value for a pointer angle (radians, anticlockwise from the right).
  float valueFromPoint(const CPoint& where) const;
  void startDrag(const CPoint& where, long buttons);

  CBitmap* pHandle;
  CPoint offset;
  CColor colorHandle = kWhiteCColor;
  float zoomFactor = 10.f;
  float startAngle;  // angle of the minimum
  float rangeAngle;  // signed sweep to the maximum
  CPoint firstPoint;
  float startValue = 0.f;
  long lastButtons = 0;
  bool dragging = false;
};
