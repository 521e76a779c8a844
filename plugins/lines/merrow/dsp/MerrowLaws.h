// The single-precision exponential law of the Merrow time and frequency
// settings, shared by the DSP and the editors' value texts so both agree.
#pragma once

#include <cmath>

// base * ratio^x, the power staged as 2^(ln(ratio) * x / ln 2).
inline float merrowExponential(float x, float base, float ratio) {
  const float exponent = std::log(ratio) * x / std::log(2.f);
  return base * std::pow(2.f, exponent);
}
