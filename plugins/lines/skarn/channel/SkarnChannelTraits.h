// The framework traits and rate rule of the Skarn channel effects.
#pragma once

#include "EffectTraits.h"

inline EffectTraits skarnChannelTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kSkarn;
  return t;
}

// These effects replace only a rate of 0 (and a rate that is no number).
inline float skarnChannelRate(float rate) { return rate > 0.f || rate < 0.f ? rate : 44100.f; }

// The whole rate the framework keeps beside it (not raised to 44100).
inline int skarnChannelWholeRate(float rate) { return rate >= 1.f && rate < 2147483647.f ? (int)rate : 44100; }
