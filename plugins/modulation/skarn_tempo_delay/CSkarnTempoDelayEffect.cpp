#include "CSkarnTempoDelayEffect.h"

#include <cmath>

#include "CSkarnTempoDelayEditor.h"
#include "DspCommon.h"
#include "EffectTraits.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 't', 'm', '5');

EffectTraits thirdGenerationTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kThird;
  t.family = EffectFamily::kSkarn;
  return t;
}

}  // namespace

CSkarnTempoDelayEffect::CSkarnTempoDelayEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, thirdGenerationTraits(), kNumParams, kUniqueId, "Skarn Tempo Delay"),
      engine(kEngineRate) {
  // The engine knows no rate until it is given one; without it every tap
  // would sit at no delay until the host set a rate.
  engine.setSampleRate((float)internalRate);
  defineParameter(kInternalUse, "Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone, 0.f);
  defineParameter(kBypass, "Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger, 0.f);
  defineParameter(kTempo, "Tempo", kUnitNone, 20.f, 999.f, 120.f, kTaperLinear, 0.f);
  defineParameter(kSync, "Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger, 0.f);
  defineParameter(kMix, "Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear, 0.f);
  static const char* const kTapNames[3][6] = {
      {"Dly 1 In", "Dly 1 Level", "Dly 1 Pan", "Dly 1 Note", "Dly 1 Tri", "Dly 1 Dot"},
      {"Dly 2 In", "Dly 2 Level", "Dly 2 Pan", "Dly 2 Note", "Dly 2 Tri", "Dly 2 Dot"},
      {"Dly 3 In", "Dly 3 Level", "Dly 3 Pan", "Dly 3 Note", "Dly 3 Tri", "Dly 3 Dot"}};
  static const float kPanDefaults[3] = {-100.f, 0.f, 100.f};
  static const float kNoteDefaults[3] = {2.f, 3.f, 2.f};
  static const float kDotDefaults[3] = {0.f, 1.f, 1.f};
  for (int tap = 0; tap < 3; ++tap) {
    const VstInt32 base = kDly1In + 6 * tap;
    const char* const* names = kTapNames[tap];
    defineParameter(base, names[0], kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger, 0.f);
    defineParameter(base + 1, names[1], kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear, 0.f);
    defineParameter(base + 2, names[2], kUnitPercent, -100.f, 100.f, kPanDefaults[tap], kTaperLinear, 0.f);
    defineParameter(base + 3, names[3], kUnitStep, 0.f, 4.f, kNoteDefaults[tap], kTaperInteger, 0.f);
    defineParameter(base + 4, names[4], kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger, 0.f);
    defineParameter(base + 5, names[5], kUnitSwitch, 0.f, 1.f, kDotDefaults[tap], kTaperInteger, 0.f);
  }
  defineParameter(kFeedback, "Feedback", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear, 0.f);
  defineParameter(kMasterLevel, "Master Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear, 0.f);
  defineParameter(kFiltersIn, "Filters In", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger, 0.f);
  defineParameter(kHpf, "HPF", kUnitHertz, 20.f, 4000.f, 20.f, kTaperLogarithmic, 0.f);
  defineParameter(kLpf, "LPF", kUnitHertz, 20.f, 16000.f, 16000.f, kTaperLogarithmic, 0.f);
  completeConstruction();
}

CSkarnTempoDelayEffect::~CSkarnTempoDelayEffect() = default;

AEffEditor* CSkarnTempoDelayEffect::createEditor() { return new CSkarnTempoDelayEditor(this); }

void CSkarnTempoDelayEffect::parameterChanged(VstInt32) {
  // Every engine setting follows whatever changed.
  engine.setParam(C3Delay::kMix, toNormalized(kMix));
  engine.setParam(1, toNormalized(kDly1In));
  engine.setParam(5, toNormalized(kDly2In));
  engine.setParam(9, toNormalized(kDly3In));
  engine.setParam(4, toNormalized(kDly1Pan));
  engine.setParam(8, toNormalized(kDly2Pan));
  engine.setParam(12, toNormalized(kDly3Pan));
  engine.setParam(3, toNormalized(kDly1Level));
  engine.setParam(7, toNormalized(kDly2Level));
  engine.setParam(11, toNormalized(kDly3Level));
  engine.setParam(C3Delay::kFeedback, toNormalized(kFeedback));
  engine.setParam(C3Delay::kFilterSwitch, toNormalized(kFiltersIn));
  engine.setParam(C3Delay::kLowPass, toNormalized(kLpf));
  engine.setParam(C3Delay::kHighPass, toNormalized(kHpf));
  outputGain = (float)std::pow(10.0, (40.0 * toNormalized(kMasterLevel) - 20.0) / 20.0);
  tempoValue = toNormalized(kTempo);
  syncValue = toNormalized(kSync);
  bypassTarget = toNormalized(kBypass);
  // Engaging bypass silences the lines, so the delay fades back in empty.
  if (bypassTarget == 1.f) resume();
}

void CSkarnTempoDelayEffect::setSampleRate(float rate) {
  if (rate == 0.f) rate = 44100.f;
  AudioEffectX::setSampleRate(rate);
  internalRate = wholeSampleRate(rate);
  engine.setSampleRate((float)internalRate);
  setParameter(kBypass, getParameter(kBypass));
}

void CSkarnTempoDelayEffect::suspend() { engine.clear(); }

void CSkarnTempoDelayEffect::resume() { engine.clear(); }

void CSkarnTempoDelayEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                          VstInt32 outputCount) {
  if (frames < 1 || inputCount < 1 || outputCount < 2) return;
  bypass.beginBlock(bypassTarget, frames);
  if (syncValue > 0.5f) {
    updateTimeInfo();
    tempoValue = (float)((tempo - 20.0) * 0.0010214504596527069);
  }
  for (int tap = 0; tap < 3; ++tap) {
    const VstInt32 base = kDly1Note + 6 * tap;
    engine.setParam(C3Delay::kTime1 + 4 * tap,
                    noteLengthMs(toNormalized(base), toNormalized(base + 1), toNormalized(base + 2)));
  }
  const float* inL = inputs[0];
  const float* inR = inputCount >= 2 ? inputs[1] : inputs[0];
  for (VstInt32 i = 0; i < frames; ++i) {
    const float fade = bypass.next();
    const float in0 = inL[i], in1 = inR[i];
    if (fade == 1.f) {
      outputs[0][i] = in0;
      outputs[1][i] = in1;
      continue;
    }
    float yL, yR;
    engine.process(flushDenormal(in0), flushDenormal(in1), &yL, &yR);
    yL = flushDenormal(yL * outputGain);
    yR = flushDenormal(yR * outputGain);
    outputs[0][i] = (in0 - yL) * fade + yL;
    outputs[1][i] = (in1 - yR) * fade + yR;
  }
}
