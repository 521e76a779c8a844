// What Caddow Amplifier's effect and editor tests share: the effect made
// against the fake host with one picture per skin resource, stereo blocks
// run through it, and the engine's laws worked out independently.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CCaddowAmplifierEditor.h"
#include "CCaddowAmplifierEffect.h"
#include "FakeHost.h"
#include "LegacyEffectTestSupport.h"

namespace amptest {

using Fx = CCaddowAmplifierEffect;
constexpr VstInt32 P = Fx::kNumParams;
constexpr VstInt32 M = Fx::kNumPrograms;
constexpr size_t kRecordSize = 56 + 4 * P;

// One picture per resource of the skin, at the skin's sizes.
inline void installSkin() {
  static const legacyeffect::Picture kPictures[] = {
      {128, 800, 494}, {129, 66, 6666}, {130, 81, 1053}, {131, 34, 1815}, {132, 33, 88},  {133, 31, 62},
      {150, 18, 112},  {151, 18, 25},   {200, 99, 36},   {201, 40, 970},  {202, 76, 6500}, {300, 18, 28},
      {301, 18, 28},   {302, 171, 15},
  };
  legacyeffect::installPictures(kPictures);
}

// The effect as a host makes it: constructed, then told the rate.
inline std::unique_ptr<Fx> makeEffect(float rate = 44100.f) { return legacyeffect::makeEffect<Fx>(installSkin, rate); }

using legacyeffect::finiteAndNormal;
using legacyeffect::run;
using legacyeffect::Stereo;

// A tone whose level swells and falls, so detectors, peaks and the tube move.
inline Stereo music(size_t n, float level = 0.8f) {
  Stereo s(n);
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * i / 9000.0);
    s.left[i] = static_cast<float>(level * swell * std::sin(2 * M_PI * 220.0 * i / 44100.0));
    s.right[i] = static_cast<float>(level * (1 - swell) * std::sin(2 * M_PI * 330.0 * i / 44100.0 + 1.0));
  }
  return s;
}

// The level law: (x^0.26262626) * 144 - 120 dB, silent at or below -90 dB.
inline double levelGain(double x) {
  const double db = std::pow(x, 0.26262626) * 144 - 120;
  return db > -90 ? std::pow(10.0, db / 20) : 0.0;
}
inline double thresholdFor(double setting) {
  const double x = std::pow(setting, 1.3);
  return 1.0 / (52 * x * x);
}
inline double curveGain(double rms, double threshold, double slope) {
  return rms > threshold ? std::pow(rms / threshold, -0.3 - 0.7 * std::sqrt(slope)) : 1.0;
}
inline double coefficient(double rate, double ms) { return std::exp(std::log(0.01) / (rate * ms / 1000.0)); }

// Every parameter 2 .. 18 of both channels set alike, Link as given.
struct ChannelSettings {
  float input, threshold, times, slope, output, tube, meterMode, power;
};
inline void setChannel(Fx& effect, int channel, const ChannelSettings& s) {
  const float values[] = {s.input, s.threshold, s.times, s.slope, s.output, s.tube, s.meterMode, s.power};
  for (int k = 0; k < Fx::kChannelParameters; ++k)
    effect.setParameter(Fx::channelParameter(channel, static_cast<Fx::ChannelParameter>(k)), values[k]);
}

}  // namespace amptest
