#include "CPhaser.h"

#include <cmath>

#include "DspCommon.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

int32_t flooredRate(double r) {
  // NaN and rates beyond int land on the floor too.
  if (!(r >= CPhaser::kLowestRate && r < 2147483647.0)) return CPhaser::kLowestRate;
  return static_cast<int32_t>(r);
}

}  // namespace

CPhaser::CPhaser(int sampleRate) : rate(flooredRate(sampleRate)) {
  reset();
  setParam(kMix, 1.f);
  setParam(kStages, 0.5f);
  setParam(kLowContour, 0.1f);
  setParam(kResonance, 0.f);
  setParam(kInvert, 0.f);
  setParam(kWidth, 1.f);
  setParam(kAnalog, 0.f);
  setParam(kHighContour, 0.5f);
}

float CPhaser::cornerFor(float value) const {
  const float power = std::exp2(value * (std::log(kCornerSpan) / std::log(2.f)));
  return static_cast<float>(kTwoPi * kLowestCornerHz * static_cast<double>(power) / static_cast<double>(rate));
}

void CPhaser::setParam(int type, float value) {
  // NaN counts as 0.
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  switch (type) {
    case kMix:
      mix = v;
      dry = std::sqrt(1.f - v);
      wet = std::sqrt(v);
      break;
    case kStages: stages = 2 + static_cast<int32_t>(std::floor(v * 22.99f)); break;
    case kLowContour: lowW = cornerFor(v); break;
    case kHighContour: highW = cornerFor(v); break;
    case kResonance: resonance = v; break;
    case kInvert: invert = v >= 0.5f ? 1.f : 0.f; break;
    case kWidth: widthShare = v < 0.01f ? 0.01f : v; break;
    case kAnalog: analog = v; break;
    default: break;
  }
}

void CPhaser::setSweep(double position) { sweepPos = static_cast<float>(position); }

void CPhaser::reset() {
  for (int s = 0; s < kMaxStages; ++s) {
    inputs[s][0] = inputs[s][1] = 0.f;
    outputs[s][0] = outputs[s][1] = 0.f;
  }
}

void CPhaser::setSampleRate(double r) { rate = flooredRate(r); }

float CPhaser::processChannel(int channel, float x) {
  const int c = channel & 1;
  const float f = resonance * (invert == 1.f ? -kFeedbackLimit : kFeedbackLimit);
  lastFeedback = f;
  const float span = highW - lowW;
  const float g = lowW + sweepPos * span;
  float w = g;
  if (c == 1) {
    const float m = lowW + (1.f - sweepPos) * span;
    w = g + widthShare * (m - g);
  }
  const float k = (1.f - w) / (1.f + w);
  const int last = stages - 1;
  float v = flushDenormal(x) + f * flushDenormal(outputs[last][c]);
  for (int s = 0; s < stages; ++s) {
    const float y = k * flushDenormal(v + outputs[s][c]) - inputs[s][c];
    inputs[s][c] = flushDenormal(v);
    outputs[s][c] = y;
    v = y;
  }
  return flushDenormal(outputs[last][c]);
}

float CPhaser::process(int channel, float x, float& out) {
  float v = flushDenormal(x);
  if (analog > 0.5f) v = flushDenormal(1.5f * v / (1.f + std::fabs(v)));
  const float y = processChannel(channel, v);
  out = flushDenormal(y * wet + x * dry);
  return out;
}

void CPhaser::processBlockStereo(float* left, float* right, int n) {
  if (n <= 0) return;
  const float f = resonance * (invert == 1.f ? -kFeedbackLimit : kFeedbackLimit);
  lastFeedback = f;
  const float span = highW - lowW;
  const float g = lowW + sweepPos * span;
  const float mirrored = lowW + (1.f - sweepPos) * span;
  const float w[2] = {g, g + widthShare * (mirrored - g)};
  const float k[2] = {(1.f - w[0]) / (1.f + w[0]), (1.f - w[1]) / (1.f + w[1])};
  const int count = stages;
  const int last = count - 1;
  const bool shaped = analog > 0.5f;
  const float wetGain = wet, dryGain = dry;
  float* io[2] = {left, right};
  for (int i = 0; i < n; ++i) {
    float v[2];
    for (int c = 0; c < 2; ++c) {
      float s = flushDenormal(io[c][i]);
      if (shaped) s = flushDenormal(1.5f * s / (1.f + std::fabs(s)));
      v[c] = flushDenormal(s) + f * flushDenormal(outputs[last][c]);
    }
    for (int s = 0; s < count; ++s) {
      const float y0 = k[0] * flushDenormal(v[0] + outputs[s][0]) - inputs[s][0];
      const float y1 = k[1] * flushDenormal(v[1] + outputs[s][1]) - inputs[s][1];
      inputs[s][0] = flushDenormal(v[0]);
      inputs[s][1] = flushDenormal(v[1]);
      outputs[s][0] = y0;
      outputs[s][1] = y1;
      v[0] = y0;
      v[1] = y1;
    }
    for (int c = 0; c < 2; ++c) {
      const float y = flushDenormal(outputs[last][c]);
      io[c][i] = flushDenormal(y * wetGain + io[c][i] * dryGain);
    }
  }
}
