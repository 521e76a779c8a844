// Modulated stereo delay of a chorus or flanger: one circular line per
// channel read at a fractional position between a minimum and a maximum
// delay with four-point cubic interpolation, with feedback, optional soft
// input saturation and a right-channel delay that can run mirrored against
// the left one. The outputs are the wet signals only.
#pragma once

#include <cstdint>

class CFlangerChorus final {
 public:
  static constexpr int32_t kLineLength = 9800;
  enum Param { kSweep = 0, kFeedback = 2, kSaturation = 3, kMirror = 4 };

  explicit CFlangerChorus(int32_t rate);
  virtual ~CFlangerChorus();
  CFlangerChorus(const CFlangerChorus&) = delete;
  CFlangerChorus& operator=(const CFlangerChorus&) = delete;

  // Both delays in samples of the stored rate, scaled; the maximum is held to
  // the line length, and the write position is folded into the new length.
  virtual void setDelayRange(float minMs, float maxMs, float scale);
  // x is clamped to 0..1 first.
  virtual void setParam(int32_t type, float x);
  virtual void process(float inL, float inR, float* outL, float* outR);
  // setParam(kSweep, sweeps[i]) and process for n samples (final, so the
  // steps are inlined here).
  void processBlock(const float* inL, const float* inR, const float* sweeps, float* outL, float* outR, int n);
  // Zeroes both lines; the write position stays.
  virtual void clear();
  // Below 22050 (or NaN) counts as 44100. The caller sets the range again.
  virtual void setSampleRate(double rate);
  virtual float interpolate(float frac, float xm1, float x0, float x1, float x2);
  virtual float saturate(float x);

  int32_t sampleRate() const { return rate_; }
  int32_t minimumDelay() const { return minimum_; }
  int32_t maximumDelay() const { return maximum_; }
  int32_t writePosition() const { return position_; }
  float feedback() const { return feedback_; }

 private:
  // The fraction and the four neighbours read at the position r.
  struct Taps {
    float frac, xm1, x0, x1, x2;
  };
  typedef double Pair __attribute__((vector_size(16)));
  static Taps taps(const float* line, double r, int32_t length);
  float read(const float* line, double r, int32_t length);

  int32_t rate_;
  float* left_;
  float* right_;
  float feedback_ = 0.f;
  float sweep_ = 0.f;
  float saturation_ = 0.f;
  float mirror_ = 0.f;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
  int32_t position_ = 0;
};
