// Test helpers for the Merrow dynamics effects run in-process: a driver that
// feeds stereo buffers through processBlock in blocks, and the analytic
// response of the sidechain filter pair from its design formulas.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "CTarnwellVST.h"

namespace merrow_test {

struct Buffers {
  std::vector<float> left, right;
  explicit Buffers(size_t frames = 0, float l = 0.f, float r = 0.f) : left(frames, l), right(frames, r) {}
  size_t size() const { return left.size(); }
};

inline Buffers sine(size_t frames, double hertz, double amplitude, double rate) {
  Buffers b(frames);
  for (size_t n = 0; n < frames; ++n) b.left[n] = b.right[n] = (float)(amplitude * std::sin(2 * M_PI * hertz * n / rate));
  return b;
}

// Runs input through the effect's processBlock in blocks of block frames.
inline Buffers process(CTarnwellVST& effect, const Buffers& input, size_t block = 512) {
  Buffers out(input.size());
  for (size_t start = 0; start < input.size(); start += block) {
    const size_t frames = std::min(block, input.size() - start);
    float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
    float* o[2] = {&out.left[start], &out.right[start]};
    effect.processBlock(in, o, (VstInt32)frames, 2, 2);
  }
  return out;
}

inline double peakAbs(const std::vector<float>& v, size_t from, size_t to) {
  double m = 0.0;
  for (size_t n = from; n < to; ++n) m = std::max(m, (double)std::fabs(v[n]));
  return m;
}

inline double rmsOf(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t n = from; n < to; ++n) sum += (double)v[n] * v[n];
  return std::sqrt(sum / (double)(to - from));
}

inline double decibelFactor(double db) { return std::pow(10.0, db / 20.0); }

// Magnitude of the sidechain at f Hz: the high-pass (input minus the
// previous low-pass output) at the Low Cut position, then the low-pass at
// the High Cut position, each the 0 dB-resonance low-pass of the design
// formulas with the cutoff 22 * 1000^x.
inline double sidechainMagnitude(double f, double lowCutX, double highCutX, double rate) {
  auto lowPass = [rate](double x, std::complex<double> zInverse) {
    const double fc = 22.0 * std::pow(1000.0, x);
    const double w = std::min(2.0 * fc / rate, 0.99);
    const double theta = M_PI * w;
    const double ds = std::sin(theta) / 2.0;
    const double beta = 0.5 * (1.0 - ds) / (1.0 + ds);
    const double gamma = (0.5 + beta) * std::cos(theta);
    const double k = (0.5 + beta - gamma) / 4.0;
    const std::complex<double> num = 2.0 * k + 4.0 * k * zInverse + 2.0 * k * zInverse * zInverse;
    const std::complex<double> den = 1.0 - 2.0 * gamma * zInverse + 2.0 * beta * zInverse * zInverse;
    return num / den;
  };
  const std::complex<double> zInverse = std::polar(1.0, -2.0 * M_PI * f / rate);
  const std::complex<double> highPass = 1.0 - zInverse * lowPass(lowCutX, zInverse);
  return std::abs(highPass * lowPass(highCutX, zInverse));
}

}  // namespace merrow_test
