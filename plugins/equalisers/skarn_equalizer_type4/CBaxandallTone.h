// One channel of a two-knob tone control: a bass shelf at 100 Hz and a
// treble shelf at 5 kHz, each followed by a two-octave peak at the shelf's
// frequency whose gain runs against it (+15 dB of shelf meets -5 dB of
// peak). A band whose shelf gain is exactly 0 dB is skipped. Settings
// arrive normalised.
#pragma once

#include "BiquadFilter.h"

class CBaxandallTone {
 public:
  enum Setting { kBass, kTreble };
  static constexpr float kBassHz = 100.f;
  static constexpr float kTrebleHz = 5000.f;
  static constexpr float kBassSlope = 2.f;
  static constexpr float kTrebleSlope = 1.3f;
  static constexpr float kBumpOctaves = 2.f;

  explicit CBaxandallTone(double sampleRate);
  virtual ~CBaxandallTone() = default;

  virtual void reset();
  // Stores the rate (at least 44100) and redesigns the four filters.
  virtual void setSampleRate(double rate);
  // kBass or kTreble from a normalised x, then the four filters are
  // redesigned; other types store nothing.
  virtual void setParam(int type, float x);
  virtual void process(float x, float& out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CBaxandallTone& left, CBaxandallTone& right, float* l, float* r, int n);

  float bassGainDb() const { return bassGain; }
  float trebleGainDb() const { return trebleGain; }
  float bassBumpDb() const { return bassBump; }
  float trebleBumpDb() const { return trebleBump; }
  double sampleRate() const { return rate; }

 private:
  void design();

  double rate;
  BiquadFilter bassShelf{};
  BiquadFilter bassBumpPeak{};
  BiquadFilter trebleShelf{};
  BiquadFilter trebleBumpPeak{};
  float bassGain = 0.f;
  float trebleGain = 0.f;
  float bassBump = 0.f;
  float trebleBump = 0.f;
};
