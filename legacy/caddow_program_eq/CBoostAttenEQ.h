// The boost and attenuate equaliser of Caddow Program EQ: a low and a high
// band that each boost and cut at one stepped frequency (as shelves or as
// peaks), two bell-shaped middle bands with a bandwidth and a x10 range,
// and a stepped high-pass and low-pass. Eight double-precision sections
// hold the state of two channels.
//
// Settings are addressed by the effect's parameter numbers ("types" 2 to
// 23) and take its normalised values; every setting redesigns the six band
// sections (the filters only on their own settings). A redesign keeps the
// filter state, so changes take effect on the running filter.
//
// The owner calls every operation from the thread that processes.
#pragma once

#include <cstdint>
#include <memory>

#include "BiquadSection.h"

class CBoostAttenEQ {
 public:
  enum Type {
    kLowBoost = 2,
    kLowAtten,
    kLowFrequency,
    kLowMode,
    kLowInsert,
    kHighBoost,
    kHighAtten,
    kHighFrequency,
    kHighMode,
    kHighInsert,
    kLoMidGain,
    kLoMidBandwidth,
    kLoMidTimesTen,
    kLoMidFrequency,
    kLoMidInsert,
    kHiMidGain,
    kHiMidBandwidth,
    kHiMidTimesTen,
    kHiMidFrequency,
    kHiMidInsert,
    kHighPass,
    kLowPass,
    kTypeCount
  };
  // Sections by position.
  enum Section { kLowBoostSection, kLowAttenSection, kLoMidSection, kHiMidSection, kHighBoostSection,
                 kHighAttenSection, kHighPassSection, kLowPassSection, kSectionCount };
  // What designSection builds.
  enum Design { kLowPassDesign, kHighPassDesign, kLowShelfDesign, kHighShelfDesign, kPeakingDesign };

  static constexpr int kSteps = 13;
  static constexpr int kFilterSteps = 6;
  static const float kLowHz[kSteps], kHighHz[kSteps], kLoMidHz[kSteps], kHiMidHz[kSteps];
  static const float kHighPassHz[kFilterSteps - 1], kLowPassHz[kFilterSteps - 1];
  // The mid bands' Q, 0.95 - 0.925 x, is held here from a bandwidth of 1 on:
  // beyond that it would reach 0 and below.
  static constexpr double kMinimumQ = 0.025;

  // Below 44100 the rate is taken as 44100.
  explicit CBoostAttenEQ(int32_t sampleRate);
  ~CBoostAttenEQ();
  CBoostAttenEQ(const CBoostAttenEQ&) = delete;
  CBoostAttenEQ& operator=(const CBoostAttenEQ&) = delete;

  // Clears both channels' state of all eight sections; coefficients stay.
  virtual void reset();
  // At least 44100; redesigns nothing (the owner sends the frequencies again).
  virtual void setSampleRate(int32_t rate);
  // A negative or NaN x counts as 0; there is no upper bound. Any type,
  // also one outside 2 .. 23, then redesigns sections 0 to 5.
  virtual void setParam(int type, float x);
  virtual void process(int channel, float x, float* out);
  // process over n samples in place, section after section; each sample
  // comes out as process gives it. The stereo form runs both channels.
  void processBlock(int channel, float* v, int n);
  void processBlockStereo(float* left, float* right, int n);
  // Writes the raw coefficients of a design and normalises them; any other
  // type only normalises what the section holds. A q of 0 or less (or NaN)
  // is taken as kMinimumQ.
  virtual void designSection(int type, double frequencyHz, double gainDb, double q, BiquadSection* section);
  virtual float tickSection(int channel, BiquadSection* section, float x);

  // Read access for the owner and tests.
  int32_t getSampleRate() const { return sampleRate; }
  float getSetting(int type) const { return type >= kLowBoost && type < kTypeCount ? settings[type] : 0.f; }
  float getLowHz() const { return lowHz; }
  float getHighHz() const { return highHz; }
  float getLoMidHz() const { return loMidHz; }
  float getHiMidHz() const { return hiMidHz; }
  double getLoMidQ() const { return loMidQ; }
  double getHiMidQ() const { return hiMidQ; }
  float getHighPassHz() const { return highPassHz; }
  float getLowPassHz() const { return lowPassHz; }
  bool isHighPassOn() const { return highPassOn != 0.f; }
  bool isLowPassOn() const { return lowPassOn != 0.f; }
  const BiquadSection& section(int position) const { return sections[position]; }
  // Whether every section's state is a number.
  bool isFinite() const;

 private:
  void designBands();
  void setFilter(bool highPass, float x);

  std::unique_ptr<BiquadSection[]> sections;
  int32_t sampleRate;
  float settings[kTypeCount] = {};
  float lowHz = 0.f, highHz = 0.f, loMidHz = 0.f, hiMidHz = 0.f;
  double loMidQ = 0.0, hiMidQ = 0.0;
  float highPassHz = 0.f, lowPassHz = 0.f;
  float highPassOn = 0.f, lowPassOn = 0.f;
};
