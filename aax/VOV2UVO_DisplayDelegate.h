// Shows a parameter with the effect's own text for its current value.
#pragma once

#include "AAX_IDisplayDelegate.h"
#include "aeffect.h"

class VOV2UVO_DisplayDelegate : public AAX_IDisplayDelegate<float> {
 public:
  VOV2UVO_DisplayDelegate(AEffect* effect, int32_t parameterIndex)
      : effect(effect), parameterIndex(parameterIndex) {}
  ~VOV2UVO_DisplayDelegate() override = default;

  VOV2UVO_DisplayDelegate* Clone() const override { return new VOV2UVO_DisplayDelegate(effect, parameterIndex); }
  bool ValueToString(float value, int32_t maxNumChars, AAX_CString* text) const override;
  // The value is not used: the effect only knows how to show its current one.
  bool ValueToString(float value, AAX_CString* text) const override;
  bool StringToValue(const AAX_CString& text, float* value) const override { return false; }

 private:
  AEffect* effect;
  int32_t parameterIndex;
};
