#include "CDunmoreGate.h"

#include <cmath>

#include "DspCommon.h"
#include "SinglePrecisionPower.h"

CDunmoreGate::CDunmoreGate(double sampleRate) : rate(floorSampleRate(sampleRate)), hold(0.002 * rate) { reset(); }

void CDunmoreGate::reset() {
  machine = kClosed;
  holdCounter = 0;
  e = 0.0;
}

void CDunmoreGate::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void CDunmoreGate::setParam(int type, double x) {
  const float xf = (float)x;
  switch (type) {
    case 0: attack = 1000.0 / (rate * (0.2 * singlePrecisionPower(2000.f, xf))); break;
    case 1: release = 1000.0 / (rate * (50.0 * singlePrecisionPower(40.f, xf))); break;
    case 2: threshold = std::pow(10.0, -3.0 * (1.0 - x)); break;
    default: break;
  }
}

inline double CDunmoreGate::step(double v) {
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

double CDunmoreGate::process(float x, float* out) {
  const double gain = step(x);
  *out = (float)(gain * x);
  return gain;
}

double CDunmoreGate::processStereo(float left, float right, float* outLeft, float* outRight) {
  const double gain = step(left >= right ? left : right);
  *outLeft = (float)(gain * left);
  *outRight = (float)(gain * right);
  return gain;
}

double CDunmoreGate::processBlockStereo(float* left, float* right, int n) {
  double gain = g;
  for (int i = 0; i < n; ++i) {
    const float l = left[i], r = right[i];
    gain = CDunmoreGate::step(l >= r ? l : r);
    left[i] = (float)(gain * l);
    right[i] = (float)(gain * r);
  }
  return gain;
}
