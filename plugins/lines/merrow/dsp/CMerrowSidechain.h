// The Merrow dynamics sidechain: per channel a high-pass (Low Cut) and then a
// low-pass (High Cut), their cutoffs set from 22 Hz to 22 kHz. A sample that
// is not finite reaches the filters as silence, so their states cannot turn
// not a number for good.
#pragma once

#include <cmath>

#include "CPassFilters.h"

class CMerrowSidechain {
 public:
  static constexpr float kCutoffLowestHz = 22.f;
  static constexpr float kCutoffHighestHz = 22000.f;

  // The two cutoffs as normalised values, at rate.
  void setCutoffs(float lowCutValue, float highCutValue, double rate) {
    lowCut.setCutoff(lowCutValue, 0.f, rate, kCutoffLowestHz, kCutoffHighestHz);
    highCut.setCutoff(highCutValue, 0.f, rate, kCutoffLowestHz, kCutoffHighestHz);
  }
  void reset() {
    lowCut.reset();
    highCut.reset();
  }
  // One frame through both filters of each channel.
  void process(float l, float r, float& outL, float& outR) {
    const float hl = lowCut.processBiquad(filterInput(l), 0, 1.f);
    const float hr = lowCut.processBiquad(filterInput(r), 1, 1.f);
    outL = highCut.processBiquad(hl, 0, 0.f);
    outR = highCut.processBiquad(hr, 1, 0.f);
  }

  CPassFilters& lowCutFilter() { return lowCut; }
  CPassFilters& highCutFilter() { return highCut; }

 private:
  static float filterInput(float v) { return std::isfinite(v) ? v : 0.f; }

  CPassFilters lowCut;
  CPassFilters highCut;
};
