// The adapter's few ways of talking to an effect through its AEffect record.
#pragma once

#include <cstdint>

#include "aeffect.h"

inline VstIntPtr dispatchEffect(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                                void* ptr = nullptr, float opt = 0.f) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// A new instance of the plug-in's own VST effect: its record, or null when
// no effect was created.
AEffect* createVstEffect(audioMasterCallback hostCallback);

// The effect's answer to a capability; 1 means yes.
VstIntPtr effectCanDo(AEffect* effect, const char* capability);

// True when the record's object has an editor.
bool effectHasEditor(AEffect* effect);

// Reads a string opcode into a zeroed buffer of 256 bytes, always ended.
struct EffectString {
  char text[256];
  EffectString(AEffect* effect, VstInt32 opcode, VstInt32 index = 0);
};
