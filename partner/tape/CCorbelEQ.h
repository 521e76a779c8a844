// Stereo state-variable equaliser of the tape DSP: each channel splits into
// low, band and high parts around fc, and the output mixes them with a low
// gain, a high gain and a damping term. With both gains at 1 it passes every
// frequency at unity level; the gains make a low and high shelf around fc.
//
// Settings by type, x in 0..1: 0 to 3 are only stored; 4 and 7 the low gain
// (-12 to +12 dB); 5 and 8 the high gain (-10 to +10 dB); 6 fc = 200 to
// 1200 Hz and 9 fc = 400 to 1200 Hz, both also setting the damping. The
// frequency coefficient is held where the filter stays stable, which only
// rates below about 24 kHz need. A non-finite sample enters as silence; the
// stable filter's double states then stay far from overflow.
#pragma once

#include <cmath>

class CCorbelEQ {
 public:
  static constexpr int kNumParams = 10;
  static constexpr float kLowestRate = 12000.f;

  // The rate is taken from the first setting (44100 Hz) or setSampleRate.
  explicit CCorbelEQ(float sampleRate = 44100.f);
  virtual ~CCorbelEQ() = default;

  // The band and low states of both channels to 0.
  void reset();
  // A rate below 12000 Hz (or not a number) counts as 44100 Hz. The
  // frequency coefficient follows at the next type 6 or 9 setting.
  void setSampleRate(float rate);
  // Types above 9 are ignored; x is held to 0..1 and a NaN is ignored.
  void setParam(int type, float x);
  void process(float left, float right, float& outLeft, float& outRight);

  float getParam(int type) const { return type >= 0 && type < kNumParams ? params[type] : 0.f; }
  float getSampleRate() const { return sampleRate; }
  float getLowGain() const { return lowGain; }
  float getHighGain() const { return highGain; }
  double getFrequencyCoefficient() const { return frequencyCoefficient; }
  float getDamping() const { return damping; }

 private:
  static constexpr double kStateFloor = 1e-9;
  static double flushed(double v) { return std::fabs(v) < kStateFloor ? 0.0 : v; }
  double step(double x, double& band, double& low) const;

  float params[kNumParams] = {};
  float sampleRate = 0.f;
  float lowGain = 1.f;
  float highGain = 1.f;
  double frequencyCoefficient = 0.0;
  float damping = 4.1666665f;
  double bandLeft = 0.0, bandRight = 0.0;
  double lowLeft = 0.0, lowRight = 0.0;
};

// Inline: the chains call these for every sample.
inline double CCorbelEQ::step(double x, double& band, double& low) const {
  const double f = frequencyCoefficient, q = damping;
  const double newLow = f * band + low;
  const double high = x - newLow - q * band;
  const double newBand = f * high + band;
  band = flushed(newBand);
  low = flushed(newLow);
  return highGain * high + lowGain * newLow - q * newBand;
}

inline void CCorbelEQ::process(float left, float right, float& outLeft, float& outRight) {
  // A sample that is not finite enters as silence, so no state keeps it.
  if (!std::isfinite(left)) left = 0.f;
  if (!std::isfinite(right)) right = 0.f;
  outLeft = static_cast<float>(step(left, bandLeft, lowLeft));
  outRight = static_cast<float>(step(right, bandRight, lowRight));
}
