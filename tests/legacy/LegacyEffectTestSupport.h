// What the effect tests of the legacy plug-ins share: plain pictures standing
// in for a plug-in's skin, the effect made as a host makes it, and a stereo
// signal run through processReplacing in blocks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "BmpCodec.h"
#include "FakeHost.h"
#include "ResourceTable.h"
#include "aeffect.h"

namespace legacyeffect {

struct Picture {
  long id;
  int width, height;
};

// One plain picture per entry, registered as the deliverable's resources;
// the pictures are encoded once per table.
template <size_t N>
inline void installPictures(const Picture (&pictures)[N]) {
  static const Picture* encodedFor = nullptr;
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (encodedFor != pictures) {
    encodedFor = pictures;
    bytes.clear();
    entries.clear();
    for (const Picture& p : pictures)
      bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{40, 60, 80, 255})));
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  }
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// The effect as a host makes it: constructed over its skin, then told the
// rate.
template <class Fx>
inline std::unique_ptr<Fx> makeEffect(void (*installSkin)(), float rate) {
  fakehost::reset();
  installSkin();
  std::unique_ptr<Fx> effect(new Fx(fakehost::callback));
  effect->setSampleRate(rate);
  effect->resume();
  return effect;
}

struct Stereo {
  std::vector<float> left, right;
  Stereo() = default;
  explicit Stereo(size_t n, float l = 0.f, float r = 0.f) : left(n, l), right(n, r) {}
  size_t size() const { return left.size(); }
};

// The input through the host's processReplacing in blocks of the given size.
template <class Fx>
inline Stereo run(Fx& effect, const Stereo& input, size_t block = 512) {
  Stereo output(input.size());
  for (size_t start = 0; start < input.size(); start += block) {
    const VstInt32 frames = static_cast<VstInt32>(std::min(block, input.size() - start));
    float* in[2] = {const_cast<float*>(&input.left[start]), const_cast<float*>(&input.right[start])};
    float* out[2] = {&output.left[start], &output.right[start]};
    effect.processReplacing(in, out, frames);
  }
  return output;
}

inline bool finiteAndNormal(const Stereo& s) {
  for (const std::vector<float>* channel : {&s.left, &s.right})
    for (float v : *channel)
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

}  // namespace legacyeffect
