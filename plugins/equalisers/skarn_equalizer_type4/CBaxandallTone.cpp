/*
 * Shapes one channel with a treble pair and a bass pair of biquads, each a shelf followed by a
 * peak at the same fixed frequency and of opposite gain. One control per band sets both gains, and
 * each setting or rate change redesigns all four filters.
 */
#include "CBaxandallTone.h"

#include "DspCommon.h"

CBaxandallTone::CBaxandallTone(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

void CBaxandallTone::reset() {
  clearBiquad(bassShelf);
  clearBiquad(bassBumpPeak);
  clearBiquad(trebleShelf);
  clearBiquad(trebleBumpPeak);
}

void CBaxandallTone::setSampleRate(double newRate) {
  // NaN counts as too low.
  rate = newRate >= kDefaultSampleRate ? newRate : kDefaultSampleRate;
  // New coefficients take effect here, without waiting for a setParam.
  design();
}

void CBaxandallTone::setParam(int type, float x) {
  if (type == kBass) {
    // The peak opposes the shelf at a third of its gain: 0.75 gives a shelf of +7.5 dB and a peak
    // of -2.5 dB.
    bassGain = 30.f * x - 15.f;
    bassBump = 5.f - 10.f * x;
  } else if (type == kTreble) {
    trebleGain = 30.f * x - 15.f;
    trebleBump = 5.f - 10.f * x;
  }
  design();
}

void CBaxandallTone::design() {
  const float fs = (float)rate;
  designLowShelf(bassShelf, kBassHz, bassGain, kBassSlope, fs);
  designHighShelf(trebleShelf, kTrebleHz, trebleGain, kTrebleSlope, fs);
  designPeaking(bassBumpPeak, kBassHz, bassBump, kBumpOctaves, fs);
  designPeaking(trebleBumpPeak, kTrebleHz, trebleBump, kBumpOctaves, fs);
}

void CBaxandallTone::process(float x, float& out) {
  // At a control value of 0.5 both gains of a band are zero, so testing the shelf's gain is enough
  // to skip the pair.
  if (trebleGain != 0.f) x = tickBiquad(trebleBumpPeak, tickBiquad(trebleShelf, x));
  if (bassGain != 0.f) x = tickBiquad(bassBumpPeak, tickBiquad(bassShelf, x));
  out = x;
}

void CBaxandallTone::processBlockStereo(CBaxandallTone& left, CBaxandallTone& right, float* l, float* r, int n) {
  BiquadFilter* chains[2][4];
  int counts[2] = {0, 0};
  CBaxandallTone* tones[2] = {&left, &right};
  for (int c = 0; c < 2; ++c) {
    CBaxandallTone& t = *tones[c];
    BiquadFilter** chain = chains[c];
    int& k = counts[c];
    // Keeps the order of process, treble before bass and shelf before peak; a channel's chain
    // holds zero, two or four filters.
    if (t.trebleGain != 0.f) {
      chain[k++] = &t.trebleShelf;
      chain[k++] = &t.trebleBumpPeak;
    }
    if (t.bassGain != 0.f) {
      chain[k++] = &t.bassShelf;
      chain[k++] = &t.bassBumpPeak;
    }
  }
  tickBiquadCascades(chains[0], counts[0], chains[1], counts[1], l, r, n);
}
