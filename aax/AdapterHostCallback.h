// The VST host callback of every effect the adapter creates.
#pragma once

#include "aeffect.h"

VstIntPtr VSTCALLBACK adapterHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
