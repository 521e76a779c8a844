/*
 * Offers two separate paths: a drive-dependent curve followed by a DC blocker, and a two-stage
 * low-pass for the tape sound. Drive and tape settings are held in atomics. process compares the
 * stored drive with the one last designed and recomputes the curve's coefficients when they
 * differ, so setParam itself stays cheap. Each path keeps its own memory per channel, with channel
 * 0 in the first slot and any other channel in the second.
 */
#include "CTubeWarmer.h"

#include <cmath>

#include "DspCommon.h"
#include "RangeGuards.h"

namespace caddow {

namespace {

constexpr int32_t kDefaultRate = 44100;
constexpr float kDeadZone = 1e-9f;
constexpr float kLowestOutput = -1.f;
// Far beyond any real signal; a held sample keeps every memory finite.
constexpr float kSampleBound = 1000.f;

// Square root of the magnitude, 0 inside the dead zone.
float safeRoot(float v) {
  // NaN fails both comparisons and gives 0.
  if (v > kDeadZone) return std::sqrt(v);
  if (v < -kDeadZone) return std::sqrt(-v);
  return 0.f;
}

// A memory that falls into the dead zone is kept as exactly 0, so silence
// settles to silence.
float settled(float v) { return v >= -kDeadZone && v <= kDeadZone ? 0.f : v; }

// A non-finite sample would stay in the DC blocker for good: it enters as
// silence, and an absurd one is held to the bound.
float enteringSample(float x) {
  if (!std::isfinite(x)) return 0.f;
  return flushDenormal(x > kSampleBound ? kSampleBound : (x < -kSampleBound ? -kSampleBound : x));
}

}  // namespace

CTubeWarmer::CTubeWarmer(int32_t rate) : sampleRate(rate >= 1 ? rate : kDefaultRate) {
  setParam(kDrive, 0.f);
  setParam(kTapeAmount, 0.f);
}

CTubeWarmer::~CTubeWarmer() = default;

// Drive is stored already scaled to 0.1 .. 10, and getParam returns that scaled value, not the
// setting passed in.
void CTubeWarmer::setParam(int type, float value) {
  if (type == kDrive) {
    // Outside 0..1 the design's divisors can reach 0.
    drive.store(clampUnit(value) * 9.9f + 0.1f, std::memory_order_relaxed);
  } else if (type == kTapeAmount) {
    tapeAmount.store(value, std::memory_order_relaxed);
    tapeBase.store(value > 0.f ? 0.7f : 0.4f, std::memory_order_relaxed);
  }
}

float CTubeWarmer::getParam(int type) const {
  if (type == kDrive) return drive.load(std::memory_order_relaxed);
  if (type == kTapeAmount) return tapeAmount.load(std::memory_order_relaxed);
  return 0.f;
}

// Derives the curve from k = 12 / drive, which lies between 1.2 and 120 for the stored drive
// range. The offsets are chosen so that both halves of the curve pass through 0 at x = 0: c0
// cancels the root of c1, and q1 cancels the root of q2. At drive 10, c1 is about 0.0344 with root
// 0.1856, and c0 is -0.1856.
void CTubeWarmer::design(float newDrive) {
  k = 12.f / newDrive;
  k2 = ((k * 2.f) * 780.f) / 33.f;
  const float d = (k * k) * 2.f - 1.f;
  e = safeRoot(d) + 1.f;
  c0 = (2.f - e) * 0.5f;
  c1 = ((k * k - e) + 1.f) * 0.5f;
  // Since d + 1 = 2 k k, m equals -(sqrt(d) - 1) squared, and safeRoot takes its magnitude. It
  // would be 0 at k = 1, a drive of 12, and the division below would fail; the drive limit of 10
  // prevents that.
  const float m = safeRoot(d) * 2.f - (k * 2.f) * k;
  e2 = e / safeRoot(m);
  const float scaledRate = static_cast<float>(sampleRate.load(std::memory_order_relaxed)) * 0.1f;
  // Just under 1 at common rates, for example 4410 / 4411 at 44100, so a constant curve output
  // slowly fades away.
  hp = scaledRate / (scaledRate + 1.f);
  l = e2 * e2 + 1.f;
  q1 = -k2 / safeRoot(l);
  q3 = ((e2 * 2.f) * k2) / safeRoot(l);
  q2 = (k2 * k2) / l;
  const float w = (q2 * 4.f + q3 * 2.f) - 1.f;
  // p is twice the negative half's value at x = -0.5 before gain, so g scales that point to -p /
  // (p + 1).
  p = q1 * 2.f + safeRoot(w);
  g = 2.f / (p + 1.f);
  designDrive = newDrive;
}

// Two one-pole stages in series, the second fed by the first's new state. c feeds back the
// difference between the states, and b must not be 1 because of the divisor.
float CTubeWarmer::lowPass(int channel, float x, float b, float c) {
  const int j = channel != 0;
  float& s1 = lowPassState1[j];
  float& s2 = lowPassState2[j];
  s1 = s1 + ((c / (1.f - b) + c) * (s1 - s2) + (x - s1)) * b + kDenormalGuard;
  s2 = s2 + (s1 - s2) * b + kDenormalGuard;
  return s2;
}

void CTubeWarmer::process(int channel, float x, float* out) {
  const float currentDrive = drive.load(std::memory_order_relaxed);
  if (currentDrive != designDrive) design(currentDrive);
  x = enteringSample(x);
  float y;
  if (x >= 0.f)
    y = (safeRoot((e - x) * x + c1) + c0) * g;
  else
    y = -((safeRoot(q2 - (x + q3) * x) + q1) * g);

  const int j = channel != 0;
  float result = ((y - previousCurve[j]) + previousOutput[j]) * hp;
  if (result < kLowestOutput) result = kLowestOutput;  // there is no upper bound
  result = flushDenormal(result);
  // A null out drops the sample, but the memories below still advance.
  if (out) *out = result;
  previousCurve[j] = settled(y);
  // The limited result is what feeds back, so the DC blocker continues from the value actually
  // output.
  previousOutput[j] = settled(result);
}

void CTubeWarmer::processStereo(float left, float right, float* outLeft, float* outRight) {
  const float x[2] = {enteringSample(left), enteringSample(right)};
  const float difference = x[0] - x[1];
  // Half of difference plus its magnitude is the positive part, so this is the larger input: 0.2
  // and -0.5 give 0.7 - 0.5 = 0.2.
  const float larger = static_cast<float>((difference + std::fabs(difference)) * 0.5) + x[1];
  float* const outs[2] = {outLeft, outRight};
  for (int j = 0; j < 2; ++j) {
    const float y = larger >= 0.f ? (safeRoot((e - x[j]) * x[j] + c1) + c0) * g
                                  : -((safeRoot(q2 - (x[j] + q3) * x[j]) + q1) * g);
    float result = ((y - previousCurve[j]) + previousOutput[j]) * hp;
    if (result < kLowestOutput) result = kLowestOutput;
    result = flushDenormal(result);
    if (outs[j]) *outs[j] = result;
    previousCurve[j] = settled(y);
    previousOutput[j] = settled(result);
  }
}

float CTubeWarmer::processTape(int channel, float x, float* out) {
  // b is about 0.736 with the tape amount at 0 or below, and 0.838 above it. The 0 passed for c
  // removes the feedback term.
  const float b = static_cast<float>(0.34 * tapeBase.load(std::memory_order_relaxed) + 0.6);
  const float result = flushDenormal(lowPass(channel, enteringSample(x), b, 0.f));
  if (out) *out = result;
  return result;
}

float CTubeWarmer::processTapeStereo(float left, float right, float* outLeft, float* outRight) {
  processTape(0, left, outLeft);
  return processTape(1, right, outRight);
}

void CTubeWarmer::setSampleRate(float rate) {
  // The negated range rejects NaN too, and the upper bound keeps the cast within int32_t; a
  // rejected rate leaves the old one in place.
  if (!(rate >= 1.f && rate < 2147483520.f)) return;
  const int32_t whole = static_cast<int32_t>(rate);
  if (whole != sampleRate.load(std::memory_order_relaxed)) sampleRate.store(whole, std::memory_order_relaxed);
}

// Clears the tape low-pass only; restart also clears the DC blocker's memories. Neither touches
// the settings.
void CTubeWarmer::reset() {
  for (int j = 0; j < 2; ++j) lowPassState1[j] = lowPassState2[j] = 0.f;
}

void CTubeWarmer::restart() {
  reset();
  for (int j = 0; j < 2; ++j) previousCurve[j] = previousOutput[j] = 0.f;
}

}  // namespace caddow
