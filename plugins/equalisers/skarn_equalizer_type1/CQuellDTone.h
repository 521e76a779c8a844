// One channel of a five-band equaliser: low shelf, three peaks and high
// shelf, each behind its own switch, plus a fixed two-octave peak at each
// shelf's corner whose gain moves against the shelf's. Settings arrive
// normalised; the low band's and the peaks' gain ranges follow their Q, the
// high band's range follows its frequency and slope.
#pragma once

#include "BiquadFilter.h"

class CQuellDTone {
 public:
  enum Setting {
    kLowGain, kLowFrequency, kLowQ, kLowSwitch,
    kPeak1Gain, kPeak1Frequency, kPeak1Q, kPeak1Switch,
    kPeak2Gain, kPeak2Frequency, kPeak2Q, kPeak2Switch,
    kPeak3Gain, kPeak3Frequency, kPeak3Q, kPeak3Switch,
    kHighGain, kHighFrequency, kHighSlope, kHighSwitch,
    kSettingCount
  };
  enum Band { kLow, kPeak1, kPeak2, kPeak3, kHigh, kBandCount };
  static constexpr double kBumpOctaves = 2.0;

  explicit CQuellDTone(double sampleRate);
  virtual ~CQuellDTone() = default;

  virtual void reset();
  // Designs nothing: the coefficients follow at the next setParam.
  virtual void setSampleRate(double rate);
  // Stores one setting (types outside the table store nothing), then
  // redesigns all seven filters.
  virtual void setParam(int type, float value);
  virtual void process(float x, float& out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CQuellDTone& left, CQuellDTone& right, float* l, float* r, int n);

  // The band's gain in dB as designed, and the derived ranges.
  float bandGainDb(int band) const;
  float highRange() const { return highRangeDb; }
  float lowBumpGainDb() const { return lowBumpGain; }
  float highBumpGainDb() const { return highBumpGain; }
  float frequency(int band) const { return frequencies[band]; }
  float slopeOrBandwidth(int band) const { return shapes[band]; }
  bool bandActive(int band) const;
  double sampleRate() const { return rate; }

 private:
  void design();
  // The filters process runs, in its order.
  int activeChain(BiquadFilter** chain);

  double rate;
  BiquadFilter lowShelf{};
  BiquadFilter peaks[3]{};
  BiquadFilter highShelf{};
  BiquadFilter lowBump{};
  BiquadFilter highBump{};
  float gains[kBandCount] = {};
  float frequencies[kBandCount] = {};
  float shapes[kBandCount] = {};  // shelf slope S, or peak bandwidth in octaves
  float switches[kBandCount] = {};
  float ranges[4] = {};
  float highRangeDb = 0.f;
  float highRangeBase = 0.f;
  float lowBumpGain = 0.f;
  float highBumpGain = 0.f;
};
