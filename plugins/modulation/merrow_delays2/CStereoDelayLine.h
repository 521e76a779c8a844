// Two channel delay buffers of ten seconds (sized once, at the construction
// rate), a whole-sample delay and an on/off switch per channel and one
// feedback amount for both. A switched-off channel keeps recording, so its
// repeats are there when it is switched on again.
#pragma once

#include <cstdint>
#include <memory>

#include "ZeroedSamples.h"

class CStereoDelayLine {
 public:
  enum Setting { kLeftOn = 0, kRightOn = 1, kLeftDelayMs = 2, kRightDelayMs = 3, kFeedback = 4 };
  static constexpr double kLowestRate = 44100.0;
  static constexpr double kSeconds = 10.0;

  explicit CStereoDelayLine(double sampleRate);
  virtual ~CStereoDelayLine() = default;

  CStereoDelayLine(const CStereoDelayLine&) = delete;
  CStereoDelayLine& operator=(const CStereoDelayLine&) = delete;

  // Zero-fills both buffers; positions and settings stay.
  virtual void clear();
  // Only later delay times use the new rate; the buffers keep their length.
  virtual void setSampleRate(double rate);
  virtual void setParam(int type, float value);
  virtual float process(int channel, float x);
  // process(channel, in[i]) for n samples into out (which may be in).
  void processBlock(int channel, const float* in, float* out, int n);
  // v[i] = process(channel, v[i]) + v[i] * loop for n samples.
  void processBlockLooped(int channel, float* v, int n, float loop);

  int32_t bufferLength() const { return length; }
  double sampleRate() const { return rate; }
  float delaySamples(int channel) const { return delay[channel & 1]; }
  float feedback() const { return feedbackAmount; }
  int32_t writePosition(int channel) const { return writeAt[channel & 1]; }

 private:
  void setDelay(int channel, float ms);
  template <bool Looped>
  void runBlock(int channel, const float* in, float* out, int n, float loop);

  double rate;
  int32_t length;
  float feedbackAmount = 0.f;
  float delay[2] = {0.f, 0.f};
  float on[2] = {0.f, 0.f};
  // Zeroed by the system; a clear silences only what was written since.
  ZeroedSamples buffer[2];
  int32_t writeAt[2] = {0, 0};
  RingWrites written[2];
};
