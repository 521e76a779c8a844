/*
 * Converts normalised settings into three biquads, a bass shelf, a treble shelf and a middle peak,
 * and runs a channel through them in that order. setParam stores a value in its working unit and
 * redesigns all three, and the block version repeats the filter order of process.
 */
#include "CBritishTone.h"

#include "DspCommon.h"

// Indexing these arrays at run time needs a definition outside the class before C++17; the values
// stay in the header.
constexpr float CBritishTone::kBassHz[];
constexpr float CBritishTone::kTrebleHz[];

CBritishTone::CBritishTone(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

void CBritishTone::reset() {
  clearBiquad(bassShelf);
  clearBiquad(middlePeak);
  clearBiquad(trebleShelf);
}

void CBritishTone::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

int CBritishTone::stepOf(float v) {
  const float scaled = 3.f * v;
  // Written as a negated range test so that NaN also fails, and placed before the cast, which is
  // undefined for values an int can't hold. Thirds land on whole steps: 1/3 gives 1 and 1 gives 3.
  if (!(scaled >= 0.f && scaled < (float)kSteps)) return -1;
  return (int)scaled;
}

void CBritishTone::setParam(int type, float v) {
  switch (type) {
    case kBassGain: gains[kBass] = v; break;
    case kBassFrequency: {
      const int step = stepOf(v);
      // A value outside the steps keeps the previous corner.
      if (step >= 0) frequencies[kBass] = kBassHz[step];
      break;
    }
    case kBassSlope:
      // The slope control also sets the gain range: 15 dB at slope 0.05, 17 dB at slope 2.
      ranges[kBass] = 15.f + 2.f * v;
      slopeBass = 0.05f + 1.95f * v;
      break;
    case kMiddleGain: gains[kMiddle] = v; break;
    case kMiddleFrequency: frequencies[kMiddle] = 300.f + 4700.f * v; break;
    case kMiddleBand:
      // Narrower means stronger: 0.5 gives a range of 19.5 dB at bandwidth 2.25.
      ranges[kMiddle] = 15.f + 9.f * v;
      bandwidth = 4.f - 3.5f * v;
      break;
    case kTrebleGain: gains[kTreble] = v; break;
    case kTrebleFrequency: {
      const int step = stepOf(v);
      if (step >= 0) frequencies[kTreble] = kTrebleHz[step];
      break;
    }
    case kTrebleSlope:
      ranges[kTreble] = 15.f + 2.f * v;
      slopeTreble = 0.05f + 1.95f * v;
      break;
    default: break;
  }
  design();
}

void CBritishTone::design() {
  const float fs = (float)rate;
  designLowShelf(bassShelf, frequencies[kBass], bandGainDb(kBass), slopeBass, fs);
  designHighShelf(trebleShelf, frequencies[kTreble], bandGainDb(kTreble), slopeTreble, fs);
  designPeaking(middlePeak, frequencies[kMiddle], bandGainDb(kMiddle), bandwidth, fs);
}

void CBritishTone::process(float x, float& out) {
  x = tickBiquad(bassShelf, x);
  x = tickBiquad(trebleShelf, x);
  out = tickBiquad(middlePeak, x);
}

void CBritishTone::processBlockStereo(CBritishTone& left, CBritishTone& right, float* l, float* r, int n) {
  BiquadFilter* lf[3] = {&left.bassShelf, &left.trebleShelf, &left.middlePeak};
  // Both channels always run the same three filters, so one count serves both.
  BiquadFilter* rf[3] = {&right.bassShelf, &right.trebleShelf, &right.middlePeak};
  tickBiquadCascade(lf, rf, 3, l, r, n);
}
