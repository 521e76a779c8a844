// A short smoothing filter over the last three inputs followed by the cubic
// soft clip 1.5 y - 0.5 y^3 of three quarters of the filtered value, held
// at its peak of +-1 for |y| >= 1.
#pragma once

#include <cmath>

struct CubicSoftClip {
  CubicSoftClip() { reset(); }
  void reset();
  void process(float left, float right, float& outLeft, float& outRight);

  // Per channel the previous and the one-before-previous input.
  float previous[2];
  float beforePrevious[2];

 private:
  float step(int channel, float x);
};

// Inline: the chains call these for every sample.
namespace cubic_soft_clip {
constexpr float kOuterTap = 0.0208577f;
constexpr float kCentreTap = 1.0232077f;
}  // namespace cubic_soft_clip

inline float CubicSoftClip::step(int c, float x) {
  // A sample that is not finite enters as silence.
  if (!std::isfinite(x)) x = 0.f;
  float y = (x + beforePrevious[c]) * cubic_soft_clip::kOuterTap + previous[c] * cubic_soft_clip::kCentreTap;
  beforePrevious[c] = previous[c];
  previous[c] = x;
  y = y * 0.75f;
  // The cubic peaks at |y| = 1 and turns back beyond it, so louder input
  // stays at the peak instead of coming out quieter or inverted.
  if (y >= 1.f) return 1.f;
  if (y <= -1.f) return -1.f;
  const double yd = y;
  return static_cast<float>(1.5 * yd - 0.5 * (yd * yd * yd));
}

inline void CubicSoftClip::process(float left, float right, float& outLeft, float& outRight) {
  outLeft = step(0, left);
  outRight = step(1, right);
}
