#include "C12AX7Tube.h"

#include <cmath>

#include "DspCommon.h"

namespace {
// Settled states become exact zeros; a non-finite one would never leave.
float settle(float v) { return std::isfinite(v) && (v > 1e-9f || v < -1e-9f) ? v : 0.f; }
}  // namespace

C12AX7Tube::C12AX7Tube(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

float C12AX7Tube::guardedRoot(float v) {
  if (v > 1e-9f) return std::sqrt(v);
  if (v < -1e-9f) return std::sqrt(-v);
  return 0.f;
}

void C12AX7Tube::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void C12AX7Tube::setParam(int type, float x) {
  if (type == 0)
    driveValue = 0.1f + 9.9f * x;
  else if (type == 1)
    biasValue = 20.f * x - 10.f;
}

void C12AX7Tube::design() {
  m = 12.f / driveValue;
  d = m / (10.5f - biasValue) * 23.636364f;
  const float s = guardedRoot(2.f * m * m - 1.f);
  h = s + 1.f;
  pOff = (2.f - h) * 0.5f;
  pC = (m * m - h + 1.f) * 0.5f;
  k = h / guardedRoot(2.f * s - 2.f * m * m);
  o = k * k + 1.f;
  const double tenth = 0.1 * rate;
  r = (float)(tenth / (tenth + 1.0));
  nOff = -d / guardedRoot(o);
  nC = d * d / o;
  nW = 2.f * k * d / guardedRoot(o);
  const float t = guardedRoot(4.f * nC + 2.f * nW - 1.f);
  twoNOffPlusT = 2.f * nOff + t;
  g = 2.f / (twoNOffPlusT + 1.f);
  designedDrive = driveValue;
  designedBias = biasValue;
}

void C12AX7Tube::process(float x, float* out) {
  if (driveValue != designedDrive || biasValue != designedBias) design();
  float y;
  if (x >= 0.f)
    y = g * (pOff + guardedRoot((h - x) * x + pC));
  else
    y = -g * (nOff + guardedRoot(nC - (x + nW) * x));
  const float result = r * (y - lastShaped + lastOut);
  lastShaped = settle(y);
  lastOut = settle(result);
  *out = result;
}

void C12AX7Tube::processSeriesBlockStereo(C12AX7Tube* tubes, float mix, float* left, float* right, int n) {
  float* v[2] = {left, right};
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 2; ++c) {
      float s1, s2;
      tubes[2 * c].C12AX7Tube::process(v[c][i], &s1);
      tubes[2 * c + 1].C12AX7Tube::process(s1, &s2);
      v[c][i] = (1.f - mix) * s1 + mix * s2;
    }
}
