// One host-visible parameter, addressed by its text identifier; its value is
// kept normalised (0..1) and shown through its display delegate.
#pragma once

#include <cstdint>

#include "AAX_CString.h"

enum AAX_EParameterType : int32_t {
  AAX_eParameterType_Continuous = 0,
  AAX_eParameterType_Discrete = 1,
};

// How a value travels in the parameter chunk: its letter and width.
enum class AAX_EChunkValueType : char { kFloat = 'f', kInt32 = 'l', kDouble = 'd', kInt16 = 's' };

class AAX_IParameter {
 public:
  virtual ~AAX_IParameter() = default;

  virtual const char* Identifier() const = 0;
  virtual const char* Name() const = 0;
  virtual bool Automatable() const = 0;

  virtual double GetNormalizedValue() const = 0;
  virtual void SetNormalizedValue(double normalized) = 0;
  virtual double GetNormalizedDefaultValue() const = 0;

  virtual void SetNumberOfSteps(uint32_t steps) = 0;
  virtual uint32_t GetNumberOfSteps() const = 0;
  virtual void SetType(AAX_EParameterType type) = 0;
  virtual AAX_EParameterType GetType() const = 0;

  virtual bool GetValueString(int32_t maxNumChars, AAX_CString* text) const = 0;
  virtual bool GetValueAsBool(bool* value) const = 0;
  virtual bool GetValueAsFloat(float* value) const = 0;
  virtual bool GetValueAsDouble(double* value) const = 0;
  virtual bool GetValueAsInt32(int32_t* value) const = 0;
  // Sets the real value (through the taper); false when the type cannot take it.
  virtual bool SetValueWithDouble(double value) = 0;

  virtual AAX_EChunkValueType ChunkValueType() const = 0;

  // Set while the host holds the parameter in a touch (edit gesture).
  bool touched = false;
  // Set when the value changed and the host has not yet picked it up.
  bool dirty = false;
};
