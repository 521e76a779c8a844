// Shared by the Hoven and Lantern tests: steady-state gain of a mono
// process at one frequency, and the audio-EQ-cookbook magnitudes the
// filters are checked against, written out in double precision.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

namespace eq_test {

const double kPi = 3.14159265358979323846;

// Amplitude of frequency hertz in y over [from, y.size()), by correlation
// with a sine and a cosine over a whole number of cycles.
inline double amplitudeAt(const std::vector<float>& y, size_t from, double hertz, double rate) {
  const double cycles = std::floor((y.size() - from) * hertz / rate);
  const size_t n = (size_t)std::llround(cycles * rate / hertz);
  double s = 0.0, c = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double phase = 2.0 * kPi * hertz * (double)(from + i) / rate;
    s += y[from + i] * std::sin(phase);
    c += y[from + i] * std::cos(phase);
  }
  return 2.0 * std::sqrt(s * s + c * c) / (double)n;
}

// Gain in dB of process (one sample in, one out) for a sine at hertz, after
// half a second of settling.
inline double gainDb(const std::function<float(float)>& process, double hertz, double rate, double amplitude = 0.1) {
  const size_t settle = (size_t)(rate * 0.5), measure = (size_t)(rate * 0.5);
  std::vector<float> y(settle + measure);
  for (size_t i = 0; i < y.size(); ++i)
    y[i] = process((float)(amplitude * std::sin(2.0 * kPi * hertz * (double)i / rate)));
  return 20.0 * std::log10(amplitudeAt(y, settle, hertz, rate) / amplitude);
}

struct Biquad {
  double b0, b1, b2, a0, a1, a2;
  double magnitudeDb(double hertz, double rate) const {
    const double w = 2.0 * kPi * hertz / rate;
    const double cr = std::cos(w), ci = -std::sin(w), c2r = std::cos(2 * w), c2i = -std::sin(2 * w);
    const double nr = b0 + b1 * cr + b2 * c2r, ni = b1 * ci + b2 * c2i;
    const double dr = a0 + a1 * cr + a2 * c2r, di = a1 * ci + a2 * c2i;
    return 10.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
  }
};

// Cookbook peaking filter, bandwidth in octaves.
inline Biquad cookbookPeaking(double f0, double gainDb, double octaves, double rate) {
  const double a = std::pow(10.0, gainDb / 40.0), w0 = 2.0 * kPi * f0 / rate;
  const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / std::sin(w0));
  return {1 + alpha * a, -2 * std::cos(w0), 1 - alpha * a, 1 + alpha / a, -2 * std::cos(w0), 1 - alpha / a};
}

// Cookbook shelves with the slope form.
inline Biquad cookbookShelf(bool high, double f0, double gainDb, double slope, double rate) {
  const double a = std::pow(10.0, gainDb / 40.0), w0 = 2.0 * kPi * f0 / rate, cw = std::cos(w0);
  const double term = std::sqrt((a * a + 1) / slope - (a - 1) * (a - 1)) * std::sin(w0);
  if (!high)
    return {a * ((a + 1) - (a - 1) * cw + term), 2 * a * ((a - 1) - (a + 1) * cw), a * ((a + 1) - (a - 1) * cw - term),
            (a + 1) + (a - 1) * cw + term,       -2 * ((a - 1) + (a + 1) * cw),    (a + 1) + (a - 1) * cw - term};
  return {a * ((a + 1) + (a - 1) * cw + term), -2 * a * ((a - 1) + (a + 1) * cw), a * ((a + 1) + (a - 1) * cw - term),
          (a + 1) - (a - 1) * cw + term,       2 * ((a - 1) - (a + 1) * cw),      (a + 1) - (a - 1) * cw - term};
}

inline bool finiteAndNormal(const std::vector<float>& v) {
  for (float x : v)
    if (!std::isfinite(x) || (x != 0.f && std::fpclassify(x) == FP_SUBNORMAL)) return false;
  return true;
}

}  // namespace eq_test
