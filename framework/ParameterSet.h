// An effect's parameters: their definitions (name, unit label, range,
// taper, default), their defaults as normalised values, their texts, and
// each one's current value as the pair hosts and the DSP see, the plain
// value and its normalised form, converted once whenever the value is set.
//
// Threads: the values are stored and read without a lock; each half of
// the pair is a whole value at any moment.
#pragma once

#include <memory>

#include "ParameterDefinition.h"
#include "RelaxedFloat.h"
#include "aeffect.h"

class ParameterSet {
 public:
  // oneDecimal: the display's form for plain numbers and hertz; writesLabels
  // false leaves every unit label empty.
  ParameterSet(VstInt32 count, bool oneDecimal, bool writesLabels);

  VstInt32 count() const { return size; }
  bool isValid(VstInt32 index) const { return index >= 0 && index < size; }
  const ParameterDefinition* definition(VstInt32 index) const { return isValid(index) ? &table[index] : nullptr; }

  // Defines parameter index with its plain default; false for an index
  // outside the set.
  bool define(VstInt32 index, const char* name, VstInt32 unit, float minimum, float maximum, float defaultValue,
              VstInt32 taper, float power);
  // The normalised default; 0 outside the set.
  float defaultValue(VstInt32 index) const { return isValid(index) ? defaults[index] : 0.f; }

  // A host's normalised value through the taper; with plainSteps a step
  // parameter takes the value as its step number, held to the range (NaN
  // lands on the minimum). False outside the set.
  bool store(VstInt32 index, float value, bool plainSteps);
  // The normalised value through the taper, stored as the plain value (a
  // taper of none stores nothing and answers the maximum).
  float storeNormalized(VstInt32 index, float x);
  float normalized(VstInt32 index) const { return isValid(index) ? current[index].load() : 0.f; }
  float plain(VstInt32 index) const { return isValid(index) ? (float)table[index].value : 0.f; }

  // The taper's law for the stored value, extrapolating beyond 0..1; 0
  // where that gives no finite number.
  float storedToPlain(VstInt32 index) const;
  float plainToNormalized(VstInt32 index, float v) const;
  float normalizedToPlain(VstInt32 index, float x) const;

  // What the host shows; nothing is written outside the set.
  void name(VstInt32 index, char* text) const;
  void label(VstInt32 index, char* text) const;
  void display(VstInt32 index, char* text) const;

 private:
  void setPlain(VstInt32 index, float v);

  VstInt32 size;
  bool oneDecimal;
  bool writesLabels;
  std::unique_ptr<ParameterDefinition[]> table;
  std::unique_ptr<float[]> defaults;
  std::unique_ptr<RelaxedFloat[]> current;
};
