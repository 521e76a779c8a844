/*
 * Turns one channel's samples into a gated signal. setParam converts normalised settings into
 * per-sample steps, a floor gain and filter designs, so that process only has to add and compare.
 * In process, the filtered sidechain feeds the envelope, the envelope drives the state machine,
 * the machine ramps gateGain, and that is blended with the floor. Steps and hold length depend on
 * the sample rate in force when they are set.
 */
#include "CSkarnGateExpander.h"

#include <cmath>

#include "DspCommon.h"
#include "RangeGuards.h"

namespace {

// base^x staged as 2^(x * ln(base) / ln 2) in single precision.
float power(float x, float base) { return std::pow(2.f, x * std::log(base) / std::log(2.f)); }

const float kBandwidthOctaves = 2.f;
// The casts keep the single-precision values: (double)0.99f is about 0.9900000095. A plain double
// literal would change the results slightly.
const double kEnvelopeFall = (double)0.99f;
const double kMillisecond = (double)0.001f;

}  // namespace

// No filter is designed here; that happens in setParam or setSampleRate.
CSkarnGateExpander::CSkarnGateExpander(double rate) : sampleRate(floorSampleRate(rate)) {
  clearBiquad(lowPass);
  clearBiquad(highPass);
}

CSkarnGateExpander::~CSkarnGateExpander() = default;

void CSkarnGateExpander::reset() {
  state = kClosed;
  holdCounter = 0;
  envelope = 0.0;
}

float CSkarnGateExpander::highPassHertz(float x) { return 20.f * power(x, 200.f); }
float CSkarnGateExpander::lowPassHertz(float x) { return 20.f * power(x, 800.f); }

void CSkarnGateExpander::designHighPassFilter() {
  designHighPass(highPass, highPassHertz(highPassSetting), kBandwidthOctaves, (float)sampleRate);
}

void CSkarnGateExpander::designLowPassFilter() {
  designLowPass(lowPass, lowPassHertz(lowPassSetting), kBandwidthOctaves, (float)sampleRate);
}

// The filter settings are stored normalised, so both filters can be redesigned here without
// setting the parameters again.
void CSkarnGateExpander::setSampleRate(double rate) {
  sampleRate = floorSampleRate(rate);
  designHighPassFilter();
  designLowPassFilter();
}

void CSkarnGateExpander::setParam(int type, double x) {
  const float xf = (float)x;
  switch (type) {
    case kAttack: {
      const float ms = 0.2f * power(xf, 8500.f);
      // Gain added per sample for a rise from 0 to 1 in ms milliseconds. At 44100 Hz, 0.2 ms is
      // 8.82 samples, so the step is about 0.113 and the gate is fully open on the 9th sample.
      attackStep = 1000.0 / ((double)ms * sampleRate);
      break;
    }
    case kDecay: decayStep = 1000.0 / ((double)power(xf, 9000.f) * sampleRate); break;
    case kThreshold: threshold = std::exp((1.0 - x) * -90.0 * kDbToLog); break;
    // x = 1 gives a floor of 0, silence when closed; x = 0 gives a floor of 1, so the gate has no
    // audible effect.
    case kRange: floorGain = 1.0 - x; break;
    case kHold: holdLength = (2198.0 * x + 2.0) * sampleRate * kMillisecond; break;
    case kHighPass:
      highPassSetting = xf;
      designHighPassFilter();
      break;
    case kLowPass:
      lowPassSetting = xf;
      designLowPassFilter();
      break;
    case kListen: listen = x; break;
    default: break;
  }
}

double CSkarnGateExpander::process(float x, float* out) {
  // A non-finite sample would leave the filters and the envelope not a
  // number for good, freezing the gate.
  const float y = tickBiquad(highPass, tickBiquad(lowPass, std::isfinite(x) ? x : 0.f));
  // Signed: a negative sidechain pulls the envelope down, below 0 if it lasts.
  if (y > envelope)
    envelope = y;
  else
    envelope = kEnvelopeFall * envelope + (double)(0.01f * y);

  // One sample may pass through several stages, in this order.
  if (state == kClosed && envelope >= threshold) state = kOpening;
  // Separate ifs rather than else branches, so a sample that crosses the threshold already takes
  // its first attack step.
  if (state == kOpening) {
    gateGain = flushDenormal((float)(gateGain + attackStep));
    if (gateGain >= 1.0) {
      gateGain = 1.0;
      holdCounter = truncToStep(holdLength, 2147483647);
      state = kHolding;
    }
  }
  if (state == kHolding) {
    // The hold runs out even while the envelope stays high and is not restarted by it. At 0 the
    // gate remains open until the envelope drops below the threshold.
    if (holdCounter > 0)
      --holdCounter;
    else if (envelope < threshold)
      state = kClosing;
  }
  if (state == kClosing) {
    gateGain = flushDenormal((float)(gateGain - decayStep));
    if (envelope >= threshold) {
      state = kOpening;  // the ramp up starts from here at the next sample
    } else if (!(gateGain > 0.0)) {
      // The negated test is also true for a gain that is not a number, which therefore ends at 0
      // too.
      gateGain = 0.0;
      state = kClosed;
    }
  }
  envelope = flushDenormal(envelope);

  // Linear blend between floor and unity: a floor of 0.2 with gateGain 0.5 gives 0.6.
  const double applied = (1.0 - gateGain) * floorGain + gateGain;
  *out = listen < 0.5 ? (float)(applied * x) : y;
  // In listen mode the output is the sidechain, yet the gain is still returned, so the meter keeps
  // following the gate.
  return applied;
}

void CSkarnGateExpander::restart() {
  reset();
  clearBiquad(lowPass);
  clearBiquad(highPass);
  gateGain = 0.0;
}
