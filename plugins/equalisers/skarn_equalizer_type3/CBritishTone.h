// One channel of a three-band tone stack: a bass shelf and a treble shelf on
// four selectable corners each and a sweepable middle peak between them.
// Each band's gain range widens with its slope or bandwidth control. The
// three filters always run. Settings arrive normalised.
#pragma once

#include "BiquadFilter.h"

class CBritishTone {
 public:
  enum Setting {
    kBassGain, kBassFrequency, kBassSlope,
    kMiddleGain, kMiddleFrequency, kMiddleBand,
    kTrebleGain, kTrebleFrequency, kTrebleSlope,
    kSettingCount
  };
  enum Band { kBass, kMiddle, kTreble };
  static constexpr int kSteps = 4;
  static constexpr float kBassHz[kSteps] = {60.f, 90.f, 120.f, 220.f};
  static constexpr float kTrebleHz[kSteps] = {6000.f, 8000.f, 10000.f, 12000.f};

  explicit CBritishTone(double sampleRate);
  virtual ~CBritishTone() = default;

  virtual void reset();
  // Designs nothing: the coefficients follow at the next setParam.
  virtual void setSampleRate(double rate);
  // Stores one setting (types outside the table store nothing), then
  // redesigns the three filters.
  virtual void setParam(int type, float value);
  virtual void process(float x, float& out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CBritishTone& left, CBritishTone& right, float* l, float* r, int n);

  float bandGainDb(int band) const { return ranges[band] * (2.f * gains[band] - 1.f); }
  float frequency(int band) const { return frequencies[band]; }
  float middleBandwidth() const { return bandwidth; }
  float bassSlope() const { return slopeBass; }
  float trebleSlope() const { return slopeTreble; }
  float range(int band) const { return ranges[band]; }
  double sampleRate() const { return rate; }

  // The step int(3v) in single precision; -1 outside the four steps.
  static int stepOf(float v);

 private:
  void design();

  double rate;
  BiquadFilter bassShelf{};
  BiquadFilter middlePeak{};
  BiquadFilter trebleShelf{};
  float gains[3] = {};
  float frequencies[3] = {};
  float bandwidth = 0.f;
  float slopeBass = 0.f;
  float slopeTreble = 0.f;
  float ranges[3] = {};
};
