/*
 * Runs the limiter by passing sample pairs through one maximiser that returns a single gain for
 * both channels. Threshold, release and brick wall are forwarded when they change, while bypass
 * and meter mode are looked up where they are used. The audio loop steps six meter states on local
 * copies and stores them after the block. The needles then read the pair that the meter mode
 * selects.
 */
#include "CSkarnHardLimiterEffect.h"

#include <cmath>

#include "CSkarnHardLimiterEditor.h"

namespace {

// Hosts store this id with their projects, so it has to stay the same for those to find the
// plug-in.
const VstInt32 kUniqueId = CCONST('S', 'h', 'l', '5');

// The row order must match the parameter enum. Threshold is kept as a positive amount from 0 to 30
// dB and gets its minus sign only in the status text.
constexpr ParameterRow kParameters[CSkarnHardLimiterEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Threshold", kUnitDecibels, 0.f, 30.f, 0.f, kTaperLinear},
    {"Release", kUnitMilliseconds, 1.f, 1000.f, 251.f, kTaperLogarithmic},
    {"BrickWall", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Meters Mode", kUnitStep, 0.f, 2.f, 2.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The maximiser's setting types.
enum { kMaximizerRelease = 2, kMaximizerInputGain = 3, kMaximizerBrickWall = 5 };

}  // namespace

// The maximiser is a member and so exists before the constructor body defines the parameters,
// whose settings are meant for it.
CSkarnHardLimiterEffect::CSkarnHardLimiterEffect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn Hard Limiter", MeterStyle::kReduction),
      maximizer_((int)getSampleRate(), CMaximizer::Form::SkarnHardLimiter) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnHardLimiterEffect::~CSkarnHardLimiterEffect() = default;

AEffEditor* CSkarnHardLimiterEffect::createEditor() { return new CSkarnHardLimiterEditor(this); }

// Only the changed parameter reaches the maximiser.
void CSkarnHardLimiterEffect::applySettings(VstInt32 index) {
  switch (index) {
    // Threshold acts as input gain: a higher setting drives the signal harder into the ceiling
    // instead of moving the ceiling.
    case kThreshold: maximizer_.setParam(kMaximizerInputGain, toNormalized(kThreshold)); break;
    case kRelease: maximizer_.setParam(kMaximizerRelease, toNormalized(kRelease)); break;
    case kBrickWall: maximizer_.setParam(kMaximizerBrickWall, toNormalized(kBrickWall)); break;
    default: break;
  }
}

void CSkarnHardLimiterEffect::resetDsp() { maximizer_.reset(); }

void CSkarnHardLimiterEffect::setDspSampleRate(double rate) { maximizer_.setSampleRate((float)rate); }

void CSkarnHardLimiterEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                           VstInt32 outputCount) {
  // The output count alone decides between mono and stereo, so two outputs require two valid input
  // pointers.
  const bool stereo = outputCount == 2;
  const float* inL = inputs[0];
  const float* inR = stereo ? inputs[1] : inputs[0];
  float* outL = outputs[0];
  float* outR = stereo ? outputs[1] : nullptr;
  const double d = meterFallFactor();
  float m[kMeterCount];
  for (int i = 0; i < kMeterCount; ++i) m[i] = meters[i];

  // A change of bypass takes effect at the next block.
  if (getParameter(kBypass) >= 0.5f) {
    for (VstInt32 n = 0; n < frames; ++n) {
      outL[n] = inL[n];
      if (stereo) outR[n] = inR[n];
      // During bypass the maximiser is not run and keeps its state, while all the meters fall by
      // the factor d per sample.
      for (int i = 0; i < kMeterCount; ++i) m[i] = flushDenormal((float)(m[i] * d));
    }
  } else {
    for (VstInt32 n = 0; n < frames; ++n) {
      // Both samples are taken before the outputs are written, which allows processing in place.
      // Flushing keeps denormal values from slowing the maximiser.
      const float l = flushDenormal(inL[n]);
      const float r = stereo ? flushDenormal(inR[n]) : l;
      meterStep(m[kInputLeft], l, d);
      if (stereo) meterStep(m[kInputRight], r, d);
      float left = 0.f, right = 0.f;
      const float g = maximizer_.processStereo(l, r, &left, &right);
      // Both gain meters get the same g, so in stereo the two channels are metered with equal
      // gain.
      meterStep(m[kGainLeft], g, d);
      if (stereo) meterStep(m[kGainRight], g, d);
      outL[n] = left;
      if (stereo) outR[n] = right;
      meterStep(m[kOutputLeft], left, d);
      if (stereo) meterStep(m[kOutputRight], right, d);
      for (int i = 0; i < kMeterCount; ++i) m[i] = flushDenormal(m[i]);
    }
  }
  for (int i = 0; i < kMeterCount; ++i) meters[i] = m[i];
}

// The normalized mode is scaled back to its step: 0, 0.5 and 1 become 0, 1 and 2 for input, output
// and gain. Adding the channel to the left index needs the right state to follow the left one in
// the enum.
float CSkarnHardLimiterEffect::needle(int channel) {
  const float mode = 2.f * toNormalized(kMetersMode);
  float level = 0.f;
  // The range check comes before the cast, because converting a NaN or a huge float to int is
  // undefined. Such a mode leaves the level at 0.
  if (mode >= 0.f && mode < 3.f) {
    switch ((int)mode) {
      case 0: level = meters[kInputLeft + channel]; break;
      case 1: level = meters[kOutputLeft + channel]; break;
      case 2: level = meters[kGainLeft + channel]; break;
      default: break;
    }
  }
  // The power below 1 spreads out low levels on the scale: 0.25 gives about 0.35, 0.5 about 0.52
  // and 1 gives 0.75.
  return 0.75f * std::pow(level, 0.54f);
}

// The needle indexes 12 and 13 lie outside the six parameters, so they cannot clash with a
// setting. Other indexes read 0.
float CSkarnHardLimiterEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  if (index == kLeftNeedle) return needle(0);
  if (index == kRightNeedle) return needle(1);
  return 0.f;
}

void CSkarnHardLimiterEffect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -30.f * x, text); break;
    // The time is 1000 to the power x, so x = 0.8 shows about 251 ms, the default.
    case kRelease: skarnStatusNumber("Release Time : %.1f ms", skarnPower(x, 1000.f), text); break;
    case kBrickWall: skarnStatusTwoState(x, "BrickWall", "On", "Off", text); break;
    case kMetersMode: skarnStatusMeters(x, text); break;
    default: text[0] = 0; break;
  }
}
