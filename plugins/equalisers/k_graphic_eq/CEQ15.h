// Fifteen peaking bands at fixed centres from 40 Hz to 16 kHz with one common
// Q, +-24 dB each, run in series in double precision for two channels. A band
// at exactly 0 dB is left out of the chain and its state frozen.
#pragma once

#include "BiquadSection.h"

class CEQ15 {
 public:
  static constexpr int kBands = 15;
  static constexpr int kPeaking = 6;
  static const float kCentres[kBands];

  // rate 0 (or an unusable rate) is taken as 44100.
  explicit CEQ15(int sampleRate);
  virtual ~CEQ15();
  CEQ15(const CEQ15&) = delete;
  CEQ15& operator=(const CEQ15&) = delete;

  // Stores the whole rate and returns the previous one; the owner redesigns.
  virtual float setSampleRate(float rate);
  // x 0..1 gives 48x - 24 dB; designs the band at the current Q. Bands
  // outside 0..14 are ignored.
  virtual void setBand(int band, float x);
  // Q = 1.9x + 0.1, applied to each band at its next setBand.
  virtual void setQ(float x);
  virtual void reset();
  virtual float process(int channel, float x, float* out);
  // process over n samples of one channel in place, band after band; each
  // sample comes out as process would give it.
  void processBlock(int channel, float* v, int n);
  void processBlockStereo(float* left, float* right, int n);
  virtual void designSection(int type, double hz, double gainDb, double q, BiquadSection* section);
  virtual float tickSection(int channel, BiquadSection* section, float x);

  int getSampleRate() const { return sampleRate; }
  float getQ() const { return q; }
  float getGainDb(int band) const { return block->gains[band]; }
  const BiquadSection& section(int band) const { return block->bands[band].section; }

 private:
  struct Band {
    BiquadSection section;
    double hz;
  };
  struct Block {
    float gains[kBands];
    Band bands[kBands];
  };

  int sampleRate;
  float q = 0.f;
  Block* block;
};
