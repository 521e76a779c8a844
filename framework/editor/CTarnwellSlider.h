// A bitmap slider with its own feel: dragging moves the value 0.01 per pixel
// (0.001 with Control) from wherever it is, values under 0.01 snap to 0, a
// left click with Alt sets the default, and the arrow keys step it by the
// wheel increment. It draws through an offscreen context that lives while
// the slider is attached.
#pragma once

#include "CControl.h"

class COffscreenContext;
class CVSTEditor;

class CTarnwellSlider : public CControl {
 public:
  static constexpr float kDragStep = 0.01f;
  static constexpr float kFineDragStep = 0.001f;
  // Values below this snap to 0 while dragging.
  static constexpr float kSnapToZero = 0.01f;

  // iMinPos and iMaxPos are the handle's first and last position in the
  // parent's coordinates; the style's kHorizontal or kVertical bit picks
  // the direction, kLeft/kRight or kTop/kBottom the end of the minimum.
  CTarnwellSlider(const CRect& size, CControlListener* listener, long tag, long iMinPos, long iMaxPos, CBitmap* handle,
                  CBitmap* background, const CPoint& offset, const long style);
  ~CTarnwellSlider() override;

  bool attached(CView* parent) override;
  bool removed(CView* parent) override;
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  long onKeyDown(VstKeyCode& keyCode) override;

  // A wheel turn of distance: the wheel increment per unit, a tenth of it
  // with Control held. The kit's wheel events are not routed here, so the
  // mouse wheel itself leaves the slider alone.
  virtual bool wheelStep(const CPoint& where, const CMouseWheelAxis& axis, const float& distance);
  virtual void setDrawTransparentHandle(bool val) { transparentHandle = val; }
  virtual void setFreeClick(bool val) { freeClick = val; }
  virtual bool getFreeClick() const { return freeClick; }
  virtual void setOffsetHandle(const CPoint& val);
  virtual void setHandle(CBitmap* handle);
  virtual CBitmap* getHandle() const { return pHandle; }
  virtual void setZoomFactor(float val) { zoomFactor = val; }
  virtual float getZoomFactor() const { return zoomFactor; }

  bool getDrawTransparentHandle() const { return transparentHandle; }
  CPoint getOffsetHandle() const { return offsetHandle; }
  long getStyle() const { return style; }
  bool hasOffscreen() const { return offscreen != nullptr; }
  // The handle's rectangle as drawn, in the control's own coordinates.
  CRect handleRect() const;
  CVSTEditor* getEditor() const { return editor; }

 protected:
  bool isHorizontal() const { return (style & kHorizontal) != 0; }
  CCoord along(const CPoint& where) const { return isHorizontal() ? where.x : where.y; }
  void computeHandleLimits();
  void changeValueBy(float delta, bool snap);

  CPoint offsetHandle;
  CBitmap* pHandle = nullptr;
  CCoord widthOfHandle = 1, heightOfHandle = 1;
  COffscreenContext* offscreen = nullptr;
  CCoord widthControl, heightControl;
  CCoord minPos, rangeHandle;
  CCoord minTmp = 0, maxTmp = 0;
  float zoomFactor = 10.f;
  long style;
  bool transparentHandle = true;
  bool freeClick = true;
  CCoord lastCoordinate = 0;
  float stepPerPixel = kDragStep;
  bool editing = false;
  CVSTEditor* editor;
};
