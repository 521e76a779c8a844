// The tape DSP's own biquad: a single-precision record with its feedback
// pair stored as designed (normalised by a0, not negated), a nine-type
// designer after the audio-EQ cookbook, and a direct-form-I step.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

struct TapeBiquad {
  float b0 = 0.f, b1 = 0.f, b2 = 0.f;
  float a1 = 0.f, a2 = 0.f;
  float y1 = 0.f, y2 = 0.f;
  float x1 = 0.f, x2 = 0.f;
};

enum TapeBiquadType {
  kTapeLowPass = 0,
  kTapeHighPass = 1,
  kTapeBandPassPeakQ = 2,  // peak gain Q
  kTapeBandPass = 3,       // 0 dB peak
  kTapeNotch = 4,
  kTapeAllPass = 5,
  kTapePeaking = 6,
  kTapeLowShelf = 7,
  kTapeHighShelf = 8,
};

// Fills the five coefficients; the state is left alone. Types 0 to 5 take
// alpha from the bandwidth in octaves when useBandwidth, else from Q; the
// peaking filter likewise; the shelves always take Q (their slope term is
// sqrt(A)/Q * sin w0). The frequency is not clamped. An unknown type, or a
// design that comes out non-finite (a zero Q, a frequency of 0), leaves the
// record as it was.
void designCookbookBiquad(TapeBiquad& record, int type, double frequency, double sampleRate, double qOrBandwidth,
                          double gainDb, bool useBandwidth);

// One step: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2; a zero or denormal
// result is stored and returned as 0. A non-finite input enters as 0, and a
// result that is not finite (an overflow) clears the state and gives 0, so
// the state never holds one.
float tickTapeBiquad(TapeBiquad& record, float x);

// The four state values to 0, the coefficients kept.
void clearTapeBiquad(TapeBiquad& record);

// Inline: the chains call these for every sample.
inline float tickTapeBiquad(TapeBiquad& r, float x) {
  if (!std::isfinite(x)) x = 0.f;
  float y = r.b0 * x + r.b1 * r.x1 + r.b2 * r.x2 - r.a1 * r.y1 - r.a2 * r.y2;
  std::uint32_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  if ((bits & 0x7F800000u) == 0) y = 0.f;
  // A result that overflowed restarts the filter from rest.
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    clearTapeBiquad(r);
    return 0.f;
  }
  r.x2 = r.x1;
  r.x1 = x;
  r.y2 = r.y1;
  r.y1 = y;
  return y;
}
