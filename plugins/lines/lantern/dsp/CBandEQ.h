// Seven peaking bands in series at fixed centres, each set from a normalised
// gain whose bandwidth narrows as the gain leaves 0 dB. One channel of a
// Lantern tone shaper; the build fixes the centres and what a rate change
// does to the filter states.
#pragma once

#include "BiquadFilter.h"

class CBandEQ {
 public:
  static constexpr int kBands = 7;

  enum class Build {
    // Designs at the class's rate; a rate change keeps the filter states.
    kStudio,
    // Every filter record carries the rate its designer reads; a rate change
    // clears the filter states.
    kCinema,
  };

  CBandEQ(Build build, double sampleRate);
  virtual ~CBandEQ() = default;

  virtual void reset();
  // Stores the rate (floored at 44100 Hz) and designs nothing: the owner
  // calls setBand for every band afterwards.
  virtual void setSampleRate(double rate);
  // value 0..1: -8 dB .. +8 dB. Another band number does nothing.
  virtual void setBand(int band, float value);
  virtual void process(float x, float* out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CBandEQ& left, CBandEQ& right, float* l, float* r, int n);

  static const float* centres(Build build);
  // The bandwidth in octaves a band is designed with for a value.
  static float bandwidthFor(int band, float value);

  double getSampleRate() const { return sampleRate; }
  const BiquadFilterWithRate& filter(int band) const { return filters[band]; }

 private:
  const Build build;
  double sampleRate;
  BiquadFilterWithRate filters[kBands];
};
