#include "CTapeColor.h"

#include <cmath>

#include "BiquadStep.h"

namespace {

constexpr float kDetectorBias = 1e-29f;

// 1000^(-1/(ms rate / 1000)), or a NaN when that is not a usable coefficient.
float timeCoefficient(float ms, float sampleRate) {
  const float c = std::pow(1000.f, -1.f / (ms * sampleRate * 0.001f));
  return std::isfinite(c) ? c : NAN;
}

}  // namespace

void CTapeColor::updateKnee() {
  const float k = std::pow(threshold, -exponent) * unity;
  if (std::isfinite(k)) knee = k;
}

void CTapeColor::setThreshold(float t) {
  if (!std::isfinite(t)) return;
  threshold = t;
  updateKnee();
}

void CTapeColor::setRatio(float p) {
  if (!std::isfinite(p)) return;
  exponent = p - 1.f;
  updateKnee();
}

void CTapeColor::setMakeup(float dB) {
  const float gain = std::pow(10.f, dB / 20.f);
  if (!std::isfinite(gain)) return;
  unity = 1.f;
  outputGain = gain;
  updateKnee();
}

void CTapeColor::setAttack(float ms, float sampleRate) {
  const float c = timeCoefficient(ms, sampleRate);
  if (!std::isnan(c)) attack = c;
}

void CTapeColor::setRelease(float ms, float sampleRate) {
  const float c = timeCoefficient(ms, sampleRate);
  if (std::isnan(c)) return;
  gainRelease = c;
  envelopeRelease = c;
}

void CTapeColor::setBand(float low, float high, float sampleRate) {
  designHighPass(highPass, low, 1.f, sampleRate);
  designLowPass(lowPass, high, 1.f, sampleRate);
}

void CTapeColor::reset() {
  envelope = 0.f;
  smoothed = 1.f;
  clearBiquad(highPass);
  clearBiquad(lowPass);
}

float CTapeColor::process(float left, float right, float& outLeft, float& outRight) {
  // A sample that is not finite enters as silence, so the detector filters
  // and the envelope never hold one.
  if (!std::isfinite(left)) left = 0.f;
  if (!std::isfinite(right)) right = 0.f;
  float d = std::fabs(left) > std::fabs(right) ? std::fabs(left) : std::fabs(right);
  d = tickBiquadInline(highPass, tickBiquadInline(lowPass, d)) + kDetectorBias;
  if (d < envelope) d = (envelope - d) * envelopeRelease + d;
  envelope = d;
  const float target = d <= threshold ? unity : std::pow(d, exponent) * knee;
  const float coefficient = smoothed <= target ? gainRelease : attack;
  smoothed = (smoothed - target) * coefficient + target;
  // A detector or gain that stopped being finite (an overflow in the
  // filters) restarts from rest, at unity gain.
  if (!std::isfinite(smoothed) || !std::isfinite(envelope)) reset();
  outLeft = smoothed * left * outputGain;
  outRight = right * smoothed * outputGain;
  return smoothed;
}
