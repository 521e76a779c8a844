/*
 * Runs a two-channel gate between an input gain and an output gain and keeps the levels that the
 * editor's meters read. Host values arrive in applyParameter, which stores them and either passes
 * them to the gate or turns them into gains for processBlock. getParameter answers for the stored
 * settings and, from index 14 to 21, for the meter levels that processBlock updates frame by
 * frame. The meter fall and the gate both depend on the internal rate, so setSampleRate renews
 * them together.
 */
#include "CKGateExpanderEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKGateExpanderEditor.h"
#include "KMeters.h"
#include "KTexts.h"

namespace {

using Fx = CKGateExpanderEffect;

// The level controls: 16x - 12 dB.
const float kLevelSpanDb = 16.f;
const float kLevelOffsetDb = 12.f;

// Rows stand in the order of the parameter enum, each with its name and default. The level default
// 0.75 gives 16 times 0.75 minus 12, which is 0 dB, and the meter switch default 0.5 selects the
// output.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Threshold", 0.f),
    Fx::row("Attack", 0.f),
    Fx::row("Hold", 0.f),
    Fx::row("Release", 0.f),
    Fx::row("Range", 0.f),
    Fx::row("Meter Switch", 0.5f),
    Fx::row("Input Level", 0.75f),
    Fx::row("Output Level", 0.75f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Gate Expander parameter rows");

// The values follow the parameter enum, because fillFactoryPrograms copies the array into a
// program as one block.
struct FactoryProgram {
  const char* name;
  float values[CKGateExpanderEffect::kNumParams];
};

// A value other than zero counts as on, so 0.2 becomes 1.
float flag(float value) { return value != 0.f ? 1.f : 0.f; }

}  // namespace

CKGateExpanderEffect::CKGateExpanderEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, CCONST('K', 'g', 'x', '8'), "K-Gate Expander", kNumPrograms,
               kRows, Refused::kNan),
      gate(internalRate, CNoiseGate::Form::KGateExpander) {
  meterFall = kmeter::fallCoefficient(internalRate);
  // Comes last, when the gate and the fall coefficient are ready. A virtual call made from the
  // base constructor would not yet reach this class's overrides.
  completeConstruction();
}

CKGateExpanderEffect::~CKGateExpanderEffect() = default;

AEffEditor* CKGateExpanderEffect::createEditor() { return new CKGateExpanderEditor(this); }

void CKGateExpanderEffect::fillFactoryPrograms() {
  // The text functions square these values, so the roots give round times: 1000 times 0.0735 is
  // 73.5 ms of hold, and 50 plus 4950 times 0.022626262 is 162 ms of release.
  const float hold = std::sqrt(0.0735f), release = std::sqrt(0.022626262f);
  const FactoryProgram factory[kNumPrograms - 1] = {
      {"Gentle Vocal Gate", {0.14f, 0.f, 0.19f, 0.f, 0.f, 0.5f, 0.75f, 0.75f, 0.f}},
      {"Hard Kick Gate", {0.51f, 0.f, 0.39f, 0.17f, 0.f, 0.5f, 0.75f, 0.75f, 0.f}},
      {"Snare Gate", {0.27f, 0.f, 0.13f, 0.18f, 0.f, 0.5f, 0.75f, 0.75f, 0.f}},
      {"Vocal Expander", {0.27f, 0.f, hold, release, 0.331f, 0.5f, 0.75f, 0.75f, 0.f}},
  };
  // Program 0 is left as it stands; program p takes row p - 1.
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    std::memcpy(bank.values(p), factory[p - 1].values, sizeof(factory[p - 1].values));
    bank.setName(p, factory[p - 1].name);
  }
}

void CKGateExpanderEffect::setSampleRate(float rate) {
  // The negated test also catches a NaN rate, which fails every comparison and so becomes 44100.
  if (!(rate >= 44100.f)) rate = 44100.f;
  CTarnwellVST::setSampleRate(rate);
  meterFall = kmeter::fallCoefficient(internalRate);
  // The gate derives its steps from the rate at every frame.
  gate.setSampleRate(internalRate);
}

float CKGateExpanderEffect::fromPlainValue(VstInt32 index, float value) {
  if (index != kMeterSwitch) return value;
  // Positions 0, 1 and 2 must become exactly 0, 0.5 and 1, because processBlock compares for
  // equality. A 3 is held to 2 and gives 1.
  const float position = value > 2.f ? 2.f : (value < 0.f ? 0.f : value);
  return position * 0.5f;
}

void CKGateExpanderEffect::applyParameter(VstInt32 index, float value) {
  switch (index) {
    case kThreshold:
      gate.setParam(0, value);
      break;
    case kAttack:
      gate.setParam(1, value);
      break;
    case kHold:
      // The gate numbers release 2 and hold 3, the reverse of the parameter order.
      gate.setParam(3, value);
      break;
    case kRelease:
      gate.setParam(2, value);
      break;
    case kRange:
      gate.setParam(4, value);
      break;
    case kInputLevel:
      inputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    case kOutputLevel:
      outputGain = levelGain(value, kLevelSpanDb, kLevelOffsetDb);
      break;
    default:
      break;
  }
  // kept has eight slots, 0 to 7, so Bypass at index 8 needs its own field.
  if (index == kBypass)
    bypass = flag(value);
  else
    kept[index] = value;
}

// Meter indices are turned into a channel by subtracting the left one: 17 reads outputMeter[1],
// the right output. Indices without an entry, such as 9 to 13, return 0.
float CKGateExpanderEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kBypass) return kept[index];
  switch (index) {
    case kBypass:
      return bypass;
    case kMeterInputLeft:
    case kMeterInputRight:
      return kmeter::shaped(inputMeter[index - kMeterInputLeft]);
    case kMeterOutputLeft:
    case kMeterOutputRight:
      return kmeter::shaped(outputMeter[index - kMeterOutputLeft]);
    case kMeterGainLeft:
    case kMeterGainRight:
      return gainMeter[index - kMeterGainLeft];
    case kMeterDisplayLeft:
    case kMeterDisplayRight:
      return kmeter::shaped(displayMeter[index - kMeterDisplayLeft]) * 0.665f;
    default:
      return 0.f;
  }
}

void CKGateExpanderEffect::getParameterLabel(VstInt32 index, char* text) { *text = 0; }

void CKGateExpanderEffect::formatThreshold(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f", (double)(100.f * value - 100.f));
}
void CKGateExpanderEffect::formatAttack(float value, char* text) {
  ktext::milliseconds(1.f + 799.f * value * value, text);
}
void CKGateExpanderEffect::formatHold(float value, char* text) { ktext::milliseconds(1000.f * value * value, text); }
void CKGateExpanderEffect::formatRelease(float value, char* text) {
  ktext::milliseconds(50.f + 4950.f * value * value, text);
}
void CKGateExpanderEffect::formatRange(float value, char* text) {
  // The way through the factor and back returns r apart from rounding: 0.331 reads 66.9 and 1
  // reads 0.0.
  const float r = 100.f - 100.f * value;
  const float factor = std::pow(10.f, r / 20.f);
  std::snprintf(text, kFormattedTextSize, "%.1f", (double)(20.f * std::log10(factor)));
}
void CKGateExpanderEffect::formatLevel(float value, char* text) { ktext::decibels(value, 16.f, 12.f, text); }

void CKGateExpanderEffect::getParameterDisplay(VstInt32 index, char* text) {
  // An index out of range leaves text untouched.
  if (index < 0 || index >= kNumParams) return;
  const float v = getParameter(index);
  switch (index) {
    case kThreshold:
      formatThreshold(v, text);
      break;
    case kAttack:
      formatAttack(v, text);
      break;
    case kHold:
      formatHold(v, text);
      break;
    case kRelease:
      formatRelease(v, text);
      break;
    case kRange:
      formatRange(v, text);
      break;
    case kMeterSwitch:
      formatScale100(v, text);
      break;
    case kInputLevel:
    case kOutputLevel:
      formatLevel(v, text);
      break;
    case kBypass:
      formatOnOff(v, text);
      break;
  }
}

void CKGateExpanderEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                        VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  // A single input feeds both channels.
  float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  const float meterSwitch = kept[kMeterSwitch];
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both samples are read before an output is written, so a host that passes the same buffer for
    // input and output does not change the right sample early.
    const float x[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    for (int c = 0; c < channels; ++c) {
      float y;
      if (bypass != 0.f) {
        y = x[c];
        kmeter::fall(inputMeter[c], meterFall);
        kmeter::fall(outputMeter[c], meterFall);
        kmeter::fall(displayMeter[c], meterFall);
        // Under bypass the gain meter is set to the fall coefficient itself, a constant, and does
        // not decay from frame to frame.
        gainMeter[c] = static_cast<float>(meterFall);
      } else {
        const float v = inputGain * x[c];
        float g = 0.f;
        // The gate returns the gain for the meter and writes the gated sample to g.
        gainMeter[c] = gate.process(c, v, &g);
        y = outputGain * g;
        kmeter::follow(inputMeter[c], std::fabs(v), meterFall);
        kmeter::follow(outputMeter[c], std::fabs(y), meterFall);
        // Position 0 shows the level after the input gain, 0.5 the level after the output gain,
        // and 1 lets the needles fall. A value between these leaves the display level where it is.
        if (meterSwitch == 0.f || meterSwitch == 0.5f) {
          kmeter::follow(displayMeter[c], std::fabs(meterSwitch == 0.f ? v : y), meterFall);
          if (displayMeter[c] < kDisplayFloor) displayMeter[c] = kDisplayFloor;
        } else if (meterSwitch == 1.f) {
          kmeter::fall(displayMeter[c], meterFall);
        }
      }
      kmeter::flush(inputMeter[c]);
      kmeter::flush(outputMeter[c]);
      kmeter::flush(gainMeter[c]);
      kmeter::flush(displayMeter[c]);
      outputs[c][i] = y;
    }
  }
}
