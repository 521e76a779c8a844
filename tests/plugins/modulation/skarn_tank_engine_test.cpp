// The drum echo engine against its laws: loop lengths by echo mode and rate,
// echo times from the loop length and head speed, feedback per repeat, the
// colour low-pass's unity gain and brightness order, the mix, and a rate that
// would leave no drum positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CPellar.h"

namespace {

// Settings by normalised value; flutter depth and input/output gain at 0 dB.
void configure(CPellar& p, float mode, float delay, float sustain, float colour, float mix, float depth = 0.f) {
  p.setParam(CPellar::kEchoMode, mode);
  p.setParam(CPellar::kSpeed, delay);
  p.setParam(CPellar::kSustain, sustain);
  p.setParam(CPellar::kColour, colour);
  p.setParam(CPellar::kMix, mix);
  p.setParam(CPellar::kFlutterDepth, depth);
  p.setParam(CPellar::kInputLevel, 0.5f);
  p.setParam(CPellar::kOutputLevel, 0.5f);
}

// Impulse response of one channel (the other channel is fed silence, so the
// shared flutter oscillator advances as it does in the effect).
std::vector<float> impulseResponse(CPellar& p, int channel, size_t n) {
  std::vector<float> out(n);
  for (size_t k = 0; k < n; ++k) {
    float y[2];
    for (int ch = 0; ch < 2; ++ch) p.process(ch, (k == 0 && ch == channel) ? 1.f : 0.f, &y[ch]);
    out[k] = y[channel];
  }
  return out;
}

size_t firstAbove(const std::vector<float>& v, size_t from, float threshold) {
  for (size_t k = from; k < v.size(); ++k)
    if (std::fabs(v[k]) > threshold) return k;
  return v.size();
}

TEST(SkarnTankEngine, SettingsFollowTheirLaws) {
  CPellar p(44100.f);
  struct Case {
    int code;
    float x;
    float (CPellar::*get)() const;
    float expected;
  } cases[] = {
      {CPellar::kSpeed, 0.f, &CPellar::getSpeed, 2.5f},
      {CPellar::kSpeed, 0.5f, &CPellar::getSpeed, 1.75f},
      {CPellar::kSpeed, 1.f, &CPellar::getSpeed, 1.f},
      {CPellar::kSpeed, 7.f, &CPellar::getSpeed, 1.f},
      {CPellar::kColour, 0.f, &CPellar::getColour, 0.15f},
      {CPellar::kColour, 1.f / 3.f, &CPellar::getColour, 0.3f},
      {CPellar::kColour, 0.7f, &CPellar::getColour, 0.4f},
      {CPellar::kColour, 1.f, &CPellar::getColour, 0.5f},
      {CPellar::kColour, NAN, &CPellar::getColour, 0.15f},
      {CPellar::kSustain, 0.5f, &CPellar::getSustain, 0.475f},
      {CPellar::kSustain, -3.f, &CPellar::getSustain, 0.f},
      {CPellar::kFlutterDepth, 0.2f, &CPellar::getFlutterDepth, 0.01f},
      {CPellar::kMix, 0.25f, &CPellar::getWetGain, 0.5f},
      {CPellar::kMix, 0.25f, &CPellar::getDryGain, std::sqrt(0.75f)},
      {CPellar::kInputLevel, 0.75f, &CPellar::getInputGain, std::pow(10.f, 0.5f)},
      {CPellar::kOutputLevel, 0.f, &CPellar::getOutputGain, 0.1f},
      {CPellar::kOutputLevel, 1.f, &CPellar::getOutputGain, 10.f},
  };
  for (const Case& c : cases) {
    p.setParam(c.code, c.x);
    EXPECT_NEAR((p.*c.get)(), c.expected, 1e-5f) << "code " << c.code << " x " << c.x;
  }
}

TEST(SkarnTankEngine, LoopLengthByModeAndRate) {
  struct Case {
    float rate, mode;
    int32_t length;
  } cases[] = {
      {44100.f, 0.f, 11025},   {44100.f, 0.5f, 22050},  {44100.f, 1.f, 44100}, {48000.f, 0.5f, 24000},
      {96000.f, 1.f, 96000},   {192000.f, 1.f, 192000}, {384000.f, 1.f, 192000}, {22050.5f, 0.f, 5512},
      {2.f, 0.f, 1},  // would be 0 positions; the loop keeps one
  };
  for (const Case& c : cases) {
    CPellar p(c.rate);
    configure(p, c.mode, 0.5f, 0.5f, 0.f, 0.5f);
    float y;
    for (int k = 0; k < 8; ++k) p.process(0, 0.5f, &y);
    EXPECT_EQ(p.getLoopLength(0), c.length) << c.rate << " Hz mode " << c.mode;
    EXPECT_TRUE(std::isfinite(y));
  }
}

TEST(SkarnTankEngine, EchoArrivesOneDrumRevolutionLater) {
  // The head reads two positions ahead of where it writes, so the recorded
  // impulse comes back when the head has covered (length - 2) positions.
  struct Case {
    float rate, mode, delay;
  } cases[] = {{44100.f, 0.5f, 0.5f}, {44100.f, 0.f, 0.f},  {44100.f, 1.f, 1.f},
               {48000.f, 0.5f, 0.2f}, {96000.f, 0.f, 0.9f}, {192000.f, 1.f, 0.5f}};
  for (const Case& c : cases) {
    CPellar p(c.rate);
    configure(p, c.mode, c.delay, 0.f, 1.f, 1.f);
    const double len = (double)(int32_t)(c.rate * (c.mode == 0.f ? 0.25f : c.mode == 0.5f ? 0.5f : 1.f));
    const double step = (2.5 - 1.5 * c.delay) + 0.5;  // no flutter depth: L = 1/2
    const std::vector<float> out = impulseResponse(p, 0, (size_t)(len / step) + 200);
    const size_t onset = firstAbove(out, 1, 1e-6f);
    EXPECT_NEAR((double)onset, (len - 2.0) / step, 2.0) << c.rate << " " << c.mode << " " << c.delay;
  }
  // The defaults' example: half a second of positions at speed 1.75 is about 0.22 s.
  CPellar p(44100.f);
  configure(p, 0.5f, 0.5f, 0.f, 1.f, 1.f, 0.2f);
  const size_t onset = firstAbove(impulseResponse(p, 0, 12000), 1, 1e-6f);
  EXPECT_NEAR(onset / 44100.0, 22050.0 / (1.75 + 0.495) / 44100.0, 1e-3);
}

TEST(SkarnTankEngine, RightHeadRunsFasterByTheFlutterDepth) {
  CPellar p(44100.f);
  configure(p, 0.5f, 0.5f, 0.f, 1.f, 1.f, 1.f);  // d = 0.05
  float y;
  for (int k = 0; k < 1000; ++k) {
    p.process(0, 0.f, &y);
    p.process(1, 0.f, &y);
  }
  EXPECT_NEAR(p.getHeadPosition(0), 1000.0 * (1.75 + 0.475), 1e-2);
  EXPECT_NEAR(p.getHeadPosition(1), 1000.0 * (1.75 + 0.525), 1e-2);
}

// Sum of the response over one revolution window starting near echo k.
double repeatSum(const std::vector<float>& v, double period, int k) {
  double s = 0.0;
  const size_t a = (size_t)(period * (k - 0.5)), b = (size_t)(period * (k + 0.5));
  for (size_t i = a; i < b && i < v.size(); ++i) s += v[i];
  return s;
}

TEST(SkarnTankEngine, RepeatsShrinkInProportionToTheSustain) {
  // Sustain 0 leaves one repeat; otherwise each repeat's area is a fixed
  // fraction of the previous, proportional to the feedback 0.95 x.
  const double period = 11023.0 / 2.25;
  double ratio[3][3] = {};
  const float sustains[3] = {0.f, 0.4f, 1.f};
  for (int s = 0; s < 3; ++s) {
    CPellar p(44100.f);
    configure(p, 0.f, 0.5f, sustains[s], 0.f, 1.f);
    const std::vector<float> out = impulseResponse(p, 1, (size_t)(period * 4.6));
    const double first = repeatSum(out, period, 1);
    EXPECT_GT(first, 0.5);
    for (int k = 2; k <= 4; ++k) {
      if (s == 0) {
        EXPECT_NEAR(repeatSum(out, period, k), 0.0, 1e-9) << "repeat " << k;
      } else {
        ratio[s][k - 2] = repeatSum(out, period, k) / repeatSum(out, period, k - 1);
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(ratio[2][k] / ratio[1][k], 1.0 / 0.4, 0.01) << "repeat " << k + 2;
    EXPECT_LT(ratio[2][k], 0.95);
    EXPECT_GT(ratio[2][k], 0.7);
  }
}

TEST(SkarnTankEngine, ColourSetsBrightnessAtUnityGain) {
  // A step recorded on the drum comes back at its own level for every
  // colour; a larger coefficient settles onto it sooner.
  double lastError = 1e9;
  for (float colour : {0.f, 0.4f, 0.7f, 1.f}) {
    CPellar p(44100.f);
    configure(p, 0.f, 0.5f, 0.f, colour, 1.f);
    const size_t onset = (size_t)((11025.0 - 2.0) / 2.25);
    float y = 0.f;
    double error = 0.0;
    for (size_t k = 0; k < onset + 3000; ++k) {
      p.process(0, 0.25f, &y);
      if (k >= onset + 5 && k < onset + 200) error += std::fabs(y - 0.25f);
    }
    EXPECT_NEAR(y, 0.25f, 1e-5f) << colour;
    EXPECT_LT(error, lastError) << colour;
    lastError = error;
  }
}

TEST(SkarnTankEngine, MixEndsAndGains) {
  // Mix 0: only the dry input times both gains; mix 1: nothing before the
  // first repeat.
  CPellar dry(44100.f);
  configure(dry, 0.5f, 0.5f, 0.5f, 0.3f, 0.f);
  dry.setParam(CPellar::kInputLevel, 0.75f);   // +10 dB
  dry.setParam(CPellar::kOutputLevel, 0.25f);  // -10 dB
  CPellar wet(44100.f);
  configure(wet, 0.5f, 0.5f, 0.5f, 0.3f, 1.f);
  for (int k = 0; k < 500; ++k) {
    const float x = std::sin(0.05f * k);
    float yd, yw;
    dry.process(0, x, &yd);
    wet.process(0, x, &yw);
    EXPECT_NEAR(yd, x, 1e-5f);
    EXPECT_NEAR(yw, 0.f, 1e-12f);
  }
}

TEST(SkarnTankEngine, ResetBringsHeadsHomeAndKeepsTheDrum) {
  CPellar p(44100.f);
  configure(p, 0.f, 0.5f, 0.f, 1.f, 1.f);
  float y;
  for (int k = 0; k < 4000; ++k) {
    p.process(0, 0.5f, &y);
    p.process(1, 0.5f, &y);
  }
  p.reset();
  EXPECT_EQ(p.getHeadPosition(0), 0.0);
  EXPECT_EQ(p.getHeadPosition(1), 0.0);
  // Position 0 was written with 0.5 right at the start: it is read at once.
  for (int k = 0; k < 50; ++k) p.process(0, 0.f, &y);
  EXPECT_NEAR(y, 0.5f, 1e-3f);
}

}  // namespace
