// What Caddow Console's effect and editor tests share: the effect made
// against the fake host with one picture per skin resource, stereo blocks
// run through it, and the level law worked out independently.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CCaddowConsoleEditor.h"
#include "CCaddowConsoleEffect.h"
#include "FakeHost.h"
#include "ResourceTable.h"

namespace consoletest {

using Fx = CCaddowConsoleEffect;
constexpr VstInt32 P = Fx::kNumParams;
constexpr VstInt32 M = Fx::kNumPrograms;
constexpr size_t kRecordSize = 56 + 4 * P;

// One picture per resource of the skin, at the skin's sizes.
inline void installSkin() {
  struct Picture {
    long id;
    int width, height;
  };
  static const Picture kPictures[] = {
      {128, 800, 494}, {129, 66, 6666}, {130, 81, 1053}, {131, 81, 1053}, {132, 81, 1053}, {136, 36, 30},
      {137, 36, 30},   {138, 36, 30},   {139, 36, 30},   {140, 36, 30},   {141, 27, 24},   {142, 27, 24},
      {143, 56, 30},   {150, 18, 112},  {151, 18, 25},   {200, 99, 36},   {201, 40, 970},  {202, 76, 6500},
      {203, 37, 588},  {300, 18, 28},   {301, 18, 28},   {302, 171, 15},  {500, 800, 520},
  };
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  if (entries.empty()) {
    for (const Picture& p : kPictures)
      bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{40, 60, 80, 255})));
    for (size_t i = 0; i < bytes.size(); ++i)
      entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  }
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

// The effect as a host makes it: constructed, then told the rate.
inline std::unique_ptr<Fx> makeEffect(float rate = 44100.f) {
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

// A two-tone signal whose level swells and falls.
inline Stereo music(size_t n, float level = 0.8f, double rate = 44100.0) {
  Stereo s(n);
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * i / (rate / 5));
    s.left[i] = static_cast<float>(level * swell * std::sin(2 * M_PI * 220.0 * i / rate));
    s.right[i] = static_cast<float>(level * (1 - swell) * std::sin(2 * M_PI * 3300.0 * i / rate + 1.0));
  }
  return s;
}

inline bool finiteAndNormal(const Stereo& s) {
  for (const std::vector<float>* channel : {&s.left, &s.right})
    for (float v : *channel)
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

// The level law: x^0.26262626 * 144 - 120 dB, silent at or below -90 dB.
inline double levelGain(double x) {
  const double db = std::pow(x, 0.2626262605190277) * 144 - 120;
  return db > -90 ? std::pow(10.0, db / 20) : 0.0;
}

// Every EQ band and switch flat and off, compressor and tube off: the strip
// is the two levels alone.
inline void flatten(Fx& effect) {
  effect.initProgram();
}

}  // namespace consoletest
