// One Schroeder all-pass of the reverb's diffusion chain.
#pragma once

#include <cstdint>

#include "TankFlush.h"

class CAllPassFilter {
 public:
  void setBuffer(float* buffer, int32_t size);
  void mute();
  void setFeedback(float f) { feedback = f; }
  void reset();

  float process(float input);
  // process of chain[0], then chain[1] ... over n samples of x in place,
  // the N steps of each sample in one pass with the states in locals.
  template <int N>
  static void processChain(CAllPassFilter* const (&chain)[N], float* x, int32_t n);

  float getFeedback() const { return feedback; }
  int32_t size() const { return bufferSize; }

 private:
  float feedback = 0.f;
  float* buffer = nullptr;
  int32_t bufferSize = 0;
  int32_t bufferIndex = 0;
};

template <int N>
void CAllPassFilter::processChain(CAllPassFilter* const (&chain)[N], float* x, int32_t n) {
  float* b[N];
  int32_t size[N], at[N];
  float fb[N];
  for (int j = 0; j < N; ++j) {
    const CAllPassFilter& a = *chain[j];
    b[j] = a.buffer;
    size[j] = a.bufferSize;
    at[j] = a.bufferIndex >= a.bufferSize ? 0 : a.bufferIndex;
    fb[j] = a.feedback;
  }
  for (int32_t i = 0; i < n; ++i) {
    float input = x[i];
#pragma GCC unroll 8
    for (int j = 0; j < N; ++j) {
      const float v = flushTankValue(b[j][at[j]]);
      b[j][at[j]] = input + v * fb[j];
      if (++at[j] >= size[j]) at[j] = 0;
      input = v - input;
    }
    x[i] = input;
  }
  for (int j = 0; j < N; ++j) chain[j]->bufferIndex = at[j];
}
