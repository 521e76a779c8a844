// Test references for the Skarn equalisers: the audio-EQ cookbook sections
// in double precision, their magnitude at a frequency, and the measured
// magnitude of any sample processor from its impulse response.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace skarn_eq_test {

struct Section {
  double b0, b1, b2, a0, a1, a2;
};

inline double clampFrequency(double f, double rate) { return f < 1.0 ? 1.0 : (f > rate / 2 ? rate / 2 : f); }

inline Section peak(double f, double db, double octaves, double rate) {
  const double A = std::pow(10.0, db / 40.0), w = 2 * M_PI * clampFrequency(f, rate) / rate;
  const double bw = octaves < 0.0001 ? 0.0001 : (octaves > 4 ? 4 : octaves);
  const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * bw * w / std::sin(w));
  return {1 + alpha * A, -2 * std::cos(w), 1 - alpha * A, 1 + alpha / A, -2 * std::cos(w), 1 - alpha / A};
}

inline double shelfTerm(double A, double w, double slope) {
  const double s = slope < 0.0001 ? 0.0001 : (slope > 2 ? 2 : slope);
  return std::sin(w) * std::sqrt((A * A + 1) / s - (A - 1) * (A - 1));
}

inline Section lowShelf(double f, double db, double slope, double rate) {
  const double A = std::pow(10.0, db / 40.0), w = 2 * M_PI * clampFrequency(f, rate) / rate, c = std::cos(w);
  const double t = shelfTerm(A, w, slope);
  return {A * ((A + 1) - (A - 1) * c + t), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - t),
          (A + 1) + (A - 1) * c + t,      -2 * ((A - 1) + (A + 1) * c),   (A + 1) + (A - 1) * c - t};
}

inline Section highShelf(double f, double db, double slope, double rate) {
  const double A = std::pow(10.0, db / 40.0), w = 2 * M_PI * clampFrequency(f, rate) / rate, c = std::cos(w);
  const double t = shelfTerm(A, w, slope);
  return {A * ((A + 1) + (A - 1) * c + t), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - t),
          (A + 1) - (A - 1) * c + t,      2 * ((A - 1) - (A + 1) * c),       (A + 1) - (A - 1) * c - t};
}

// The summed dB of a chain of sections at f.
inline double chainDb(const std::vector<Section>& chain, double f, double rate) {
  double db = 0.0;
  const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * f / rate), z2 = z1 * z1;
  for (const Section& s : chain) {
    const std::complex<double> h = (s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2);
    db += 20 * std::log10(std::abs(h));
  }
  return db;
}

// The impulse response of step (float in, float out) over n samples.
template <class Step>
std::vector<float> impulseResponse(Step step, size_t n = 65536) {
  std::vector<float> h(n);
  for (size_t i = 0; i < n; ++i) h[i] = step(i == 0 ? 1.f : 0.f);
  return h;
}

// The magnitude in dB of an impulse response at f.
inline double responseDb(const std::vector<float>& h, double f, double rate) {
  std::complex<double> sum = 0.0;
  const double w = 2 * M_PI * f / rate;
  for (size_t n = 0; n < h.size(); ++n) sum += (double)h[n] * std::polar(1.0, -w * (double)n);
  return 20 * std::log10(std::abs(sum));
}

// Frequencies every response check looks at.
const double kProbeHz[] = {25.0, 60.0, 150.0, 400.0, 1000.0, 2500.0, 6000.0, 11000.0, 18000.0};

}  // namespace skarn_eq_test
