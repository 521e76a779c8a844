/*
 * Passes stereo audio through an input gain, the width processor and an output gain, then blends
 * in the untouched input for bypass. A parameter change is turned into gains, a width and a bypass
 * target, which processBlock picks up. The bypass fade supplies the share of dry signal for each
 * sample.
 */
#include "CSkarnStereoWidthEffect.h"

#include <cmath>

#include "CSkarnStereoWidthEditor.h"
#include "SkarnChannelTraits.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'w', 'd', '5');
constexpr float kOffset = 1e-18f;
// ln(10) / 20, so that exp(dB * kDbToLog) is a linear gain.
constexpr double kDbToLog = 0.11512925464970228;

// Spans -20 to +20 dB: 0 gives 0.1, 0.5 gives 1 and 1 gives 10.
float levelGain(float x) { return (float)std::exp((double)(40.f * x - 20.f) * kDbToLog); }

constexpr ParameterRow kParameters[CSkarnStereoWidthEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Level", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Stereo Width", kUnitPercent, 0.f, 200.f, 100.f, kTaperLinear},
    {"Output Level", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnStereoWidthEffect::CSkarnStereoWidthEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, skarnChannelTraits(), kNumParams, kUniqueId, "Skarn Stereo Width"),
      imager((int32_t)getSampleRate()) {
  // Half a millisecond in whole samples: 44100 Hz gives 22.
  declaredDelay = (VstInt32)(0.0005 * (double)getSampleRate());
  setInitialDelay(declaredDelay);
  updateTimeInfo();
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnStereoWidthEffect::~CSkarnStereoWidthEffect() = default;

AEffEditor* CSkarnStereoWidthEffect::createEditor() { return new CSkarnStereoWidthEditor(this); }

// The index is ignored; every derived value is recomputed on any change.
void CSkarnStereoWidthEffect::parameterChanged(VstInt32) {
  imager.setParam(1, toNormalized(kStereoWidth));
  inputGain = levelGain(toNormalized(kInputLevel));
  outputGain = levelGain(toNormalized(kOutputLevel));
  bypassTarget = toNormalized(kBypass);
}

void CSkarnStereoWidthEffect::setSampleRate(float rate) {
  const float r = skarnChannelRate(rate);
  AudioEffectX::setSampleRate(r);
  internalRate = skarnChannelWholeRate(r);
}

void CSkarnStereoWidthEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                           VstInt32 outputCount) {
  if (frames < 1 || inputCount < 2 || outputCount < 2) return;
  bypass.beginBlock(bypassTarget, frames);
  for (VstInt32 i = 0; i < frames; ++i) {
    const float mix = bypass.next();
    // Both inputs are read before either output is written, so the buffers may be shared.
    const float inL = inputs[0][i], inR = inputs[1][i];
    // Full bypass copies the input exactly and skips the imager, whose running weights stay frozen
    // meanwhile.
    if (mix == 1.f) {
      outputs[0][i] = inL;
      outputs[1][i] = inR;
      continue;
    }
    float l, r;
    // Adding and removing kOffset rounds denormal values to zero, as they vanish beside 1e-18 in
    // single precision.
    imager.process((inL + kOffset - kOffset) * inputGain, (inR + kOffset - kOffset) * inputGain, &l, &r);
    l = l * outputGain + kOffset - kOffset;
    r = r * outputGain + kOffset - kOffset;
    outputs[0][i] = (inL - l) * mix + l;
    outputs[1][i] = (inR - r) * mix + r;
  }
}
