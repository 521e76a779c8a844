// The partner framework's typed parameter record: a name, a unit label that
// also selects the value text's format, one of seven types that maps
// between the normalised value 0..1 and the plain value, the plain range,
// the current plain value and the power type's exponent.
#pragma once

#include <cstdint>

#include "RelaxedFloat.h"

enum TemplateParameterType : int32_t {
  kParamLinear = 0,
  kParamInteger = 1,
  kParamPower = 2,
  kParamExponential = 3,
  kParamOctave = 4,
  kParamOnOff = 5,
  kParamInOut = 6,
};

struct TemplateParameter {
  static constexpr int kNameSize = 32;
  static constexpr int kLabelSize = 12;

  char name[kNameSize];
  char unitLabel[kLabelSize];
  int32_t type;
  double minimum;
  double maximum;
  RelaxedDouble value;  // plain; read by host threads while the audio thread applies
  double exponent;
};

// One row of a product's parameter table, as its constructor declares it.
struct TemplateParameterRow {
  const char* name;
  const char* unitLabel;
  double minimum;
  double maximum;
  double defaultValue;
  int32_t type;
  double exponent;
};

// The plain value of the normalised x by the record's type (x is taken as
// given; callers clamp it), stored as the current value and returned. A law
// that gives no finite value for the record's range stores the minimum.
double templateToPlain(TemplateParameter& parameter, double x);

// The normalised form of the current value, held to 0..1; a range or value
// the type's law cannot map gives 0. The integer and power types keep their
// results in single precision.
double templateToNormalized(const TemplateParameter& parameter);
