#include "C3Delay.h"

#include <algorithm>
#include <cmath>

#include "DspCommon.h"

namespace {

// Keeps the lines out of the denormal range without touching audible levels.
constexpr float kLineOffset = 1e-24f;
// A glide this close to its target (in samples) lands on it.
constexpr double kLandingDistance = 0.001;

float tick(BiquadFilter& f, float x) {
  float y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 + f.a1 * f.y1 + f.a2 * f.y2;
  if (std::fpclassify(y) == FP_SUBNORMAL) y = 0.f;
  f.x2 = f.x1;
  f.x1 = x;
  f.y2 = f.y1;
  f.y1 = y;
  return y;
}

void clearState(BiquadFilter& f) { f.x1 = f.x2 = f.y1 = f.y2 = 0.f; }

}  // namespace

C3Delay::C3Delay(float constructionRate)
    : length((int32_t)wholeSampleRate(constructionRate) * kLineSeconds) {
  for (auto& l : line) l.allocate((size_t)length);
}

C3Delay::~C3Delay() = default;

void C3Delay::setParam(int type, float x) {
  if (!(x >= 0.f)) x = 0.f;
  if (type >= 1 && type <= 12) {
    const int tap = (type - 1) / 4;
    switch ((type - 1) % 4) {
      case 0: tapSwitch[tap] = x; break;
      case 1: {
        // A delay beyond the line would read outside it: the longest is the
        // whole line (the read then meets the oldest sample).
        const double samples = (double)rate * 0.001 * (double)std::max(x, 1.f);
        target[tap] = (float)std::min(samples, (double)length);
        break;
      }
      case 2: level[tap] = x; break;
      case 3: {
        const float p = std::min(x, 1.f);
        panLeft[tap] = std::sqrt(1.f - p);
        panRight[tap] = std::sqrt(p);
        break;
      }
    }
    return;
  }
  switch (type) {
    case kMix:
      mix = std::min(x, 1.f);
      wet = std::sqrt(mix);
      dry = std::sqrt(1.f - mix);
      break;
    case kFeedback: feedback = std::min(x, 1.f); break;
    case kFilterSwitch: filterSwitch = x; break;
    case kLowPass: {
      const float f = 20.f * std::pow(800.f, std::min(x, 1.f));
      designLowPass(lowPassL, f, 1.9f, rate);
      designLowPass(lowPassR, f, 1.9f, rate);
      break;
    }
    case kHighPass: {
      const float f = 20.f * std::pow(200.f, std::min(x, 1.f));
      designHighPass(highPassL, f, 0.9f, rate);
      designHighPass(highPassR, f, 0.9f, rate);
      break;
    }
    default: break;
  }
}

void C3Delay::process(float inL, float inR, float* outL, float* outR) {
  float t[kTaps];
  for (int k = 0; k < kTaps; ++k) {
    int32_t r = writePos[k] - (int32_t)current[k];
    if (r < 0) r += length;
    t[k] = line[k][r];
  }
  const float a = inL + kLineOffset;
  const float b = inR + kLineOffset;
  line[0][writePos[0]] = t[0] * feedback + a;
  line[1][writePos[1]] = (a + b) * 0.5f + t[1] * feedback;
  line[2][writePos[2]] = t[2] * feedback + b;
  written.wrote(length);

  float left = 0.f, right = 0.f;
  for (int k = 0; k < kTaps; ++k) {
    const float e = tapSwitch[k] >= 0.5f ? t[k] * level[k] : 0.f;
    left += e * panLeft[k];
    right += e * panRight[k];
  }
  if (filterSwitch != 0.f) {
    left = tick(highPassL, tick(lowPassL, left));
    right = tick(highPassR, tick(lowPassR, right));
  }
  for (int k = 0; k < kTaps; ++k) {
    if (++writePos[k] >= length) writePos[k] = 0;
    current[k] = (double)target[k] * 0.0001 + current[k] * 0.9999;
    // Close in, the step rounds away a hair short of the target and the
    // whole-sample read would stay one sample early for good.
    if (std::fabs((double)target[k] - current[k]) < kLandingDistance) current[k] = target[k];
  }
  *outL = left * wet + a * dry;
  *outR = right * wet + b * dry;
}

void C3Delay::clear() {
  for (auto& l : line) written.silenceIn(l.get(), length);
  written.restart(writePos[0]);
  clearState(lowPassL);
  clearState(lowPassR);
  clearState(highPassL);
  clearState(highPassR);
}

void C3Delay::setSampleRate(float r) { rate = (float)floorSampleRate(std::isfinite(r) ? r : 0.0); }
