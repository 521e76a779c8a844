// Shared body of the horizontal and vertical switches: the control is cut
// into iMaxPositions equal parts along its axis; clicking or dragging over a
// part selects it (value = part / (positions - 1)), shown as that image of
// the film strip.
#pragma once

#include "CControl.h"

class CStepSwitch : public CControl {
 public:
  CStepSwitch(const CRect& size, CControlListener* listener, long tag, long subPixmaps, CCoord heightOfOneImage,
              long iMaxPositions, CBitmap* background, const CPoint& offset, bool vertical);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override;
  long getNbPositions() const { return iMaxPositions; }

 protected:
  void selectAt(const CPoint& where);

  CPoint offset;
  long subPixmaps;
  CCoord heightOfOneImage;
  long iMaxPositions;
  bool vertical;
  bool tracking = false;
};
