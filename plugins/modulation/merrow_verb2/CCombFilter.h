// One damped feedback comb of the reverb tank: a delay whose output is
// low-passed (one pole, damp1/damp2) before it is fed back.
#pragma once

#include <cstdint>

#include "TankFlush.h"

class CCombFilter {
 public:
  void setBuffer(float* buffer, int32_t size);
  void mute();
  void setDamp(float d);
  void setFeedback(float f) { feedback = f; }
  void reset();

  float process(float input);
  // process over n samples for count combs (a multiple of 4, at most
  // kBankMax) side by side, comb j adding its outputs to sums[j][i] in the
  // order of the bank (combs of one sum keep the order of their additions).
  // A stretch no longer than the shortest line reads only samples written
  // before it, so each comb reads its stretch, the damping recursions run
  // four combs to a lane group, and the feedback is written back after.
  static constexpr int kBankMax = 16;
  static void processBank(CCombFilter* const* bank, int count, const float* input, float* const* sums, int32_t n);

  float getFeedback() const { return feedback; }
  float getDamp() const { return damp1; }
  int32_t size() const { return bufferSize; }

 private:
  float feedback = 0.f;
  float filterStore = 0.f;
  float damp1 = 0.f;
  float damp2 = 1.f;
  float* buffer = nullptr;
  int32_t bufferSize = 0;
  int32_t bufferIndex = 0;
};
