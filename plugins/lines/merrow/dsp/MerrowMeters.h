// The Merrow level meters' ballistics: a meter rises to a larger sample and
// otherwise falls 20 dB in 0.8 s.
#pragma once

#include <cfloat>
#include <cmath>

// The per-sample fall factor at rate.
inline double merrowMeterFallFactor(double rate) { return 1.0 / std::pow(10.0, 1.0 / (0.8 * rate)); }

// A meter rises to a larger signed sample and otherwise falls; samples that
// are not finite leave it falling, so it cannot stick at infinity.
inline void merrowMeterFollow(float& m, float v, double fall) {
  if (v > m && v <= FLT_MAX)
    m = v;
  else
    m = (float)(m * fall);
}
