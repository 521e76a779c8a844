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
  // process of chain[0], then chain[1] ... over n samples of x in place:
  // each all-pass over the whole run, a stretch up to its line's end at a
  // time (no element is read twice within a stretch).
  static void processChain(CAllPassFilter* const* chain, int count, float* x, int32_t n);

  float getFeedback() const { return feedback; }
  int32_t size() const { return bufferSize; }

 private:
  float feedback = 0.f;
  float* buffer = nullptr;
  int32_t bufferSize = 0;
  int32_t bufferIndex = 0;
};
