// The body of a plug-in's createEffectInstance, for every framework: the new
// effect, or null when memory for it (or for its table, bank or DSP objects)
// runs out, so the entry can answer the host with null rather than throw
// through it.
#pragma once

#include <new>

#include "AudioEffect.h"

template <class Effect>
AudioEffect* makeEffectInstance(audioMasterCallback audioMaster) {
  try {
    return new Effect(audioMaster);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
