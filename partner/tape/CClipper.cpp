/*
 * Turns a decibel ceiling into the linear factor that the inline shaper reads.
 */
#include "CClipper.h"

#include <cmath>

namespace {

constexpr double kLn10Over20 = 0.11512925464970228;

}  // namespace

void CClipper::setCeiling(float dB) {
  const float r = static_cast<float>(std::exp(dB * kLn10Over20));
  if (std::isfinite(r) && r > 0.f) ceiling = r;
}

