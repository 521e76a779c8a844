/*
 * Turns normalised settings into the coefficients of seven biquads and runs one channel through
 * those in use. setParam stores a setting in its working unit, then design rebuilds each filter
 * from the whole stored state, because several bands derive their shape from more than one
 * setting. process and processBlockStereo choose filters by the same tests and in the same order,
 * so a change to one must be made in the other.
 */
#include "CQuellCTone.h"

#include <cmath>
#include <initializer_list>

#include "DspCommon.h"

namespace {

// Non-zero, and a number: NaN counts like the 0 that skips a filter.
inline bool engaged(float v) { return v == v && v != 0.f; }

}  // namespace

// All settings, switches included, start at zero, so process passes its input through until
// setParam has switched a band on.
CQuellCTone::CQuellCTone(double sampleRate) : rate(floorSampleRate(sampleRate)) {}

// Clears bypassed filters too: one that process skips is not ticked, and would otherwise resume
// later from old history.
void CQuellCTone::reset() {
  for (BiquadFilter* f : {&lowBoostFilter, &lowAttenFilter, &midFilters[0], &midFilters[1], &midFilters[2],
                          &highBoostFilter, &highAttenFilter})
    clearBiquad(*f);
}

void CQuellCTone::setSampleRate(double newRate) { rate = floorSampleRate(newRate); }

void CQuellCTone::setParam(int type, float v) {
  // The mid settings form three groups of four, so division gives the band and the remainder the
  // setting: kMidGain is 10, 10 - 4 = 6, hence band 1, case 2.
  if (type >= kLowMidBandwidth && type <= kHighMidSwitch) {
    const int mid = (type - kLowMidBandwidth) / 4;
    Mid& m = mids[mid];
    switch ((type - kLowMidBandwidth) % 4) {
      case 0:
        // The range scales the gain knob in midGainDb, so moving bandwidth also moves the gain: 0
        // gives 24 dB at 0.6, 1 gives 15 dB at 3.6.
        midRanges[mid] = 24.f - 9.f * v;
        m.bandwidth = 0.6f + 3.f * v;
        break;
      // Equals 20 * 800^v: 20 Hz at 0, about 566 Hz at 0.5 and 16 kHz at 1.
      case 1: m.frequency = 20.f * std::pow(2.f, std::log(800.f) * v / std::log(2.f)); break;
      case 2: m.gain = v; break;
      default: m.on = v; break;
    }
  } else {
    switch (type) {
      case kLowBoost: lowBoost = v; break;
      case kLowAtten:
        lowAtten = v;
        // Attenuation raises the boost's reach from 10 to 18 dB. The scale starts at zero, so a
        // boost has no gain until this setting has been stored once.
        lowBoostScale = 10.f + 8.f * v;
        break;
      case kLowFrequency: lowFrequency = 20.f + 120.f * v; break;
      case kLowSwitch: lowSwitch = v; break;
      case kHighBoost: highBoost = 18.f * v; break;
      case kHighAtten: highAtten = -15.f * v; break;
      case kHighFrequency:
        highFrequency = 2000.f + 9050.f * v;
        boostSlope = 4.f - 2.f * v;
        break;
      case kHighSwitch: highSwitch = v; break;
      default: break;
    }
  }
  design();
}

void CQuellCTone::design() {
  const float fs = (float)rate;
  // The low getters couple the two peaks: with lowBoost at 0.5 the attenuation peak sits at twice
  // lowFrequency and narrows to 1.3 octaves.
  designPeaking(lowBoostFilter, lowFrequency, lowBoostDb(), (float)kLowBoostOctaves, fs);
  designPeaking(lowAttenFilter, lowAttenFrequency(), lowAttenDb(), lowAttenOctaves(), fs);
  for (int k = 0; k < 3; ++k) designPeaking(midFilters[k], mids[k].frequency, midGainDb(k), mids[k].bandwidth, fs);
  designHighShelf(highBoostFilter, highFrequency, highBoost, boostSlope, fs);
  designHighShelf(highAttenFilter, highFrequency, highAtten, kHighAttenSlope, fs);
}

void CQuellCTone::process(float x, float& out) {
  if (engaged(lowSwitch)) {
    if (engaged(lowBoost)) x = tickBiquad(lowBoostFilter, x);
    if (engaged(lowAtten)) x = tickBiquad(lowAttenFilter, x);
  }
  for (int k = 0; k < 3; ++k) {
    const float g = mids[k].gain;
    // A gain of exactly 0.5 is 0 dB, so the filter can be left out. NaN would pass the 0.5 test,
    // hence g == g.
    if (g == g && g != 0.5f && engaged(mids[k].on)) x = tickBiquad(midFilters[k], x);
  }
  if (engaged(highSwitch)) {
    if (engaged(highBoost)) x = tickBiquad(highBoostFilter, x);
    if (engaged(highAtten)) x = tickBiquad(highAttenFilter, x);
  }
  out = x;
}

void CQuellCTone::processBlockStereo(CQuellCTone& left, CQuellCTone& right, float* l, float* r, int n) {
  // Seven slots hold the longest chain: two low, three mid and two high filters.
  BiquadFilter* chains[2][7];
  int counts[2] = {0, 0};
  CQuellCTone* tones[2] = {&left, &right};
  for (int c = 0; c < 2; ++c) {
    CQuellCTone& t = *tones[c];
    BiquadFilter** chain = chains[c];
    int& k = counts[c];
    if (engaged(t.lowSwitch)) {
      if (engaged(t.lowBoost)) chain[k++] = &t.lowBoostFilter;
      if (engaged(t.lowAtten)) chain[k++] = &t.lowAttenFilter;
    }
    for (int m = 0; m < 3; ++m) {
      const float g = t.mids[m].gain;
      if (g == g && g != 0.5f && engaged(t.mids[m].on)) chain[k++] = &t.midFilters[m];
    }
    if (engaged(t.highSwitch)) {
      if (engaged(t.highBoost)) chain[k++] = &t.highBoostFilter;
      if (engaged(t.highAtten)) chain[k++] = &t.highAttenFilter;
    }
  }
  // The channels pass separate counts because their settings, and so their chain lengths, may
  // differ.
  tickBiquadCascades(chains[0], counts[0], chains[1], counts[1], l, r, n);
}
