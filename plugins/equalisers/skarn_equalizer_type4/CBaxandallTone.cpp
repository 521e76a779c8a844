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
  design();
}

void CBaxandallTone::setParam(int type, float x) {
  if (type == kBass) {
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
  if (trebleGain != 0.f) x = tickBiquad(trebleBumpPeak, tickBiquad(trebleShelf, x));
  if (bassGain != 0.f) x = tickBiquad(bassBumpPeak, tickBiquad(bassShelf, x));
  out = x;
}
