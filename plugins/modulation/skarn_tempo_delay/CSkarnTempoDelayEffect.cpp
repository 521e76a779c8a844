/*
 * Runs the delay engine behind a bypass crossfade and translates the plug-in's normalised
 * parameters into engine settings. A parameter change pushes all settings at once, except the tap
 * times, which processBlock works out anew for each block because the host's tempo can move
 * without any parameter changing. tempoValue is the shared state: parameter changes and synced
 * blocks write it, and the editor displays it. The engine's lines are cleared on suspend, on
 * resume and whenever settings are pushed with bypass on.
 */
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

// Rows follow the order of the parameter enum. Each tap must keep its block of six, since
// processBlock and the editor reach a tap's parameters by adding 6 per tap. The tempo default of
// 120 on 20..999 is the same value as kDefaultTempoValue.
constexpr ParameterRow kParameters[CSkarnTempoDelayEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Tempo", kUnitNone, 20.f, 999.f, 120.f, kTaperLinear},
    {"Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Dly 1 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Dly 1 Level", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Dly 1 Pan", kUnitPercent, -100.f, 100.f, -100.f, kTaperLinear},
    {"Dly 1 Note", kUnitStep, 0.f, 4.f, 2.f, kTaperInteger},
    {"Dly 1 Tri", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Dly 1 Dot", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Dly 2 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Dly 2 Level", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Dly 2 Pan", kUnitPercent, -100.f, 100.f, 0.f, kTaperLinear},
    {"Dly 2 Note", kUnitStep, 0.f, 4.f, 3.f, kTaperInteger},
    {"Dly 2 Tri", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Dly 2 Dot", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Dly 3 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Dly 3 Level", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Dly 3 Pan", kUnitPercent, -100.f, 100.f, 100.f, kTaperLinear},
    {"Dly 3 Note", kUnitStep, 0.f, 4.f, 2.f, kTaperInteger},
    {"Dly 3 Tri", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Dly 3 Dot", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Feedback", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Master Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Filters In", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"HPF", kUnitHertz, 20.f, 4000.f, 20.f, kTaperLogarithmic},
    {"LPF", kUnitHertz, 20.f, 16000.f, 16000.f, kTaperLogarithmic},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnTempoDelayEffect::CSkarnTempoDelayEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, thirdGenerationTraits(), kNumParams, kUniqueId, "Skarn Tempo Delay"),
      engine(kEngineRate) {
  // The engine knows no rate until it is given one; without it every tap
  // would sit at no delay until the host set a rate.
  engine.setSampleRate((float)internalRate);
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnTempoDelayEffect::~CSkarnTempoDelayEffect() = default;

AEffEditor* CSkarnTempoDelayEffect::createEditor() { return new CSkarnTempoDelayEditor(this); }

void CSkarnTempoDelayEffect::parameterChanged(VstInt32) {
  // Every engine setting follows whatever changed.
  engine.setParam(C3Delay::kMix, toNormalized(kMix));
  // The engine gives each tap four slots, in another order than the plug-in's parameters: for tap
  // 1, slot 1 is the switch, 3 the level and 4 the pan, and each further tap lies 4 higher. The
  // times are set in processBlock.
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
  // The normalised level covers -20 to +20 dB: 0 gives a gain of 0.1, 0.5 gives 1 and 1 gives 10.
  outputGain = (float)std::pow(10.0, (40.0 * toNormalized(kMasterLevel) - 20.0) / 20.0);
  // With Sync on this holds only until the next block, which writes the host's tempo over it.
  tempoValue = toNormalized(kTempo);
  syncValue = toNormalized(kSync);
  bypassTarget = toNormalized(kBypass);
  // Engaging bypass silences the lines, so the delay fades back in empty.
  if (bypassTarget == 1.f) resume();
}

void CSkarnTempoDelayEffect::setSampleRate(float rate) {
  // A rate of zero is replaced before the base class or the engine sees it.
  if (rate == 0.f) rate = 44100.f;
  AudioEffectX::setSampleRate(rate);
  internalRate = wholeSampleRate(rate);
  engine.setSampleRate((float)internalRate);
  setParameter(kBypass, getParameter(kBypass));
}

void CSkarnTempoDelayEffect::suspend() { engine.clear(); }

// Clearing here as well as in suspend keeps old echoes from sounding when processing starts again.
void CSkarnTempoDelayEffect::resume() { engine.clear(); }

void CSkarnTempoDelayEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                          VstInt32 outputCount) {
  // One input is enough, but two outputs are needed; otherwise the block returns with the outputs
  // untouched.
  if (frames < 1 || inputCount < 1 || outputCount < 2) return;
  // Gives the fade its target and length before next is called once per frame below.
  bypass.beginBlock(bypassTarget, frames);
  if (syncValue > 0.5f) {
    updateTimeInfo();
    // Normalises by 1/979, so 120 beats per minute becomes about 0.1021. This has to come before
    // the tap loop, because noteLengthMs reads tempoValue.
    tempoValue = (float)((hostTime().tempo() - 20.0) * 0.0010214504596527069);
  }
  for (int tap = 0; tap < 3; ++tap) {
    // base is the tap's note, base + 1 its triplet switch and base + 2 its dot switch; for tap 2
    // these are 14, 15 and 16.
    const VstInt32 base = kDly1Note + 6 * tap;
    engine.setParam(C3Delay::kTime1 + 4 * tap,
                    noteLengthMs(toNormalized(base), toNormalized(base + 1), toNormalized(base + 2)));
  }
  const float* inL = inputs[0];
  const float* inR = inputCount >= 2 ? inputs[1] : inputs[0];
  for (VstInt32 i = 0; i < frames; ++i) {
    const float fade = bypass.next();
    // Both inputs are read before either output is written, so buffers shared between input and
    // output still work.
    const float in0 = inL[i], in1 = inR[i];
    // Fully bypassed: the input is copied and the engine isn't run, so its lines stand still.
    if (fade == 1.f) {
      outputs[0][i] = in0;
      outputs[1][i] = in1;
      continue;
    }
    float yL, yR;
    engine.process(flushDenormal(in0), flushDenormal(in1), &yL, &yR);
    yL = flushDenormal(yL * outputGain);
    yR = flushDenormal(yR * outputGain);
    // A fade of 0 gives the engine's output and 1 the dry input; 0.25 mixes a quarter dry with
    // three quarters processed.
    outputs[0][i] = (in0 - yL) * fade + yL;
    outputs[1][i] = (in1 - yR) * fade + yR;
  }
}
