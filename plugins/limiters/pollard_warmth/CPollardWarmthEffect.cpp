/*
 * Runs the audio of Pollard Warmth: an equaliser for each channel feeds one leveler that treats
 * left and right together. Settings arrive through applySetting as normalized values and go
 * straight to the leveler or to both equalisers. The block loop keeps the meters in local copies
 * and stores them at the end, and getParameter hands them to the editor under indexes above the
 * parameter range. The leveler sits in an optional, so it has to be built before a setting, a
 * reset or a block can reach it.
 */
#include "CPollardWarmthEffect.h"

#include <cmath>

#include "CPollardWarmthEditor.h"
#include "PollardMeters.h"

namespace {

// Hosts recognise a VST plug-in by this id, so changing it would cut saved projects off from the
// plug-in.
const VstInt32 kUniqueId = CCONST('P', 'w', 'r', '4');

// Rows are found by parameter index and must stay in the order of the enum in the class. The
// columns after the unit are minimum, maximum and default, in the unit's own scale and not
// normalized.
constexpr ParameterRow kParameters[CPollardWarmthEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Power", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Thres", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Out Ceiling", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Mode", kUnitStep, 1.f, 5.f, 1.f, kTaperInteger},
    {"Recovery", kUnitMilliseconds, 10.f, 1000.f, 100.f, kTaperLogarithmic},
    {"Low Freq", kUnitHertz, 60.f, 800.f, 220.f, kTaperLogarithmic},
    {"High Freq", kUnitHertz, 1200.f, 16000.f, 4400.f, kTaperLogarithmic},
    {"Low Gain", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"High Gain", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Low HiQ", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"High HiQ", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Low EQ", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"High EQ", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Leveler setting types.
enum { kLevelerInputGain = 0, kLevelerCeiling = 1, kLevelerRelease = 2, kLevelerOutputGain = 5 };

// Shared by the first build and by later rebuilds, so a rebuild cannot end up with another form.
const CLevelingMaximizer::Form kForm = CLevelingMaximizer::Form::Warmth;

// The equaliser setting each of parameters 6 to 13 drives.
const int kEqualiserSetting[] = {CXOverEQ::kLowFrequency, CXOverEQ::kHighFrequency, CXOverEQ::kLowGain,
                                 CXOverEQ::kHighGain,     CXOverEQ::kLowBandwidth,  CXOverEQ::kHighBandwidth,
                                 CXOverEQ::kLowSwitch,    CXOverEQ::kHighSwitch};

}  // namespace

// The equalisers take internalRate, which the base class has set up by the time members are
// initialised. The leveler is built before the parameters are defined because applySetting
// dereferences it without a check.
CPollardWarmthEffect::CPollardWarmthEffect(audioMasterCallback audioMaster)
    : CPollardEffect(audioMaster, kNumParams, kUniqueId, "Pollard Warmth", 1, 1.5),
      equaliserLeft(internalRate, CXOverEQ::Build::Equaliser),
      equaliserRight(internalRate, CXOverEQ::Build::Equaliser) {
  buildLeveler(leveler, (float)internalRate, kForm, 1.f);
  defineParametersAndComplete(kParameters, kNumParams);
}

CPollardWarmthEffect::~CPollardWarmthEffect() = default;

AEffEditor* CPollardWarmthEffect::createEditor() { return new CPollardWarmthEditor(this); }

void CPollardWarmthEffect::clearMeters() {
  for (float& m : meters) m = 0.f;
}

void CPollardWarmthEffect::resetDsp() {
  leveler->reset();
  equaliserLeft.reset();
  equaliserRight.reset();
}

void CPollardWarmthEffect::setDspSampleRate(int rate, bool rebuild) {
  // A rebuild replaces the leveler object, while the other path keeps the object and only tells it
  // the new rate.
  if (rebuild)
    buildLeveler(leveler, (float)rate, kForm, 1.f);
  else
    leveler->setSampleRate((float)rate);
  equaliserLeft.setSampleRate(rate);
  equaliserRight.setSampleRate(rate);
  // Both equalisers are designed anew for the rate.
  applySetting(kLowFreq);
  // One call per frequency is enough for both channels, since applySetting passes an equaliser
  // setting to left and right alike.
  applySetting(kHighFreq);
}

// Mode selects the leveler's ceiling setting, while Out Ceiling drives its output gain. Power has
// no case here because processBlock reads it itself.
void CPollardWarmthEffect::applySetting(VstInt32 index) {
  const float x = toNormalized(index);
  switch (index) {
    case kInputThres: leveler->setParam(kLevelerInputGain, x); break;
    case kOutCeiling: leveler->setParam(kLevelerOutputGain, x); break;
    case kMode: leveler->setParam(kLevelerCeiling, x); break;
    case kRecovery: leveler->setParam(kLevelerRelease, x); break;
    default:
      // The table is indexed from kLowFreq, so its order must follow parameters 6 to 13. For
      // example kLowHiQ is 10, and 10 - 6 = 4 picks kLowBandwidth. Both channels get the same
      // value, which keeps their equalisers matched.
      if (index >= kLowFreq && index <= kHighEQ) {
        equaliserLeft.setParam(kEqualiserSetting[index - kLowFreq], x);
        equaliserRight.setParam(kEqualiserSetting[index - kLowFreq], x);
      }
      break;
  }
}

// Parameter indexes return the normalized setting, and meter indexes from 20 up return live
// levels. Peaks and reduction are shaped for display, while the over levels go out as stored. An
// unknown index reads 0.
float CPollardWarmthEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  switch (index) {
    case kMeterReduction: return pollardReductionShape(meters[kReduction]);
    case kMeterOverLeft: return meters[kOverLeft];
    case kMeterOverRight: return meters[kOverRight];
    case kMeterPeakLeft: return pollardPeakShape(meters[kPeakLeft]);
    case kMeterPeakRight: return pollardPeakShape(meters[kPeakRight]);
    default: return 0.f;
  }
}

void CPollardWarmthEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                        VstInt32 outputCount) {
  // "Power" is read once per block.
  const bool bypass = bypassed();
  // Any input count other than 2 is treated as mono: only inputs[0] is read, and its sample feeds
  // both sides.
  const bool stereoIn = inputCount == 2;
  const bool stereoOut = outputCount == 2;
  float m[kMeterCount];
  // Working on copies means the shared meters are read once and written once per block instead of
  // at each sample.
  for (int i = 0; i < kMeterCount; ++i) m[i] = meters[i];
  CLevelingMaximizer& lev = *leveler;
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before an output is written, so the host may pass the same buffers for
    // input and output.
    const float l = pollardInput(inputs[0][i]);
    const float r = stereoIn ? pollardInput(inputs[1][i]) : l;
    float outL, outR;
    if (!bypass) {
      const float eL = equaliserLeft.process(l);
      const float eR = equaliserRight.process(r);
      const float g = lev.process(eL, eR, &outL, &outR);
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = outR;
      // The meter takes the distance of the gain from 1: a gain of 0.7 enters as 0.3.
      pollardMeterStep(m[kReduction], std::fabs(1.f - g), meterFallReduction);
      pollardMeterStep(m[kPeakLeft], std::fabs(outL), meterFallPeak);
      pollardMeterStep(m[kPeakRight], std::fabs(outR), meterFallPeak);
      pollardOverStep(m[kOverLeft], std::fabs(outL), meterFallOver);
      pollardOverStep(m[kOverRight], std::fabs(outR), meterFallOver);
      // The tiny offset keeps falling levels out of the slow denormal range. The loop relies on
      // the two peaks and two overs being the first four entries of the enum.
      for (int k = kPeakLeft; k <= kOverRight; ++k) m[k] += 1e-24f;
    } else {
      // The equalisers stand still.
      lev.delayOnly(l, r, &outL, &outR);
      // The dry signal still comes from the leveler's delay, which keeps it in line with the
      // latency reported to the host.
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = stereoIn ? outR : outL;
      // With the power off the over lamps clear at once, while the peaks go on falling at their
      // usual rate.
      m[kOverLeft] = m[kOverRight] = 0.f;
      m[kPeakLeft] = (float)(m[kPeakLeft] * meterFallPeak) + 1e-24f;
      m[kPeakRight] = (float)(m[kPeakRight] * meterFallPeak) + 1e-24f;
    }
  }
  for (int i = 0; i < kMeterCount; ++i) meters[i] = m[i];
}
