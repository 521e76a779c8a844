#include "CMerrowDynamicsEffect.h"

#include <cmath>

namespace {
const float kLowestRate = 44100.f;
}  // namespace

EffectTraits CMerrowDynamicsEffect::merrowTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kMerrow;
  return t;
}

CMerrowDynamicsEffect::CMerrowDynamicsEffect(audioMasterCallback audioMaster, VstInt32 numParameters,
                                             VstInt32 uniqueId, const char* productName, VstInt32 lowCut,
                                             VstInt32 highCut)
    : CTarnwellVST(audioMaster, merrowTraits(), numParameters, uniqueId, productName),
      lowCutIndex(lowCut),
      highCutIndex(highCut) {
  // Fixed at construction: 20 dB of fall in 0.8 s at the rate of that time.
  fallCoefficient = 1.0 / std::pow(10.0, 1.0 / (0.8 * (double)getInternalRate()));
  // Before the first frame the gain meters show no reduction (an open gate).
  merrowMeters[4] = 1.f;
}

void CMerrowDynamicsEffect::defineParametersAndComplete(const ParameterRow* rows, VstInt32 count) {
  defineParameters(rows, count);
  completeConstruction();
}

void CMerrowDynamicsEffect::setSampleRate(float rate) {
  const float floored = rate >= kLowestRate ? rate : kLowestRate;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  applySampleRate(getInternalRate());
}

void CMerrowDynamicsEffect::updateFilters() {
  const double rate = (double)getInternalRate();
  lowCut.setCutoff(toNormalized(lowCutIndex), 0.f, rate, kCutoffLowestHz, kCutoffHighestHz);
  highCut.setCutoff(toNormalized(highCutIndex), 0.f, rate, kCutoffLowestHz, kCutoffHighestHz);
}

void CMerrowDynamicsEffect::parameterChanged(VstInt32 index) {
  updateFilters();
  applyParameter(index);
}

void CMerrowDynamicsEffect::resetDspObjects() {
  lowCut.reset();
  highCut.reset();
  resetDetector();
}
