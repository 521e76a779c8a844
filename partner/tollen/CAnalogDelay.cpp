#include "CAnalogDelay.h"

#include <cmath>

#include "BiquadStep.h"
#include "DspCommon.h"
#include "RangeGuards.h"

namespace {

constexpr float kFallbackRate = 44100.f;
// A glide this close to its target (in samples) lands on it.
constexpr double kLandingDistance = 0.001;
constexpr double kGlideStep = 0.00008;
constexpr double kGlideKeep = 0.99992;
// The limiter reaches 1 % of a step in 0.1 ms rising and in 500 ms falling.
constexpr double kAttackSeconds = 0.0001;
constexpr double kReleaseSeconds = 0.5;

enum class Design { kHighPass, kLowPass, kPeaking, kHighShelf, kBySetting };

struct PairRow {
  Design design;
  float frequency;
  float gainDb;
  float width;  // bandwidth in octaves, or the shelf slope
};

// The filter bank by pair number; the pairs set by settings are designed by
// setParam.
constexpr PairRow kPairRows[CAnalogDelay::kPairs] = {
    {Design::kHighPass, 120.f, 0.f, 1.6f},    // 0  mode 0 chain
    {Design::kPeaking, 3000.f, 12.f, 2.5f},   // 1  mode 0 chain
    {Design::kHighShelf, 4500.f, -30.f, 1.f}, // 2  mode 0 chain
    {Design::kHighPass, 100.f, 0.f, 2.f},     // 3  mode 1 chain
    {Design::kLowPass, 4800.f, 0.f, 2.f},     // 4  mode 1 chain
    {Design::kPeaking, 3000.f, 3.f, 2.f},     // 5  mode 1 chain
    {Design::kLowPass, 2600.f, 0.f, 1.f},     // 6  mode 2 chain
    {Design::kHighShelf, 5800.f, -30.f, 1.f}, // 7  mode 2 chain
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 8  mode 4 chain, tone set
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 9  mode 4 chain, tone set
    {Design::kPeaking, 65.f, -4.f, 0.5f},     // 10 mode 4 chain
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 11 modes 1 and 3 tone, bass
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 12 modes 1 and 3 tone, treble
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 13 mode 4 tone, tone set
    {Design::kBySetting, 0.f, 0.f, 0.f},      // 14 mode 4 tone, low boost
    {Design::kHighPass, 160.f, 0.f, 2.5f},    // 15 mode 3 chain
    {Design::kLowPass, 1500.f, 0.f, 2.5f},    // 16 mode 3 chain
    {Design::kPeaking, 500.f, -2.f, 0.8f},    // 17 mode 3 chain
};

// Each mode's colouring chain, first pair first, and its feedback factor
// with Vintage on.
struct ModeRow {
  int chain[3];
  int length;
  float vintageFactor;
  float outputFactor;
};
constexpr ModeRow kModeRows[CAnalogDelay::kModes] = {
    {{1, 2, 0}, 3, 0.84f, 2.f},
    {{4, 3, 5}, 3, 1.6f, 2.f},
    {{7, 6, 0}, 2, 1.7f, 2.f},
    {{17, 15, 16}, 3, 2.f, 2.5f},
    {{9, 8, 10}, 3, 2.f, 2.f},
};
constexpr float kPlainFeedbackFactor = 2.f;

float usableRate(float rate) { return rate > 0.f && std::isfinite(rate) ? rate : kFallbackRate; }

void makePassThrough(BiquadFilterWithRate& f) {
  f.a1 = f.a2 = f.b1 = f.b2 = 0.f;
  f.b0 = 1.f;
}

}  // namespace

CAnalogDelay::CAnalogDelay(float rate)
    : sampleRate(usableRate(rate)), lineL(kLineSize), lineR(kLineSize) {
  // The pairs set by settings pass the signal unchanged until set.
  for (auto& pair : echoFilterBank)
    for (BiquadFilterWithRate& f : pair) makePassThrough(f);
  writePosition = 0;
  linesFilled = false;
  computeLimiterFactors();
  designFilters();
}

CAnalogDelay::~CAnalogDelay() = default;

void CAnalogDelay::computeLimiterFactors() {
  attack = std::pow(0.01, 1.0 / (sampleRate * kAttackSeconds));
  release = std::pow(0.01, 1.0 / (sampleRate * kReleaseSeconds));
}

void CAnalogDelay::designFilters() {
  for (int p = 0; p < kPairs; ++p) {
    const PairRow& row = kPairRows[p];
    for (BiquadFilterWithRate& f : echoFilterBank[p]) {
      switch (row.design) {
        case Design::kHighPass: designHighPass(f, row.frequency, row.width, sampleRate); break;
        case Design::kLowPass: designLowPass(f, row.frequency, row.width, sampleRate); break;
        case Design::kPeaking: designPeaking(f, row.frequency, row.gainDb, row.width, sampleRate); break;
        case Design::kHighShelf: designHighShelf(f, row.frequency, row.gainDb, row.width, sampleRate); break;
        case Design::kBySetting: break;
      }
      clearBiquad(f, sampleRate);
    }
  }
}

void CAnalogDelay::clear() {
  writePosition = 0;
  linesFilled = false;
  designFilters();
}

void CAnalogDelay::setSampleRate(float rate) {
  rate = usableRate(rate);
  if (rate != sampleRate) {
    sampleRate = rate;
    clear();
  }
  computeLimiterFactors();
  designFilters();
}

void CAnalogDelay::setParam(int code, float x) {
  auto both = [&](int pair, auto design) {
    for (BiquadFilterWithRate& f : echoFilterBank[pair]) design(f);
  };
  if (code == kDelayTime) {
    if (!(x > 0.f)) x = 0.f;
    targetDelay = x < (float)kLineLength ? x : (float)kLineLength;
    return;
  }
  x = clampUnit(x);
  const float rate = sampleRate;
  switch (code) {
    case kRepeats: repeats = x; break;
    case kPingPong:
      pingPong = x;
      pingPongWidth = 2.f * x - 1.f;
      rootLeft = std::sqrt(1.f - x);
      rootRight = std::sqrt(x);
      break;
    case kEchoMode: mode = truncToStep(4.0 * x, kModes - 1); break;
    case kEchoLevel: echoLevelGain = (float)std::pow(10.0, (24.0 * x - 12.0) / 20.0); break;
    case kVintage: vintage = x; break;
    case kBass:
      both(11, [&](BiquadFilterWithRate& f) { designPeaking(f, 120.f, 20.f * x - 10.f, 2.7f, rate); });
      break;
    case kTreble:
      both(12, [&](BiquadFilterWithRate& f) { designPeaking(f, 8100.f, 20.f * x - 10.f, 2.7f, rate); });
      break;
    case kTilt:
      if (x >= 0.5f) {
        both(12, [&](BiquadFilterWithRate& f) { designPeaking(f, 8100.f, 32.f * x - 16.f, 4.f, rate); });
        both(11, [&](BiquadFilterWithRate& f) { designPeaking(f, 120.f, 0.f, 1.f, rate); });
      } else {
        both(11, [&](BiquadFilterWithRate& f) { designPeaking(f, 120.f, 5.f - 10.f * x, 4.f, rate); });
        both(12, [&](BiquadFilterWithRate& f) { designPeaking(f, 8100.f, 0.f, 1.f, rate); });
      }
      break;
    case kLowBoost:
      both(14, [&](BiquadFilterWithRate& f) { designPeaking(f, 80.f, 16.f * x - 8.f, 2.7f, rate); });
      break;
    case kToneSet:
      both(8, [&](BiquadFilterWithRate& f) { designLowPass(f, 1000.f + 2800.f * x, 1.f + 2.f * x, rate); });
      both(9, [&](BiquadFilterWithRate& f) { designHighShelf(f, 3800.f, 35.f * x - 45.f, 1.f, rate); });
      both(13, [&](BiquadFilterWithRate& f) { designHighShelf(f, 3200.f, 24.f * x - 12.f, 0.5f, rate); });
      break;
    default: break;
  }
}

float CAnalogDelay::feedbackGain() const {
  return vintage > 0.5f ? repeats * kModeRows[mode].vintageFactor : repeats * kPlainFeedbackFactor;
}

float CAnalogDelay::readLine(const float* line, int32_t i, int32_t next, float f) const {
  // Positions not written since the last clear are silent.
  const float a = linesFilled || i < writePosition ? line[i] : 0.f;
  const float b = linesFilled || next < writePosition ? line[next] : 0.f;
  return (1.f - f) * a + f * b;
}

float CAnalogDelay::colour(float x, int channel) {
  const ModeRow& row = kModeRows[mode];
  for (int k = 0; k < row.length; ++k) x = tickBiquadInline(echoFilterBank[row.chain[k]][channel], x);
  return x;
}

float CAnalogDelay::tone(float x, int channel) {
  if (mode == 1 || mode == 3) return tickBiquadInline(echoFilterBank[11][channel], tickBiquadInline(echoFilterBank[12][channel], x));
  if (mode == 4) return tickBiquadInline(echoFilterBank[14][channel], tickBiquadInline(echoFilterBank[13][channel], x));
  return x;
}

void CAnalogDelay::restartFromRest() {
  ++restarts;
  writePosition = 0;
  linesFilled = false;
  for (auto& pair : echoFilterBank)
    for (BiquadFilterWithRate& f : pair) clearBiquad(f, sampleRate);
  limiterEnvelope = 0.0;
}

void CAnalogDelay::process(float inL, float inR, float& outL, float& outR, float modulation) {
  if (!std::isfinite(inL)) inL = 0.f;
  if (!std::isfinite(inR)) inR = 0.f;
  const double pull = modulation > 0.f ? (modulation < 1.f ? (double)modulation : 1.0) : 0.0;

  // 1. The read head, in double: far down the lines a float position would
  // quantise the fraction.
  double r = (double)writePosition - (pull * kModulationSamples + currentDelay);
  while (r < 0.0) r += (double)kLineLength;
  int32_t i = (int32_t)r;
  const float f = (float)(r - (double)i);
  if (i >= kLineLength) i -= kLineLength;
  const int32_t next = i + 1 < kLineLength ? i + 1 : 0;
  float vL = readLine(lineL.get(), i, next, f);
  float vR = readLine(lineR.get(), i, next, f);

  // 2. Colour in the loop, or not.
  const bool vintageOn = vintage > 0.5f;
  if (vintageOn) {
    vL = colour(vL, 0);
    vR = colour(vR, 1);
  }
  const float g = feedbackGain();
  const float k = kModeRows[mode].outputFactor;

  // 3. Write and output.
  const float w = pingPongWidth;
  float writeL, writeR;
  if (w >= -0.1f && w <= 0.1f) {
    writeL = vL * 0.5f * g + (1.f - pingPong) * 0.5f * inL;
    writeR = vR * 0.5f * g + pingPong * 0.5f * inR;
    outL = vL * k;
    outR = vR * k;
  } else if (w < -0.1f) {
    const float s = inL + inR;
    writeL = vR * 0.5f * g + s * 0.25f;
    writeR = vL * 0.65f;
    outL = (rootRight * vR + rootLeft * vL) * k;
    outR = (rootLeft * vR + rootRight * vL) * k;
  } else {
    const float s = inL + inR;
    writeL = vR * 0.65f;
    writeR = vL * 0.5f * g + s * 0.25f;
    outL = (rootLeft * vR + rootRight * vL) * k;
    outR = (rootRight * vR + rootLeft * vL) * k;
  }

  // 4. and 5. Colour after the lines, then the output tone.
  if (!vintageOn) {
    outL = colour(outL, 0);
    outR = colour(outR, 1);
  }
  outL = tone(outL, 0);
  outR = tone(outR, 1);

  const bool finite = std::isfinite(writeL) && std::isfinite(writeR) && std::isfinite(outL) && std::isfinite(outR);
  lineL[(size_t)writePosition] = finite ? flushDenormal(writeL) : 0.f;
  lineR[(size_t)writePosition] = finite ? flushDenormal(writeR) : 0.f;

  // 6. The envelope limiter follows the larger magnitude of the two.
  if (finite) {
    const double e = std::fmax(std::fabs(outL), std::fabs(outR));
    const double factor = e > limiterEnvelope ? attack : release;
    limiterEnvelope = flushDenormal((limiterEnvelope - e) * factor + e);
    if (limiterEnvelope >= 1.0) {
      outL = (float)(outL / limiterEnvelope);
      outR = (float)(outR / limiterEnvelope);
    }
  } else {
    outL = outR = 0.f;
  }

  // 7. Clip, then the echo level.
  outL = (outL > kClip ? kClip : (outL < -kClip ? -kClip : outL)) * echoLevelGain;
  outR = (outR > kClip ? kClip : (outR < -kClip ? -kClip : outR)) * echoLevelGain;

  // 8. Glide towards the target.
  const double target = (double)targetDelay;
  currentDelay = target * kGlideStep + currentDelay * kGlideKeep;
  if (std::fabs(target - currentDelay) < kLandingDistance) currentDelay = target;

  // 9. Advance.
  if (++writePosition >= kLineLength) {
    writePosition = 0;
    linesFilled = true;
  }

  // A line or filter that stopped being a number starts again from rest.
  if (!finite) restartFromRest();
}
