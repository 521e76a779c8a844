// Shared pieces of the K-Sepia and K-Tape Warmer tests: effects run in
// process with stereo buffers, steady-state sine gains, and the cookbook
// band-pass the gramophone horn follows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "aeffect.h"

namespace ksepia_test {

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  size_t size() const { return left.size(); }
};

inline Stereo sine(size_t frames, double hz, double amplitude, double rate) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) s.left[n] = s.right[n] = (float)(amplitude * std::sin(2 * M_PI * hz * n / rate));
  return s;
}

inline Stereo constant(size_t frames, float left, float right) {
  Stereo s(frames);
  std::fill(s.left.begin(), s.left.end(), left);
  std::fill(s.right.begin(), s.right.end(), right);
  return s;
}

// Pseudo-random material in -amplitude..amplitude, different per channel.
inline Stereo noise(size_t frames, float amplitude) {
  Stereo s(frames);
  uint32_t r = 12345u;
  for (size_t n = 0; n < frames; ++n) {
    r = r * 1664525u + 1013904223u;
    s.left[n] = amplitude * ((float)(r >> 8) / 8388608.f - 1.f);
    r = r * 1664525u + 1013904223u;
    s.right[n] = amplitude * ((float)(r >> 8) / 8388608.f - 1.f);
  }
  return s;
}

template <class Effect>
Stereo run(Effect& effect, const Stereo& input, size_t block) {
  Stereo output(input.size());
  for (size_t start = 0; start < input.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, input.size() - start);
    float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
    float* out[2] = {&output.left[start], &output.right[start]};
    effect.processReplacing(in, out, frames);
  }
  return output;
}

inline double rms(const std::vector<float>& v, size_t from) {
  double sum = 0;
  for (size_t n = from; n < v.size(); ++n) sum += (double)v[n] * v[n];
  return std::sqrt(sum / (double)(v.size() - from));
}

// Output over input level in dB, over the second half of the buffers.
inline double gainDb(const std::vector<float>& out, const std::vector<float>& in) {
  return 20 * std::log10(rms(out, out.size() / 2) / rms(in, in.size() / 2));
}

inline bool allFiniteAndNormal(const Stereo& s) {
  for (size_t n = 0; n < s.size(); ++n)
    for (float v : {s.left[n], s.right[n]})
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < 1.17549435e-38f)) return false;
  return true;
}

// |H| of the cookbook band-pass with 0 dB peak at centre f0 and quality q.
inline double bandPassMagnitude(double f0, double q, double f, double rate) {
  const double w = 2 * M_PI * f0 / rate, alpha = std::sin(w) / (2 * q);
  const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * f / rate), z2 = z1 * z1;
  return std::abs((alpha - alpha * z2) / ((1 + alpha) - 2 * std::cos(w) * z1 + (1 - alpha) * z2));
}

struct TextRow {
  int index;
  float value;
  const char* text;
};

template <class Effect>
void expectTexts(Effect& effect, const TextRow* rows, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    effect.setParameter(rows[k].index, rows[k].value);
    char text[256] = {0};
    effect.getParameterDisplay(rows[k].index, text);
    EXPECT_STREQ(text, rows[k].text) << "parameter " << rows[k].index << " at " << rows[k].value;
  }
}

inline VstInt32 id(const char* four) { return CCONST(four[0], four[1], four[2], four[3]); }

}  // namespace ksepia_test
