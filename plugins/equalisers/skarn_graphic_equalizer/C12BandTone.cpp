/*
 * Filters one channel through up to twelve biquads in series. setParam turns settings into
 * coefficients, and the process functions apply them, skipping a band by the same exact comparison
 * with 0 dB. setSampleRate only stores the rate: coefficients follow the fs given to setParam, so
 * they change at its next call.
 */
#include "C12BandTone.h"

#include "DspCommon.h"

const float C12BandTone::kFrequencies[kBands] = {30.f,   60.f,   110.f,  220.f,  350.f,   700.f,
                                                 1600.f, 3200.f, 4800.f, 7000.f, 10000.f, 12000.f};

C12BandTone::C12BandTone(double rate) : sampleRate(floorSampleRate(rate)) {}

void C12BandTone::reset() { clearBandStates(band_, kBands); }

void C12BandTone::setSampleRate(double rate) { sampleRate = floorSampleRate(rate); }

void C12BandTone::setParam(int index, float x, float fs) {
  // An x of 0.5 gives exactly 0 dB, which drops the band from processing; 0.75 gives 6 dB.
  if (index >= 0 && index < kBands)
    gainDb[index] = x * 24.f - 12.f;
  else if (index == kBandwidthIndex)
    bandwidth = x * 1.5f + 0.1f;
  designLowShelf(band_[0], kFrequencies[0], gainDb[0], kShelfSlope, fs);
  for (int k = 1; k < kBands - 1; ++k) designPeaking(band_[k], kFrequencies[k], gainDb[k], bandwidth, fs);
  designHighShelf(band_[kBands - 1], kFrequencies[kBands - 1], gainDb[kBands - 1], kShelfSlope, fs);
}

void C12BandTone::process(float x, float* out) {
  for (int k = 0; k < kBands; ++k)
    if (gainDb[k] != 0.f) x = tickBiquad(band_[k], x);
  *out = x;
}

void C12BandTone::processBlock(float* v, int n) {
  for (int k = 0; k < kBands; ++k)
    if (gainDb[k] != 0.f) tickBiquadBlock(band_[k], v, n);
}

void C12BandTone::processBlockStereo(C12BandTone& left, C12BandTone& right, float* l, float* r, int n) {
  BiquadFilter* chains[2][kBands];
  int counts[2] = {0, 0};
  C12BandTone* tones[2] = {&left, &right};
  // Each chain lists only its channel's active bands, in order, so the two counts may differ.
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < kBands; ++k)
      if (tones[c]->gainDb[k] != 0.f) chains[c][counts[c]++] = &tones[c]->band_[k];
  tickBiquadCascades(chains[0], counts[0], chains[1], counts[1], l, r, n);
}
