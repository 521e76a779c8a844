// Helpers for the first-generation K dynamics tests: effects driven in
// process, with the signals and checks of the Skarn rig.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "SkarnRig.h"

namespace k_test {

using skarn_test::allFiniteAndNormal;
using skarn_test::constant;
using skarn_test::sine;
using skarn_test::Stereo;
using skarn_test::testSignal;

// Runs input through effect's processReplacing in blocks of block frames.
template <class Effect>
Stereo run(Effect& effect, const Stereo& input, int block) {
  Stereo output(input.size());
  for (size_t start = 0; start < input.size(); start += (size_t)block) {
    const VstInt32 frames = (VstInt32)std::min<size_t>((size_t)block, input.size() - start);
    float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
    float* out[2] = {&output.left[start], &output.right[start]};
    effect.processReplacing(in, out, frames);
  }
  return output;
}

inline float peak(const std::vector<float>& v, size_t from = 0) {
  float p = 0.f;
  for (size_t n = from; n < v.size(); ++n) p = std::max(p, std::fabs(v[n]));
  return p;
}

// Loud noise-like material, then silence.
inline Stereo loudThenSilent(size_t loud, size_t silent, double rate) {
  Stereo s = testSignal(loud + silent, rate);
  for (size_t n = 0; n < loud; ++n) {
    s.left[n] *= 4.f;
    s.right[n] *= 4.f;
  }
  for (size_t n = loud; n < loud + silent; ++n) s.left[n] = s.right[n] = 0.f;
  return s;
}

// Every text a table row expects.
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

// One block of silence through the effect's host entry, as a host's audio
// thread runs it: from then on the host's calls are posted to the next block.
template <class Effect>
void hostBlock(Effect& effect, VstInt32 frames = 64) {
  std::vector<float> in[2] = {std::vector<float>((size_t)frames), std::vector<float>((size_t)frames)};
  std::vector<float> out[2] = {std::vector<float>((size_t)frames), std::vector<float>((size_t)frames)};
  float* ins[2] = {in[0].data(), in[1].data()};
  float* outs[2] = {out[0].data(), out[1].data()};
  AEffect* e = effect.getAeffect();
  e->processReplacing(e, ins, outs, frames);
}

// The four-character identifier as a host reads it.
inline VstInt32 id(const char* four) { return CCONST(four[0], four[1], four[2], four[3]); }

}  // namespace k_test
