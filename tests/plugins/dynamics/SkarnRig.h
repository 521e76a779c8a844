// Test helpers for the Skarn dynamics deliverables: their table of host
// answers, and a rig that loads one through the project's host and runs
// stereo buffers through it in blocks of a chosen size.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VstHost.h"

namespace skarn_test {

struct Product {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams;
  VstInt32 needleIndex;
};

const Product kProducts[] = {
    {"SkarnCompressorType1", "Skarn Compressor Type 1", "Sca5", 8, 14},
    {"SkarnCompressorType2", "Skarn Compressor Type 2", "Scb5", 9, 15},
    {"SkarnDe-Esser", "Skarn De-Esser", "Sde5", 9, 15},
    {"SkarnExpanderGate", "Skarn Expander Gate", "Sxg5", 11, 17},
};

inline std::string libraryPath(const char* file) { return std::string(TARNWELL_BUNDLE_DIR) + "/" + file + ".so"; }

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  size_t size() const { return left.size(); }
};

class Rig {
 public:
  static constexpr VstInt32 kMaxBlock = 4096;

  explicit Rig(const char* file, double rate = 44100.0) {
    std::string error;
    loaded = host.load(libraryPath(file), error);
    EXPECT_TRUE(loaded) << error;
    if (!loaded) return;
    host.open();
    host.setSampleRate(rate);
    host.setBlockSize(kMaxBlock);
    host.resume();
  }

  bool ok() const { return loaded; }
  VstHost& operator->() { return host; }
  VstHost& vst() { return host; }
  AEffect* effect() { return host.getEffect(); }

  // Any index, the meters above the parameter count included.
  float rawParameter(VstInt32 index) { return effect()->getParameter(effect(), index); }

  // Runs input through the effect in blocks of block frames.
  Stereo run(const Stereo& input, VstInt32 block) {
    Stereo output(input.size());
    for (size_t start = 0; start < input.size(); start += block) {
      const VstInt32 frames = (VstInt32)std::min<size_t>(block, input.size() - start);
      float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
      float* out[2] = {&output.left[start], &output.right[start]};
      host.process(in, out, frames);
    }
    return output;
  }

 private:
  VstHost host;
  bool loaded = false;
};

// A test signal with loud and quiet stretches, rich in high frequencies, so
// compressors, the de-esser and the gate all move.
inline Stereo testSignal(size_t frames, double rate = 44100.0) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) {
    const double t = n / rate;
    const double swell = (n / 4000) % 3 == 2 ? 0.001 : ((n / 4000) % 3 == 1 ? 0.9 : 0.2);
    s.left[n] = (float)(swell * (0.6 * std::sin(2 * M_PI * 220 * t) + 0.4 * std::sin(2 * M_PI * 7000 * t)));
    s.right[n] = (float)(swell * (0.5 * std::sin(2 * M_PI * 330 * t + 1.0) + 0.3 * std::sin(2 * M_PI * 9000 * t)));
  }
  return s;
}

inline Stereo constant(size_t frames, float left, float right) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) {
    s.left[n] = left;
    s.right[n] = right;
  }
  return s;
}

inline Stereo sine(size_t frames, double hertz, double amplitude, double rate = 44100.0) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) s.left[n] = s.right[n] = (float)(amplitude * std::sin(2 * M_PI * hertz * n / rate));
  return s;
}

inline double rms(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t n = from; n < to; ++n) sum += (double)v[n] * v[n];
  return std::sqrt(sum / (double)(to - from));
}

inline bool allFiniteAndNormal(const Stereo& s) {
  for (size_t n = 0; n < s.size(); ++n)
    for (float v : {s.left[n], s.right[n]})
      if (!std::isfinite(v) || (v != 0.f && std::fpclassify(v) == FP_SUBNORMAL)) return false;
  return true;
}

}  // namespace skarn_test
