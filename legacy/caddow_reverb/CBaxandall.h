// The tone shelves of Caddow Reverb's wet signal: a low shelf and a high
// shelf of slope 1, each skipped while its gain is 0 dB. Settings are
// normalised; every setting redesigns both sections.
//
// The owner calls every operation from the thread that processes.
#pragma once

#include <cstdint>
#include <memory>

#include "BiquadSection.h"

class CBaxandall {
 public:
  enum ParamType { kLowGain = 0, kLowFrequency = 1, kHighGain = 2, kHighFrequency = 3 };
  enum SectionType { kLowShelf = 0, kHighShelf = 1 };

  // 0 means 44100; the sections are designed by the first setting.
  explicit CBaxandall(int32_t sampleRate);
  virtual ~CBaxandall();

  // Clears both channels' states of both sections.
  virtual void reset();
  // At least 44100; redesigns both sections.
  virtual void setSampleRate(double rate);
  // x is held to 0 .. 1: gains 30 x - 15 dB, low frequency 750 x^1.5 + 50 Hz,
  // high frequency 7000 x^1.5 + 1000 Hz.
  virtual void setParam(int type, float x);
  virtual void process(int channel, float x, float* out);
  // A low shelf (type 0) or a high shelf (type 1) at frequency with gainDb.
  virtual void designSection(int type, double frequency, double gainDb, BiquadSection* section);
  virtual float tickSection(int channel, BiquadSection* section, float x);

  int32_t getSampleRate() const { return sampleRate; }
  double getLowGainDb() const { return lowGainDb; }
  double getLowFrequency() const { return lowFrequency; }
  double getHighGainDb() const { return highGainDb; }
  double getHighFrequency() const { return highFrequency; }
  const BiquadSection& section(int type) const { return sections[type == kLowShelf ? 0 : 1]; }
  // Whether both sections' states are numbers.
  bool isFinite() const;

 private:
  void redesign();

  std::unique_ptr<BiquadSection[]> sections;
  int32_t sampleRate;
  double lowGainDb = 0.0;
  double lowFrequency = 0.0;
  double highGainDb = 0.0;
  double highFrequency = 0.0;
};
