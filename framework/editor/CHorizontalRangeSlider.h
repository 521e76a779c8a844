// A range on a horizontal track: two values, the lower and upper end, shown
// as two handle bitmaps or as one bar bitmap. Either end is dragged, or the
// whole range; Control collapses the range onto the pointer, Control+Alt
// spreads it with vertical movement, Alt moves it whole, Shift slows the
// drag by the zoom factor and a click with both buttons sets the defaults.
#pragma once

#include "CMultiControl.h"

class CHorizontalRangeSlider : public CMultiControl {
 public:
  // What happens when a dragged end reaches the other one.
  enum PushMode {
    kPushNone = 0,   // it stops there
    kPushBoth = 1,   // it pushes the other end along
    kPushLower = 2,  // only the lower end pushes
    kPushUpper = 3,  // only the upper end pushes
  };

  CHorizontalRangeSlider(const CRect& size, CControlListener* listener, long lowerTag, long upperTag, long iMinPos,
                         long iMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                         const long style = kLeft, long pushMode = kPushNone, CBitmap* handle2 = nullptr);
  ~CHorizontalRangeSlider() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  // Answers that it does not take the release; an open edit is closed here,
  // as no move reaches the control after it.
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;

  // Both ends move by distance wheel increments (the zoom factor times as
  // far with Shift held). The kit's wheel events are not routed here.
  virtual bool wheelStep(const CPoint& where, const CMouseWheelAxis& axis, const float& distance);
  virtual long getActiveTag() const { return activeTag; }
  virtual void setDrawTransparentHandle(bool val) { transparentHandle = val; }
  virtual void setFreeClick(bool val) { freeClick = val; }
  virtual bool getFreeClick() const { return freeClick; }
  virtual void setHandle(CBitmap* handle);
  virtual void setHandle2(CBitmap* handle);
  virtual CBitmap* getHandle() const { return pHandle; }
  virtual CBitmap* getHandle2() const { return pHandle2; }
  virtual void setOffsetHandle(const CPoint& val);
  // Kept for skins that give one; the drawing does not read it.
  virtual void setOffsetHandle2(const CPoint& val) { offsetHandle2 = val; }
  virtual void setZoomFactor(float val) { zoomFactor = val; }
  virtual float getZoomFactor() const { return zoomFactor; }
  virtual void setSpreadFactor(float val) { spreadFactor = val; }
  virtual float getSpreadFactor() const { return spreadFactor; }
  virtual void setPushMode(long val) { pushMode = val; }
  virtual long getPushMode() const { return pushMode; }
  virtual void setMinGap(long val) { minGap = val; }
  virtual long getMinGap() const { return minGap; }
  virtual bool isBothMoving() const { return bothMoving; }

  bool getDrawTransparentHandle() const { return transparentHandle; }
  CPoint getOffsetHandle() const { return offsetHandle; }
  CPoint getOffsetHandle2() const { return offsetHandle2; }
  long getStyle() const { return style; }
  // Where the two pictures go, in the control's own coordinates: the two
  // handles, or the bar (first) with an empty second rectangle.
  void handleRects(CRect& first, CRect& second, CPoint& barFrom) const;

 protected:
  // The ends of the track that the values span, in the pointer's coordinates.
  void trackEnds(CCoord& lo, CCoord& hi) const;
  // Track positions (0..1 from the left) of the two values.
  float positionOf(long index) const;
  // A pointer x as a value, for a track starting at grabX.
  float pointerValue(CCoord x) const;
  bool endPushes(long grabbedEnd) const;
  void endEdits();
  void paint(CDrawContext* context, CBitmap* bitmap, CRect& part, const CPoint& from, bool transparent);

  CBitmap* pHandle = nullptr;
  CBitmap* pHandle2 = nullptr;
  CPoint offsetHandle;
  CPoint offsetHandle2;
  CCoord widthControl, heightControl;
  CCoord minPos, maxPos;
  long style;
  long pushMode;
  float zoomFactor = 10.f;
  float spreadFactor = 1.f;
  long minGap = 1;
  bool transparentHandle = true;
  bool freeClick = true;

  // Drag state.
  CPoint clickPoint;
  long activeTag;
  CCoord span = 0;
  float startValues[2] = {0.f, 0.f};
  CCoord grabX = 0;
  float clickValue = 0.f;
  float previousPointer = 0.f, currentPointer = 0.f;
  long grabbedEnd = 0;
  float otherValue = 0.f;
  CCoord grabOffsetPixels = 0;
  float grabOffset = 0.f;
  bool bothMoving = false;
  CCoord heights[2] = {0, 0};  // pointer heights at the event before the last, and at the last
  bool editing = false;
};
