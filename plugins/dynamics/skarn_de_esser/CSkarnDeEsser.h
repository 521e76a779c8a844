// One channel of Skarn De-Esser: a high-pass (optionally followed by a
// low-pass at the same frequency) sidechain, its instantaneous level in dB
// through a table, the excess over the threshold turned into per-sample
// reduction steps, and the sum of the last 10 ms of steps applied as a gain.
#pragma once

#include <memory>

#include "BiquadFilter.h"

class CSkarnDeEsser {
 public:
  enum Param { kThreshold = 0, kListen = 1, kFrequency = 2, kFilterMode = 3, kRange = 4 };

  static constexpr int kRingCapacity = 5000;
  static constexpr int kTableSize = 9000;
  // The level of a zero sidechain: below every threshold.
  static constexpr float kSilenceDb = -100000000.f;

  explicit CSkarnDeEsser(double sampleRate);
  virtual ~CSkarnDeEsser();

  CSkarnDeEsser(const CSkarnDeEsser&) = delete;
  CSkarnDeEsser& operator=(const CSkarnDeEsser&) = delete;

  // Empties the ring and its sum; filters, meter and level stay.
  virtual void reset();
  // Every state back to construction (settings kept): what a resume leaves.
  virtual void restart();
  // Redesigns both filters for the new rate; the ring length stays.
  virtual void setSampleRate(double rate);
  // x normalised.
  virtual void setParam(int type, double x);
  // One sample of one channel; returns 1 - the reduction meter.
  virtual double process(float x, float* out);
  // process over n samples in place, with the same bits; meters[i] takes
  // sample i's return as a float.
  void processBlock(float* v, int n, float* meters);
  // processBlock of two de-essers, their sidechain filters side by side.
  static void processBlockStereo(CSkarnDeEsser& left, CSkarnDeEsser& right, float* l, float* r, int n,
                                 float* leftMeters, float* rightMeters);
  // Linked form: the larger sample drives one gain for both channels.
  virtual double processStereo(float left, float right, float* outLeft, float* outRight);

  // 20 * log10|v| from the table; kSilenceDb for 0.
  float toDecibels(float v) const;

  int getRingLength() const { return ringLength; }
  double getThreshold() const { return threshold; }
  double getFrequency() const { return frequency; }
  double getRangeFactor() const { return rangeFactor; }
  float getSum() const { return sum; }
  float getMeter() const { return meter; }
  // The last sidechain value's level.
  float getLevel() const { return toDecibels(sidechain); }
  // Sidechain magnitudes below this read at or below the threshold.
  float getQuietBound() const { return quietBound; }
  float getSidechain() const { return sidechain; }
  const BiquadFilter& getLowPass() const { return lowPass; }
  const BiquadFilter& getHighPass() const { return highPass; }

 private:
  static constexpr int kRun = 256;
  void designFilters();
  void stepRun(float* x, const float* side, int m, float* meters);
  float sidechainOf(float x);
  // Steps 3 to 6 for one sidechain value: the step joins the ring.
  void accumulate(float step);
  float reductionStep(float sidechainValue) const;
  double finishMeter();
  // e^(0.01 sum in dB), taken again only when the sum has changed: most of
  // the time nothing sibilant is in the window and the sum holds.
  double gainOf(float reductionSum);
  float gainSum = 0.f;
  double gain = 1.0;

  double sampleRate;
  double threshold = 0.0;
  double frequency = 0.0;
  double listen = 0.0;
  double filterMode = 0.0;
  double rangeFactor = 0.0;
  int ringLength;
  unsigned ringPosition = 0;
  float sum = 0.f;
  float sidechain = 0.f;
  // A sidechain magnitude below it reads at or below the threshold (it is
  // 1 % under the threshold's level, far more than the table's error), so
  // its step is 0 without the conversion.
  float quietBound = 0.99f;
  float lastStep = 0.f;
  float meter = 0.f;
  std::unique_ptr<float[]> ring;
  BiquadFilter lowPass;
  BiquadFilter highPass;
  std::unique_ptr<float[]> decibelTable;
};
