/*
 * Runs one gate per channel behind the host's parameters. Any parameter change sends the complete
 * set of gate settings to both gates, so they stay alike, while their detection remains
 * independent: one channel can be open with the other closed. Audio goes through the shared chain
 * one frame at a time, and the left gate's gain is what the chain gets back. Status texts are
 * formatted from the normalised value, apart from the gates.
 */
#include "CSkarnExpanderGateEffect.h"

#include "CSkarnExpanderGateEditor.h"

#include <cstdio>

namespace {

const VstInt32 kUniqueId = CCONST('S', 'x', 'g', '5');

// One row per enum value, in the same order. For the logarithmic rows the ratio of the limits
// reappears as the base in getStatusText: Attack runs from 0.2 to 1700 ms, a ratio of 8500.
constexpr ParameterRow kParameters[CSkarnExpanderGateEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Threshold", kUnitDecibels, 0.f, 70.f, 0.f, kTaperLinear},
    {"Attack", kUnitMilliseconds, 0.2f, 1700.f, 0.2f, kTaperLogarithmic},
    {"Hold", kUnitMilliseconds, 2.f, 2200.f, 2.f, kTaperLogarithmic},
    {"Decay", kUnitMilliseconds, 1.f, 9000.f, 95.f, kTaperLogarithmic},
    {"Range", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"HPF", kUnitHertz, 20.f, 4000.f, 20.f, kTaperLogarithmic},
    {"LPF", kUnitHertz, 20.f, 16000.f, 16000.f, kTaperLogarithmic},
    {"Listen", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meter Mode", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnExpanderGateEffect::CSkarnExpanderGateEffect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn Expander Gate", MeterStyle::kGate),
      left(getSampleRate()),
      right(getSampleRate()) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnExpanderGateEffect::~CSkarnExpanderGateEffect() = default;

AEffEditor* CSkarnExpanderGateEffect::createEditor() { return new CSkarnExpanderGateEditor(this); }

// The index is ignored and all eight gate settings are sent. This also renews the attack step,
// decay step and hold length after a rate change, since setSampleRate on a gate redesigns only its
// filters.
void CSkarnExpanderGateEffect::applySettings(VstInt32) {
  struct Forward {
    int type;
    VstInt32 index;
  };
  // Pairs the gate's own setting number with the host's parameter number, which differ: Attack is
  // 1 for the gate and 3 for the host.
  static const Forward kOrder[] = {
      {CSkarnGateExpander::kAttack, kAttack},       {CSkarnGateExpander::kDecay, kDecay},
      {CSkarnGateExpander::kRange, kRange},         {CSkarnGateExpander::kHold, kHold},
      {CSkarnGateExpander::kThreshold, kThreshold}, {CSkarnGateExpander::kHighPass, kHighPass},
      {CSkarnGateExpander::kLowPass, kLowPass},     {CSkarnGateExpander::kListen, kListen},
  };
  // The two filter settings trigger a design when set, so each pass over this table redesigns both
  // filters of both gates.
  for (const Forward& f : kOrder) {
    const double x = toNormalized(f.index);
    left.setParam(f.type, x);
    right.setParam(f.type, x);
  }
}

void CSkarnExpanderGateEffect::resetDsp() {
  left.reset();
  right.reset();
}

void CSkarnExpanderGateEffect::setDspSampleRate(double rate) {
  left.setSampleRate(rate);
  right.setSampleRate(rate);
}

void CSkarnExpanderGateEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                            VstInt32 outputCount) {
  // The gate meter takes the left gate's applied gain; the outputs get no factor.
  runChain(inputs, outputs, frames, outputCount, 1.f, [this](float& l, float& r, bool stereo) {
    // The input is passed by value, so writing the output to the same variable is harmless.
    const float applied = (float)left.process(l, &l);
    // The right gate's gain is dropped; it shapes its own channel but does not reach the meter.
    if (stereo) right.process(r, &r);
    return applied;
  });
}

void CSkarnExpanderGateEffect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -70.f * x, text); break;
    case kAttack: skarnStatusNumber("Attack Time : %.1f ms", 0.2f * skarnPower(x, 8500.f), text); break;
    case kHold: skarnStatusNumber("Hold Time : %.1f ms", 2.f * skarnPower(x, 1100.f), text); break;
    // The lower limit is 1 ms, so no factor is needed: x = 0 gives 1 ms and x = 1 gives 9000 ms.
    case kDecay: skarnStatusNumber("Decay Time : %.1f ms", skarnPower(x, 9000.f), text); break;
    // The doubled percent sign prints a single one.
    case kRange: skarnStatusNumber("Range : %.1f %%", 100.f * x, text); break;
    case kHighPass: skarnStatusNumber("HP Filter : %.1f Hz", 20.f * skarnPower(x, 200.f), text); break;
    // x = 0.5 gives 20 * sqrt(800), about 565.7 Hz.
    case kLowPass: skarnStatusNumber("LP Filter : %.1f Hz", 20.f * skarnPower(x, 800.f), text); break;
    case kListen: skarnStatusTwoState(x, "Listen", "On", "Off", text); break;
    case kMeterMode:
      // Exact comparison: only 0 and 1 have a text, and a value in between leaves the line empty.
      if (x == 0.f)
        std::snprintf(text, kSkarnStatusTextSize, "%s", "Meters : IN");
      else if (x == 1.f)
        std::snprintf(text, kSkarnStatusTextSize, "%s", "Meters : OUT");
      else
        text[0] = 0;
      break;
    default: text[0] = 0; break;
  }
}
