// A fixed ring of control values. Its owner writes at position, advances and
// wraps it at a length of its own (at most kSize) and reads the slot there,
// which holds the value written that many steps earlier.
#pragma once

#include <cstdint>

#include "ZeroedSamples.h"

class DelayB {
 public:
  static constexpr int32_t kSize = 192000;

  DelayB() = default;
  virtual ~DelayB() = default;

  // One write-advance-read step over a ring of length slots.
  float step(float x, int32_t length) {
    buffer[position] = x;
    if (++position >= length) position = 0;
    return buffer[position];
  }

  // step(in[i], length) for n values into out (which may be in).
  void stepBlock(const float* in, float* out, int n, int32_t length) {
    float* const ring = buffer.get();
    int32_t at = position;
    for (int i = 0; i < n; ++i) {
      ring[at] = in[i];
      if (++at >= length) at = 0;
      out[i] = ring[at];
    }
    position = at;
  }

  int32_t position = 0;
  // Zeroed by the system: the pages beyond the length in use cost nothing.
  ZeroedSamples buffer{(size_t)kSize};
};
