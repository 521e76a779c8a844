// The Skarn line's peak meter laws, shared by its dynamics and equalisers.
#pragma once

#include <cmath>

#include "DspCommon.h"

// A larger signed sample lifts the meter, otherwise it falls by d.
inline void skarnMeterStep(float& m, float v, double d) {
  if (v > m)
    m = v;
  else
    m = (float)(m * d);
}

// The meter falls by d, a denormal result flushed to 0.
inline void skarnMeterFall(float& m, double d) { m = flushDenormal((float)(m * d)); }

// The flushed input sample; a non-finite one counts as silence, so it cannot
// latch the filters' states.
inline float skarnCleanInput(float x) { return std::isfinite(x) ? flushDenormal(x) : 0.f; }
