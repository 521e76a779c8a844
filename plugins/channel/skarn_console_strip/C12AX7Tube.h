// Triode colour stage: an asymmetric transfer curve of two circular arcs
// (one per polarity) shaped by drive and bias, then a one-pole DC blocker
// with its corner near 1.6 Hz.
#pragma once

#include "ArcCurve.h"

class C12AX7Tube {
 public:
  explicit C12AX7Tube(double sampleRate);
  virtual ~C12AX7Tube() = default;

  // The DC blocker state survives a reset.
  virtual void reset() {}
  // The blocker coefficient follows at the next drive or bias change.
  virtual void setSampleRate(double rate);
  // type 0 drive 0.1..10, type 1 bias -10..10, from x in 0..1.
  virtual void setParam(int type, float x);
  virtual void process(float x, float* out);
  // Two tubes in series for each channel (tubes[0], tubes[1] left,
  // tubes[2], tubes[3] right) over a stretch in place, each sample
  // (1 - mix) * first + mix * second, as process steps them.
  static void processSeriesBlockStereo(C12AX7Tube* tubes, float mix, float* left, float* right, int n);

  // sqrt(|v|), 0 for |v| <= 1e-9: never fails on a negative argument.
  static float guardedRoot(float v);

  double sampleRate() const { return rate; }
  float drive() const { return driveValue; }
  float bias() const { return biasValue; }
  float blockerCoefficient() const { return r; }
  float gain() const { return g; }
  float previousShaped() const { return lastShaped; }
  float previousOutput() const { return lastOut; }

 private:
  void design();
  // The transfer curve, as designed.
  ArcCurve curve() const;

  double rate;
  float driveValue = 0.f;
  float biasValue = 0.f;
  float lastShaped = 0.f;
  float lastOut = 0.f;
  float m = 0.f, d = 0.f, h = 0.f, pOff = 0.f, nW = 0.f, nOff = 0.f, pC = 0.f, nC = 0.f;
  float twoNOffPlusT = 0.f, k = 0.f, r = 0.f, o = 0.f, g = 0.f;
  // No setting produces these, so the first sample designs.
  float designedDrive = -1.f;
  float designedBias = -11.f;
};
