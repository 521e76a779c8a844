// Turns a parameter's real value into the text a host shows, and back.
#pragma once

#include <cstdint>

#include "AAX_CString.h"

template <typename T>
class AAX_IDisplayDelegate {
 public:
  virtual ~AAX_IDisplayDelegate() = default;
  virtual AAX_IDisplayDelegate* Clone() const = 0;
  virtual bool ValueToString(T value, AAX_CString* text) const = 0;
  virtual bool ValueToString(T value, int32_t maxNumChars, AAX_CString* text) const = 0;
  virtual bool StringToValue(const AAX_CString& text, T* value) const = 0;
};
