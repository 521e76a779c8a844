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

#include "CCaddowConsoleEditor.h"
#include "CCaddowConsoleEffect.h"
#include "FakeHost.h"
#include "LegacyEffectTestSupport.h"

namespace consoletest {

using Fx = CCaddowConsoleEffect;
constexpr VstInt32 P = Fx::kNumParams;
constexpr VstInt32 M = Fx::kNumPrograms;
constexpr size_t kRecordSize = 56 + 4 * P;

// One picture per resource of the skin, at the skin's sizes.
inline void installSkin() {
  static const legacyeffect::Picture kPictures[] = {
      {128, 800, 494}, {129, 66, 6666}, {130, 81, 1053}, {131, 81, 1053}, {132, 81, 1053}, {136, 36, 30},
      {137, 36, 30},   {138, 36, 30},   {139, 36, 30},   {140, 36, 30},   {141, 27, 24},   {142, 27, 24},
      {143, 56, 30},   {150, 18, 112},  {151, 18, 25},   {200, 99, 36},   {201, 40, 970},  {202, 76, 6500},
      {203, 37, 588},  {300, 18, 28},   {301, 18, 28},   {302, 171, 15},  {500, 800, 520},
  };
  legacyeffect::installPictures(kPictures);
}

// The effect as a host makes it: constructed, then told the rate.
inline std::unique_ptr<Fx> makeEffect(float rate = 44100.f) { return legacyeffect::makeEffect<Fx>(installSkin, rate); }

using legacyeffect::finiteAndNormal;
using legacyeffect::run;
using legacyeffect::Stereo;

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
