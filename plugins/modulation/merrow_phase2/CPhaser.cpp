#include "CPhaser.h"

#include <cmath>

#include "DspCommon.h"
#include "PredictedFlush.h"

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
  const float k0 = (1.f - w[0]) / (1.f + w[0]), k1 = (1.f - w[1]) / (1.f + w[1]);
  const int count = stages;
  const int last = count - 1;
  const bool shaped = analog > 0.5f;
  const float wetGain = wet, dryGain = dry;
  // The last stage's outputs feed the next frame: kept in registers, so the
  // chain of one frame does not wait on a store and a load.
  float fed0 = outputs[last][0], fed1 = outputs[last][1];
  for (int i = 0; i < n; ++i) {
    float s0 = flushDenormalPredicted(left[i]), s1 = flushDenormalPredicted(right[i]);
    if (shaped) {
      s0 = flushDenormalPredicted(1.5f * s0 / (1.f + std::fabs(s0)));
      s1 = flushDenormalPredicted(1.5f * s1 / (1.f + std::fabs(s1)));
    }
    float v0 = flushDenormalPredicted(s0) + f * flushDenormalPredicted(fed0);
    float v1 = flushDenormalPredicted(s1) + f * flushDenormalPredicted(fed1);
    for (int s = 0; s < count; ++s) {
      const float y0 = k0 * flushDenormalPredicted(v0 + outputs[s][0]) - inputs[s][0];
      const float y1 = k1 * flushDenormalPredicted(v1 + outputs[s][1]) - inputs[s][1];
      inputs[s][0] = flushDenormalPredicted(v0);
      inputs[s][1] = flushDenormalPredicted(v1);
      outputs[s][0] = y0;
      outputs[s][1] = y1;
      v0 = y0;
      v1 = y1;
    }
    fed0 = v0;
    fed1 = v1;
    left[i] = flushDenormal(flushDenormalPredicted(fed0) * wetGain + left[i] * dryGain);
    right[i] = flushDenormal(flushDenormalPredicted(fed1) * wetGain + right[i] * dryGain);
  }
}
