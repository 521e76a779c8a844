/*
 * Turns a filter type, frequency, width and gain into the five normalised coefficients of a
 * TapeBiquad, and clears a record's running state. The designer works in double precision on six
 * raw coefficients held locally and writes to the record only once they pass its checks, so a
 * rejected design leaves the previous filter in force. It does not touch the state, so a caller
 * that wants a filter to start from rest clears it separately.
 */
#include "TapeBiquad.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half of ln 2, which turns a bandwidth in octaves into the argument of sinh.
constexpr double kHalfLn2 = 0.34657359027997264;

bool allFinite(const double (&v)[6]) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

void designCookbookBiquad(TapeBiquad& record, int type, double frequency, double sampleRate, double qOrBandwidth,
                          double gainDb, bool useBandwidth) {
  if (type < kTapeLowPass || type > kTapeHighShelf) return;
  const double w0 = 2.0 * kPi * frequency / sampleRate;
  const double sn = std::sin(w0);
  const double cs = std::cos(w0);
  const double alpha =
      useBandwidth ? sn * std::sinh(kHalfLn2 * qOrBandwidth * w0 / sn) : sn / (2.0 * qOrBandwidth);
  // b0, b1, b2, a0, a1, a2
  double c[6];
  switch (type) {
    case kTapeLowPass: c[0] = (1 - cs) / 2, c[1] = 1 - cs, c[2] = (1 - cs) / 2; break;
    case kTapeHighPass: c[0] = (1 + cs) / 2, c[1] = -(1 + cs), c[2] = (1 + cs) / 2; break;
    case kTapeBandPassPeakQ: c[0] = sn / 2, c[1] = 0, c[2] = -sn / 2; break;
    case kTapeBandPass: c[0] = alpha, c[1] = 0, c[2] = -alpha; break;
    case kTapeNotch: c[0] = 1, c[1] = -2 * cs, c[2] = 1; break;
    case kTapeAllPass: c[0] = 1 - alpha, c[1] = -2 * cs, c[2] = 1 + alpha; break;
    default: break;
  }
  // Types 0 to 5 finish here: they ignore gainDb and divide in double, rounding only the quotient
  // to float.
  if (type <= kTapeAllPass) {
    c[3] = 1 + alpha, c[4] = -2 * cs, c[5] = 1 - alpha;
    if (!allFinite(c) || c[3] == 0.0) return;
    record.b0 = static_cast<float>(c[0] / c[3]);
    record.b1 = static_cast<float>(c[1] / c[3]);
    record.b2 = static_cast<float>(c[2] / c[3]);
    record.a1 = static_cast<float>(c[4] / c[3]);
    record.a2 = static_cast<float>(c[5] / c[3]);
    return;
  }

  // A is the square root of the amplitude gain, because peaking multiplies by it in the numerator
  // and divides by it in the denominator: 12 dB gives A of about 1.995, and A * A is about 3.98,
  // which is 12 dB.
  const double A = std::pow(10.0, gainDb / 40.0);
  const double beta = std::sqrt(A) / qOrBandwidth * sn;
  if (type == kTapePeaking) {
    c[0] = 1 + alpha * A, c[1] = -2 * cs, c[2] = 1 - alpha * A;
    c[3] = 1 + alpha / A, c[4] = -2 * cs, c[5] = 1 - alpha / A;
  } else if (type == kTapeLowShelf) {
    c[0] = A * ((A + 1) - (A - 1) * cs + beta);
    c[1] = 2 * A * ((A - 1) - (A + 1) * cs);
    c[2] = A * ((A + 1) - (A - 1) * cs - beta);
    c[3] = (A + 1) + (A - 1) * cs + beta;
    c[4] = -2 * ((A - 1) + (A + 1) * cs);
    c[5] = (A + 1) + (A - 1) * cs - beta;
  } else {
    c[0] = A * ((A + 1) + (A - 1) * cs + beta);
    c[1] = -2 * A * ((A - 1) + (A + 1) * cs);
    c[2] = A * ((A + 1) + (A - 1) * cs - beta);
    c[3] = (A + 1) - (A - 1) * cs + beta;
    c[4] = 2 * ((A - 1) - (A + 1) * cs);
    c[5] = (A + 1) - (A - 1) * cs - beta;
  }
  if (!allFinite(c)) return;
  // These three types round every raw coefficient to single precision
  // before normalising.
  float f[6];
  for (int i = 0; i < 6; ++i) f[i] = static_cast<float>(c[i]);
  // Tested after the rounding, because the rounded value is the divisor.
  if (f[3] == 0.f) return;
  record.b0 = f[0] / f[3];
  record.b1 = f[1] / f[3];
  record.b2 = f[2] / f[3];
  record.a1 = f[4] / f[3];
  record.a2 = f[5] / f[3];
}

void clearTapeBiquad(TapeBiquad& r) {
  r.y1 = r.y2 = 0.f;
  r.x1 = r.x2 = 0.f;
}
