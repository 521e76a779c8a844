// Test helpers for the K maximisers run in-process: a host callback that
// records automation, and the effect's own sample loop over stereo buffers
// in blocks of a chosen size.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "SkarnRig.h"
#include "aeffect.h"

namespace kmax_test {

using skarn_test::Stereo;

// What the effect reported through audioMasterAutomate, in order.
inline std::vector<std::pair<VstInt32, float>>& automations() {
  static std::vector<std::pair<VstInt32, float>> list;
  return list;
}

inline VstIntPtr recordingMaster(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt) {
  if (opcode == audioMasterAutomate) automations().push_back({index, opt});
  if (opcode == audioMasterVersion) return 2400;
  return 0;
}

template <class Effect>
Stereo run(Effect& effect, const Stereo& input, VstInt32 block) {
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

}  // namespace kmax_test
