// Linked noise gate: a peak follower drives a closed / attack / hold /
// release machine whose gain ramps linearly between 0 and 1.
#pragma once

#include <cmath>

#include "DspCommon.h"

class CDunmoreGate {
 public:
  enum State { kClosed = 1, kAttack, kHold, kRelease };

  explicit CDunmoreGate(double sampleRate);
  virtual ~CDunmoreGate() = default;

  // Closes the machine and clears the follower; the gain stays.
  virtual void reset();
  // The steps follow at the next setParam; the hold length keeps the
  // constructor's rate.
  virtual void setSampleRate(double rate);
  // type 0 attack 0.2*2000^x ms, 1 release 50*40^x ms, 2 threshold
  // 10^(-3(1-x)).
  virtual void setParam(int type, double x);
  virtual double process(float x, float* out);
  // Detects the larger signed sample of the pair.
  virtual double processStereo(float left, float right, float* outLeft, float* outRight);
  // processStereo over n samples in place, with the same bits; returns the
  // last sample's gain (n > 0).
  double processBlockStereo(float* left, float* right, int n);
  // The machine's state and settings by value, for loops that carry other
  // work: stepped there, they stay in registers; keep() stores them back.
  struct Run {
    double e, threshold, g, release, attack, hold;
    int machine, holdCounter;
    double step(double v);
    // One frame of processBlockStereo in place; returns the frame's gain.
    double stepStereo(float& left, float& right) {
      const float l = left, r = right;
      const double gain = step(l >= r ? l : r);
      left = (float)(gain * l);
      right = (float)(gain * r);
      return gain;
    }
  };
  Run run() const { return Run{e, threshold, g, release, attack, hold, machine, holdCounter}; }
  void keep(const Run& r) {
    e = r.e;
    g = r.g;
    machine = r.machine;
    holdCounter = r.holdCounter;
  }

  double gain() const { return g; }
  double envelope() const { return e; }
  double thresholdLevel() const { return threshold; }
  double attackStep() const { return attack; }
  double releaseStep() const { return release; }
  double holdLength() const { return hold; }
  int state() const { return machine; }

 private:
  double rate;
  double e = 0.0;
  double threshold = 0.0;
  double g = 0.0;
  double release = 0.0;
  double attack = 0.0;
  double hold;
  int machine = kClosed;
  int holdCounter = 0;
};

inline double CDunmoreGate::Run::step(double v) {
  // A non-finite sample would hold the follower for good.
  if (!std::isfinite(v)) v = 0.0;
  if (v > e)
    e = v;
  else
    e = (double)0.01f * v + (double)0.99f * e;
  if (machine == kClosed && e >= threshold) machine = kAttack;
  if (machine == kAttack) {
    g += (float)attack;
    if (g >= 1.0) {
      g = 1.0;
      holdCounter = (int)hold;
      machine = kHold;
    }
  }
  if (machine == kHold) {
    if (holdCounter > 0)
      --holdCounter;
    else if (e < threshold)
      machine = kRelease;
  }
  if (machine == kRelease) {
    g -= (float)release;
    if (e >= threshold) {
      machine = kAttack;
    } else if (g <= 0.0) {
      g = 0.0;
      machine = kClosed;
    }
  }
  e = flushDenormal(e);
  return g;
}
