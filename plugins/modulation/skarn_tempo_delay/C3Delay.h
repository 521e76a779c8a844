// Three long delay lines fed from the left input, the mean of both inputs
// and the right input. Each line has one read tap whose delay glides toward
// its target, feedback into its own line, a switch, a level and an
// equal-power pan; the panned taps form a stereo wet signal that may pass a
// low-pass and a high-pass per channel before the equal-power dry/wet mix.
#pragma once

#include <cstdint>
#include <memory>

#include "BiquadFilter.h"
#include "ZeroedSamples.h"

class C3Delay {
 public:
  static constexpr int kTaps = 3;
  // Line length in seconds at the construction rate.
  static constexpr int kLineSeconds = 50;

  enum {
    kMix = 0,
    kSwitch1 = 1,
    kTime1 = 2,
    kLevel1 = 3,
    kPan1 = 4,
    // Taps 2 and 3 repeat types 1..4 at 5..8 and 9..12.
    kFeedback = 13,
    kFilterSwitch = 14,
    kLowPass = 15,
    kHighPass = 16
  };

  // rate 0 (or no usable rate) is taken as 44100.
  explicit C3Delay(float constructionRate);
  virtual ~C3Delay();

  C3Delay(const C3Delay&) = delete;
  C3Delay& operator=(const C3Delay&) = delete;

  // Negative (and NaN) values are taken as 0.
  virtual void setParam(int type, float x);
  virtual void process(float inL, float inR, float* outL, float* outR);
  // Silences the lines and the filter states; positions, delays and
  // settings stay.
  virtual void clear();
  // At least 44100; the lines keep their length and targets are not redone.
  virtual void setSampleRate(float rate);

  int32_t lineLength() const { return length; }
  float sampleRate() const { return rate; }
  double currentDelay(int tap) const { return current[tap]; }
  float targetDelay(int tap) const { return target[tap]; }
  float dryGain() const { return dry; }
  float wetGain() const { return wet; }
  float feedbackAmount() const { return feedback; }

 private:
  BiquadFilter lowPassL, lowPassR, highPassL, highPassR;
  float rate = 0.f;
  int32_t length;
  float mix = 0.f;
  float dry = 0.f, wet = 0.f;
  float feedback = 0.f;
  float filterSwitch = 0.f;
  // Double: in float the 1/10000 glide step rounds away well short of a long
  // target (about 2500 samples short at 4.8 M), so the taps never arrive;
  // the last thousandth of a sample is a jump onto the target.
  double current[kTaps] = {};
  float target[kTaps] = {};
  float level[kTaps] = {};
  float panLeft[kTaps] = {};
  float panRight[kTaps] = {};
  float tapSwitch[kTaps] = {};
  // Zeroed by the system, so a line nothing has run through costs no
  // touched memory.
  ZeroedSamples line[kTaps];
  int32_t writePos[kTaps] = {};
  // The lines advance together: one record of what ran through serves all.
  RingWrites written;
};
