#include "ParameterSet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "TextBuffer.h"

namespace {

// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kTextSize = 32;

}  // namespace

ParameterSet::ParameterSet(VstInt32 count, bool oneDecimalTexts, bool labels)
    : size(count > 0 ? count : 0),
      oneDecimal(oneDecimalTexts),
      writesLabels(labels),
      table(new ParameterDefinition[size > 0 ? size : 1]()),
      defaults(new float[size > 0 ? size : 1]()),
      current(new RelaxedFloat[size > 0 ? size : 1]()) {}

bool ParameterSet::define(VstInt32 index, const char* name, VstInt32 unit, float minimum, float maximum,
                          float defaultValue, VstInt32 taper, float power) {
  if (!isValid(index)) return false;
  ParameterDefinition& def = table[index];
  std::memset(def.name, 0, sizeof(def.name));
  TextBuffer::copyCut(def.name, sizeof(def.name), name);
  def.taper = taper;
  def.unit = unit;
  def.minimum = minimum;
  def.maximum = maximum;
  def.defaultValue = defaultValue;
  def.power = power;
  setPlain(index, defaultValue);
  defaults[index] = current[index].load();
  if (writesLabels)
    if (const char* text = unitLabel(unit)) {
      std::memset(def.label, 0, sizeof(def.label));
      TextBuffer::copyCut(def.label, sizeof(def.label), text);
    }
  return true;
}

void ParameterSet::setPlain(VstInt32 index, float v) {
  table[index].value = v;
  current[index] = taperToNormalized(table[index], v);
}

bool ParameterSet::store(VstInt32 index, float value, bool plainSteps) {
  if (!isValid(index)) return false;
  const ParameterDefinition& def = table[index];
  if (plainSteps && def.unit == kUnitStep) {
    float v = value;
    if (!(v >= def.minimum)) v = def.minimum;
    if (v > def.maximum) v = def.maximum;
    setPlain(index, v);
  } else {
    storeNormalized(index, value);
  }
  return true;
}

float ParameterSet::storeNormalized(VstInt32 index, float x) {
  if (!isValid(index)) return 0.f;
  const ParameterDefinition& def = table[index];
  if (def.taper == kTaperNone) return def.maximum;
  setPlain(index, (float)taperToPlain(def, x));
  return def.value;
}

float ParameterSet::storedToPlain(VstInt32 index) const {
  if (!isValid(index)) return 0.f;
  // The stored value is a plain value, not clamped to 0..1 like a host's.
  const float plain = (float)taperLaw(table[index], table[index].value);
  return std::isfinite(plain) ? plain : 0.f;
}

float ParameterSet::plainToNormalized(VstInt32 index, float v) const {
  return isValid(index) ? taperToNormalized(table[index], v) : 0.f;
}

float ParameterSet::normalizedToPlain(VstInt32 index, float x) const {
  return isValid(index) ? (float)taperToPlain(table[index], x) : 0.f;
}

void ParameterSet::name(VstInt32 index, char* text) const {
  if (isValid(index)) TextBuffer::copyCut(text, sizeof(table[index].name), table[index].name);
}

void ParameterSet::label(VstInt32 index, char* text) const {
  if (isValid(index)) TextBuffer::copyCut(text, sizeof(table[index].label), table[index].label);
}

void ParameterSet::display(VstInt32 index, char* text) const {
  if (!isValid(index)) return;
  const ParameterDefinition& def = table[index];
  const double min = def.minimum, max = def.maximum;
  if (def.taper == kTaperExponential) {
    const double span = max - min + 1.0;
    const double number = span > 0.0 ? std::exp(normalized(index) * std::log(span)) + min - 1.0 : min;
    std::snprintf(text, kTextSize, "%.1f", number);
    return;
  }
  if (def.taper == kTaperLogarithmic) {
    const float fmin = def.minimum, fmax = def.maximum;
    const float number = fmin > 0.f && fmax > 0.f
                             ? std::pow(2.f, normalized(index) * std::log(fmax / fmin) / std::log(2.f)) * fmin
                             : fmin;
    std::snprintf(text, kTextSize, "%.1f", number);
    return;
  }
  const float number = def.value;
  switch (def.unit) {
    case kUnitSwitch:
      TextBuffer::copyCut(text, kTextSize, number >= 0.5f ? "On" : "Off");
      break;
    case kUnitPercent:
      std::snprintf(text, kTextSize, "%.1f %%", number);
      break;
    case kUnitHertz:
      std::snprintf(text, kTextSize, oneDecimal ? "%.1f Hz" : "%.2f Hz", number);
      break;
    case kUnitMilliseconds:
      std::snprintf(text, kTextSize, "%.1f ms", number);
      break;
    case kUnitRatio:
      std::snprintf(text, kTextSize, "%.1f:1", number);
      break;
    default:
      std::snprintf(text, kTextSize, oneDecimal ? "%.1f" : "%.2f", number);
      break;
  }
}
