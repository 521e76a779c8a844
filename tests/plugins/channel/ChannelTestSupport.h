// References for the Skarn channel tests: cookbook high-pass and low-pass
// sections and their magnitude, the measured magnitude of an impulse
// response, a test signal and a host callback that counts automation.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "aeffect.h"

namespace channel_test {

struct Section {
  double b0, b1, b2, a0, a1, a2;
};

inline Section highPass(double f, double q, double rate) {
  const double w = 2 * M_PI * f / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

inline Section lowPass(double f, double q, double rate) {
  const double w = 2 * M_PI * f / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

inline double sectionDb(const Section& s, double f, double rate) {
  const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * f / rate), z2 = z1 * z1;
  return 20 * std::log10(std::abs((s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2)));
}

inline double responseDb(const std::vector<float>& h, double f, double rate) {
  std::complex<double> sum = 0.0;
  const double w = 2 * M_PI * f / rate;
  for (size_t n = 0; n < h.size(); ++n) sum += (double)h[n] * std::polar(1.0, -w * (double)n);
  return 20 * std::log10(std::abs(sum));
}

inline std::vector<float> noise(size_t n, float amplitude, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  std::vector<float> v(n);
  for (float& x : v) x = d(gen);
  return v;
}

// Counts the automation a plug-in reports; answers the version question.
struct AutomationCounter {
  static int& count() {
    static int n = 0;
    return n;
  }
  static VstIntPtr callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    if (opcode == audioMasterAutomate) ++count();
    if (opcode == audioMasterVersion) return 2400;
    return 0;
  }
};

}  // namespace channel_test
