// A Schroeder all-pass on a circular buffer of fixed length: the
// ambience network's smearing stage.
#pragma once

#include <cstdint>

#include "ZeroedSamples.h"

class CDiffuser {
 public:
  // length is held to at least 1; the buffer starts silent.
  CDiffuser(uint32_t length, float gain);
  virtual ~CDiffuser();

  CDiffuser(const CDiffuser&) = delete;
  CDiffuser& operator=(const CDiffuser&) = delete;

  // y = delayed; v = x - g y is stored; the output is g v + y.
  float process(float x) {
    const float y = buffer[position];
    const float v = x - gain * y;
    buffer[position] = v;
    if (++position >= static_cast<int32_t>(length)) position = 0;
    return gain * v + y;
  }

  // The same steps over a block, in place.
  void processBlock(float* samples, int frames) {
    float* const memory = buffer.get();
    const int32_t end = static_cast<int32_t>(length);
    const float g = gain;
    int32_t p = position;
    for (int n = 0; n < frames; ++n) {
      const float y = memory[p];
      const float v = samples[n] - g * y;
      memory[p] = v;
      if (++p >= end) p = 0;
      samples[n] = g * v + y;
    }
    position = p;
  }

  void setGain(float g) { gain = g; }
  float getGain() const { return gain; }
  uint32_t getLength() const { return length; }
  int32_t getPosition() const { return position; }
  // Silence and the first position.
  void clear();

 private:
  ZeroedSamples buffer;
  uint32_t length;
  int32_t position = 0;
  float gain;
};
