// The input and output level law of the legacy channel plug-ins:
// dB = x^0.2626262605190277 * 144 - 120 (0.5 is about 0 dB, 1 is +24 dB),
// silent at -90 dB and below.
#pragma once

#include <cmath>

namespace LegacyLevelLaw {

constexpr double kExponent = 0.2626262605190277;
constexpr double kSilentAtOrBelowDb = -90.0;

inline double levelDb(float x) { return std::pow(static_cast<double>(x), kExponent) * 144.0 - 120.0; }

inline float levelGain(float x) {
  const double db = levelDb(x);
  return db > kSilentAtOrBelowDb ? static_cast<float>(std::pow(10.0, db * 0.05)) : 0.f;
}

}  // namespace LegacyLevelLaw
