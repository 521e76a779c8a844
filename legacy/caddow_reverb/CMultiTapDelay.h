// A delay line written through a one-pole low-pass and read at four taps:
// the ambience network's early reflections. The taps are read before the
// new sample goes in, so a tap of k samples gives the sample written k
// steps earlier.
#pragma once

#include <cstdint>
#include <memory>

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

  float tap(int k) const { return tapOutputs[k]; }
  int32_t getTapOffset(int k) const { return tapOffsets[k]; }
  float getDamping() const { return damping; }
  float getLowPassState() const { return lowPassState; }
  uint32_t getLength() const { return length; }
  // Silence, the first position, the low-pass at rest and the taps at 0.
  void clear();

 private:
  std::unique_ptr<float[]> buffer;
  uint32_t length;
  float tapOutputs[kTaps] = {0.f, 0.f, 0.f, 0.f};
  int32_t tapOffsets[kTaps] = {0, 0, 0, 0};
  int32_t position = 0;
  float damping = 1.f;
  float lowPassState = 0.f;
};
