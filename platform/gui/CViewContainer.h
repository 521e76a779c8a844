// A view holding child views, drawn in order (the last on top) over its
// background. Children's rectangles are in the container's own coordinates.
#pragma once

#include <vector>

#include "CColor.h"
#include "CView.h"

class CViewContainer : public CView {
 public:
  CViewContainer(const CRect& size, CFrame* frame, CBitmap* background = nullptr);
  ~CViewContainer() override;

  // The container takes over the caller's reference. Adding a child twice
  // changes nothing and answers false.
  virtual bool addView(CView* view);
  virtual bool addView(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
  // withForget false hands the caller back the container's reference.
  virtual bool removeView(CView* view, bool withForget = true);
  virtual bool removeAll(bool withForget = true);
  bool isChild(CView* view) const;
  long getNbViews() const { return static_cast<long>(children.size()); }
  CView* getView(long index) const;
  // The topmost child under a point in this container's coordinates; deep
  // descends into child containers.
  CView* getViewAt(const CPoint& where, bool deep = false) const;

  void setBackgroundColor(const CColor& colour) {
    backgroundColor = colour;
    setDirty(true);
  }
  CColor getBackgroundColor() const { return backgroundColor; }

  void draw(CDrawContext* context) override;
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  // Redraws, into a context in this container's parent coordinates, the
  // parts of the container whose views are dirty.
  virtual void redrawDirtyViews(CDrawContext* context);

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override {
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
  }

  bool isDirty() const override;
  void setDirty(bool val = true) override;
  bool attached(CView* parent) override;
  bool removed(CView* parent) override;
  bool isTypeOf(const char* name) const override;

  // Forgets a child that is going away without removing it (used by the frame).
  void forgetMouseDownView(CView* view) {
    if (mouseDownView == view) mouseDownView = nullptr;
  }

 protected:
  // Draws the background and every child overlapping clip (container coordinates).
  void drawArea(CDrawContext* context, const CRect& clip);

  std::vector<CView*> children;
  CColor backgroundColor = kBlackCColor;
  CView* mouseDownView = nullptr;
};
