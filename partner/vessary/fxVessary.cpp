/*
 * Splits each channel into high, band and low parts, remixes them with their gains, adds filtered
 * bass taken from the mono sum and, if switched on, limits the result. process does this per
 * sample: splitChannel for each side, the shared s1 and s2 stages, a high-pass per side, then the
 * detector and its envelope. setParam and setSampleRate keep the coefficients in step through
 * updateCoefficients, so process only reads them. The stages are recursive: what they hold shapes
 * later samples until it is cleared.
 */
#include "fxVessary.h"

#include <cmath>

#include "BiquadStep.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFirstIntegratorRate = 7047.216349541931;   // k1 * rate
constexpr double kSecondIntegratorRate = 704.7216349541932;  // k2 * rate
constexpr double kWeightNew = 0.0003;
constexpr double kWeightHeld = 0.9997;
// Keeps the integrators out of the denormal range.
constexpr double kIntegratorBias = 1e-29;
constexpr double kBandShare = 1.5;
constexpr float kSubBassBandwidth = 1.5f;
constexpr float kDetectorHighPassHz = 120.f;
constexpr float kDetectorLowPassHz = 8000.f;
constexpr float kDetectorBandwidth = 0.5f;
constexpr float kLowestSubBassHz = 32.f;

bool isFiniteValue(double v) { return std::isfinite(v); }
bool isFiniteValue(const BiquadFilter& f) {
  return std::isfinite(f.x1) && std::isfinite(f.x2) && std::isfinite(f.y1) && std::isfinite(f.y2);
}

// Silence for a sample that is not a number; a finite one held to +-1000.
double heldInput(float x) {
  if (!std::isfinite(x)) return 0.0;
  const double v = x;
  return v > fxVessary::kInputHold ? fxVessary::kInputHold : v < -fxVessary::kInputHold ? -fxVessary::kInputHold : v;
}

double usableRate(float rate) { return rate > 0.f && std::isfinite(rate) ? rate : 44100.0; }

}  // namespace

fxVessary::fxVessary(float rate) : sampleRate(44100.0) {
  // The negated test also catches a rate that is not a number.
  if (!(rate >= kLowestConstructionRate)) rate = kLowestConstructionRate;
  setSampleRate(rate);
  highGain = 0.0;
  lowGain = 0.0;
  limiterSwitch = 0.0;
  levelSensitivity = 1.0;
  subBassAmount = 0.0;
  subBassFrequency = 120.0;
  attackTime = 0.0;
  releaseTime = 250.0;
  envelope = 0.0;
  // Repeats the reset made inside setSampleRate, because the coefficients worked out there did not
  // yet use the values just assigned.
  reset();
}

double fxVessary::timeCoefficient(double ms, double rate) {
  // 0 ms (and anything that is not a positive time) follows at once.
  if (!(ms > 0.0)) return 0.0;
  // After ms has passed, 1 % of the distance is left: 10 ms at 44100 Hz is 441 samples, and
  // 0.01^(1/441) is about 0.9896 per sample.
  return std::pow(0.01, 1.0 / (ms * rate * 0.001));
}

void fxVessary::setParam(int type, float value) {
  // A value that is not a number keeps the setting.
  if (!std::isfinite(value)) type = -1;
  switch (type) {
    case kLowGain:
      // 0 to 1 maps to 0 to 12 dB: 0 gives a gain of 1, and 1 gives 10^0.6, about 3.98.
      lowGain = std::pow(10.f, value * 12.f * 0.05f);
      break;
    case kHighGain:
      highGain = std::pow(10.f, value * 12.f * 0.05f);
      break;
    case kLimiterSwitch:
      limiterSwitch = value;
      break;
    case kSubBassAmount:
      subBassAmount = value;
      break;
    case kSubBassFrequency:
      // This equals 32 * 8^value: 0 gives 32 Hz, 0.5 about 90.5 Hz and 1 gives 256 Hz.
      subBassFrequency = kLowestSubBassHz * std::pow(2.f, std::log(8.f) * value / std::log(2.f));
      break;
    case kLevelSensitivity:
      levelSensitivity = value;
      break;
    case kAttackTime:
      attackTime = value;
      attackCoefficient = timeCoefficient(attackTime, sampleRate);
      break;
    case kReleaseTime:
      releaseTime = value;
      releaseCoefficient = timeCoefficient(releaseTime, sampleRate);
      break;
    default:
      break;
  }
  updateCoefficients();
}

void fxVessary::setSampleRate(float rate) {
  sampleRate = usableRate(rate);
  reset();
}

void fxVessary::clearChannel(Channel& c) { c = Channel{}; }

// The envelope and the last sub-bass values survive this; clearAll drops them as well. The
// coefficients zeroed here are derived again at the end, so process can run straight afterwards.
void fxVessary::reset() {
  k1 = k2 = 0.0;
  weightNew = weightHeld = 0.0;
  H = K = 0.0;
  for (Channel& c : channels) clearChannel(c);
  s1 = s2 = 0.0;
  attackCoefficient = timeCoefficient(attackTime, sampleRate);
  releaseCoefficient = timeCoefficient(releaseTime, sampleRate);
  clearBiquad(subBassLeft);
  clearBiquad(subBassRight);
  clearBiquad(detectorHighPass);
  clearBiquad(detectorLowPass);
  updateCoefficients();
}

void fxVessary::clearAll() {
  reset();
  envelope = 0.0;
  lastSubBass[0] = lastSubBass[1] = 0.f;
}

void fxVessary::updateCoefficients() {
  weightNew = kWeightNew;
  weightHeld = kWeightHeld;
  k1 = kFirstIntegratorRate / sampleRate;
  k2 = kSecondIntegratorRate / sampleRate;
  const float rate = (float)sampleRate;
  designHighPass(subBassLeft, (float)subBassFrequency, kSubBassBandwidth, rate);
  designHighPass(subBassRight, (float)subBassFrequency, kSubBassBandwidth, rate);
  designHighPass(detectorHighPass, kDetectorHighPassHz, kDetectorBandwidth, rate);
  designLowPass(detectorLowPass, kDetectorLowPassHz, kDetectorBandwidth, rate);
  // H and K weight the new input and the held value of the s1 low-pass; as they sum to 1, a
  // constant input passes s1 at unity gain. At 120 Hz and a rate of 44100, H is about 0.0171.
  H = 2.0 * std::sin(kPi * subBassFrequency / sampleRate);
  K = 1.0 - H;
}

inline double fxVessary::splitChannel(Channel& c, double x) const {
  // Above full scale the factor would turn negative and invert the high
  // band; it stops at 0 (the band is silent) instead.
  const double factor = 1.0 - std::fabs(x) * levelSensitivity;
  c.levelFactor = factor > 0.0 ? factor : 0.0;
  // The weights are per sample and not scaled by the rate, giving a time constant of about 3300
  // samples. A steady |x| of 0.25 at sensitivity 1 settles at 0.75, so louder input gets less high
  // band.
  c.smoothedLevel = weightHeld * c.smoothedLevel + weightNew * c.levelFactor;
  // band integrates the two previous high-pass values, and low the new band plus the one before,
  // so hp1, hp2 and previousBand may move on only after both sums.
  c.band = c.band + k1 * c.hp1 + k1 * c.hp2 + kIntegratorBias;
  c.low = c.low + k2 * c.band + k2 * c.previousBand + kIntegratorBias;
  // The high part is what remains of x, so hp + 1.5 * band + low gives x back when both gains and
  // the smoothed level are 1.
  const double hp = x - kBandShare * c.band - c.low;
  c.hp2 = c.hp1;
  c.hp1 = hp;
  c.previousBand = c.band;
  return (float)(c.smoothedLevel * highGain * hp + lowGain * c.low + kBandShare * c.band + kIntegratorBias);
}

float fxVessary::process(float left, float right, float* leftOut, float* rightOut) {
  const double l = heldInput(left), r = heldInput(right);
  const double dryLeft = splitChannel(channels[0], l);
  const double dryRight = splitChannel(channels[1], r);

  const float sum = (float)l + (float)r;
  s1 = H * sum + K * s1;
  s2 = 2.0 * H * s1 + K * s2;
  lastSubBass[0] = tickBiquadInline(subBassLeft, (float)s2);
  lastSubBass[1] = tickBiquadInline(subBassRight, (float)s2);

  float outL = (float)(lastSubBass[0] * subBassAmount + dryLeft);
  float outR = (float)(lastSubBass[1] * subBassAmount + dryRight);
  // On this path the outputs skip the ceiling, and the detector filters and envelope are not
  // advanced.
  if (!(limiterSwitch > 0.5)) {
    *leftOut = outL;
    *rightOut = outR;
    return 1.0f;
  }

  // The louder channel by magnitude, so a negative peak counts as a
  // positive one.
  const float peak = std::fabs(outL) > std::fabs(outR) ? std::fabs(outL) : std::fabs(outR);
  const double u = tickBiquadInline(detectorHighPass, tickBiquadInline(detectorLowPass, peak));
  // The coefficient is the share of the old distance that is kept: releasing from 1 towards 0.5
  // with 0.9 gives 0.95, and a coefficient of 0 jumps straight to u.
  envelope = u > envelope ? u + (envelope - u) * attackCoefficient : u + (envelope - u) * releaseCoefficient;
  // Below 1 nothing is divided, so quiet signals are not raised; an envelope of 2 turns 1.8 into
  // 0.9.
  if (envelope >= 1.0) {
    outL = (float)(outL / envelope);
    outR = (float)(outR / envelope);
  }
  // The envelope comes from a filtered peak and can read lower than the real one, so a hard clamp
  // catches what the division leaves above the ceiling.
  if (outL > kCeiling) outL = kCeiling;
  if (outL < -kCeiling) outL = -kCeiling;
  if (outR > kCeiling) outR = kCeiling;
  if (outR < -kCeiling) outR = -kCeiling;
  *leftOut = outL;
  *rightOut = outR;
  return (float)(1.5 * envelope);
}

// A value that is not finite would keep circulating in a feedback path. Each group is tested and
// cleared by itself, so a failed left channel leaves the right channel, the sub-bass and the
// limiter state alone.
void fxVessary::restartStagesNotFinite() {
  for (Channel& c : channels)
    if (!(isFiniteValue(c.levelFactor) && isFiniteValue(c.smoothedLevel) && isFiniteValue(c.band) &&
          isFiniteValue(c.low) && isFiniteValue(c.hp1) && isFiniteValue(c.hp2) && isFiniteValue(c.previousBand)))
      clearChannel(c);
  if (!(isFiniteValue(s1) && isFiniteValue(s2) && isFiniteValue(subBassLeft) && isFiniteValue(subBassRight))) {
    s1 = s2 = 0.0;
    clearBiquad(subBassLeft);
    clearBiquad(subBassRight);
    lastSubBass[0] = lastSubBass[1] = 0.f;
  }
  if (!(isFiniteValue(envelope) && isFiniteValue(detectorHighPass) && isFiniteValue(detectorLowPass))) {
    envelope = 0.0;
    clearBiquad(detectorHighPass);
    clearBiquad(detectorLowPass);
  }
}
