#include "CFlangerChorus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DspCommon.h"

CFlangerChorus::CFlangerChorus(int32_t rate)
    : rate_(rate == 0 ? 44100 : rate), left_(new float[kLineLength]()), right_(new float[kLineLength]()) {
  setDelayRange(25.f, 50.f, 0.5f);
}

CFlangerChorus::~CFlangerChorus() {
  delete[] left_;
  delete[] right_;
}

void CFlangerChorus::setDelayRange(float minMs, float maxMs, float scale) {
  const float rate = (float)rate_;
  const float lo = std::trunc(std::trunc(rate * minMs * 0.001f) * scale);
  const float hi = std::trunc(std::trunc(rate * maxMs * 0.001f) * scale);
  // Held to the line, so the reads and writes stay inside it at any rate.
  const float top = (float)kLineLength;
  const int32_t mn = lo > 0.f ? (int32_t)std::min(lo, top) : 0;
  const int32_t mx = hi > 0.f ? (int32_t)std::min(hi, top) : 0;
  minimum_ = mn;
  maximum_ = mx;
  // A shorter range must not leave the write position past its end.
  if (mx > 0 && position_ >= mx) position_ %= mx;
}

void CFlangerChorus::setParam(int32_t type, float x) {
  x = std::isnan(x) ? 0.f : std::min(std::max(x, 0.f), 1.f);
  switch (type) {
    case kSweep: sweep_ = 1.f - x; break;
    case kFeedback: feedback_ = 0.99f * x; break;
    case kSaturation: saturation_ = x; break;
    case kMirror: mirror_ = x; break;
    default: break;
  }
}

void CFlangerChorus::clear() {
  std::fill(left_, left_ + kLineLength, 0.f);
  std::fill(right_, right_ + kLineLength, 0.f);
}

void CFlangerChorus::setSampleRate(double rate) {
  rate_ = rate >= 22050.0 ? wholeSampleRate(rate) : 44100;
}

float CFlangerChorus::interpolate(float frac, float xm1, float x0, float x1, float x2) {
  // Wider than the samples: double, which every build evaluates alike in SSE
  // (long double would be x87 and differ between compilers).
  const double f = frac, a = xm1, b = x0, c = x1, d = x2;
  const double c1 = 0.5 * (c - a);
  const double c2 = a - 2.5 * b + 2.0 * c - 0.5 * d;
  const double c3 = 0.5 * (d - a) + 1.5 * (b - c);
  return (float)(((c3 * f + c2) * f + c1) * f + b);
}

float CFlangerChorus::saturate(float x) {
  if (x > 0.f) return std::pow(x, 0.85f);
  return -std::pow(-x, 0.85f);
}

namespace {

// Every sample of a and b is +0 or -0 (a sound stretch answers at its first
// sample).
bool silent(const float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t u, v;
    std::memcpy(&u, &a[i], sizeof u);
    std::memcpy(&v, &b[i], sizeof v);
    if (((u | v) & 0x7FFFFFFFu) != 0) return false;
  }
  return true;
}

}  // namespace

CFlangerChorus::Taps CFlangerChorus::taps(const float* line, double r, int32_t length) {
  if (r < 0.0) r += length;
  int32_t i = (int32_t)r;
  const float frac = (float)r - (float)i;
  // Every neighbour is reduced into the line, whatever the range did (an
  // index already inside it is its own remainder).
  if (i < 0 || i >= length) {
    i %= length;
    if (i < 0) i += length;
  }
  // Whole positions 1 .. length - 3 have all four neighbours inside the line.
  if (length > 3 && (uint32_t)(i - 1) < (uint32_t)(length - 3)) {
    const float* t = line + i - 1;
    return Taps{frac, t[0], t[1], t[2], t[3]};
  }
  const int32_t im1 = i - 1 < 0 ? length - 1 : i - 1;
  const int32_t i1 = i + 1 >= length ? i + 1 - length : i + 1;
  const int32_t i2 = i + 2 >= length ? i + 2 - length : i + 2;
  return Taps{frac, line[im1], line[i], line[i1], line[i2]};
}

float CFlangerChorus::read(const float* line, double r, int32_t length) {
  const Taps t = taps(line, r, length);
  return interpolate(t.frac, t.xm1, t.x0, t.x1, t.x2);
}

void CFlangerChorus::process(float inL, float inR, float* outL, float* outR) {
  float a = flushDenormal(inL);
  float b = flushDenormal(inR);
  if (saturation_ > 0.5f) {
    a = flushDenormal(saturate(a));
    b = flushDenormal(saturate(b));
  }
  // The range may change from another thread: read it once.
  const int32_t mn = minimum_;
  const int32_t length = maximum_ > 0 ? maximum_ : 1;
  const double span = (double)(maximum_ - mn);
  const double p = sweep_;
  const double m = mirror_;
  const double dL = mn + p * span;
  const double dR = m * (mn + (1.0 - p) * span) + (1.0 - m) * dL;
  int32_t pos = position_;
  if (pos >= length) pos %= length;
  const float wL = flushDenormal(read(left_, pos - dL, length));
  const float wR = flushDenormal(read(right_, pos - dR, length));
  *outL = wL;
  *outR = wR;
  left_[pos] = feedback_ * wL + a;
  right_[pos] = feedback_ * wR + b;
  ++pos;
  position_ = pos >= length ? 0 : pos;
}

// The steps of setParam(kSweep) and process for each frame, the settings,
// the range and the write position in locals for the block; the inputs are
// prepared (flushed, saturated) a stretch ahead of the lines, so the line
// loop calls nothing.
__attribute__((flatten)) void CFlangerChorus::processBlock(const float* inL, const float* inR, const float* sweeps,
                                                          float* outL, float* outR, int n) {
  if (n <= 0) return;
  const int32_t mn = minimum_;
  const int32_t length = maximum_ > 0 ? maximum_ : 1;
  const double span = (double)(maximum_ - mn);
  const double m = mirror_;
  const float feedback = feedback_;
  const bool saturated = saturation_ > 0.5f;
  float* const lineL = left_;
  float* const lineR = right_;
  float sweep = sweep_;
  int32_t pos = position_;
  constexpr int kStretch = 256;
  float a[kStretch], b[kStretch];
  double delayL[kStretch], delayR[kStretch];
  for (int start = 0; start < n; start += kStretch) {
    const int count = n - start < kStretch ? n - start : kStretch;
    for (int i = 0; i < count; ++i) {
      a[i] = flushDenormal(inL[start + i]);
      b[i] = flushDenormal(inR[start + i]);
    }
    // A zero saturates to -0, which the flush makes 0: a silent stretch
    // stays as it is without the pow.
    if (saturated && !silent(a, b, count)) {
      for (int i = 0; i < count; ++i) {
        a[i] = flushDenormal(saturate(a[i]));
        b[i] = flushDenormal(saturate(b[i]));
      }
    }
    // Both delays of every frame of the stretch, ahead of the lines.
    for (int i = 0; i < count; ++i) {
      const float x = sweeps[start + i];
      sweep = 1.f - (std::isnan(x) ? 0.f : std::min(std::max(x, 0.f), 1.f));
      const double p = sweep;
      delayL[i] = mn + p * span;
      delayR[i] = m * (mn + (1.0 - p) * span) + (1.0 - m) * delayL[i];
    }
    for (int i = 0; i < count; ++i) {
      const double dL = delayL[i], dR = delayR[i];
      if (pos >= length) pos %= length;
      // interpolate's steps for both channels side by side, a pair of
      // doubles each.
      const Taps l = taps(lineL, pos - dL, length), r = taps(lineR, pos - dR, length);
      const Pair f = {l.frac, r.frac}, xm1 = {l.xm1, r.xm1}, x0 = {l.x0, r.x0}, x1 = {l.x1, r.x1},
                 x2 = {l.x2, r.x2};
      const Pair c1 = 0.5 * (x1 - xm1);
      const Pair c2 = xm1 - 2.5 * x0 + 2.0 * x1 - 0.5 * x2;
      const Pair c3 = 0.5 * (x2 - xm1) + 1.5 * (x0 - x1);
      const Pair y = ((c3 * f + c2) * f + c1) * f + x0;
      const float wL = flushDenormal((float)y[0]);
      const float wR = flushDenormal((float)y[1]);
      outL[start + i] = wL;
      outR[start + i] = wR;
      lineL[pos] = feedback * wL + a[i];
      lineR[pos] = feedback * wR + b[i];
      ++pos;
      pos = pos >= length ? 0 : pos;
    }
  }
  sweep_ = sweep;
  position_ = pos;
}
