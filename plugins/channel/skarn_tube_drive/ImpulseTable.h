// The Crustifier's twelve impulse responses, generated at build time.
#pragma once

struct ImpulseEntry {
  const float* samples;
  int length;
  float gain;  // the output factor the convolver applies with this response
};

constexpr int kImpulseCount = 12;
extern const ImpulseEntry kImpulseTable[kImpulseCount];
