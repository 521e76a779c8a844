// A button that steps through the images of a film strip on every click:
// its value runs 0, 1/(n-1), ..., 1 and wraps to 0.
#pragma once

#include "CAutoAnimation.h"

class CVSTEditor;

class CMultiButton : public CAutoAnimation {
 public:
  CMultiButton(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
               CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  void nextPixmap() override;
  // A value above 1 wraps to 0.
  void setValue(float val) override;

  // The image the value shows.
  long frameShown() const;
  CVSTEditor* getEditor() const { return editor; }

 protected:
  CVSTEditor* editor;
};
