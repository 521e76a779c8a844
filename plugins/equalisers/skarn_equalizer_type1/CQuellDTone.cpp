#include "CQuellDTone.h"

#include <cmath>
#include <initializer_list>

#include "DspCommon.h"

CQuellDTone::CQuellDTone(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

void CQuellDTone::reset() {
  for (BiquadFilter* f : {&lowShelf, &peaks[0], &peaks[1], &peaks[2], &highShelf, &lowBump, &highBump}) clearBiquad(*f);
}

void CQuellDTone::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void CQuellDTone::setParam(int type, float v) {
  if (type >= 0 && type < kSettingCount) {
    const int band = type / 4;
    switch (type % 4) {
      case 0:
        gains[band] = v;
        if (band == kLow) lowBumpGain = 5.f - 10.f * v;
        if (band == kHigh) highBumpGain = 5.f - 10.f * v;
        break;
      case 1:
        switch (band) {
          case kLow: frequencies[band] = 30.f + 420.f * v; break;
          case kPeak1: frequencies[band] = 200.f + 2300.f * v; break;
          case kPeak2: frequencies[band] = 400.f + 5100.f * v; break;
          case kPeak3: frequencies[band] = 600.f + 6900.f * v; break;
          default:
            frequencies[band] = 1500.f + 14500.f * v;
            // 17 * 1.882353^v: 17 dB at the lowest frequency, 32 dB at the highest.
            highRangeBase = 17.f * std::pow(2.f, v * std::log(1.882353f) / std::log(2.f));
            break;
        }
        break;
      case 2:
        if (band == kLow) {
          ranges[kLow] = 15.f + 2.f * v;
          shapes[kLow] = 0.05f + 1.95f * v;
        } else if (band == kHigh) {
          shapes[kHigh] = 0.05f + 1.15f * v;
        } else {
          ranges[band] = 20.f - 5.f * v;
          shapes[band] = 3.5f - 2.9f * v;
        }
        break;
      default: switches[band] = v; break;
    }
  }
  design();
}

float CQuellDTone::bandGainDb(int band) const {
  const float range = band == kHigh ? highRangeDb : ranges[band];
  return range * (2.f * gains[band] - 1.f);
}

void CQuellDTone::design() {
  highRangeDb = (highRangeBase - 17.f) * shapes[kHigh] + 17.f;
  const float fs = (float)rate;
  designLowShelf(lowShelf, frequencies[kLow], bandGainDb(kLow), shapes[kLow], fs);
  for (int k = 0; k < 3; ++k)
    designPeaking(peaks[k], frequencies[kPeak1 + k], bandGainDb(kPeak1 + k), shapes[kPeak1 + k], fs);
  designHighShelf(highShelf, frequencies[kHigh], bandGainDb(kHigh), shapes[kHigh], fs);
  designPeaking(lowBump, frequencies[kLow], lowBumpGain, (float)kBumpOctaves, fs);
  designPeaking(highBump, frequencies[kHigh], highBumpGain, (float)kBumpOctaves, fs);
}

// A gain at the centre, or not a number, skips the band.
bool CQuellDTone::bandActive(int band) const {
  const float g = gains[band];
  return g == g && g != 0.5f && switches[band] > 0.f;
}

void CQuellDTone::process(float x, float& out) {
  if (bandActive(kLow)) x = tickBiquad(lowBump, tickBiquad(lowShelf, x));
  for (int k = 0; k < 3; ++k)
    if (bandActive(kPeak1 + k)) x = tickBiquad(peaks[k], x);
  if (bandActive(kHigh)) x = tickBiquad(highBump, tickBiquad(highShelf, x));
  out = x;
}

int CQuellDTone::activeChain(BiquadFilter** chain) {
  int count = 0;
  for (int band = 0; band < kBandCount; ++band) {
    if (!bandActive(band)) continue;
    if (band == kLow) {
      chain[count++] = &lowShelf;
      chain[count++] = &lowBump;
    } else if (band == kHigh) {
      chain[count++] = &highShelf;
      chain[count++] = &highBump;
    } else {
      chain[count++] = &peaks[band - kPeak1];
    }
  }
  return count;
}

void CQuellDTone::processBlockStereo(CQuellDTone& left, CQuellDTone& right, float* l, float* r, int n) {
  BiquadFilter* lf[7];
  BiquadFilter* rf[7];
  const int ln = left.activeChain(lf), rn = right.activeChain(rf);
  tickBiquadCascades(lf, ln, rf, rn, l, r, n);
}
