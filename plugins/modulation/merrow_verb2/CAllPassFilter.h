// One Schroeder all-pass of the reverb's diffusion chain.
#pragma once

#include <cstdint>

class CAllPassFilter {
 public:
  void setBuffer(float* buffer, int32_t size);
  void mute();
  void setFeedback(float f) { feedback = f; }
  void reset();

  float process(float input);
  // process over n samples in place.
  void processBlock(float* x, int32_t n);

  float getFeedback() const { return feedback; }
  int32_t size() const { return bufferSize; }

 private:
  float feedback = 0.f;
  float* buffer = nullptr;
  int32_t bufferSize = 0;
  int32_t bufferIndex = 0;
};
