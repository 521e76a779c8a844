// Peak meters of the first-generation K dynamics plug-ins: an instant rise
// to the value and a fall by a fixed factor per sample, a factor of 10 every
// 0.8 seconds (25 dB per second).
#pragma once

#include <cmath>

#include "DspCommon.h"

namespace kmeter {

// 1 / 10^(1 / (0.8 * rate)).
inline double fallCoefficient(double rate) { return 1.0 / std::pow(10.0, 1.0 / (0.8 * rate)); }

// The fall product is formed in double precision and stored as a float.
inline void fall(float& meter, double coefficient) { meter = static_cast<float>(meter * coefficient); }

// Rises to v when v exceeds the meter, else falls. The value itself is
// compared; callers pass a magnitude where the meter reads one.
inline void follow(float& meter, float v, double coefficient) {
  if (v > meter)
    meter = v;
  else
    fall(meter, coefficient);
}

inline void flush(float& meter) { meter = flushDenormal(meter); }

// What getParameter publishes for a level meter.
inline float shaped(float level) { return std::pow(level, 0.485f); }

}  // namespace kmeter
