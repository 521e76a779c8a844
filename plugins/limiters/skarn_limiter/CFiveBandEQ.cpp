/*
 * Filters audio through up to five second-order sections in series: a low shelf, three peaks and a
 * high shelf. The band setters turn a 0 to 1 position into a gain and compute the section's
 * coefficients, which process then applies sample by sample. Channels share the coefficients but
 * have their own histories. A new sample rate takes effect on a band only when that band is set
 * again.
 */
#include "CFiveBandEQ.h"

#include <cmath>

#include "DspCommon.h"

namespace {

const float kLn10 = 2.30258509f;
const float kLn2 = 0.693147182f;
const float kTwoPi = 6.2831855f;

// Indexes into the gain and section arrays. The real frequency is whatever the setter's caller
// passes.
enum { kBand100, kBand300, kBand1k, kBand3k, kBand10k };

}  // namespace

CFiveBandEQ::CFiveBandEQ(float sampleRate) : bands_(new Bands()), sampleRate_((int)sampleRate) {}

// Stores the rate as a whole number and leaves existing coefficients as they are.
void CFiveBandEQ::setSampleRate(float rate) { sampleRate_ = (int)rate; }

void CFiveBandEQ::setBand(int band, int type, float frequency, float x) {
  // Position 0.75 gives +6 dB. Position 0.5 gives exactly 0 dB, which makes process skip the band.
  const float gain = 24.f * x - 12.f;
  bands_->gainDb[band] = gain;
  Section& s = bands_->sections[band];
  s.frequency = frequency;
  designSection(type, frequency, gain, s);
}

void CFiveBandEQ::setLowShelf(float frequency, float x) { setBand(kBand100, kLowShelf, frequency, x); }
void CFiveBandEQ::setPeak1(float frequency, float x) { setBand(kBand300, kPeaking, frequency, x); }
void CFiveBandEQ::setPeak2(float frequency, float x) { setBand(kBand1k, kPeaking, frequency, x); }
void CFiveBandEQ::setPeak3(float frequency, float x) { setBand(kBand3k, kPeaking, frequency, x); }
void CFiveBandEQ::setHighShelf(float frequency, float x) { setBand(kBand10k, kHighShelf, frequency, x); }

void CFiveBandEQ::designSection(int type, float frequency, float gainDb, Section& s) {
  const float fs = (float)sampleRate_;
  // This is 10 to the power gain / 40, the square root of the linear gain: +12 dB gives about
  // 1.995.
  const float A = std::exp(kLn10 * gainDb * 0.025f);
  // The frequency must lie above 0 and below half the sample rate, where the sine is positive,
  // since the peaking form divides by it.
  const float w = frequency * kTwoPi / fs;
  const float sn = std::sin(w), cs = std::cos(w);
  float a0, a1, a2, b0, b1, b2;
  if (type == kPeaking) {
    // The cookbook's bandwidth form with sin in place of sinh; one octave.
    const float alpha = sn * std::sin((kLn2 / sn) * w * 1.f * 0.5f);
    // At 0 dB A is 1, so the a and b coefficients coincide and the section passes its input
    // unchanged.
    b0 = 1.f + alpha * A;
    b1 = -2.f * cs;
    b2 = 1.f - alpha * A;
    a0 = 1.f + alpha / A;
    a1 = -2.f * cs;
    a2 = 1.f - alpha / A;
  } else if (type == kLowShelf || type == kHighShelf) {
    const float S = 1.f;
    // With S = 1 the root's argument reduces to 2 * A, so it stays positive for any gain.
    const float beta = sn * std::sqrt((A * A + 1.f) / S - (A - 1.f) * (A - 1.f));
    if (type == kLowShelf) {
      // The gain is A squared at zero frequency and 1 at half the sample rate; the high shelf
      // below swaps these ends.
      b0 = A * ((A + 1.f) - (A - 1.f) * cs + beta);
      b1 = 2.f * A * ((A - 1.f) - (A + 1.f) * cs);
      b2 = A * ((A + 1.f) - (A - 1.f) * cs - beta);
      a0 = (A + 1.f) + (A - 1.f) * cs + beta;
      a1 = -2.f * ((A - 1.f) + (A + 1.f) * cs);
      a2 = (A + 1.f) + (A - 1.f) * cs - beta;
    } else {
      b0 = A * ((A + 1.f) + (A - 1.f) * cs + beta);
      b1 = -2.f * A * ((A - 1.f) + (A + 1.f) * cs);
      b2 = A * ((A + 1.f) + (A - 1.f) * cs - beta);
      a0 = (A + 1.f) - (A - 1.f) * cs + beta;
      a1 = 2.f * ((A - 1.f) - (A + 1.f) * cs);
      a2 = (A + 1.f) - (A - 1.f) * cs - beta;
    }
  } else {
    // An unknown type keeps the section's old coefficients, as the local ones have no values yet.
    return;
  }
  s.a0 = a0;
  s.a1 = a1;
  s.a2 = a2;
  s.b0 = b0;
  s.b1 = b1;
  s.b2 = b2;
  // Dividing by a0 once here spares tickBand a division per sample.
  const float r = 1.f / a0;
  s.nb0 = b0 * r;
  s.nb1 = b1 * r;
  s.nb2 = b2 * r;
  s.na1 = a1 * r;
  s.na2 = a2 * r;
}

float CFiveBandEQ::tickBand(Section& s, float x, int c) {
  // The states are never cleared, so a non-finite sample would stay in them
  // for good: it enters as silence, and a band whose output overflows
  // starts again from rest.
  if (!std::isfinite(x)) x = 0.f;
  const float in = flushDenormal(x);
  s.x0[c] = in;
  // The feedback terms are subtracted because the a coefficients keep their sign from the
  // denominator.
  float y = s.nb0 * in + s.nb1 * s.x1[c] + s.nb2 * s.x2[c] - s.na1 * s.y1[c] - s.na2 * s.y2[c];
  if (!std::isfinite(y)) {
    s.x0[c] = s.x1[c] = s.x2[c] = s.y0[c] = s.y1[c] = s.y2[c] = 0.f;
    return 0.f;
  }
  // The older slot must be filled before the newer one is overwritten, or both would hold the same
  // sample.
  s.x2[c] = flushDenormal(s.x1[c]);
  s.x1[c] = flushDenormal(in);
  s.y2[c] = flushDenormal(s.y1[c]);
  s.y0[c] = y;
  s.y1[c] = flushDenormal(y);
  return flushDenormal(y);
}

float CFiveBandEQ::process(int channel, float x) {
  // Bands run from the highest index down. The history of a band at 0 dB stands still while it is
  // skipped.
  for (int band = kBands - 1; band >= 0; --band)
    if (bands_->gainDb[band] != 0.f) x = tickBand(bands_->sections[band], x, channel);
  return x;
}

// Empties the histories only; gains and coefficients stay, so the bands need no new design.
void CFiveBandEQ::clear() {
  for (Section& s : bands_->sections)
    for (int c = 0; c < kChannels; ++c) s.x0[c] = s.x1[c] = s.x2[c] = s.y0[c] = s.y1[c] = s.y2[c] = 0.f;
}
