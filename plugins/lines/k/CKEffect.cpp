/*
 * Checks, converts and clamps host values in recordValue, which changes nothing in the plug-in
 * itself; setParameter builds on it and then applies the result. The constructor only keeps the
 * table pointer, so a derived constructor must end with completeConstruction to load the defaults.
 */
#include "CKEffect.h"

#include <cmath>
#include <vector>

#include "EditorLink.h"
#include "TextBuffer.h"

EffectTraits CKEffect::firstGeneration(bool hasPlainValueMode) {
  EffectTraits t;
  t.generation = FrameworkGeneration::kFirst;
  t.hasPlainValueMode = hasPlainValueMode;
  return t;
}

CKEffect::CKEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId, const char* productName,
                   VstInt32 numPrograms, const ParameterRow* rows, Refused refusedValues, bool hasPlainValueMode)
    : CTarnwellVST(audioMaster, firstGeneration(hasPlainValueMode), numParams, uniqueId, productName, numPrograms),
      parameterRows(rows),
      refused(refusedValues) {}

void CKEffect::completeConstruction() {
  std::vector<float> defaults((size_t)numParams);
  for (VstInt32 i = 0; i < numParams; ++i) defaults[(size_t)i] = parameterRows[i].defaultValue;
  CTarnwellVST::completeConstruction(defaults.data());
}

bool CKEffect::refusesValue(VstInt32 index, float value) {
  return !isValidParameter(index) || (refused == Refused::kNonFinite ? !std::isfinite(value) : std::isnan(value));
}

bool CKEffect::recordValue(VstInt32 index, float value, float& recorded) {
  // A refused value keeps the setting; every law and table holds for 0..1,
  // so no gain or filter setting can leave its designed range.
  if (refusesValue(index, value)) return false;
  // Conversion comes before the hold: a plain value such as 200 ms would otherwise be cut to 1
  // before it could be scaled.
  recorded = heldValue(index, plainValueMode ? fromPlainValue(index, value) : value);
  return true;
}

void CKEffect::setParameter(VstInt32 index, float value) {
  float x = 0.f;
  if (!recordValue(index, value, x)) return;
  applyParameter(index, x);
  // The editor gets the value as taken, after conversion and hold, not the host's raw number.
  if (EditorLink* link = editorLink()) link->parameterChanged(index, x);
}

void CKEffect::getParameterName(VstInt32 index, char* text) {
  if (text && isValidParameter(index)) TextBuffer::copyCut(text, kParameterNameSize, parameterRows[index].name);
}

// With span 100 and offset 90, x = 0.7 gives -20 dB, a gain of 0.1, while x = 0 gives exactly -90
// dB and so 0.
float CKEffect::levelGain(float x, float span, float offset) {
  const float db = span * x - offset;
  return db > -90.f ? static_cast<float>(std::pow(10.0, db / 20.0)) : 0.f;
}
