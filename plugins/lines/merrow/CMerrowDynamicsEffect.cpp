/*
 * Connects rate, parameter and reset events to the shared sidechain filters first and then to the
 * plug-in's own detector through virtual hooks.
 */
#include "CMerrowDynamicsEffect.h"

#include <cmath>

namespace {
const float kLowestRate = 44100.f;
}  // namespace

CMerrowDynamicsEffect::CMerrowDynamicsEffect(audioMasterCallback audioMaster, VstInt32 numParameters,
                                             VstInt32 uniqueId, const char* productName, VstInt32 lowCut,
                                             VstInt32 highCut)
    : CMerrowEffect(audioMaster, numParameters, uniqueId, productName),
      lowCutIndex(lowCut),
      highCutIndex(highCut) {
  // Before the first frame the gain meters show no reduction (an open gate).
  meterLevels[4] = 1.f;
}

void CMerrowDynamicsEffect::defineParametersAndComplete(const ParameterRow* rows, VstInt32 count) {
  defineParameters(rows, count);
  completeConstruction();
}

void CMerrowDynamicsEffect::setSampleRate(float rate) {
  const float floored = rate >= kLowestRate ? rate : kLowestRate;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  // Must follow the base call, because the internal rate read here is what the plug-in's DSP is
  // set to.
  applySampleRate(getInternalRate());
}

void CMerrowDynamicsEffect::updateFilters() {
  sidechain.setCutoffs(toNormalized(lowCutIndex), toNormalized(highCutIndex), (double)getInternalRate());
}

void CMerrowDynamicsEffect::parameterChanged(VstInt32 index) {
  // Both cutoffs are set again on any parameter change, whichever index it was, before the
  // plug-in's own handler runs.
  updateFilters();
  applyParameter(index);
}

void CMerrowDynamicsEffect::resetDspObjects() {
  sidechain.reset();
  resetDetector();
}
