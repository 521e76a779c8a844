// A bitmap slider: a handle that travels over a background between two
// handle positions given in the parent's coordinates (iMinPos is the
// handle's first left or top edge, iMaxPos its last). Style kLeft/kRight
// (horizontal) or kTop/kBottom (vertical) gives the end of the minimum.
#pragma once

#include "CControl.h"

class CSlider : public CControl {
 public:
  CSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos, CBitmap* handle,
          CBitmap* background, const CPoint& offset = CPoint(0, 0), const long style = kLeft | kHorizontal);
  ~CSlider() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;

  virtual void setDrawTransparentHandle(bool val) { bDrawTransparentEnabled = val; }
  bool getDrawTransparentHandle() const { return bDrawTransparentEnabled; }
  // Without free click, a click must land on the handle and drags it from there.
  virtual void setFreeClick(bool val) { bFreeClick = val; }
  bool getFreeClick() const { return bFreeClick; }
  virtual void setOffsetHandle(const CPoint& val);
  CPoint getOffsetHandle() const { return offsetHandle; }
  virtual void setHandle(CBitmap* handle);
  CBitmap* getHandle() const { return pHandle; }
  // Shift divides the drag by this.
  virtual void setZoomFactor(float val) { zoomFactor = val; }
  float getZoomFactor() const { return zoomFactor; }
  long getStyle() const { return style; }
  bool isTypeOf(const char* name) const override;

 protected:
  bool isVertical() const { return (style & kVertical) != 0; }
  // Handle position along the travel (0..1 from the start of the travel).
  float travelFraction() const;
  // The handle's rectangle in parent coordinates.
  CRect handleRect() const;
  // Pointer coordinate along the slider, relative to the control.
  CCoord along(const CPoint& where) const;
  float valueForPointer(const CPoint& where) const;

  CPoint offset;
  CPoint offsetHandle;
  CBitmap* pHandle = nullptr;
  CCoord widthOfHandle = 1, heightOfHandle = 1;
  CCoord minPos, rangeHandle;
  long style;
  bool bDrawTransparentEnabled = true;
  bool bFreeClick = true;
  float zoomFactor = 10.f;
  // Drag state.
  bool dragging = false;
  CCoord grabDelta = 0;  // pointer minus handle start, along the slider
  float oldVal = 0.f;
  long oldButton = 0;
  CCoord shiftAnchor = 0;
};
