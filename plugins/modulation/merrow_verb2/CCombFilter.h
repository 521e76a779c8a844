// One damped feedback comb of the reverb tank: a delay whose output is
// low-passed (one pole, damp1/damp2) before it is fed back.
#pragma once

#include <cstdint>

class CCombFilter {
 public:
  void setBuffer(float* buffer, int32_t size);
  void mute();
  void setDamp(float d);
  void setFeedback(float f) { feedback = f; }
  void reset();

  float process(float input);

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
