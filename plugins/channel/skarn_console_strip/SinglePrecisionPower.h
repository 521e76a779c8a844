// base^x the way the console strip's DSP computes its control laws: in
// single precision, as 2^(ln(base) * x / ln 2).
#pragma once

#include <cmath>

inline float singlePrecisionPower(float base, float x) {
  return std::exp2(std::log(base) * x / std::log(2.f));
}
