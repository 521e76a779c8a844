// One channel of tube or tape saturation: an asymmetric square-root shaper
// (steeper for negative samples) whose scale wobbles slowly with a sine of
// 0.01 radians per sample, followed by a DC blocker. Drive and bias set the
// shaper's curve.
#pragma once

#include <cmath>

class CTubeTapeDSP {
 public:
  explicit CTubeTapeDSP(double sampleRate);
  virtual ~CTubeTapeDSP() = default;

  // type 0: drive D = 9.9x + 0.1; type 1: bias B = 20x - 10; then the
  // coefficients follow. Other types, and a NaN, change nothing.
  void setParam(int type, float x);
  // At least 44100 Hz; restarts the oscillator and the blocker.
  void setSampleRate(double rate);
  void reset();
  void process(float x, float& out);

  double getSampleRate() const { return sampleRate; }
  float getDrive() const { return drive; }
  float getBias() const { return bias; }
  float getScale() const { return scale; }

 private:
  static constexpr float kRootFloor = 1e-9f;
  // The signed root: sqrt of the magnitude with a dead band around 0.
  static float signedRoot(float v) {
    if (v > kRootFloor) return std::sqrt(v);
    if (v < -kRootFloor) return std::sqrt(-v);
    return 0.f;
  }
  static float flushed(float v) { return std::fabs(v) <= kRootFloor ? 0.f : v; }
  void restart();
  void recompute();

  double sampleRate;
  int newer = 0;
  double wave[2] = {0.0, 0.0};
  double twoCos = 0.0;
  float fPrev = 0.f;
  float yPrev = 0.f;
  float k = 0.f, G = 0.f, g = 0.f, h2 = 0.f, v = 0.f, u = 0.f, h3 = 0.f, c84 = 0.f, m1 = 0.f, m = 0.f;
  float hp = 0.f;
  float scale = 0.f;
  float bias = 0.f;
  float drive = 0.f;
};

// Inline: the chains call these for every sample.
inline void CTubeTapeDSP::process(float x, float& out) {
  // A sample that is not finite enters as silence.
  if (!std::isfinite(x)) x = 0.f;
  const int older = 1 - newer;
  const double n = wave[newer] * twoCos - wave[older];
  wave[older] = n;
  newer = older;
  scale = scale + static_cast<float>(1e-4 * n);

  float f = x >= 0.f ? (signedRoot((g - x) * x + h3) + h2) * scale : -(signedRoot(c84 - (x + v) * x) + u) * scale;
  // Far beyond full scale the curve overflows; such a value counts as 0 so
  // the blocker's memory stays finite.
  if (!std::isfinite(f)) f = 0.f;
  float y = (f - fPrev + yPrev) * hp;
  if (y < -1.f) y = -1.f;
  y = y + 1e-29f;
  out = y;
  fPrev = flushed(f);
  yPrev = flushed(y);
}
