/*
 * Designs a peaking filter for a band when its gain is set and runs the bands one after another. A
 * new rate or Q is only stored, so each band keeps its old filter until its next setBand. The
 * three process methods skip bands by the same gain test and share the filter states.
 */
#include "CEQ15.h"

#include "DspCommon.h"
#include "SectionDesigns.h"

const float CEQ15::kCentres[kBands] = {40.f,   63.f,   100.f,  160.f,  250.f,   400.f,   630.f,  1000.f,
                                       1600.f, 2500.f, 4000.f, 6300.f, 10000.f, 14000.f, 16000.f};

// The parentheses after Block zero every gain, so all bands are skipped until setBand is called.
// The starting Q is 1.9 * 0.5 + 0.1 = 1.05.
CEQ15::CEQ15(int rate) : sampleRate(wholeSampleRate(rate)), block(new Block()) {
  for (int b = 0; b < kBands; ++b) block->bands[b].hz = kCentres[b];
  setQ(0.5f);
}

CEQ15::~CEQ15() { delete block; }

float CEQ15::setSampleRate(float rate) {
  const int previous = sampleRate;
  const int whole = wholeSampleRate(rate);
  if (whole != sampleRate) sampleRate = whole;
  return static_cast<float>(previous);
}

void CEQ15::setBand(int band, float x) {
  if (band < 0 || band >= kBands) return;
  // 0.5 gives exactly 0 dB, which the process methods compare for, and 0.75 gives +12 dB.
  const float gain = 48.f * x - 24.f;
  block->gains[band] = gain;
  designSection(kPeaking, block->bands[band].hz, gain, q, &block->bands[band].section);
}

void CEQ15::setQ(float x) { q = 1.9f * x + 0.1f; }

void CEQ15::reset() {
  for (Band& b : block->bands) clearSection(b.section);
}

float CEQ15::process(int channel, float x, float* out) {
  // A tiny offset, added once ahead of the first band, keeps the decaying filter states out of the
  // slow denormal range.
  float v = x + kDenormalGuard;
  for (int b = 0; b < kBands; ++b)
    if (block->gains[b] != 0.f) v = tickSection(channel, &block->bands[b].section, v);
  *out = v;
  return v;
}

void CEQ15::processBlock(int channel, float* v, int n) {
  for (int i = 0; i < n; ++i) v[i] += kDenormalGuard;
  for (int b = 0; b < kBands; ++b)
    if (block->gains[b] != 0.f) ::tickSectionBlock(channel, &block->bands[b].section, v, n);
}

void CEQ15::processBlockStereo(float* left, float* right, int n) {
  for (int i = 0; i < n; ++i) {
    left[i] += kDenormalGuard;
    right[i] += kDenormalGuard;
  }
  // Gathers the active bands in band order; count stays 0 when all are flat.
  BiquadSection* chain[kBands];
  int count = 0;
  for (int b = 0; b < kBands; ++b)
    if (block->gains[b] != 0.f) chain[count++] = &block->bands[b].section;
  tickSectionCascadeStereo(chain, count, left, right, n);
}

void CEQ15::designSection(int type, double hz, double gainDb, double bandQ, BiquadSection* section) {
  // Only the peaking shape is used by this engine.
  if (type != kPeaking || !section) return;
  const SectionTerms t(hz, gainDb, static_cast<double>(sampleRate));
  // The bandwidth term is the sine over 2Q: at Q 1.05 the sine is scaled by about 0.476.
  const float halfInverseQ = 1.f / (2.f * static_cast<float>(bandQ));
  designPeakingSection(*section, t, t.sn * halfInverseQ);
}

// Without the leading colons the method would call itself without end.
float CEQ15::tickSection(int channel, BiquadSection* section, float x) { return ::tickSection(channel, section, x); }
