/*
 * Turns a corner frequency, sample rate and q into normalised biquad coefficients, then filters
 * one sample per tick call; a design call must come before the first tick.
 */
#include "DriverSection.h"

#include <cmath>

namespace {

constexpr double kOffset = 1e-18;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void DriverSection::prepare(double frequency, double sampleRate, double q) {
  w = kTwoPi * frequency / sampleRate;
  sinW = std::sin(w);
  cosW = std::cos(w);
  alpha = sinW / (2.0 * q);
  a0 = 1.0 + alpha;
  a1 = -2.0 * cosW;
  a2 = 1.0 - alpha;
}

void DriverSection::normalise() {
  nb0 = b0 / a0;
  nb1 = b1 / a0;
  nb2 = b2 / a0;
  na1 = a1 / a0;
  na2 = a2 / a0;
}

void DriverSection::designHighPass(double frequency, double sampleRate, double q) {
  prepare(frequency, sampleRate, q);
  b0 = b2 = (1.0 + cosW) / 2.0;
  b1 = -(1.0 + cosW);
  normalise();
}

void DriverSection::designLowPass(double frequency, double sampleRate, double q) {
  prepare(frequency, sampleRate, q);
  b0 = b2 = (1.0 - cosW) / 2.0;
  b1 = 1.0 - cosW;
  normalise();
}

double DriverSection::tick(double v) {
  const double y = nb0 * v + nb1 * x1 + nb2 * x2 - na1 * y1 - na2 * y2;
  // The older sample moves on before the newer slot is overwritten; kOffset keeps a decaying tail
  // out of the denormal range, where arithmetic can be slow.
  x2 = x1 + kOffset;
  x1 = v + kOffset;
  y2 = y1 + kOffset;
  y1 = y + kOffset;
  lastInput = v;
  lastOutput = y;
  return y;
}
