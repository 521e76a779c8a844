// A two-dimensional pad: a handle whose horizontal position sets the value
// of one tag and whose vertical position that of another. Grab the handle or
// click the pad; Shift moves finely, Alt holds x, Control holds y, and a
// Control+Alt click restores both defaults. Each axis announces its own
// begin and end of editing.
#pragma once

#include "CMultiControl.h"

class XYbox : public CMultiControl {
 public:
  XYbox(const CRect& size, CControlListener* listener, long tagX, long tagY, long minX, long maxX, long minY, long maxY,
        CBitmap* handle, CBitmap* background, const CPoint& offset, long styleX, long styleY);
  ~XYbox() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;

  virtual void setDrawTransparentHandle(bool val) { drawTransparentHandle = val; }
  virtual void setFreeClick(bool val) { freeClick = val; }
  virtual bool getFreeClick() const { return freeClick; }
  virtual void setOffsetHandle(const CPoint& val) { offsetHandle = val; }
  virtual void setHandle(CBitmap* handle);
  virtual CBitmap* getHandle() const { return pHandle; }
  virtual void setZoomFactor(float val) { zoomFactor = val; }
  virtual float getZoomFactor() const { return zoomFactor; }
  virtual bool isMouseDown() const { return mouseDown; }

  // Where the handle was last drawn, in frame coordinates.
  CPoint getHandlePosition() const { return handlePosition; }

 private:
  void computeLimits();
  void beginEdits();
  void endEdits();
  void notifyWhenChanged();

  CPoint offset;
  CPoint offsetHandle;
  CBitmap* pHandle = nullptr;
  long tagX, tagY;
  long widthOfPad, heightOfPad;
  long widthOfHandle = 1, heightOfHandle = 1;
  long minX, maxX, minY, maxY;
  long styleX, styleY;
  CPoint handlePosition;
  long limitLeft = 0, limitRight = 0, limitTop = 0, limitBottom = 0;
  float zoomFactor = 10.f;
  bool drawTransparentHandle = true;
  bool freeClick = true;
  bool mouseDown = false;
  CPoint anchor;
  float rangeX = 0.f, rangeY = 0.f;
  float oldX = 0.f, oldY = 0.f;
  long oldButtons = 0;
  long deltaX = 0, deltaY = 0;
};
