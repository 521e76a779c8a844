// The base of everything drawn in a frame. A view's rectangle is in its
// parent container's coordinates (the frame's for views added to it).
#pragma once

#include "CBaseObject.h"
#include "CRect.h"
#include "KitConstants.h"
#include "aeffect.h"

class CBitmap;
class CDrawContext;
class CFrame;

class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  ~CView() override;

  virtual void draw(CDrawContext* context);
  virtual void drawRect(CDrawContext* context, const CRect& updateRect) { draw(context); }

  // Mouse positions are in the coordinates of this view's parent.
  virtual CMouseEventResult onMouseDown(CPoint& where, const long& buttons) { return kMouseEventNotImplemented; }
  virtual CMouseEventResult onMouseUp(CPoint& where, const long& buttons) { return kMouseEventNotImplemented; }
  virtual CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) { return kMouseEventNotImplemented; }
  virtual bool onWheel(const CPoint& where, const float& distance, const long& buttons) { return false; }
  virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons);
  // 1 when handled, -1 when not.
  virtual long onKeyDown(VstKeyCode& keyCode) { return -1; }
  virtual long onKeyUp(VstKeyCode& keyCode) { return -1; }

  virtual void setDirty(bool val = true) { bDirty = val; }
  virtual bool isDirty() const { return bDirty; }
  virtual void invalid() { setDirty(true); }
  // Draws the view into its frame's window now.
  virtual void redraw();

  virtual bool attached(CView* parent);
  virtual bool removed(CView* parent);
  bool isAttached() const { return attachedFlag; }

  virtual bool hitTest(const CPoint& where, const long buttons = -1) { return where.x >= mouseableArea.left && where.x < mouseableArea.right && where.y >= mouseableArea.top && where.y < mouseableArea.bottom; }

  virtual void setMouseEnabled(bool enable = true) { bMouseEnabled = enable; }
  virtual bool getMouseEnabled() const { return bMouseEnabled; }
  virtual void setTransparency(bool val) { bTransparencyEnabled = val; }
  virtual bool getTransparency() const { return bTransparencyEnabled; }

  // Keeps a reference on the bitmap; the old one is released.
  virtual void setBackground(CBitmap* background);
  virtual CBitmap* getBackground() const { return pBackground; }
  virtual void setBackOffset(const CPoint& offset) { backOffset = offset; }
  const CPoint& getBackOffset() const { return backOffset; }

  CRect& getViewSize(CRect& rect) const {
    rect = size;
    return rect;
  }
  const CRect& getViewSize() const { return size; }
  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  CRect& getMouseableArea(CRect& rect) const {
    rect = mouseableArea;
    return rect;
  }
  virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
  CCoord getWidth() const { return size.width(); }
  CCoord getHeight() const { return size.height(); }

  CFrame* getFrame() const { return pParentFrame; }
  CView* getParentView() const { return pParentView; }
  void setParentFrame(CFrame* frame) { pParentFrame = frame; }
  void setParentView(CView* parent) { pParentView = parent; }

  // From this view's parent coordinates to the frame's, and back.
  CPoint& localToFrame(CPoint& point) const;
  CPoint& frameToLocal(CPoint& point) const;

  virtual void takeFocus() {}
  virtual void looseFocus() {}
  virtual bool wantsFocus() const { return bWantsFocus; }
  virtual void setWantsFocus(bool val) { bWantsFocus = val; }

  virtual bool isTypeOf(const char* name) const;
  // The text the view shows of its value (at most 255 characters), for a
  // host that describes an editor; false for a view that shows none.
  virtual bool getShownText(char* text) const { return false; }
  // A new view like this one; the base kit views cannot be copied and answer null.
  virtual CView* newCopy() const { return nullptr; }

 protected:
  CRect size;
  CRect mouseableArea;
  CFrame* pParentFrame = nullptr;
  CView* pParentView = nullptr;
  bool bDirty = false;
  bool bMouseEnabled = true;
  bool bTransparencyEnabled = false;
  bool bWantsFocus = false;
  bool attachedFlag = false;
  CBitmap* pBackground = nullptr;
  CPoint backOffset;
};
