// The comb tail of Caddow Reverb: damped feedback combs, the first half of
// the active ones on the left channel and the second half on the right.
// The count (4, 6, 8, 12, 16 or 24) picks a set of comb lengths in seconds;
// each buffer holds kBufferLength samples, which the longest comb fits up to
// about 204 kHz; above that the lengths are held to the buffer.
//
// The owner calls every operation from the thread that processes.
#pragma once

#include <cmath>
#include <cstdint>

#include "DspCommon.h"
#include "ZeroedSamples.h"

class CTarnwellVerb {
 public:
  static constexpr int kMaxCombs = 24;
  static constexpr int32_t kBufferLength = 8192;
  // processBlock works through longer blocks in pieces of this many frames.
  static constexpr int kMaxBlock = 256;
  enum ParamType { kFeedback = 0, kDamping = 1 };

  // 0, or anything that is not a rate, means 44100.
  explicit CTarnwellVerb(int32_t sampleRate);
  virtual ~CTarnwellVerb();

  CTarnwellVerb(const CTarnwellVerb&) = delete;
  CTarnwellVerb& operator=(const CTarnwellVerb&) = delete;

  // x is held to 0 .. 1: the feedback amount f (feedback 0.7 + 0.28 f) or
  // the damping, stored as the coefficient (1 - x) * 0.4.
  virtual void setParam(int type, float x);
  virtual float getParam(int type) const;
  // The whole rate, 44100 for one that is not a rate, and 24 combs.
  virtual void setSampleRate(double rate);
  // Silences the used part of each buffer; states stay.
  virtual void reset();
  // Counts outside the table keep the lengths (a count is held to 0 .. 24);
  // every count puts each comb back at its first sample, so no comb reads
  // past its length.
  virtual void setCombCount(int32_t count);
  // Buffers, positions and states all at rest.
  virtual void clear();

  // Channel 0 runs the left combs, any other channel the right ones; out is
  // the sum of their outputs. A sample that is not finite enters as silence.
  virtual void process(int channel, float x, float* out) {
    if (!std::isfinite(x)) x = 0.f;
    const int half = combCount / 2;
    const int first = channel == 0 ? 0 : half;
    const int last = channel == 0 ? half : combCount;
    const float feedback = 0.7f + 0.28f * feedbackAmount;
    const float d = dampingCoefficient;
    const float pass = 1.f - d;
    const float feed = 0.25f * (x + kDenormalGuard);
    float sum = 0.f;
    for (int i = first; i < last; ++i) {
      float* buffer = combBuffer(i);
      int32_t pos = combPositions[i];
      const float y = flushDenormal(buffer[pos]);
      const float state = flushDenormal(pass * y + d * combStates[i]);
      combStates[i] = state;
      buffer[pos] = feedback * state + feed;
      if (++pos >= combLengths[i]) pos = 0;
      combPositions[i] = pos;
      sum += y;
    }
    *out = sum;
  }

  // process over a block of one channel, with the same result sample for
  // sample; the combs run a few at a time with their state held locally.
  void processBlock(int channel, const float* in, float* out, int frames);

  int32_t getSampleRate() const { return sampleRate; }
  int32_t getCombCount() const { return combCount; }
  int32_t getCombLength(int i) const { return combLengths[i]; }
  int32_t getCombPosition(int i) const { return combPositions[i]; }
  float getCombState(int i) const { return combStates[i]; }
  // Whether every comb state is a number; a state that is not is cleared by the owner.
  bool isFinite() const;

 private:
  // Buffers lie this far apart: a little more than their length, so combs
  // at the same position do not compete for the same cache sets.
  static constexpr size_t kBufferStride = kBufferLength + 16;

  float* combBuffer(int i) { return combBuffers.get() + static_cast<size_t>(i) * kBufferStride; }
  template <int K>
  void runCombs(int first, const float* feed, float* sum, int frames);

  ZeroedSamples combBuffers;
  int32_t combLengths[kMaxCombs] = {};
  int32_t combPositions[kMaxCombs] = {};
  float combStates[kMaxCombs] = {};
  int32_t sampleRate;
  int32_t combCount = 0;
  float feedbackAmount = 0.f;
  float dampingCoefficient = 0.f;
};
