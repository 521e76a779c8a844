// A delay line written through a one-pole low-pass and read at four taps:
// the ambience network's early reflections. The taps are read before the
// new sample goes in, so a tap of k samples gives the sample written k
// steps earlier.
#pragma once

#include <cstdint>

#include "ZeroedSamples.h"

class CMultiTapDelay {
 public:
  static constexpr int kTaps = 4;

  // length is held to at least 1; the line starts silent, damping 1.
  explicit CMultiTapDelay(uint32_t length);
  virtual ~CMultiTapDelay();

  CMultiTapDelay(const CMultiTapDelay&) = delete;
  CMultiTapDelay& operator=(const CMultiTapDelay&) = delete;

  // Offsets in samples, each held to 0 .. length - 1.
  void setTapOffsets(const int32_t (&offsets)[kTaps]);
  // The low-pass coefficient c: state += c (x - state).
  void setDamping(float c) { damping = c; }

  void process(float x) {
    for (int k = 0; k < kTaps; ++k) {
      int32_t at = position - tapOffsets[k];
      if (at < 0) at += static_cast<int32_t>(length);
      tapOutputs[k] = buffer[at];
    }
    lowPassState = lowPassState + damping * (x - lowPassState);
    buffer[position] = lowPassState;
    if (++position >= static_cast<int32_t>(length)) position = 0;
  }

  // process over a block; out (which may be in) takes the alternating sum
  // of the taps, (tap 0 - tap 1 + tap 2 - tap 3) x level, of each step.
  void processAlternating(const float* in, float* out, int frames, float level) {
    float* const memory = buffer.get();
    const int32_t end = static_cast<int32_t>(length);
    const float c = damping;
    float state = lowPassState;
    int32_t p = position;
    float t[kTaps];
    for (int n = 0; n < frames; ++n) {
      for (int k = 0; k < kTaps; ++k) {
        int32_t at = p - tapOffsets[k];
        if (at < 0) at += end;
        t[k] = memory[at];
      }
      state = state + c * (in[n] - state);
      memory[p] = state;
      if (++p >= end) p = 0;
      out[n] = (t[0] - t[1] + t[2] - t[3]) * level;
    }
    if (frames > 0)
      for (int k = 0; k < kTaps; ++k) tapOutputs[k] = t[k];
    lowPassState = state;
    position = p;
  }

  float tap(int k) const { return tapOutputs[k]; }
  int32_t getTapOffset(int k) const { return tapOffsets[k]; }
  float getDamping() const { return damping; }
  float getLowPassState() const { return lowPassState; }
  uint32_t getLength() const { return length; }
  // Silence, the first position, the low-pass at rest and the taps at 0.
  void clear();

 private:
  ZeroedSamples buffer;
  uint32_t length;
  float tapOutputs[kTaps] = {0.f, 0.f, 0.f, 0.f};
  int32_t tapOffsets[kTaps] = {0, 0, 0, 0};
  int32_t position = 0;
  float damping = 1.f;
  float lowPassState = 0.f;
};
