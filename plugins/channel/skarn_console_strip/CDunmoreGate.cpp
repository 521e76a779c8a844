/*
 * Feeds single samples, pairs or whole blocks to the one state machine in Run: each call copies
 * the state out, steps it and stores it back with keep.
 */
#include "CDunmoreGate.h"

#include <cmath>

#include "DspCommon.h"
#include "SinglePrecisionPower.h"

// hold reads rate, which is declared ahead of it; 2 ms at 44100 Hz is 88.2, counted as 88 samples.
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
    // Gain added per sample: 0.2 ms at 44100 Hz is 8.82 samples, so the step is about 0.113 and
    // the ramp ends on the ninth.
    case 0: attack = 1000.0 / (rate * (0.2 * singlePrecisionPower(2000.f, xf))); break;
    case 1: release = 1000.0 / (rate * (50.0 * singlePrecisionPower(40.f, xf))); break;
    case 2: threshold = std::pow(10.0, -3.0 * (1.0 - x)); break;
    default: break;
  }
}

double CDunmoreGate::process(float x, float* out) {
  Run r = run();
  const double gain = r.step(x);
  keep(r);
  *out = (float)(gain * x);
  return gain;
}

double CDunmoreGate::processStereo(float left, float right, float* outLeft, float* outRight) {
  Run r = run();
  const double gain = r.step(left >= right ? left : right);
  keep(r);
  *outLeft = (float)(gain * left);
  *outRight = (float)(gain * right);
  return gain;
}

double CDunmoreGate::processBlockStereo(float* left, float* right, int n) {
  Run r = run();
  double gain = g;
  for (int i = 0; i < n; ++i) gain = r.stepStereo(left[i], right[i]);
  keep(r);
  return gain;
}
