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
  // process over n samples for N combs side by side, comb j adding its
  // outputs to sums[j][i] in the order of the group (combs of one sum keep
  // the order of their additions).
  template <int N>
  static void processBlock(CCombFilter* const (&group)[N], const float* input, float* const (&sums)[N], int32_t n);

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

template <int N>
void CCombFilter::processBlock(CCombFilter* const (&group)[N], const float* input, float* const (&sums)[N],
                               int32_t n) {
  // The steps of process with each comb's state in locals.
  float* b[N];
  int32_t size[N], at[N];
  float fb[N], d1[N], d2[N], store[N];
  for (int j = 0; j < N; ++j) {
    const CCombFilter& c = *group[j];
    b[j] = c.buffer;
    size[j] = c.bufferSize;
    at[j] = c.bufferIndex >= c.bufferSize ? 0 : c.bufferIndex;
    fb[j] = c.feedback;
    d1[j] = c.damp1;
    d2[j] = c.damp2;
    store[j] = c.filterStore;
  }
  for (int32_t i = 0; i < n; ++i) {
    const float x = input[i];
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) {
      const float y = flushTankValue(b[j][at[j]]);
      store[j] = flushTankValue(y * d2[j] + store[j] * d1[j]);
      b[j][at[j]] = x + store[j] * fb[j];
      if (++at[j] >= size[j]) at[j] = 0;
      sums[j][i] += y;
    }
  }
  for (int j = 0; j < N; ++j) {
    group[j]->filterStore = store[j];
    group[j]->bufferIndex = at[j];
  }
}
