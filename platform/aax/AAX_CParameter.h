// A typed parameter: a real value of type T, a taper that maps it to the
// normalised range, and a display delegate that writes its text.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"

// Only the normalised value is stored; GetValue works out the real one through the taper each
// time, so the value text and the typed getters all follow from the same number. The object owns
// clones of the taper and the display delegate, not the ones passed in. After construction the
// value changes only in SetNormalizedValue, which clamps it and raises the dirty flag.
template <typename T>
class AAX_CParameter : public AAX_IParameter {
 public:
  AAX_CParameter(const char* identifier, const char* name, T defaultValue, const AAX_ITaperDelegate<T>& taper,
                 const AAX_IDisplayDelegate<T>& display, bool automatable)
      : identifier(identifier ? identifier : ""),
        name(name ? name : ""),
        automatable(automatable),
        taper(taper.Clone()),
        display(display.Clone()),
        defaultNormalized(taper.RealToNormalized(defaultValue)),
        normalized(defaultNormalized) {}

  const char* Identifier() const override { return identifier.c_str(); }
  const char* Name() const override { return name.c_str(); }
  bool Automatable() const override { return automatable; }

  double GetNormalizedValue() const override { return normalized; }
  // Clamping comes before the comparison, so passing 1.7 when the value is already 1.0 does not
  // raise dirty. The flag is raised here but not lowered: setting the old value back leaves it
  // true.
  void SetNormalizedValue(double value) override {
    // The negated test matters: any comparison with NaN is false, so value < 0.0 would let NaN
    // through.
    if (!(value >= 0.0)) value = 0.0;  // NaN too
    if (value > 1.0) value = 1.0;
    if (value != normalized) dirty = true;
    normalized = value;
  }
  double GetNormalizedDefaultValue() const override { return defaultNormalized; }

  void SetNumberOfSteps(uint32_t count) override { steps = count; }
  uint32_t GetNumberOfSteps() const override { return steps; }
  void SetType(AAX_EParameterType newType) override { type = newType; }
  AAX_EParameterType GetType() const override { return type; }

  T GetValue() const { return taper->NormalizedToReal(normalized); }

  bool GetValueString(int32_t maxNumChars, AAX_CString* text) const override {
    return display->ValueToString(GetValue(), maxNumChars, text);
  }
  bool GetValueAsBool(bool* value) const override {
    // The type must match exactly. A float parameter answers false here and leaves *value
    // untouched, although its value could be converted.
    if (!value || !std::is_same<T, bool>::value) return false;
    *value = static_cast<bool>(GetValue());
    return true;
  }
  bool GetValueAsFloat(float* value) const override {
    if (!value || !std::is_same<T, float>::value) return false;
    *value = static_cast<float>(GetValue());
    return true;
  }
  bool GetValueAsDouble(double* value) const override {
    if (!value || !std::is_same<T, double>::value) return false;
    *value = static_cast<double>(GetValue());
    return true;
  }
  bool GetValueAsInt32(int32_t* value) const override {
    if (!value || !std::is_same<T, int32_t>::value) return false;
    *value = static_cast<int32_t>(GetValue());
    return true;
  }
  bool SetValueWithDouble(double value) override {
    // Infinity and NaN are refused before the cast to T, since converting them to an integer type
    // is undefined. What the taper returns is then clamped by SetNormalizedValue.
    if (!std::isfinite(value)) return false;
    SetNormalizedValue(taper->RealToNormalized(static_cast<T>(value)));
    return true;
  }

  AAX_EChunkValueType ChunkValueType() const override {
    if (std::is_same<T, float>::value) return AAX_EChunkValueType::kFloat;
    if (std::is_same<T, double>::value) return AAX_EChunkValueType::kDouble;
    return AAX_EChunkValueType::kInt32;  // bool and integers
  }

 private:
  std::string identifier;
  std::string name;
  bool automatable;
  std::unique_ptr<AAX_ITaperDelegate<T>> taper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> display;
  // Must stay declared before normalized, which is initialised from it: members are initialised in
  // declaration order, not in the order of the initialiser list.
  double defaultNormalized;
  double normalized;
  uint32_t steps = 128;
  AAX_EParameterType type = AAX_eParameterType_Continuous;
};
