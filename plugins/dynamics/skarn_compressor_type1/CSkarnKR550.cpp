#include "CSkarnKR550.h"

#include <cfloat>
#include <cmath>

#include "DspCommon.h"

CSkarnKR550::CSkarnKR550(double rate) : sampleRate(floorSampleRate(rate)) {
  setParam(kInputGain, 0.5);
  setParam(kAttackMs, 5.0);
  setParam(kReleaseMs, 50.0);
  setParam(kThreshold, 0.5);
}

CSkarnKR550::~CSkarnKR550() = default;

void CSkarnKR550::reset() { gain = 1.0; }

void CSkarnKR550::setSampleRate(double rate) { sampleRate = floorSampleRate(rate); }

double CSkarnKR550::coefficientFor(double ms, double rate) { return std::exp(std::log(0.01) / (ms * rate * 0.001)); }

void CSkarnKR550::setParam(int type, double value) {
  switch (type) {
    case kInputGain: inputGain = 2.0 * value; break;
    case kAttackMs: attackCoefficient = coefficientFor(value, sampleRate); break;
    case kReleaseMs: releaseCoefficient = coefficientFor(value, sampleRate); break;
    case kThreshold: {
      // x = 0 gives an infinite threshold: nothing is ever compressed.
      const float cube = std::pow((float)value, 3.f);
      threshold = 1.f / (60.f * cube);
      break;
    }
    default: break;
  }
}

double CSkarnKR550::process(float left, float right, float* outLeft, float* outRight) {
  const float m = left >= right ? left : right;  // signed: the larger sample, not the louder
  // A non-finite sample would leave the envelope not a number for good.
  const float p = std::isfinite(m) ? (float)inputGain * m : 0.f;
  // Squares beyond the float range would pin the envelope at infinity.
  const float e = (float)std::fmin((double)p * p, (double)FLT_MAX);
  const double k = e > envelope ? attackCoefficient : releaseCoefficient;
  envelope = e + (envelope - e) * k;
  envelope = flushDenormal((float)envelope);
  const double s = std::sqrt(envelope);
  if (s >= threshold) {
    const float g = (float)(threshold / s);
    gain = g >= 0.f ? g : 0.0;  // NaN becomes 0
  } else {
    gain = 1.0;
  }
  *outLeft = (float)(left * gain);
  *outRight = (float)(right * gain);
  return gain;
}

void CSkarnKR550::restart() {
  reset();
  envelope = 0.0;
}
