#include "CPollardEffect.h"

#include "CPollardEditor.h"
#include "PollardMeters.h"

EffectTraits CPollardEffect::pollardTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kFourth;
  // A longer chunk is refused, and the user is told so.
  t.oversizeChunk = OversizeChunk::kRefuseWithMessage;
  return t;
}

CPollardEffect::CPollardEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                               const char* productName, int lookAheadCount, double reductionFall)
    : CTarnwellVST(audioMaster, pollardTraits(), numParams, uniqueId, productName),
      lookAheads(lookAheadCount),
      builtRate(internalRate),
      meterFallPeak(pollardFallFactor(internalRate, 0.1)),
      meterFallOver(pollardFallFactor(internalRate, 3.0)),
      meterFallReduction(pollardFallFactor(internalRate, reductionFall)) {
  setLatency(latencyAt(internalRate, lookAheads));
}

void CPollardEffect::defineParametersAndComplete(const ParameterRow* rows, VstInt32 count) {
  defineParameters(rows, count);
  completeConstruction();
}

void CPollardEffect::buildLeveler(std::optional<CLevelingMaximizer>& slot, float rate, CLevelingMaximizer::Form form,
                                  float clip) {
  slot.emplace(rate, form);
  slot->setParam(6, clip);
}

void CPollardEffect::setSampleRate(float rate) {
  const float floored = rate >= 44100.f ? rate : 44100.f;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  setLatency(latencyAt(internalRate, lookAheads));
  const bool rebuild = internalRate != builtRate;
  builtRate = internalRate;
  setDspSampleRate(internalRate, rebuild);
  if (rebuild) {
    // Fresh levelers know nothing of the settings; hand them every one,
    // then start them from silence as a suspend would.
    for (VstInt32 i = 0; i < numParams; ++i)
      if (i != kPowerIndex) applySetting(i);
    resetDsp();
  }
}

void CPollardEffect::suspend() {
  clearMeters();
  resetDsp();
  updateEditorMeters();
}

void CPollardEffect::updateEditorMeters() {
  if (!editorOpen()) return;
  if (CPollardEditor* e = dynamic_cast<CPollardEditor*>(editor)) e->updateMeters();
}

void CPollardEffect::parameterChanged(VstInt32 index) {
  if (index != kPowerIndex) {
    applySetting(index);
    return;
  }
  // Program loads and chunk restores set "Power" again; only a change
  // starts the levelers afresh, so the look-ahead is not dropped each time.
  const float power = toNormalized(kPowerIndex);
  if (power == appliedPower) return;
  appliedPower = power;
  suspend();
}
