/*
 * Runs a band-pass biquad on two channels with a shared centre, Q and gain but separate histories.
 * setParam and setSampleRate recompute both sections through design, which leaves the histories
 * alone; reset clears them.
 */
#include "CFilters.h"

#include <cmath>

#include "DspCommon.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CFilters::CFilters(int sampleRate) : sampleRate_(sampleRate == 0 ? 44100 : sampleRate) {
  design(0);
  design(1);
}

void CFilters::design(int channel) {
  Section& s = bandPass_[channel];
  s.w = 2.0 * kPi * centre_ / static_cast<double>(sampleRate_);
  s.sinW = std::sin(s.w);
  s.cosW = std::cos(s.w);
  s.alpha = s.sinW / (2.0 * q_);
  s.b0 = s.alpha;
  s.b1 = 0.0;
  s.b2 = -s.alpha;
  s.a0 = 1.0 + s.alpha;
  s.a1 = -2.0 * s.cosW;
  s.a2 = 1.0 - s.alpha;
  s.b0n = s.b0 / s.a0;
  s.b1n = s.b1 / s.a0;
  s.b2n = s.b2 / s.a0;
  s.a1n = s.a1 / s.a0;
  s.a2n = s.a2 / s.a0;
}

void CFilters::setParam(int type, float x) {
  switch (type) {
    case 0:
    case 1: {
      const float x4 = x * x * x * x;
      // The fourth power gives the low end more travel, over 20 to 20000 Hz: x = 0.5 gives 0.0625
      // x 19980 + 20 = 1268.75 Hz.
      centre_ = x4 * 19980.0f + 20.0f;
      break;
    }
    case 2:
      break;
    case 3: {
      // Runs backwards: x = 0 gives gain 6 and Q 6, x = 1 gives gain 1 and Q 0.01, never a zero
      // divisor in design.
      const float r = 1.0f - x;
      const float a = r * r * r * r;
      gain_ = 5.0f * a + 1.0f;
      q_ = 5.99 * static_cast<double>(a) + 0.01;
      break;
    }
    default:
      return;
  }
  design(0);
  design(1);
}

namespace {

// One step of a band-pass section; returns the gain times its output.
inline float stepSection(CFilters::Section& s, float gain, float x) {
  const double in = static_cast<double>(x + kDenormalGuard);
  const double y = s.x1 * s.b1n + in * s.b0n + s.x2 * s.b2n - s.y1 * s.a1n - s.y2 * s.a2n;
  s.x = in;
  s.y = y;
  // The older sample moves first, or y1 would be lost. The guards keep decaying histories out of
  // the slow denormal range.
  s.y2 = s.y1 + kDenormalGuardD;
  s.y1 = y + kDenormalGuardD;
  s.x2 = s.x1 + kDenormalGuardD;
  s.x1 = in + kDenormalGuardD;
  return static_cast<float>(gain * y);
}

}  // namespace

float CFilters::process(int channel, float x, float* out) {
  const float result = stepSection(bandPass_[channel], gain_, x);
  *out = result;
  return result;
}

// The two channels' sections side by side, their states in locals.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CFilters::processBlockStereo(float* left, float* right, int n) {
  if (n <= 0) return;
  Section l = bandPass_[0], r = bandPass_[1];
  const float g = gain_;
  for (int i = 0; i < n; ++i) {
    left[i] = stepSection(l, g, left[i]);
    right[i] = stepSection(r, g, right[i]);
  }
  // Without this the next block would restart from old histories.
  bandPass_[0] = l;
  bandPass_[1] = r;
}

void CFilters::setSampleRate(float rate) {
  // An unusable rate keeps the design finite.
  sampleRate_ = rate >= 1.0f && rate < 2147483647.0f ? static_cast<int32_t>(rate) : 44100;
  design(0);
  design(1);
}

void CFilters::reset() {
  for (Section& s : bandPass_) s.x = s.x1 = s.x2 = s.y = s.y1 = s.y2 = 0.0;
}
