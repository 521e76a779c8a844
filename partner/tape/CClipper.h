// The output ceiling: per channel out = (a / (1e-4 a^2 + 1))^r * r * sign(x)
// with a = |x|^(1/r) and r the ceiling as a linear factor. For signals up to
// far above full scale this is the input times r, so the ceiling sets the
// output level; the curve bends only far beyond full scale.
#pragma once

#include <cmath>

class CClipper {
 public:
  explicit CClipper(float sampleRate = 44100.f) {}
  virtual ~CClipper() = default;

  // r = e^(dB ln 10 / 20); a ceiling that gives no positive finite factor
  // changes nothing.
  void setCeiling(float dB);
  void process(float left, float right, float& outLeft, float& outRight) const;

  float getCeiling() const { return ceiling; }

 private:
  float shape(float x) const;

  static constexpr double kBend = 0.0001;
  float ceiling = 1.f;
};

// Inline: the chains call these for every sample.
inline float CClipper::shape(float x) const {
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

inline void CClipper::process(float left, float right, float& outLeft, float& outRight) const {
  outLeft = shape(left);
  outRight = shape(right);
}
