// The mouse rules the partner framework's own knob and slider add to the
// kit's: a double click returns the control to its default value (the value
// it had when the editor opened) and automates it; a right click or a click
// with the command key is taken and changes nothing; letting go hides the
// control's value label.
#pragma once

#include "CControl.h"

namespace brelkmouse {

// True when the press is one of the added rules, with the result to answer;
// false when the kit's own behaviour applies.
bool press(CControl& control, long buttons, CMouseEventResult& result);
// Before the kit's own release.
void release(CControl& control);

}  // namespace brelkmouse
