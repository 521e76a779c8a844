// What Caddow Program EQ's effect and editor tests share: the effect made
// against the fake host with one picture per skin resource, stereo blocks
// run through it, and the factory table as the product's documents print it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CCaddowProgramEQEditor.h"
#include "CCaddowProgramEQEffect.h"
#include "FakeHost.h"
#include "LegacyEffectTestSupport.h"

namespace eqtest {

using Fx = CCaddowProgramEQEffect;
constexpr VstInt32 P = Fx::kNumParams;
constexpr VstInt32 M = Fx::kNumPrograms;
constexpr size_t kRecordSize = 56 + 4 * P;

// One picture per resource of the skin, at the skin's sizes.
inline void installSkin() {
  static const legacyeffect::Picture kPictures[] = {
      {128, 800, 494}, {129, 66, 6666}, {130, 81, 1053}, {131, 81, 1053}, {132, 81, 1053}, {133, 33, 88},
      {134, 31, 62},   {135, 36, 588},  {136, 36, 588},  {137, 36, 30},   {138, 36, 30},   {139, 36, 30},
      {140, 27, 24},   {141, 27, 24},   {142, 36, 30},   {143, 36, 30},   {200, 99, 36},   {201, 76, 6500},
      {300, 18, 28},   {301, 18, 28},   {302, 171, 15},
  };
  legacyeffect::installPictures(kPictures);
}

// The effect as a host makes it: constructed, then told the rate.
inline std::unique_ptr<Fx> makeEffect(float rate = 44100.f) { return legacyeffect::makeEffect<Fx>(installSkin, rate); }

using legacyeffect::finiteAndNormal;
using legacyeffect::run;
using legacyeffect::Stereo;

// Low, middle and high tones at changing levels, different on each side.
inline Stereo music(size_t n, float level = 0.5f, double rate = 44100.0) {
  Stereo s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / rate, swell = 0.5 + 0.5 * std::sin(2 * M_PI * 1.3 * t);
    s.left[i] = static_cast<float>(level * (0.5 * std::sin(2 * M_PI * 45 * t) + 0.3 * swell * std::sin(2 * M_PI * 700 * t) +
                                            0.2 * std::sin(2 * M_PI * 9000 * t)));
    s.right[i] = static_cast<float>(level * (0.6 * swell * std::sin(2 * M_PI * 90 * t + 1) +
                                             0.4 * std::sin(2 * M_PI * 3100 * t)));
  }
  return s;
}

// The factory programs as the product's table prints them: name, then the
// values of parameters 2 to 28.
struct FactoryRow {
  const char* name;
  const char* values;
};
const FactoryRow kFactoryRows[M - 1] = {
    {"Acoustic Guitar 1", "0.38 0 0.79 1 1 0.27 0 0.53 0 1 0.37 0.5 1 0.44 1 0.5 0.5 0 0.5 0 1 1 0 0.5 0.5 1 0"},
    {"Acoustic Guitar 2", "0.38 0 0.79 1 1 0.43 0 0 0 1 0.46 0.5 1 0.44 1 0.5 0.5 0 0.5 0 1 1 0 0.5 0.56 1 0.5"},
    {"Drums 1", "0.4 0.15 0.51 1 1 0.38 0 0.44 1 1 0.6 0.26 1 0.45 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.39 1 0.5"},
    {"Drums 2", "0.4 0.27 0.38 1 1 0.35 0 0.36 1 1 0.6 0.26 1 0.28 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.39 1 0.5"},
    {"Drums 3", "0.3 0.59 0.37 1 1 0.32 0 0.69 1 1 0.5 0.5 0 0.5 0 0.43 0.5 0 0.5 1 1 1 0 0.5 0.43 1 0"},
    {"Drums 4", "0.57 0 0.91 0 1 0.36 0 0.4 1 1 0.61 0.69 0 0.75 1 0.5 0.5 0 0.5 0 1 1 0 0.5 0.38 1 0.5"},
    {"Electric Bass 1", "0.53 0 0.44 1 1 0.31 0 0 1 1 0.5 0.5 0 0.5 1 0.65 0.21 0 0.5 1 1 0.2 0 0.5 0.39 1 0.5"},
    {"Electric Bass 2", "0.53 0 0.44 1 1 0.72 0 0.42 1 1 0.38 0.03 0 0.82 1 0.69 0.65 0 0.5 1 1 0.2 0 0.5 0.39 1 0.5"},
    {"Electric Guitar 1", "0 0.25 0.73 0 1 0 0 0.5 1 1 0.5 0.5 0 0.5 1 0.78 0.41 1 0.65 1 1 1 0 0.5 0.5 1 0"},
    {"Electric Guitar 2", "0.18 0.45 0.35 1 1 0 0.22 0.85 0 1 0.43 0 0 0.5 1 0.78 0.76 1 0.65 1 1 1 0 0.5 0.5 1 0"},
    {"Kick 30Hz", "0.59 0 0.16 1 1 0.66 0 0.19 1 1 0.38 0.03 0 0.82 1 0.75 0.49 0 0.81 1 1 0.2 0 0.5 0.41 1 0.5"},
    {"Piano 1", "0.72 0 0.35 1 1 0.25 0 0.26 0 1 0.5 0.5 0 0.5 0 0.78 0.63 1 0.18 1 1 1 0 0.5 0.44 1 0"},
    {"Piano 2", "0.36 0.13 0.71 1 1 0.21 0 0.53 0 1 0.5 0.5 0 0.5 0 0.73 0.63 1 0.38 1 1 0 0 0.5 0.44 1 0"},
    {"Pultec Submix", "0.24 0 0.36 1 1 0.35 0.17 0.81 1 1 0.7 0.21 0 0.31 1 0.61 0.5 1 0.45 1 1 1 0 0.5 0.5 1 0"},
    {"Smile EQ", "0.5 0 0.71 1 1 0.37 0 0.5 1 1 0.5 0.5 0 0.5 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.44 1 0"},
    {"Snare 1", "0 0 0.5 0 1 0.42 0 0.41 1 1 0.63 0.5 0 0.41 1 0.5 0.5 0 0.93 1 1 1 0 0.5 0.5 1 0"},
    {"Strings 1", "0.32 0.18 0.73 0 1 0.19 0.13 0.09 0 1 0.5 0.5 0 0.5 1 0.66 0.5 1 0.5 1 1 1 0 0.5 0.5 1 0"},
    {"Strings 2", "0.64 0.36 0.55 1 1 0.51 0.13 0.73 1 1 0.55 0.22 0 0.5 1 0.5 0.5 1 0.5 1 1 1 0 0.5 0.5 1 0"},
    {"Vocal - Female", "0 0.21 0.69 0 1 0.27 0 0.5 0 1 0.5 0.5 0 0.5 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.5 1 0"},
    {"Vocal - Male", "0.16 0 0.69 0 1 0.19 0 0.35 0 1 0.5 0.5 0 0.5 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.5 1 0"},
    {"Vocal Warmer", "0 0.2 0.58 1 1 0.24 0 0.5 1 1 0.79 0.8 0 0.66 1 0.54 0.67 0 0.5 1 0.4 1 0 0.5 0.44 1 0.5"},
};
// The "Welcome..." defaults of every record, and what "Init Current Preset" writes.
const char* const kWelcomeValues =
    "0 0 0.5 0 1 0 0 0.5 0 1 0.5 0.5 0 0.5 1 0.5 0.5 0 0.5 1 1 1 0 0.5 0.5 1 0";
const char* const kInitValues = "0 0 0.5 0 0 0 0 0.5 0 0 0.5 0.5 0 0.5 0 0.5 0.5 0 0.5 0 1 1 0 0.5 0.5 1 0";

// The 30 values of a record from a row's 27.
inline std::vector<float> recordFrom(const char* values) {
  std::vector<float> out(P, 0.f);
  std::istringstream in(values);
  for (VstInt32 i = 2; i < P - 1; ++i) in >> out[i];
  return out;
}

}  // namespace eqtest
