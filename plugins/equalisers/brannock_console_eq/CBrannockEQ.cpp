#include "CBrannockEQ.h"

#include <cmath>

#include "DspCommon.h"

namespace {
const float kShelfSlope = 0.38f;
const float kPreBellShare = -0.2f;
}  // namespace

void CBrannockEQ::design(float lowCornerHz, float lowGainDb, float highFrequencyHz, float highGainDb, float rate) {
  boost = highGainDb > 0.f;
  for (int c = 0; c < 2; ++c) {
    if (boost) {
      const float width = highFrequencyHz > 12000.f ? 2.f : 2.8f;
      designPeaking(highBell[c], highFrequencyHz, highGainDb, width, rate);
      designPeaking(highPreBell[c], highFrequencyHz, kPreBellShare * highGainDb, 1.f, rate);
    } else {
      designHighShelf(highCutShelf[c], highFrequencyHz, highGainDb, kShelfSlope, rate);
    }
    designLowShelf(lowShelf[c], 4.f * lowCornerHz, lowGainDb, kShelfSlope, rate);
  }
}

void CBrannockEQ::clear() {
  for (int c = 0; c < 2; ++c) {
    clearBiquad(lowShelf[c]);
    clearBiquad(highBell[c]);
    clearBiquad(highPreBell[c]);
    clearBiquad(highCutShelf[c]);
  }
}

void CBrannockEQ::process(float* const* inputs, float* const* outputs, int frames, float gain) {
  // A boost takes the pre-bell and the bell, a cut the shelf; the low shelf
  // follows either.
  BiquadFilter* chains[2][3];
  int length = 0;
  for (int c = 0; c < 2; ++c) {
    int k = 0;
    if (boost) {
      chains[c][k++] = &highPreBell[c];
      chains[c][k++] = &highBell[c];
    } else {
      chains[c][k++] = &highCutShelf[c];
    }
    chains[c][k++] = &lowShelf[c];
    length = k;
  }
  for (int start = 0; start < frames; start += kStretch) {
    const int count = frames - start < kStretch ? frames - start : kStretch;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < count; ++i) {
        const float x = inputs[c][start + i];
        // A non-finite sample would stay in the filters' state for good.
        stretch[c][i] = std::isfinite(x) ? x : 0.f;
      }
    tickBiquadCascade(chains[0], chains[1], length, stretch[0], stretch[1], count);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < count; ++i) {
        // The level can take a decaying tail below the smallest normal float.
        const float x = flushDenormal(stretch[c][i] * gain);
        outputs[c][start + i] = x > kClip ? kClip : (x < -kClip ? -kClip : x);
      }
  }
}
