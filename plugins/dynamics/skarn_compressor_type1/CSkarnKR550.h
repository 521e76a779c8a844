// Stereo-linked compressor of Skarn Compressor Type 1: the squared larger
// sample of the two channels drives an attack/release envelope, and above
// the threshold the gain is threshold / sqrt(envelope), so a steady signal
// settles at threshold / input gain (an infinite ratio on the envelope).
// The input gain drives the detector only, never the audio.
#pragma once

class CSkarnKR550 {
 public:
  enum Param { kInputGain = 0, kAttackMs = 1, kReleaseMs = 2, kThreshold = 3 };

  explicit CSkarnKR550(double sampleRate);
  virtual ~CSkarnKR550();

  // Gain back to 1; the envelope and every setting stay.
  virtual void reset();
  // Every state back to construction (settings kept): what a resume leaves.
  virtual void restart();
  // Stores max(rate, 44100); the coefficients follow at the next setParam.
  virtual void setSampleRate(double rate);
  // kInputGain and kThreshold take normalised values, the times milliseconds.
  virtual void setParam(int type, double value);
  // One stereo sample; writes both outputs and returns the gain applied.
  virtual double process(float left, float right, float* outLeft, float* outRight);

  double getSampleRate() const { return sampleRate; }
  double getInputGain() const { return inputGain; }
  double getThreshold() const { return threshold; }
  double getEnvelope() const { return envelope; }
  double getAttackCoefficient() const { return attackCoefficient; }
  double getReleaseCoefficient() const { return releaseCoefficient; }
  double getGain() const { return gain; }

  // e^(ln 0.01 / (ms * rate * 0.001)): 99 % of a step in ms milliseconds.
  static double coefficientFor(double ms, double rate);

 private:
  double sampleRate;
  double inputGain = 0.0;
  double threshold = 0.0;
  double envelope = 0.0;
  double attackCoefficient = 0.0;
  double releaseCoefficient = 0.0;
  double gain = 1.0;
};
