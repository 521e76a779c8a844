/*
 * Derives the saturation curve's coefficients from drive and bias, and sets up the oscillator and
 * DC blocker state that the inline process advances. An accepted change of drive, bias or rate
 * ends in recompute.
 */
#include "CTubeTapeDSP.h"

#include <cmath>

namespace {

constexpr double kWobbleStep = 0.01;

double floorRate(double rate) { return rate >= 44100.0 ? rate : 44100.0; }

}  // namespace

CTubeTapeDSP::CTubeTapeDSP(double rate) : sampleRate(floorRate(rate)) {
  restart();
  setParam(0, 1e-7f);
  setParam(1, 0.5f);
}

void CTubeTapeDSP::restart() {
  // The rate itself serves as the oscillator's starting angle.
  wave[0] = std::sin(sampleRate - kWobbleStep);
  // Two successive past values, so the first step of the recurrence in process yields
  // sin(sampleRate).
  wave[1] = std::sin(sampleRate - 2.0 * kWobbleStep);
  newer = 0;
  twoCos = 2.0 * std::cos(kWobbleStep);
}

void CTubeTapeDSP::setParam(int type, float x) {
  if (std::isnan(x)) return;
  if (type == 0)
    drive = 9.9f * x + 0.1f;
  else if (type == 1)
    bias = 20.f * x - 10.f;
  else
    return;
  recompute();
}

void CTubeTapeDSP::setSampleRate(double rate) {
  sampleRate = floorRate(rate);
  reset();
}

void CTubeTapeDSP::reset() {
  fPrev = yPrev = 0.f;
  restart();
  // process adds the wobble into scale itself, so scale has to be derived afresh here.
  recompute();
}

void CTubeTapeDSP::recompute() {
  k = 12.f / drive;
  G = k / (10.5f - bias) * 23.636364f;
  const float r1 = signedRoot(2.f * k * k - 1.f);
  g = r1 + 1.f;
  h2 = (2.f - g) / 2.f;
  h3 = (k * k - g + 1.f) / 2.f;
  m1 = g / signedRoot(2.f * r1 - 2.f * k * k);
  m = m1 * m1 + 1.f;
  const float tenth = static_cast<float>(0.1 * sampleRate);
  // At 44100 Hz this is 4410 / 4411, about 0.99977.
  hp = tenth / (tenth + 1.f);
  u = -G / signedRoot(m);
  c84 = G * G / m;
  v = 2.f * G * m1 / signedRoot(m);
  const float w = signedRoot(4.f * G * G / m + 2.f * v - 1.f);
  scale = 2.f / (2.f * u + w + 1.f);
}

