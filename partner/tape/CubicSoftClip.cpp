#include "CubicSoftClip.h"

#include <cmath>

namespace {

constexpr float kOuterTap = 0.0208577f;
constexpr float kCentreTap = 1.0232077f;

}  // namespace

void CubicSoftClip::reset() {
  previous[0] = previous[1] = 0.f;
  beforePrevious[0] = beforePrevious[1] = 0.f;
}

float CubicSoftClip::step(int c, float x) {
  // A sample that is not finite enters as silence.
  if (!std::isfinite(x)) x = 0.f;
  float y = (x + beforePrevious[c]) * kOuterTap + previous[c] * kCentreTap;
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

void CubicSoftClip::process(float left, float right, float& outLeft, float& outRight) {
  outLeft = step(0, left);
  outRight = step(1, right);
}
