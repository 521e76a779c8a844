/*
 * Gates, distorts, convolves and filters a stereo signal, then scales it by the output gain.
 * Settings arrive as values from 0 to 1 and are turned at once into the thresholds, factors and
 * filter designs that the audio path reads. That path exists twice, sample by sample and in runs,
 * and both must be changed together to keep giving the same bits. The channels share one gate
 * gain, so left has to be stepped before right; convolvers and filter sections are kept per
 * channel.
 */
#include "CDriver.h"

#include <cmath>

namespace {

// Added between stages so that silence leaves about 1e-18 in the recursions instead of letting
// them decay into slow denormal numbers. Against a sample of 0.5 it vanishes in rounding.
constexpr float kOffset = 1e-18f;
constexpr double kOffsetD = (double)kOffset;
constexpr double kDbToLog = 0.11512925464970228;
// Highest section frequency as a share of the sample rate.
constexpr double kHighestShare = 0.499;

// a^x in single precision as 2^(x log2 a).
float powerOf(float a, float x) { return std::exp2(x * std::log2(a)); }

}  // namespace

// outputGain starts at 0, so a new driver is silent until setParam sets the output. A rate of 0
// becomes 44100, since 0.499 times 0 would put both cutoffs at 0.
CDriver::CDriver(int32_t rate)
    : convolvers{CConvolver(44100), CConvolver(44100)}, sampleRate(rate == 0 ? 44100.f : (float)rate) {
  designFilters(0);
  designFilters(1);
}

CDriver::~CDriver() = default;

void CDriver::setSampleRate(float rate) {
  sampleRate = rate;
  designFilters(0);
  designFilters(1);
}

// 22000 Hz passes unchanged at a rate of 44100, where the limit is 22005.9, but becomes 15968 Hz
// at 32000.
double CDriver::limitFrequency(double frequency, double rate) {
  const double highest = kHighestShare * rate;
  return frequency > highest ? highest : frequency;
}

// highPassHz and lowPassHz keep the requested values and are limited only here, so a cutoff
// lowered by a low rate comes back when the rate rises.
void CDriver::designFilters(int channel) {
  const double rate = sampleRate;
  sections[channel].designHighPass(limitFrequency(highPassHz, rate), rate, q);
  sections[2 + channel].designLowPass(limitFrequency(lowPassHz, rate), rate, q);
}

void CDriver::setParam(int32_t type, float x) {
  if (!(x >= 0.f)) x = 0.f;  // NaN too
  if (x > 1.f) x = 1.f;
  switch (type) {
    case kLowPass:
      lowPassHz = 100.f * powerOf(220.f, x);
      designFilters(0);
      designFilters(1);
      break;
    case kHighPass:
      highPassHz = 20.f * powerOf(500.f, x);
      designFilters(0);
      designFilters(1);
      break;
    case kFilterSlope:
      q = 0.5f + 2.5f * x;
      designFilters(0);
      designFilters(1);
      break;
    case kDrive:
      drive = x;
      break;
    case kGateThreshold:
      // x = 0 gives exactly 0.01, which stepGate's strict comparison takes as gate out; x = 0.5
      // gives 0.12.
      gateThreshold = 0.44f * x * x + 0.01f;
      break;
    case kGateAttack: {
      const float t = powerOf(400.f, x);
      // The gain grows tenfold over t milliseconds' worth of steps: t = 1 at 44100 gives
      // 10^(1/44.1), about 1.054. A stereo frame makes two steps.
      attackFactor = std::pow(10.0, 1.0 / ((double)t * 0.001 * sampleRate));
      break;
    }
    case kGateRelease: {
      const float t = 50.f * powerOf(80.f, x);
      releaseFactor = 1.0 / std::pow(10.0, 1.0 / ((double)t * 0.001 * sampleRate));
      break;
    }
    case kOutput:
      // kDbToLog is ln(10) / 20, so x = 0.5 means 0 dB and a factor of 1, and x = 1 means 20 dB
      // and a factor of 10.
      outputGain = (float)std::exp((double)(40.f * x - 20.f) * kDbToLog);
      break;
    case kFilterIn:
      filterIn = x;
      break;
    case kDriverIn:
      driverIn = x;
      break;
    case kGateIn:
      gateIn = x;
      break;
    case kCrustifier: {
      crustifier = x;
      const int32_t k = (int32_t)(7.f * x);
      convolvers[0].selectImpulse(k);
      convolvers[1].selectImpulse(k);
      break;
    }
    default:
      break;
  }
}

float CDriver::stepGate(float x) {
  // A gate that is out stands open: whatever a step would do, the gain is 1.
  if (!(gateThreshold > 0.01f && gateIn >= 0.5f)) {
    gateGain = 1.f;
    return 1.f;
  }
  // The signed sample: negative half-waves count as below the threshold.
  if (x >= gateThreshold && gateGain < 1.f) gateGain = (float)(gateGain * attackFactor);
  // A step that would bring the gain to 0.001 or below is dropped. The floor is needed because the
  // attack only multiplies: from 0 the gate could never open again.
  if (x < gateThreshold) {
    const float t = (float)(gateGain * releaseFactor);
    if (t > 0.001f) gateGain = t;
  }
  return gateGain;
}

float CDriver::process(int channel, float x, float* out) {
  const float xin = x + kOffset;
  const float g = stepGate(xin);
  lastGateGain = g;
  float s = xin * g;
  if (drive > 0.01f && driverIn > 0.5f) {
    const float e = 0.9f - 0.7f * drive;
    // A negative base with a fractional exponent gives NaN, so the magnitude is raised and the
    // sign put back. At full drive e is 0.2, and 0.01 becomes about 0.08.
    s = s > 0.f ? e * std::pow(s, e) : -(e * std::pow(-s, e));
    s += kOffset;
  }
  if (crustifier > 0.f) s = convolvers[channel].process(s) + kOffset;
  if (filterIn > 0.5f) {
    const double v = (double)s + kOffsetD;
    const double h = sections[channel].tick(v);
    const double y = sections[2 + channel].tick(h + kOffsetD);
    *out = (float)((double)outputGain * y) + kOffset;
  } else {
    *out = s * outputGain;
  }
  return lastGateGain;
}

void CDriver::runStagesStereo(const float* left, const float* right, float* stagedLeft, float* stagedRight, int n) {
  const float* in[2] = {left, right};
  float* s[2] = {stagedLeft, stagedRight};
  const bool driving = drive > 0.01f && driverIn > 0.5f;
  const float e = 0.9f - 0.7f * drive;
  auto shape = [e](float v) { return (v > 0.f ? e * std::pow(v, e) : -(e * std::pow(-v, e))) + kOffset; };
  if (gateThreshold > 0.01f && gateIn >= 0.5f) {
    // stepGate's steps with the gain and the settings in locals; the drive
    // of each sample in the same loop, so the gain's recursion runs beside
    // the power laws.
    const float threshold = gateThreshold;
    const double attack = attackFactor, release = releaseFactor;
    float g = gateGain;
    auto gate = [&](float x) {
      const float xin = x + kOffset;
      if (xin >= threshold && g < 1.f) g = (float)(g * attack);
      if (xin < threshold) {
        const float t = (float)(g * release);
        if (t > 0.001f) g = t;
      }
      return xin * g;
    };
    if (driving) {
      for (int i = 0; i < n; ++i) {
        // Each call moves g, so left must come before right here, as in the loop without drive;
        // swapping them would change the gains.
        const float gatedL = gate(in[0][i]);
        const float gatedR = gate(in[1][i]);
        s[0][i] = shape(gatedL);
        s[1][i] = shape(gatedR);
      }
    } else {
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c) s[c][i] = gate(in[c][i]);
    }
    gateGain = lastGateGain = g;
  } else {
    // The gate is out: it stands open.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) s[c][i] = (in[c][i] + kOffset) * 1.f;
    gateGain = lastGateGain = 1.f;
    if (driving)
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) s[c][i] = shape(s[c][i]);
  }
  if (crustifier > 0.f)
    for (int c = 0; c < 2; ++c) {
      // A convolver holds one channel's state only, so finishing the left run before starting the
      // right gives the same result as alternating.
      convolvers[c].processBlock(s[c], n);
      for (int i = 0; i < n; ++i) s[c][i] = s[c][i] + kOffset;
    }
}

float CDriver::processBlockStereo(const float* left, const float* right, float* outLeft, float* outRight, int n) {
  return processBlockStereoThen(left, right, n, [outLeft, outRight](int i, float l, float r) {
    outLeft[i] = l;
    outRight[i] = r;
  });
}

// Only signal history is emptied, not the filter coefficients. The gate restarts from full gain,
// not from its floor.
void CDriver::clearSignal() {
  for (CConvolver& c : convolvers) c.clear();
  for (DriverSection& s : sections) s.lastInput = s.x1 = s.x2 = s.lastOutput = s.y1 = s.y2 = 0.0;
  gateGain = lastGateGain = 1.f;
}
