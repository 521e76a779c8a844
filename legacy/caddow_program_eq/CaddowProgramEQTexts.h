// Caddow Program EQ's parameter names and value texts, shared by the
// effect's getParameterName and getParameterDisplay and the editor's value
// displays.
#pragma once

#include "aeffect.h"

namespace CaddowProgramEQTexts {

// The longest text, terminator included.
constexpr int kTextSize = 64;

// The name of parameter index 2 .. 28; null for any other.
const char* parameterName(VstInt32 index);

// The value text of parameter index (2 .. 29) at normalised x; empty for
// any other index or for a step outside its table.
void valueText(VstInt32 index, float x, char* text);

// The "LoMid Freq" (hiMid false) or "HiMid Freq" text of step int(12 x) in
// the x1 or the x10 range; empty outside the table.
void midFrequencyText(bool hiMid, bool timesTen, float x, char* text);

}  // namespace CaddowProgramEQTexts
