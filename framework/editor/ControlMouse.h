// Small pieces the framework's dragging controls share.
#pragma once

#include "CFrame.h"
#include "CView.h"

// The frame's current mouse location, moved into the coordinates the view's
// mouse events use (its parent's), so a control inside a container reads the
// same coordinates its events carry.
inline void readCurrentMouseLocation(const CView& view, CPoint& where) {
  CFrame* frame = view.getFrame();
  if (!frame) return;
  frame->getCurrentMouseLocation(where);
  view.frameToLocal(where);
}

// The kit's idle step while a control follows the mouse.
inline void runIdleStep(const CView& view) {
  if (CFrame* frame = view.getFrame()) frame->doIdleStuff();
}
