#include "VOV2UVO_DisplayDelegate.h"

#include <cstring>

#include "EffectCalls.h"

bool VOV2UVO_DisplayDelegate::ValueToString(float value, int32_t, AAX_CString* text) const {
  return ValueToString(value, text);
}

bool VOV2UVO_DisplayDelegate::ValueToString(float, AAX_CString* text) const {
  if (!text) return false;
  // Effects write up to 64 bytes here whatever VST's nominal limit says.
  char display[64];
  std::memset(display, 0, sizeof(display));
  if (effect) dispatchEffect(effect, effGetParamDisplay, parameterIndex, 0, display);
  display[sizeof(display) - 1] = 0;
  text->Set(display);
  return true;
}
