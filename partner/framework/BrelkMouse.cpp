/*
 * Decides whether a press belongs to the added rules or to the kit, and hides the value label on
 * release.
 */
#include "BrelkMouse.h"

#include "CTemplateEditor.h"
#include "KitConstants.h"

namespace brelkmouse {

bool press(CControl& control, long buttons, CMouseEventResult& result) {
  if (!control.getMouseEnabled()) return false;
  if (buttons & kDoubleClick) {
    // The edit bracket encloses the listener's call, so the automated value falls inside one begin
    // and end pair.
    control.beginEdit();
    control.setValue(control.getDefaultValue());
    control.bounceValue();
    control.setDirty(true);
    if (CControlListener* listener = control.getListener()) listener->valueChanged(&control);
    control.endEdit();
    result = kMouseEventHandled;
    return true;
  }
  if (buttons & (kRButton | kApple)) {
    result = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return true;
  }
  return false;
}

void release(CControl& control) {
  if (CTemplateEditor* editor = dynamic_cast<CTemplateEditor*>(control.getListener()))
    editor->hideValueLabel(control.getTag());
}

}  // namespace brelkmouse
