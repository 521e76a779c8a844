/*
 * Weights the sum and difference of a stereo pair by two gains drawn from one width position.
 * Setting the width computes target weights and a make-up gain; process then moves its running
 * weights towards the targets with each call, so it must be called once per sample, in order. The
 * make-up gain takes effect at once, unsmoothed.
 */
#include "CSTEREO_IMAGER.h"

CSTEREO_IMAGER::CSTEREO_IMAGER(int32_t rate) : sampleRate(rate) {
  setParam(0, 0.5f);
  setParam(1, 0.5f);
  setParam(2, 0.f);
  setParam(3, 0.f);
  midGain = sideGain = 0.f;
}

float CSTEREO_IMAGER::setParam(int32_t type, float x) {
  if (!(x >= 0.f)) x = 0.f;  // NaN too
  if (x > 1.f) x = 1.f;
  switch (type) {
    case 0:
      balance = x;
      break;
    case 1: {
      position = (int32_t)((220.f * x - 110.f) + 110.f);
      widthGains(position, &sideTarget, &midTarget);
      makeup = 1.2f;
      if (position > 110) {
        const float d = x - 0.5f;
        makeup = 6.f * d * d + 1.2f;
      } else if (position < 110) {
        const float w = 2.f * x;
        makeup = 1.2f - (0.2f - 0.2f * w * w);
      }
      break;
    }
    case 2:
      swap = x;
      break;
    case 3:
      polarity = x;
      break;
    default:
      break;
  }
  return x;
}

float CSTEREO_IMAGER::getParam(int32_t type) {
  switch (type) {
    case 0:
      return balance;
    case 1:
      // Not the normalised value that was set: 0.5 reads back as 110.
      return (float)position;
    case 2:
      return swap;
    case 3:
      return polarity;
    default:
      return 0.f;
  }
}

int32_t CSTEREO_IMAGER::widthGains(int32_t p, float* side, float* mid) {
  const int32_t wrapped = p & 255;
  const float u = (float)wrapped / 256.f - 0.5f;
  // Position 0 gives u = -0.5 and e = 0.5, so side is 0 and mid 1: mono.
  const float e = 0.70710677f - 0.8284271f * (u * u);
  *side = e + u;
  *mid = e - u;
  return wrapped;
}

void CSTEREO_IMAGER::process(float left, float right, float* outLeft, float* outRight) {
  const float l = (left + 1e-24f) * makeup;
  const float r = (right + 1e-24f) * makeup;
  // Settles at target / 0.9: from 0, a target of 0.9 gives 0.9, 0.99, 0.999.
  sideGain = 0.1f * sideGain + sideTarget;
  midGain = 0.1f * midGain + midTarget;
  const float side = (l - r) * sideGain * 0.5f;
  const float mid = (l + r) * midGain * 0.5f;
  *outLeft = mid + side;
  *outRight = mid - side;
}
