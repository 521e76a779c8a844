// Mid/side width processor: a quadratic constant-power law turns one width
// position (0..220) into mid and side weights, a make-up gain grows with the
// width, and both weights are smoothed from sample to sample.
#pragma once

#include <cstdint>

class CSTEREO_IMAGER {
 public:
  static constexpr int32_t kPositions = 220;

  explicit CSTEREO_IMAGER(int32_t sampleRate);

  // Type 0 balance, 1 width, 2 channel swap, 3 polarity; x clamped to 0..1.
  virtual float setParam(int32_t type, float x);
  virtual float getParam(int32_t type);
  virtual void process(float left, float right, float* outLeft, float* outRight);
  // The pan law; returns the position modulo 256.
  virtual int32_t widthGains(int32_t position, float* side, float* mid);

  float getMidGain() const { return midGain; }
  float getSideGain() const { return sideGain; }
  float getMidTarget() const { return midTarget; }
  float getSideTarget() const { return sideTarget; }
  float getMakeup() const { return makeup; }

 private:
  int32_t position = 0;
  float midGain = 0.f, sideGain = 0.f;
  float midTarget = 0.f, sideTarget = 0.f;
  float makeup = 0.f;
  int32_t sampleRate;
  // Kept for the setters; at their starting values they leave the signal alone.
  float balance = 0.f, swap = 0.f, polarity = 0.f;
};
