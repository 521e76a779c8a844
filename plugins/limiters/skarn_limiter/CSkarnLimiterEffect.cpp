/*
 * Runs each stereo frame through compressor, equaliser and maximiser, with the equaliser on either
 * side of the compressor. Settings travel separately: applySettings copies the normalised
 * parameters into the three processors, and processBlock reads only what was left there. A new
 * sample rate is stored in the processors first and then followed by a full resend of the
 * settings, because the filter designs depend on the rate.
 */
#include "CSkarnLimiterEffect.h"

#include <cstdio>

#include "CSkarnLimiterEditor.h"

namespace {

// Hosts recognise a VST plug-in by this number when they reload a project, so a changed id leaves
// saved sessions without their plug-in.
const VstInt32 kUniqueId = CCONST('S', 'l', 'i', '5');

// Rows are matched to the parameter enum by position, so the two must keep the same order and
// length. Threshold is stored as a positive 0..60 and gets its minus sign only in getStatusText.
constexpr ParameterRow kParameters[CSkarnLimiterEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Attack", kUnitMilliseconds, 1.f, 1000.f, 50.f, kTaperLogarithmic},
    {"Release", kUnitMilliseconds, 50.f, 5000.f, 200.f, kTaperLogarithmic},
    {"Output Gain", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"EQ Pre CP", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"100 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"300 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"1 Khz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"3 Khz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"10 Khz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Meters Mode", kUnitStep, 0.f, 2.f, 2.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Setting types of the compressor and of the maximiser.
enum { kAttackTime = 1, kReleaseTime = 2, kThresholdLevel = 3 };
// The same numbers mean different things to the two processors: 3 is the compressor's threshold
// but the maximiser's input gain.
enum { kMaximizerRelease = 2, kMaximizerInputGain = 3 };
// The maximiser's release, 100^0.8 * 0.01 s, is fixed.
const float kMaximizerReleaseSetting = 0.8f;

}  // namespace

// The parameters are defined in the body, after the three processors have been constructed, so
// whatever that step sends finds them ready.
CSkarnLimiterEffect::CSkarnLimiterEffect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn Limiter", MeterStyle::kReduction),
      compressor_(getSampleRate()),
      equaliser_(getSampleRate()),
      maximizer_((int)getSampleRate(), CMaximizer::Form::SkarnLimiter) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnLimiterEffect::~CSkarnLimiterEffect() = default;

AEffEditor* CSkarnLimiterEffect::createEditor() { return new CSkarnLimiterEditor(this); }

// Every change sends every setting: the bands are redesigned and the
// compressor's coefficients recomputed at the current rate.
void CSkarnLimiterEffect::applySettings(VstInt32) {
  compressor_.setParam(kAttackTime, toNormalized(kAttack));
  compressor_.setParam(kReleaseTime, toNormalized(kRelease));
  compressor_.setParam(kThresholdLevel, toNormalized(kThreshold));
  // The bands take normalised gains: 0.5 becomes 24 * 0.5 - 12 = 0 dB, the default, at which
  // process skips the band.
  equaliser_.setLowShelf(100.f, toNormalized(kBand100));
  equaliser_.setPeak1(300.f, toNormalized(kBand300));
  equaliser_.setPeak2(1000.f, toNormalized(kBand1k));
  equaliser_.setPeak3(3000.f, toNormalized(kBand3k));
  equaliser_.setHighShelf(10000.f, toNormalized(kBand10k));
  // 100^0.8 * 0.01 s is about 0.4 s; no parameter moves it, but it is sent along with the rest.
  maximizer_.setParam(kMaximizerRelease, kMaximizerReleaseSetting);
  // Output Gain acts ahead of the maximiser, so raising it drives the limiting harder instead of
  // scaling the finished output.
  maximizer_.setParam(kMaximizerInputGain, toNormalized(kOutputGain));
  eqPosition = toNormalized(kEqPre);
}

// The equaliser keeps its filter states here; resetDspObjects is the one that clears them as well.
void CSkarnLimiterEffect::resetDsp() {
  compressor_.reset();
  maximizer_.reset();
}

void CSkarnLimiterEffect::setDspSampleRate(double rate) {
  compressor_.setSampleRate(rate);
  maximizer_.setSampleRate((float)rate);
  // This only stores the rate. The bands keep coefficients for the old one until the resend below,
  // so that call has to stay last.
  equaliser_.setSampleRate((float)rate);
  // Re-sends every setting at the new rate.
  setParameter(kBypass, toNormalized(kBypass));
}

void CSkarnLimiterEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                       VstInt32 outputCount) {
  // Read once per block, so a change of equaliser position takes effect at a block boundary and
  // never between two samples of a block.
  const bool pre = equaliserBeforeCompressor();
  runChain(inputs, outputs, frames, outputCount, 1.f, [this, pre](float& l, float& r, bool) {
    if (pre) {
      l = equaliser_.process(0, l);
      r = equaliser_.process(1, r);
    }
    // One gain is computed from both channels and applied to both, which keeps the stereo balance
    // while compressing.
    const float g = (float)compressor_.processStereo(l, r);
    l = l * g;
    r = r * g;
    if (!pre) {
      l = equaliser_.process(0, l);
      r = equaliser_.process(1, r);
    }
    maximizer_.processStereo(l, r, &l, &r);
    // Reports the compressor's reduction alone: a gain of 0.25 returns 0.75, and unity gain
    // returns 0. What the maximiser takes off is not included.
    return 1.f - g;
  });
}

// Pins 0 and 1 are labelled "1 Out" and "2 Out"; for another index the properties stay untouched.
bool CSkarnLimiterEffect::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
  if (index < 0 || index > 1) return false;
  std::snprintf(properties->label, sizeof properties->label, "%1d Out", (int)(index + 1));
  properties->flags = kVstPinIsActive | kVstPinIsStereo;
  return true;
}

// The formulas repeat the ranges of kParameters, so a changed row needs the same change here. A
// threshold x of 0.25 reads -15.0 dB and an output gain x of 0.75 reads 10.0 dB. An index without
// a case, such as kInternalUse, gives an empty text.
void CSkarnLimiterEffect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -60.f * x, text); break;
    case kAttack: skarnStatusNumber("Attack Time : %.1f ms", skarnPower(x, 1000.f), text); break;
    case kRelease: skarnStatusNumber("Release Time : %.1f ms", 50.f * skarnPower(x, 100.f), text); break;
    case kOutputGain: skarnStatusNumber("Output Gain : %.1f dB", 40.f * x - 20.f, text); break;
    case kEqPre: skarnStatusTwoState(x, "Equalizer", "Pre", "Post", text); break;
    case kBand100:
    case kBand300:
    case kBand1k:
    case kBand3k:
    case kBand10k: skarnStatusNumber("Equalizer : %.1f dB", 24.f * x - 12.f, text); break;
    case kMetersMode: skarnStatusMeters(x, text); break;
    default: text[0] = 0; break;
  }
}
