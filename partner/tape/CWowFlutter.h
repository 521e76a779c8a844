// The pitch wobble of a tape transport: per channel a delay whose length
// follows the modulation value the owner hands in every sample (0 to 1
// spans 0 to the modulation depth of 0.2 ms, held at one sample or more),
// mixed with the dry signal at equal power and limited just below full
// scale.
//
// The buffers hold four seconds at the construction rate and are never
// reallocated; the delay wraps at one second of the current rate (never
// beyond the buffers), so construct it for the highest rate it will see.
#pragma once

#include <algorithm>
#include <cmath>

#include <memory>

#include "ZeroedSamples.h"

class CWowFlutter {
 public:
  static constexpr float kLimit = 0.9999f;
  // The delay in samples is held at this or more.
  static constexpr float kShortestDelay = 1.f;

  // A rate that is not positive counts as 44100 Hz. The buffers start silent.
  explicit CWowFlutter(float sampleRate);
  virtual ~CWowFlutter() = default;
  CWowFlutter(const CWowFlutter&) = delete;
  CWowFlutter& operator=(const CWowFlutter&) = delete;

  // type 0: the modulation value (held to 0..1); type 3: the mix (0..1).
  // Every call also recomputes the gains and the depth; a NaN changes
  // nothing.
  void setParam(int type, float value);
  // setParam(0, value) once the gains and the depth are up to date: only
  // the modulation value changes. For an owner that moves it every sample.
  void setModulation(float value) {
    if (!std::isnan(value)) modulation = value < 0.f ? 0.f : (value > 1.f ? 1.f : value);
  }
  // Silences both buffers and puts both write positions at the start.
  void reset();
  // A new rate (not positive: 44100 Hz) resets; the same rate keeps the
  // buffers. The depth follows at the next setParam.
  void setSampleRate(float rate);
  void process(float left, float right, float& outLeft, float& outRight);

  float getSampleRate() const { return sampleRate; }
  int getDepthSamples() const { return depthSamples; }
  int getCapacity() const { return capacity; }
  int getWritePosition(int channel) const { return channel ? writeRight : writeLeft; }

 private:
  int wrapLength() const;
  float read(const float* buffer, int writePosition, float delay, int wrap) const;

  float sampleRate;
  float mix = 0.f;
  float wet = 0.f;
  float dry = 1.f;
  int capacity;
  // Zeroed by the system: untouched seconds cost no memory.
  ZeroedSamples bufferLeft;
  ZeroedSamples bufferRight;
  // Both write positions advance together from 0: the slots written since
  // the last reset are those below the write position, or the whole wrap
  // once it has wrapped (then written holds the wrap, else 0).
  int written = 0;
  int writeLeft = 0;
  int writeRight = 0;
  int baseDelay = 0;
  int depthSamples = 0;
  float modulation = 0.f;
};

// Inline: the chains call these for every sample.
inline float CWowFlutter::read(const float* buffer, int writePosition, float delay, int wrap) const {
  // In double, so the fraction keeps its resolution far into the buffer.
  double p = static_cast<double>(writePosition) - delay;
  if (p < 0.0) p += wrap;
  int i = static_cast<int>(p);
  const float t = static_cast<float>(p - i);
  if (i >= wrap) i -= wrap;
  const int next = i + 1 >= wrap ? 0 : i + 1;
  return (1.f - t) * buffer[i] + t * buffer[next];
}

inline void CWowFlutter::process(float left, float right, float& outLeft, float& outRight) {
  // A sample that is not finite enters as silence, so the buffers never hold one.
  if (!std::isfinite(left)) left = 0.f;
  if (!std::isfinite(right)) right = 0.f;
  const int wrap = wrapLength();
  // The read comes before this sample is stored, so the slot at the write
  // position still holds audio a whole wrap old: a delay below one sample
  // would lean towards it. The delay therefore never falls below one.
  float delay = static_cast<float>(depthSamples) * modulation + static_cast<float>(baseDelay);
  if (delay < kShortestDelay) delay = kShortestDelay;
  const float valueLeft = read(bufferLeft.get(), writeLeft, delay, wrap);
  const float valueRight = read(bufferRight.get(), writeRight, delay, wrap);
  bufferLeft[writeLeft] = left;
  bufferRight[writeRight] = right;
  if (++writeLeft >= wrap) {
    writeLeft = 0;
    written = wrap;
  }
  if (++writeRight >= wrap) writeRight = 0;
  outLeft = std::clamp(left * dry + valueLeft * wet, -kLimit, kLimit);
  outRight = std::clamp(right * dry + valueRight * wet, -kLimit, kLimit);
}
