// Four-band channel equaliser: low shelf, two peaks and high shelf, each
// shelf paired with a 2-octave peak at its frequency whose gain runs
// opposite to it. A band whose gain sits at its centre is not run.
#pragma once

#include "BiquadFilter.h"

class CDunmoreEqualizer {
 public:
  enum Record { kLowShelf, kPeak2, kPeak3, kHighShelf, kLowBump, kHighBump, kRecords };

  explicit CDunmoreEqualizer(double sampleRate);
  virtual ~CDunmoreEqualizer() = default;

  // Clears the filter states; coefficients and settings stay.
  virtual void reset();
  // The coefficients follow at the next setParam.
  virtual void setSampleRate(double rate);
  // Types 0/1/2 band 1 gain/frequency/Q, 4/5/6 band 2, 12/13/14 band 3,
  // 16/17/18 band 4; every call redesigns all filters.
  virtual void setParam(int type, float x);
  virtual void process(float x, float* out);
  // process over a stretch in place, left through left and right through
  // right side by side; every sample comes out with process's bits.
  static void processBlockStereo(CDunmoreEqualizer& left, CDunmoreEqualizer& right, float* l, float* r, int n);

  const BiquadFilter& record(int index) const { return bands[index]; }
  double sampleRate() const { return rate; }
  float highShelfSpan() const { return h; }

 private:
  void design();

  double rate;
  BiquadFilter bands[kRecords];
  float g1 = 0.f, g2 = 0.f, g3 = 0.f, g4 = 0.f;
  float f1 = 0.f, f2 = 0.f, f3 = 0.f, f4 = 0.f;
  float s1 = 0.f, bw2 = 0.f, bw3 = 0.f, s4 = 0.f;
  float r1 = 0.f, r2 = 0.f, r3 = 0.f;
  float h = 0.f;
  float hb = 0.f;
  float lowBumpDb = 0.f, highBumpDb = 0.f;
};
