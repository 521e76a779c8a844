// Caddow Reverb's value laws and texts, shared by the effect's
// getParameterDisplay and the editor's value displays.
#pragma once

#include "aeffect.h"

namespace CaddowReverbTexts {

// The longest text, terminator included.
constexpr int kTextSize = 64;

// The linear gain of an "Input Level" or "Output Level" setting x:
// L = x^0.26262626 * 144 - 120 dB, silence at -90 dB and below.
float levelGain(float x);
// The "PreDelay" length in samples at a whole sample rate:
// trunc(x^2 * (rate div 1000) * 999).
int preDelaySamples(float x, int rate);

// The value text of parameter index (2 .. 19) at normalised x; empty for
// any other index.
void valueText(VstInt32 index, float x, char* text);

}  // namespace CaddowReverbTexts
