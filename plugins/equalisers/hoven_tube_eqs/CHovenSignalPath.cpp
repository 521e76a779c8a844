#include "CHovenSignalPath.h"

#include <cmath>

#include "BiquadStep.h"

namespace {

const double kLowestRate = 44100.0;
const float kInputCutoff = 18400.f;
const float kInputBandwidth = 1.3f;
const float kMidLowBandwidth = 2.f;
const float kHighCutSlope = 0.5f;
const float kDenormalGuard = 1e-18f;
const float kMeterFloor = 1e-24f;
const float kTopPeakFrequency = 16000.f;

const float kMidLowFrequencies[] = {200.f, 300.f, 500.f, 700.f, 1000.f};
const float kMidFrequencies[] = {200.f, 300.f, 500.f, 700.f, 1000.f, 1500.f, 2000.f, 3000.f, 4000.f, 5000.f, 7000.f};
const float kMidBandwidths[] = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.3f, 1.1f, 0.7f, 0.5f};
const float kMidHighFrequencies[] = {1500.f, 2000.f, 3000.f, 4000.f, 5000.f};
const float kMidHighBandwidths[] = {1.4f, 1.1f, 0.9f, 0.7f, 0.5f};
const float kProgramLowFrequencies[] = {50.f, 90.f, 180.f, 300.f};
const float kProgramHighFrequencies[] = {3000.f, 4000.f, 5000.f, 8000.f, 10000.f, 12000.f, 16000.f};
const float kHighCutFrequencies[] = {2000.f, 4000.f, 8000.f};

// Colour taps: centre tap, and the outer pair that shares one coefficient.
const float kMidColourCentre = 1.0232077f, kMidColourOuter = 0.0208577f;
const float kProgramColourCentre = 1.0332077f, kProgramColourOuter = 0.0308577f;

// The colour taps and the gains scale decaying tails into the subnormal
// range; such a result becomes 0, as in the filter step.
float flushSubnormal(float v) { return std::fpclassify(v) == FP_SUBNORMAL ? 0.f : v; }

double floorRate(double rate) { return rate >= kLowestRate ? rate : kLowestRate; }

// The table entry of step whole-part(steps * n), or -1 outside the table.
int stepOf(float n, int steps) {
  const float scaled = n * (float)steps;
  if (!(scaled >= 0.f) || scaled >= (float)(steps + 1)) return -1;
  return (int)scaled;
}

float decibelsToFactor(float db) { return std::pow(10.f, db / 20.f); }

}  // namespace

CHovenSignalPath::CHovenSignalPath(double constructionRate)
    : sampleRate(floorRate(constructionRate)), history() {
  // The meter falls 20 dB in 2.5 seconds at the construction rate.
  fallFactor = 1.0 / std::pow(10.0, 1.0 / (2.5 * sampleRate));
  for (int c = 0; c < 2; ++c) {
    clearBiquad(inputFilter[c]);
    designLowPass(inputFilter[c], kInputCutoff, kInputBandwidth, (float)sampleRate);
    for (auto& pair : filters) clearBiquad(pair[c]);
  }
}

void CHovenSignalPath::setSampleRate(double rate) {
  sampleRate = floorRate(std::isfinite(rate) ? rate : kLowestRate);
}

void CHovenSignalPath::setParameter(int index, float n) {
  int step;
  switch (index) {
    case kInput: inputFactor = decibelsToFactor(36.f * n - 18.f); break;
    case kOutput: outputFactor = decibelsToFactor(36.f * n - 18.f); break;
    case kClipper: clipperValue = n; break;
    case kMidLowFreq:
      if ((step = stepOf(n, 4)) >= 0) midLowFreq = kMidLowFrequencies[step];
      break;
    case kMidLowBoost: midLowGain = 10.5f * std::pow(n, 1.4f); break;
    case kMidMidFreq:
      if ((step = stepOf(n, 10)) >= 0) {
        midFreq = kMidFrequencies[step];
        midBw = kMidBandwidths[step];
      }
      break;
    case kMidMidAtten: midGain = -12.f * std::pow(n, 0.75f); break;
    case kMidHighFreq:
      if ((step = stepOf(n, 4)) >= 0) {
        midHighFreq = kMidHighFrequencies[step];
        midHighBw = kMidHighBandwidths[step];
      }
      break;
    case kMidHighBoost: midHighGain = 8.5f * std::pow(n, 1.2f); break;
    case kProgramLowBoost:
      lowBoostGain = 17.f * n;
      slope = std::pow(1.1f, n) - 0.55f;
      lowBoostN = n;
      break;
    case kProgramLowAtten: lowAttenN = n; break;
    case kProgramLowFreq:
      if ((step = stepOf(n, 3)) >= 0) programLowFreq = kProgramLowFrequencies[step];
      break;
    case kBandwidth: bandwidthN = n; break;
    case kProgramHighBoost: highBoostN = n; break;
    case kProgramHighFreq:
      if ((step = stepOf(n, 6)) >= 0) programHighFreq = kProgramHighFrequencies[step];
      break;
    case kProgramHighAtten: highAttenN = n; break;
    case kProgramAttenSelect:
      if ((step = stepOf(n, 2)) >= 0) highCutFreq = kHighCutFrequencies[step];
      break;
    default: break;
  }
  redesign();
}

void CHovenSignalPath::redesign() {
  const float rate = (float)sampleRate;
  const float bw = bandwidthN, ha = highAttenN, hb = highBoostN;
  float top;
  if (programHighFreq != kTopPeakFrequency) {
    top = 20.5f - 9.f * std::pow(bw, 0.55f) + ha * (10.f - 10.f * bw);
    highPeakBw = std::pow(2.3f, bw) + 0.7f - ha * hb;
  } else {
    top = 21.5f - 9.5f * bw;
    highPeakBw = std::pow(1.6f, bw) - 0.4f;
  }
  highPeakGainDb = std::pow(top + 1.f, hb) - 1.f;
  highCutGainDb = -(std::pow(17.f, ha) - 1.f);
  lowCutGainDb = -(20.f + 5.f * lowBoostN) * std::pow(lowAttenN, 1.2f);

  BiquadCoefficients design[kFilterCount];
  designPeaking(design[kMidLow], midLowFreq, midLowGain, kMidLowBandwidth, rate);
  designPeaking(design[kMidDip], midFreq, midGain, midBw, rate);
  designPeaking(design[kMidHigh], midHighFreq, midHighGain, midHighBw, rate);
  designHighShelf(design[kHighCut], highCutFreq, highCutGainDb, kHighCutSlope, rate);
  designPeaking(design[kHighPeak], programHighFreq, highPeakGainDb, highPeakBw, rate);
  designLowShelf(design[kLowCut], programLowFreq, lowCutGainDb, slope, rate);
  designLowShelf(design[kLowBoost], programLowFreq, lowBoostGain, slope, rate);
  for (int f = 0; f < kFilterCount; ++f)
    for (auto& filter : filters[f]) static_cast<BiquadCoefficients&>(filter) = design[f];
}

void CHovenSignalPath::reset() {
  meters[0] = meters[1] = 0.f;
  for (auto& pair : filters)
    for (auto& filter : pair) clearBiquad(filter);
}

void CHovenSignalPath::restart() {
  reset();
  for (BiquadFilter& filter : inputFilter) clearBiquad(filter);
  for (auto& section : history)
    for (auto& channel : section) channel[0] = channel[1] = 0.f;
}

void CHovenSignalPath::followMeters(const float* const* v, int count) {
  // In locals for the stretch: each meter waits on itself only.
  float m[2] = {meters[0], meters[1]};
  const double fall = fallFactor;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 2; ++c) {
      const float level = std::fabs(v[c][i]);
      if (level > m[c])
        m[c] = level;
      else
        m[c] = (float)(m[c] * fall);
    }
  meters[0] = m[0];
  meters[1] = m[1];
}

void CHovenSignalPath::process(const float* const* inputs, float* const* outputs, int frames, int inputCount,
                               int outputCount, const Switches& s) {
  const bool stereoIn = inputCount >= 2;
  const bool stereoOut = outputCount >= 2;
  if (s.powerOff) {
    for (int i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      if (stereoOut) outputs[1][i] = stereoIn ? inputs[1][i] : inputs[0][i];
      for (RelaxedFloat& m : meters) m = (float)(m.load() * fallFactor) + kMeterFloor;
    }
    return;
  }
  for (int start = 0; start < frames; start += kStretch)
    runStretch(inputs, outputs, start, frames - start < kStretch ? frames - start : kStretch, stereoIn, stereoOut, s);
}

void CHovenSignalPath::cascade(int first, int count, float* const* v, int n) {
  BiquadFilter* lf[3];
  BiquadFilter* rf[3];
  for (int k = 0; k < count; ++k) {
    lf[k] = &filters[first + k][0];
    rf[k] = &filters[first + k][1];
  }
  tickBiquadCascade(lf, rf, count, v[0], v[1], n);
}

void CHovenSignalPath::parallelShelves(BiquadFilter* boostPair, BiquadFilter* cutPair, float* left, float* right,
                                       int n) {
  // In locals, so the four recursions run side by side in registers.
  BiquadFilter boostLeft = boostPair[0], boostRight = boostPair[1];
  BiquadFilter cutLeft = cutPair[0], cutRight = cutPair[1];
  for (int i = 0; i < n; ++i) {
    const float l = left[i], r = right[i];
    const float boostedLeft = tickBiquadInline(boostLeft, l), boostedRight = tickBiquadInline(boostRight, r);
    const float cutDownLeft = tickBiquadInline(cutLeft, l), cutDownRight = tickBiquadInline(cutRight, r);
    left[i] = boostedLeft + cutDownLeft - l;
    right[i] = boostedRight + cutDownRight - r;
  }
  boostPair[0] = boostLeft;
  boostPair[1] = boostRight;
  cutPair[0] = cutLeft;
  cutPair[1] = cutRight;
}

void CHovenSignalPath::colour(int section, const Switches& s, int count) {
  const float centre = section == 0 ? kMidColourCentre : kProgramColourCentre;
  const float outer = section == 0 ? kMidColourOuter : kProgramColourOuter;
  const bool vintage = section == 0 ? s.midVintage : s.programVintage;
  for (int c = 0; c < 2; ++c) {
    float* h = history[section][c];
    float h0 = h[0], h1 = h[1];
    float* v = work[c];
    for (int i = 0; i < count; ++i) {
      const float x = v[i];
      const float coloured = centre * h0 + outer * (x + h1);
      h1 = h0;
      h0 = x;
      if (vintage) v[i] = flushSubnormal(coloured);
    }
    h[0] = h0;
    h[1] = h1;
  }
}

// runChannel's stages, each over the stretch for both channels in turn.
void CHovenSignalPath::runStretch(const float* const* inputs, float* const* outputs, int start, int count,
                                  bool stereoIn, bool stereoOut, const Switches& s) {
  float* v[2] = {work[0], work[1]};
  for (int i = 0; i < count; ++i) {
    const float left = inputs[0][start + i] + kDenormalGuard - kDenormalGuard;
    v[0][i] = left;
    v[1][i] = stereoIn ? inputs[1][start + i] + kDenormalGuard - kDenormalGuard : left;
  }
  BiquadFilter* inputLeft = &inputFilter[0];
  BiquadFilter* inputRight = &inputFilter[1];
  tickBiquadCascade(&inputLeft, &inputRight, 1, v[0], v[1], count);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < count; ++i) v[c][i] *= inputFactor;
  if (!s.meterOutput) followMeters(v, count);
  if (s.midOn) {
    cascade(kMidLow, 3, v, count);
    colour(0, s, count);
  }
  if (s.programOn) {
    parallelShelves(filters[kLowBoost], filters[kLowCut], v[0], v[1], count);
    cascade(kHighPeak, 2, v, count);
    colour(1, s, count);
  }
  const bool clip = clipperValue > 0.5f;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < count; ++i) {
      float x = v[c][i] * outputFactor;
      if (clip) {
        x *= 0.8f;
        if (x > 0.99f) x = 0.99f;
        if (x < -0.99f) x = -0.99f;
        const double cube = (double)x * x * x;
        x = (float)(1.5 * x - 0.5 * cube);
      }
      v[c][i] = flushSubnormal(x);
    }
  for (int i = 0; i < count; ++i) {
    outputs[0][start + i] = v[0][i];
    if (stereoOut) outputs[1][start + i] = v[1][i];
  }
  if (s.meterOutput) followMeters(v, count);
}
