// Twelve bands in series for one channel: a 30 Hz low shelf, ten peaking
// bands from 60 Hz to 10 kHz with one common bandwidth, and a 12 kHz high
// shelf, each +-12 dB. A band at exactly 0 dB is skipped with its state
// kept, so it resumes from where it stopped.
#pragma once

#include "BiquadFilter.h"

class C12BandTone {
 public:
  static constexpr int kBands = 12;
  static constexpr int kBandwidthIndex = 12;
  static constexpr float kShelfSlope = 0.1f;
  static const float kFrequencies[kBands];

  explicit C12BandTone(double rate);
  virtual ~C12BandTone() = default;

  // Clears the state of every band; coefficients and settings stay.
  virtual void reset();
  virtual void setSampleRate(double rate);
  // index 0..11: gain 24x - 12 dB of that band; 12: bandwidth 1.5x + 0.1
  // octaves. Any index then redesigns all twelve bands at fs.
  virtual void setParam(int index, float x, float fs);
  virtual void process(float x, float* out);
  // process over n samples in place, band after band, with the same bits.
  void processBlock(float* v, int n);
  // processBlock for both channels' tones at once, side by side.
  static void processBlockStereo(C12BandTone& left, C12BandTone& right, float* l, float* r, int n);

  double getSampleRate() const { return sampleRate; }
  float getGainDb(int band) const { return gainDb[band]; }
  float getBandwidth() const { return bandwidth; }
  const BiquadFilter& getBand(int band) const { return band_[band]; }

 private:
  double sampleRate;
  BiquadFilter band_[kBands];
  float gainDb[kBands] = {};
  float bandwidth = 0.f;
};
