// Test references for the Skarn equalisers: the audio-EQ cookbook sections
// in double precision, their magnitude at a frequency, and the measured
// magnitude of any sample processor from its impulse response.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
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

// A tone pair's block form (Tone::processBlockStereo) against the per-sample
// form, bit for bit: each channel's settings drawn on its own (so the two
// may run different bands), drawn again halfway, at two rates and block
// splits; values of 0, 0.5 and 1 switch bands off and centre them.
template <class Tone>
void expectBlockFormBits(int settingCount) {
  std::vector<float> signal(3000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.5 * std::sin(0.013 * (double)i * (1.0 + (double)i / 3000.0)) + (i % 173 == 0 ? 0.8 : 0.0));
  for (double rate : {44100.0, 96000.0})
    for (int split : {512, 37}) {
      std::mt19937 random(split + (int)rate);
      const float picks[] = {0.f, 0.5f, 1.f};
      Tone ref[2] = {Tone(rate), Tone(rate)};
      Tone run[2] = {Tone(rate), Tone(rate)};
      std::vector<float> expected[2] = {signal, signal}, got[2] = {signal, signal};
      for (float& x : expected[1]) x *= -0.7f;
      got[1] = expected[1];
      for (size_t half = 0; half < 2; ++half) {
        for (int c = 0; c < 2; ++c)
          for (int t = 0; t < settingCount; ++t) {
            const float v = random() % 3 == 0 ? picks[random() % 3] : (float)(random() % 1000) / 999.f;
            ref[c].setParam(t, v);
            run[c].setParam(t, v);
          }
        const size_t from = half * signal.size() / 2, to = from + signal.size() / 2;
        for (int c = 0; c < 2; ++c)
          for (size_t i = from; i < to; ++i) ref[c].process(expected[c][i], expected[c][i]);
        for (size_t at = from; at < to; at += split) {
          const int n = (int)std::min<size_t>(split, to - at);
          Tone::processBlockStereo(run[0], run[1], got[0].data() + at, got[1].data() + at, n);
        }
      }
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
            << rate << " Hz, split " << split << ", channel " << c;
    }
}

}  // namespace skarn_eq_test
