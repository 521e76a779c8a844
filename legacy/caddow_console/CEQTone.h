// The channel strip's equaliser: bass, low-mid, high-mid and treble bands
// and a high-pass, each a double-precision section for two channels. The
// settings arrive normalised (0 to 1); frequencies come from step tables,
// gains are linear in dB, bass and treble switch between shelf and bell.
//
// Every setParam redesigns the four bands from the stored settings; only
// type 17 (the high-pass step) redesigns the high-pass. A band at exactly
// 0 dB (0.5) or switched off is skipped. Coefficients change at once and
// the states carry over.
//
// Threads: the owner calls everything on one thread (the effect hands the
// settings over at the start of a block on the audio thread).
#pragma once

#include <cstdint>

#include "BiquadSection.h"

class CEQTone {
 public:
  enum Section { kBass = 0, kLowMid, kHighMid, kTreble, kHighPass, kSections };
  enum DesignType { kLowPass = 0, kHighPassDesign = 1, kLowShelf = 2, kHighShelf = 3, kPeaking = 4 };
  enum ParamType {
    kBassOn = 0, kBassGain, kBassFrequency, kBassType,
    kLowMidOn, kLowMidGain, kLowMidFrequency, kLowMidQ,
    kHighMidOn, kHighMidGain, kHighMidFrequency, kHighMidQ,
    kTrebleOn, kTrebleGain, kTrebleFrequency, kTrebleType,
    kUnused, kHighPassStep
  };
  static constexpr int kFrequencySteps = 13;
  static constexpr int kHighPassSteps = 5;
  static const float kBassHz[kFrequencySteps];
  static const float kLowMidHz[kFrequencySteps];
  static const float kHighMidHz[kFrequencySteps];
  static const float kTrebleHz[kFrequencySteps];
  static const float kHighPassHz[kHighPassSteps];

  // 0 means 44100 Hz; any other rate is kept until setSampleRate.
  explicit CEQTone(int32_t sampleRate);
  virtual ~CEQTone();

  CEQTone(const CEQTone&) = delete;
  CEQTone& operator=(const CEQTone&) = delete;

  // Clears the states of every section; the coefficients stay.
  virtual void reset();
  // Stores the rate, at least 44100; the owner sends the frequencies again.
  virtual void setSampleRate(int32_t rate);
  // A negative x counts as 0; there is no upper clamp.
  virtual void setParam(int type, float x);
  // One sample of channel 0 or 1 through the engaged sections.
  virtual void process(int channel, float x, float* out);
  // Designs section as a low-pass, high-pass, low shelf, high shelf or
  // peaking filter (DesignType); the states are left alone.
  virtual void designSection(int type, float frequency, float gainDb, float q, BiquadSection* section);
  virtual float tickSection(int channel, BiquadSection* section, float x);

  // Read access for tests.
  int32_t sampleRate() const { return rate; }
  const BiquadSection& section(int index) const { return sections[index]; }
  float frequency(int index) const { return hertz[index]; }
  bool highPassActive() const { return highPassOn != 0.f; }

 private:
  void designBands();
  bool bandEngaged(int band) const;

  int32_t rate;
  BiquadSection* sections;
  // By ParamType 0 .. 15: the switches and the normalised settings.
  float settings[16] = {};
  float highPassOn = 0.f;
  // By Section.
  float hertz[kSections] = {};
};
