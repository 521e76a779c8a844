// The horn of K-Sepia's gramophone stage: per channel a cookbook band-pass
// (constant 0 dB peak) followed by an output gain. Centre, Q and gain come
// from normalised settings; the gain is 0, silence, until setParam(3).
#pragma once

#include <cstdint>

class CFilters {
 public:
  struct Section {
    double w = 0, sinW = 0, cosW = 0, alpha = 0;
    double a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
    double b0n = 0, b1n = 0, b2n = 0, a1n = 0, a2n = 0;
    double x = 0, x1 = 0, x2 = 0, y = 0, y1 = 0, y2 = 0;
  };

  // rate 0 is taken as 44100.
  explicit CFilters(int sampleRate);
  virtual ~CFilters() = default;

  virtual void design(int channel);
  // 0 (and 1): centre = x^4 * 19980 + 20 Hz; 3: a = (1 - x)^4, gain
  // 5a + 1, Q 5.99a + 0.01; 2 changes nothing audible; others nothing.
  virtual void setParam(int type, float x);
  virtual float process(int channel, float x, float* out);
  // process for both channels over n samples in place, with the same bits.
  void processBlockStereo(float* left, float* right, int n);
  virtual void setSampleRate(float rate);
  virtual void reset();

  const Section& section(int channel) const { return bandPass_[channel]; }
  double centre() const { return centre_; }
  double q() const { return q_; }
  float gain() const { return gain_; }
  int32_t sampleRate() const { return sampleRate_; }

 private:
  Section bandPass_[2];
  int32_t sampleRate_;
  double centre_ = 100.0;
  double q_ = 2.0;
  float gain_ = 0.0f;
};
