// One channel of a boost-and-attenuate program equaliser: interacting low
// boost and attenuation peaks, three peaking mid bands whose gain range
// narrows as their bandwidth widens, and separate high boost and
// attenuation shelves, each of the five bands behind an insert switch.
// Settings arrive normalised.
#pragma once

#include "BiquadFilter.h"

class CQuellCTone {
 public:
  enum Setting {
    kLowBoost, kLowAtten, kLowFrequency, kLowSwitch,
    kLowMidBandwidth, kLowMidFrequency, kLowMidGain, kLowMidSwitch,
    kMidBandwidth, kMidFrequency, kMidGain, kMidSwitch,
    kHighMidBandwidth, kHighMidFrequency, kHighMidGain, kHighMidSwitch,
    kHighBoost, kHighAtten, kHighFrequency, kHighSwitch,
    kSettingCount
  };
  static constexpr float kHighAttenSlope = 0.1801f;
  static constexpr double kLowBoostOctaves = 2.0;

  explicit CQuellCTone(double sampleRate);
  virtual ~CQuellCTone() = default;

  virtual void reset();
  // Designs nothing: the coefficients follow at the next setParam.
  virtual void setSampleRate(double rate);
  // Stores one setting (types outside the table store nothing), then
  // redesigns all seven filters.
  virtual void setParam(int type, float value);
  virtual void process(float x, float& out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CQuellCTone& left, CQuellCTone& right, float* l, float* r, int n);

  // What the design derives, for checks against the laws.
  float lowBoostDb() const { return lowBoost * lowBoostScale; }
  float lowAttenFrequency() const { return (2.f * lowBoost + 1.f) * lowFrequency; }
  float lowAttenOctaves() const { return 2.f - 1.4f * lowBoost; }
  float lowAttenDb() const { return -20.f * lowAtten; }
  float midFrequency(int mid) const { return mids[mid].frequency; }
  float midBandwidth(int mid) const { return mids[mid].bandwidth; }
  float midGainDb(int mid) const { return midRanges[mid] * (2.f * mids[mid].gain - 1.f); }
  float highFrequencyHz() const { return highFrequency; }
  float highBoostDb() const { return highBoost; }
  float highAttenDb() const { return highAtten; }
  float highBoostSlope() const { return boostSlope; }
  double sampleRate() const { return rate; }

 private:
  struct Mid {
    float frequency, bandwidth, gain, on;
  };
  void design();

  double rate;
  BiquadFilter lowBoostFilter{};
  BiquadFilter lowAttenFilter{};
  BiquadFilter midFilters[3]{};
  BiquadFilter highBoostFilter{};
  BiquadFilter highAttenFilter{};
  float lowBoost = 0.f;
  float lowAtten = 0.f;
  float lowFrequency = 0.f;
  float lowSwitch = 0.f;
  Mid mids[3] = {};
  float highBoost = 0.f;
  float highAtten = 0.f;
  float highFrequency = 0.f;
  float highSwitch = 0.f;
  float midRanges[3] = {};
  float boostSlope = 0.f;
  float lowBoostScale = 0.f;
};
