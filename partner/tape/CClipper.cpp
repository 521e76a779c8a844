#include "CClipper.h"

#include <cmath>

namespace {

constexpr double kLn10Over20 = 0.11512925464970228;
constexpr double kBend = 0.0001;

}  // namespace

void CClipper::setCeiling(float dB) {
  const float r = static_cast<float>(std::exp(dB * kLn10Over20));
  if (std::isfinite(r) && r > 0.f) ceiling = r;
}

float CClipper::shape(float x) const {
  // A sample that is not finite leaves as silence.
  if (!std::isfinite(x)) return 0.f;
  const double r = ceiling;
  // At 0 dB both powers are the identity: the same numbers without them.
  const bool unity = ceiling == 1.f;
  const double a = unity ? std::fabs(static_cast<double>(x)) : std::pow(std::fabs(static_cast<double>(x)), 1.0 / r);
  // The curve falls back towards 0 far above its peak; an overflowing a is
  // at that limit.
  const double b = std::isfinite(a) ? a / (a * a * kBend + 1.0) : 0.0;
  const double y = unity ? b : std::pow(b, r) * r;
  return static_cast<float>(x < 0.f ? -y : y);
}

void CClipper::process(float left, float right, float& outLeft, float& outRight) const {
  outLeft = shape(left);
  outRight = shape(right);
}
