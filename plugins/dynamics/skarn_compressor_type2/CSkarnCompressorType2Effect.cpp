/*
 * Feeds the normalised parameters to two shared Skarn compressors and applies the linked gain of
 * the first to both channels. Parameter changes reach the DSP through applySettings, which
 * translates the plug-in's parameter indices into the compressor's setting types. Makeup stays
 * outside the compressor: it becomes an output factor that processBlock multiplies in itself.
 */
#include "CSkarnCompressorType2Effect.h"

#include "CSkarnCompressorType2Editor.h"

#include <cstdio>

namespace {

// A VST host identifies the plug-in by this value, so it must stay fixed for saved projects to
// find it.
const VstInt32 kUniqueId = CCONST('S', 'c', 'b', '5');

// Indexed by the parameter enum of the class, so both must keep the same order. The status texts
// restate these ranges in their own formulas and need the same edits.
constexpr ParameterRow kParameters[CSkarnCompressorType2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Ratio", kUnitRatio, 1.f, 11.f, 2.f, kTaperLinear},
    {"Attack", kUnitMilliseconds, 1.f, 1000.f, 50.f, kTaperLogarithmic},
    {"Release", kUnitMilliseconds, 50.f, 5000.f, 200.f, kTaperLogarithmic},
    {"Makeup", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Mode", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meters Mode", kUnitStep, 0.f, 2.f, 2.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The compressor's setting types.
enum { kDetectorMode = 0, kAttackTime = 1, kReleaseTime = 2, kThresholdLevel = 3, kRatioSlope = 4 };

}  // namespace

CSkarnCompressorType2Effect::CSkarnCompressorType2Effect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn Compressor Type 2", MeterStyle::kReduction),
      first(getSampleRate(), CSkarnCompressor::Curves::Standard, CSkarnCompressor::Start::Unset),
      second(getSampleRate(), CSkarnCompressor::Curves::Standard, CSkarnCompressor::Start::Unset) {
  // Runs once both compressors are constructed, and in this class's constructor so that virtual
  // calls arrive at its overrides.
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnCompressorType2Effect::~CSkarnCompressorType2Effect() = default;

AEffEditor* CSkarnCompressorType2Effect::createEditor() { return new CSkarnCompressorType2Editor(this); }

// Resends everything whichever parameter changed, so both compressors hold the same settings
// afterwards.
void CSkarnCompressorType2Effect::applySettings(VstInt32) {
  struct Forward {
    int type;
    VstInt32 index;
  };
  // Setting types and parameter indices are numbered differently: kThreshold is parameter 2 but
  // goes to type 3, and kMode is parameter 7 but goes to type 0. The array order is the order of
  // the calls.
  static const Forward kOrder[] = {{kDetectorMode, kMode},
                                   {kAttackTime, kAttack},
                                   {kReleaseTime, kRelease},
                                   {kThresholdLevel, kThreshold},
                                   {kRatioSlope, kRatio}};
  for (const Forward& f : kOrder) {
    const double x = toNormalized(f.index);
    first.setParam(f.type, x);
    second.setParam(f.type, x);
  }
  setOutputFactorFrom(kMakeup);
}

void CSkarnCompressorType2Effect::resetDsp() {
  first.reset();
  second.reset();
}

void CSkarnCompressorType2Effect::setDspSampleRate(double rate) {
  first.setSampleRate(rate);
  second.setSampleRate(rate);
}

void CSkarnCompressorType2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                               VstInt32 outputCount) {
  // Read once per call, so the whole block uses one makeup value.
  const float factor = outputFactor();
  // The makeup is applied before the gain here, so the chain adds no factor.
  runChain(inputs, outputs, frames, outputCount, 1.f, [this, factor](float& l, float& r, bool) {
    const float g = (float)first.processStereo(l, r);
    // With a factor of 2 and a gain of 0.5, a sample of 0.4 becomes 0.8 and then 0.4 again.
    l = (factor * l) * g;
    r = (factor * r) * g;
    // Leaves the makeup out, so the reported reduction is 0.5 in that example although the level
    // is unchanged.
    return 1.f - g;
  });
}

void CSkarnCompressorType2Effect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -60.f * x, text); break;
    case kRatio:
      // Only exactly 1 reads as infinite; the formula would give 11.0:1 there. Just below, x =
      // 0.99 reads 10.9:1, and x = 0.1 reads 2.0:1.
      if (x == 1.f)
        std::snprintf(text, kSkarnStatusTextSize, "%s", "Ratio : Inf.");
      else
        skarnStatusNumber("Ratio : %.1f:1", 10.f * x + 1.f, text);
      break;
    case kAttack: skarnStatusNumber("Attack Time : %.1f ms", skarnPower(x, 1000.f), text); break;
    // The constants restate the Release row, which runs from 50 to 50 * 100 = 5000 ms.
    case kRelease: skarnStatusNumber("Release Time : %.1f ms", 50.f * skarnPower(x, 100.f), text); break;
    case kMakeup: skarnStatusNumber("Makeup Gain : %.1f dB", 40.f * x - 20.f, text); break;
    case kMode: skarnStatusTwoState(x, "Mode", "Peak", "RMS", text); break;
    case kMetersMode: skarnStatusMeters(x, text); break;
    default: text[0] = 0; break;
  }
}
