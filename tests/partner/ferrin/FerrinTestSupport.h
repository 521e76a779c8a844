// What the FERRIN tests share: the effect on a test host, stereo signals,
// and running blocks of a signal through it.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "CBrelk_Ferrin_Effect.h"
#include "FakeHost.h"

namespace ferrintest {

using Effect = CBrelk_Ferrin_Effect;

struct Stereo {
  std::vector<float> left, right;
  size_t size() const { return left.size(); }
};

inline std::unique_ptr<Effect> makeEffect(float rate = 44100.f) {
  fakehost::reset();
  std::unique_ptr<Effect> fx(new Effect(fakehost::callback));
  fx->setSampleRate(rate);
  fx->resume();
  return fx;
}

// Two sines with a slow swell, about -6 dB at their peaks.
inline Stereo music(size_t n, float level = 0.5f, double rate = 44100.0) {
  Stereo s{std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * i / (rate / 3));
    s.left[i] = float(level * swell * std::sin(2 * M_PI * 220 * i / rate));
    s.right[i] = float(level * (1.2 - swell) * std::sin(2 * M_PI * 331 * i / rate + 0.3));
  }
  return s;
}

inline Stereo constant(size_t n, float left, float right) {
  return Stereo{std::vector<float>(n, left), std::vector<float>(n, right)};
}

// The signal through the effect in blocks of the given size, from separate
// input and output buffers.
inline Stereo run(Effect& fx, const Stereo& in, size_t block = 512) {
  Stereo out{std::vector<float>(in.size()), std::vector<float>(in.size())};
  Stereo copy = in;
  for (size_t at = 0; at < in.size(); at += block) {
    const VstInt32 frames = VstInt32(std::min(block, in.size() - at));
    float* ins[2] = {&copy.left[at], &copy.right[at]};
    float* outs[2] = {&out.left[at], &out.right[at]};
    fx.processReplacing(ins, outs, frames);
  }
  return out;
}

inline bool finiteAndNormal(const Stereo& s) {
  for (const auto* c : {&s.left, &s.right})
    for (float v : *c)
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

inline float peak(const std::vector<float>& v, size_t from = 0, size_t to = std::numeric_limits<size_t>::max()) {
  float p = 0.f;
  for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

}  // namespace ferrintest
