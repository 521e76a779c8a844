#include "CSkarnDynamicsEffect.h"

#include <cmath>

#include "TextBuffer.h"

namespace {

const VstInt32 kLowestRate = 44100;
// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kParameterTextSize = 32;

const char* const kMeterModeTexts[] = {"IN", "OUT", "GR"};

}  // namespace

EffectTraits CSkarnDynamicsEffect::skarnTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kSkarn;
  return t;
}

CSkarnDynamicsEffect::CSkarnDynamicsEffect(audioMasterCallback audioMaster, VstInt32 numParameters,
                                           VstInt32 uniqueId, const char* productName, MeterStyle meterStyle)
    : CTarnwellVST(audioMaster, skarnTraits(), numParameters, uniqueId, productName), style(meterStyle) {
  updateTimeInfo();
  // Fixed at construction: a later rate change keeps this per-sample fall,
  // so the meters fall faster at higher rates.
  fallFactor = 1.0 / std::pow(10.0, 1.0 / (double)getInternalRate());
}

void CSkarnDynamicsEffect::defineParametersAndComplete(const ParameterRow* rows, VstInt32 count) {
  defineParameters(rows, count);
  completeConstruction();
}

float CSkarnDynamicsEffect::outputFactorFor(float x) { return (float)std::exp((40.f * x - 20.f) * kDbToLog); }

void CSkarnDynamicsEffect::setSampleRate(float rate) {
  const float floored = rate >= (float)kLowestRate ? rate : (float)kLowestRate;  // NaN too
  CTarnwellVST::setSampleRate(floored);
  setDspSampleRate((double)getInternalRate());
}

void CSkarnDynamicsEffect::resume() {
  resetDsp();
  setSampleRate(getSampleRate());
}

void CSkarnDynamicsEffect::parameterChanged(VstInt32 index) {
  bypass = toNormalized(kBypassIndex);
  applySettings(index);
}

float CSkarnDynamicsEffect::needle() {
  const float meterMode = toNormalized(getNumParams() - 1);
  const float mode = 2.f * meterMode;
  if (style == MeterStyle::kGate) {
    if (meterMode == 0.f) return 0.75f * std::pow(meters[kInputLeft], 0.54f);
    if (meterMode == 1.f) return 0.75f * std::pow(meters[kOutputLeft], 0.54f);
    return 0.f;
  }
  if (!(mode >= 0.f) || mode >= 3.f) return 0.f;
  switch ((int)mode) {
    case 0: return 0.75f * std::pow(meters[kInputLeft], 0.54f);
    case 1: return 0.75f * std::pow(meters[kOutputLeft], 0.54f);
    case 2: {
      const float reduced = 0.75f * std::pow(std::fabs(meters[kReduction]), 0.54f);
      return bypass == 0.f ? 0.75f - reduced : reduced;
    }
    default: return 0.f;
  }
}

float CSkarnDynamicsEffect::getParameter(VstInt32 index) {
  const VstInt32 n = getNumParams();
  if (isValidParameter(index)) return toNormalized(index);
  if (index == n + kNeedleOffset) return needle();
  if (style == MeterStyle::kGate) return index == n + kFirstGlowOffset ? meters[kReduction].load() : 0.f;
  if (index == n + kFirstGlowOffset || index == n + kSecondGlowOffset) return std::pow(meters[kInputLeft], 0.485f);
  return 0.f;
}

void CSkarnDynamicsEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index != getNumParams() - 1 || !getDefinition(index)) return CTarnwellVST::getParameterDisplay(index, text);
  const float plain = getDefinition(index)->value;
  const int modes = style == MeterStyle::kGate ? 2 : 3;
  const int mode = plain >= 0.f && plain < (float)modes ? (int)plain : 0;
  TextBuffer::copyCut(text, kParameterTextSize, kMeterModeTexts[mode]);
}
