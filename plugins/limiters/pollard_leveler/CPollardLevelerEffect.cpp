/*
 * Runs the signal through one CLevelingMaximizer and measures the result for the editor's meters.
 * applySetting passes parameter changes to the leveler, processBlock steps it sample by sample and
 * stores the meter levels, and getParameter answers for parameters and meters alike. While
 * bypassed, samples still go through the leveler's delayOnly instead of straight to the output.
 */
#include "CPollardLevelerEffect.h"

#include <cmath>

#include "CPollardLevelerEditor.h"
#include "PollardMeters.h"

namespace {

const VstInt32 kUniqueId = CCONST('P', 'l', 'v', '4');

// Rows are found by parameter index, so their order must follow the enum in the header. The
// numbers are minimum, maximum and default.
constexpr ParameterRow kParameters[CPollardLevelerEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Power", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Thres", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Out Ceiling", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Recovery", kUnitStep, 1.f, 5.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The leveler's setting types.
enum { kLevelerInputGain = 0, kLevelerRelease = 2, kLevelerOutputGain = 5 };

}  // namespace

CPollardLevelerEffect::CPollardLevelerEffect(audioMasterCallback audioMaster)
    : CPollardEffect(audioMaster, kNumParams, kUniqueId, "Pollard Leveler", 1, 3.5) {
  // leveler is an empty optional until this call, and the setting and reset methods dereference it
  // unchecked, so it is built before the parameters are defined.
  buildLeveler(leveler, (float)internalRate, CLevelingMaximizer::Form::Leveler, 1.f);
  defineParametersAndComplete(kParameters, kNumParams);
}

CPollardLevelerEffect::~CPollardLevelerEffect() = default;

AEffEditor* CPollardLevelerEffect::createEditor() { return new CPollardLevelerEditor(this); }

void CPollardLevelerEffect::clearMeters() {
  for (float& m : meters) m = 0.f;
}

void CPollardLevelerEffect::resetDsp() { leveler->reset(); }

// A rebuild uses the constructor's form and last argument; the two calls must stay alike.
void CPollardLevelerEffect::setDspSampleRate(int rate, bool rebuild) {
  if (rebuild)
    buildLeveler(leveler, (float)rate, CLevelingMaximizer::Form::Leveler, 1.f);
  else
    leveler->setSampleRate((float)rate);
}

// The leveler gets the normalised value, not decibels or steps. Power has no case because
// processBlock reads it through bypassed().
void CPollardLevelerEffect::applySetting(VstInt32 index) {
  switch (index) {
    case kInputThres: leveler->setParam(kLevelerInputGain, toNormalized(index)); break;
    case kOutCeiling: leveler->setParam(kLevelerOutputGain, toNormalized(index)); break;
    case kRecovery: leveler->setParam(kLevelerRelease, toNormalized(index)); break;
    default: break;
  }
}

// Meter indexes start at 11, above the five parameters, so the two ranges cannot collide. An
// unknown index gives 0.
float CPollardLevelerEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  switch (index) {
    case kMeterPeakLeft: return pollardPeakShape(meters[kPeakLeft]);
    case kMeterPeakRight: return pollardPeakShape(meters[kPeakRight]);
    case kMeterOverLeft: return meters[kOverLeft];
    case kMeterOverRight: return meters[kOverRight];
    case kMeterReduction: return pollardReductionShape(meters[kReduction]);
    default: return 0.f;
  }
}

void CPollardLevelerEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                         VstInt32 outputCount) {
  // "Power" is read once per block.
  const bool bypass = bypassed();
  const bool stereoIn = inputCount == 2;
  const bool stereoOut = outputCount == 2;
  float m[kMeterCount];
  // The meters are stepped in a plain local copy and stored once after the loop.
  for (int i = 0; i < kMeterCount; ++i) m[i] = meters[i];
  CLevelingMaximizer& lev = *leveler;
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before either output is written, so the host may use the same buffers
    // for both.
    const float l = pollardInput(inputs[0][i]);
    const float r = stereoIn ? pollardInput(inputs[1][i]) : l;
    float outL, outR;
    if (!bypass) {
      const float g = lev.process(l, r, &outL, &outR);
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = outR;
      // The meter shows the distance of the gain from 1: a gain of 0.8 gives 0.2.
      pollardMeterStep(m[kReduction], std::fabs(1.f - g), meterFallReduction);
      pollardMeterStep(m[kPeakLeft], std::fabs(outL), meterFallPeak);
      pollardMeterStep(m[kPeakRight], std::fabs(outR), meterFallPeak);
      pollardOverStep(m[kOverLeft], std::fabs(outL), meterFallOver);
      pollardOverStep(m[kOverRight], std::fabs(outR), meterFallOver);
      // The tiny offset keeps falling levels out of the slow denormal range. The loop relies on
      // the peaks and overs being neighbours in the enum.
      for (int k = kPeakLeft; k <= kOverRight; ++k) m[k] += 1e-24f;
    } else {
      lev.delayOnly(l, r, &outL, &outR);
      outputs[0][i] = outL;
      if (stereoOut) outputs[1][i] = stereoIn ? outR : outL;
      // In bypass the over lamps go out at once, while the peaks fall from their last level
      // without following the signal.
      m[kOverLeft] = m[kOverRight] = 0.f;
      m[kPeakLeft] = (float)(m[kPeakLeft] * meterFallPeak) + 1e-24f;
      m[kPeakRight] = (float)(m[kPeakRight] * meterFallPeak) + 1e-24f;
    }
  }
  for (int i = 0; i < kMeterCount; ++i) meters[i] = m[i];
}
