/*
 * Carries the settings, rate and reset logic shared by the equalisers, leaving the DSP objects to
 * subclasses through applySettings, resetDsp and setDspSampleRate. Any parameter change reapplies
 * all settings, so subclasses need not track which one moved.
 */
#include "CSkarnEqualizerEffect.h"

#include <cmath>

namespace {

const float kLowestRate = 44100.f;

EffectTraits skarnEqualizerTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kSkarn;
  return t;
}

}  // namespace

// At 44100 the fall factor is about 0.999948; multiplied in over 44100 samples it gives 0.1, a
// fall of 20 dB.
CSkarnEqualizerEffect::CSkarnEqualizerEffect(audioMasterCallback audioMaster, VstInt32 numParams,
                                             VstInt32 uniqueId, const char* productName, VstInt32 limiterIndex)
    : CTarnwellVST(audioMaster, skarnEqualizerTraits(), numParams, uniqueId, productName),
      limiter(getInternalRate()),
      limiterParameter(limiterIndex) {
  // Fixed at construction: later rate changes keep this per-sample fall.
  fallFactor = 1.0 / std::pow(10.0, 1.0 / (double)getInternalRate());
}

void CSkarnEqualizerEffect::defineParametersAndComplete(const ParameterRow* rows, VstInt32 count) {
  defineParameters(rows, count);
  completeConstruction();
}

// With a span of 12, x = 0.75 gives 18 - 12 = 6 dB, a factor of about 1.995; x = 0.5 gives exactly
// 1.
float CSkarnEqualizerEffect::levelFactor(float x, float spanDb) {
  return (float)std::exp((double)(x * 2.f * spanDb - spanDb) * kDbToLog);
}

void CSkarnEqualizerEffect::setSampleRate(float rate) {
  const float floored = rate >= kLowestRate ? rate : kLowestRate;
  CTarnwellVST::setSampleRate(floored);
  setDspSampleRate();
  // Writing bypass back unchanged sends every setting out again; it comes after the DSP objects
  // have the new rate, so they compute with it.
  setParameter(kBypassIndex, toNormalized(kBypassIndex));
}

void CSkarnEqualizerEffect::resume() {
  resetDsp();
  limiter.reset();
}

void CSkarnEqualizerEffect::parameterChanged(VstInt32 index) {
  if (index == limiterParameter) limiter.reset();
  applySettings();
}
