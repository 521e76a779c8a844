// A cascade of biquad pairs (stage s of the left channel at 2s, of the right
// at 2s + 1) over a stereo block, the last stage first. Every stage sees what
// it would see sample by sample through tickBiquad, bit for bit; the stages
// and both channels run side by side, so only one recursion is serial.
#pragma once

#include "BiquadFilter.h"

void tickBiquadCascadeStereo(BiquadFilter* pairs, int stages, float* left, float* right, int n);
