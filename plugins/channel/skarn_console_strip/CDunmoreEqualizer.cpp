/*
 * Turns normalized settings into six biquads and runs sound through them in series. setParam
 * stores the mapped values, then design recomputes all coefficients from the stored ones, so the
 * order in which settings arrive does not matter once they are all in. process and
 * processBlockStereo use the same filter states and can take turns on one signal.
 */
#include "CDunmoreEqualizer.h"

#include "DspCommon.h"
#include "SinglePrecisionPower.h"

CDunmoreEqualizer::CDunmoreEqualizer(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

void CDunmoreEqualizer::reset() { clearBandStates(bands, kRecords); }

void CDunmoreEqualizer::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void CDunmoreEqualizer::setParam(int type, float x) {
  switch (type) {
    case 0:
      g1 = x;
      // The bump opposes the shelf's r1 * (2x - 1): with r1 at 15, x = 1 gives 15 dB against -5
      // dB, and x = 0.5 gives 0 for both.
      lowBumpDb = 5.f - 10.f * x;
      break;
    case 1: f1 = 40.f * singlePrecisionPower(15.f, x); break;
    case 2:
      r1 = 15.f + 2.f * x;
      s1 = 0.05f + 1.95f * x;
      break;
    case 4: g2 = x; break;
    case 5: f2 = 200.f * singlePrecisionPower(12.5f, x); break;
    case 6:
      r2 = 20.f - 5.f * x;
      bw2 = 3.5f - 2.9f * x;
      break;
    case 12: g3 = x; break;
    case 13: f3 = 600.f * singlePrecisionPower(12.5f, x); break;
    case 14:
      r3 = 20.f - 5.f * x;
      bw3 = 3.5f - 2.9f * x;
      break;
    case 16:
      g4 = x;
      highBumpDb = 5.f - 10.f * x;
      break;
    case 17:
      f4 = 1500.f * singlePrecisionPower(10.666667f, x);
      hb = 17.f * singlePrecisionPower(1.882353f, x);
      break;
    case 18: s4 = 0.05f + 1.15f * x; break;
    default: return;
  }
  design();
}

void CDunmoreEqualizer::design() {
  const float fs = (float)rate;
  // Widest high shelf gain in dB: with types 17 and 18 both at 1, hb = 32 and s4 = 1.2 give 17 +
  // 15 * 1.2 = 35.
  h = 17.f + (hb - 17.f) * s4;
  designLowShelf(bands[kLowShelf], f1, r1 * (2.f * g1 - 1.f), s1, fs);
  designPeaking(bands[kPeak2], f2, r2 * (2.f * g2 - 1.f), bw2, fs);
  designPeaking(bands[kPeak3], f3, r3 * (2.f * g3 - 1.f), bw3, fs);
  designHighShelf(bands[kHighShelf], f4, h * (2.f * g4 - 1.f), s4, fs);
  designPeaking(bands[kLowBump], f1, lowBumpDb, 2.f, fs);
  designPeaking(bands[kHighBump], f4, highBumpDb, 2.f, fs);
}

void CDunmoreEqualizer::process(float x, float* out) {
  float y = x;
  // A band at exactly 0.5 is skipped, and its states stay as they were until it runs again.
  if (g1 != 0.5f) y = tickBiquad(bands[kLowBump], tickBiquad(bands[kLowShelf], y));
  if (g2 != 0.5f) y = tickBiquad(bands[kPeak2], y);
  if (g3 != 0.5f) y = tickBiquad(bands[kPeak3], y);
  if (g4 != 0.5f) y = tickBiquad(bands[kHighBump], tickBiquad(bands[kHighShelf], y));
  *out = y;
}

void CDunmoreEqualizer::processBlockStereo(CDunmoreEqualizer& left, CDunmoreEqualizer& right, float* l, float* r,
                                           int n) {
  BiquadFilter* chains[2][kRecords];
  int counts[2] = {0, 0};
  CDunmoreEqualizer* eqs[2] = {&left, &right};
  for (int c = 0; c < 2; ++c) {
    CDunmoreEqualizer& e = *eqs[c];
    BiquadFilter** chain = chains[c];
    int& k = counts[c];
    // The shelf goes in ahead of its bump, as process nests them; another order would round
    // differently.
    if (e.g1 != 0.5f) {
      chain[k++] = &e.bands[kLowShelf];
      chain[k++] = &e.bands[kLowBump];
    }
    if (e.g2 != 0.5f) chain[k++] = &e.bands[kPeak2];
    if (e.g3 != 0.5f) chain[k++] = &e.bands[kPeak3];
    if (e.g4 != 0.5f) {
      chain[k++] = &e.bands[kHighShelf];
      chain[k++] = &e.bands[kHighBump];
    }
  }
  tickBiquadCascades(chains[0], counts[0], chains[1], counts[1], l, r, n);
}
