// Skarn Hard Limiter's effect: the threshold drive into the 0 dB ceiling,
// the brick-wall clamp, the look-ahead, the per-channel needles, bypass
// read once per block, only the changed parameter sent on, status texts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CSkarnHardLimiterEffect.h"

namespace {

using H = CSkarnHardLimiterEffect;

struct Buffers {
  std::vector<float> inL, inR, outL, outR;
  explicit Buffers(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
};

void run(H& effect, Buffers& b, size_t block = 512) {
  for (size_t start = 0; start < b.inL.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, b.inL.size() - start);
    float* in[2] = {&b.inL[start], &b.inR[start]};
    float* out[2] = {&b.outL[start], &b.outR[start]};
    effect.processBlock(in, out, frames, 2, 2);
  }
}

float peakOf(const Buffers& b) {
  float p = 0.f;
  for (size_t n = 0; n < b.outL.size(); ++n) p = std::max(p, std::max(std::fabs(b.outL[n]), std::fabs(b.outR[n])));
  return p;
}

}  // namespace

// The factory setting: input gain 1, release 100^x * 0.01 s for the
// normalised default of 251 ms on the parameter's own 1..1000 ms scale.
TEST(SkarnHardLimiter, FactorySettingReachesTheMaximizer) {
  H effect(nullptr);
  const double x = std::log(251.0) / std::log(1000.0);
  EXPECT_NEAR(effect.getParameter(H::kRelease), x, 1e-6);
  EXPECT_NEAR(effect.maximizer().getParam(2), std::pow(100.0, x) * 0.01 * 0.01, 1e-8);
  effect.setParameter(H::kRelease, 0.f);
  EXPECT_NEAR(effect.maximizer().getParam(2), 0.01 * 0.01, 1e-9);
  // The other indexes send nothing.
  effect.setParameter(H::kMetersMode, 0.f);
  effect.setParameter(H::kInternalUse, 1.f);
  EXPECT_NEAR(effect.maximizer().getParam(2), 0.01 * 0.01, 1e-9);
}

// Below the ceiling the signal is amplified by +T dB and delayed by 220
// samples exactly; above it, the look-ahead gain holds the level at the
// ceiling, and BrickWall clamps at 0.95.
TEST(SkarnHardLimiter, ThresholdDrivesIntoTheCeiling) {
  const struct {
    float thresholdDb;
    float amplitude;
    bool brickWall;
    double expected;  // steady output
    double tolerance;
  } kCases[] = {
      {0.f, 0.1f, true, 0.1, 1e-7},
      {6.f, 0.1f, true, 0.1 * std::pow(10.0, 6.0 / 20.0), 1e-6},
      {12.f, 0.2f, false, 0.2 * std::pow(10.0, 12.0 / 20.0), 1e-6},
      {30.f, 0.5f, false, 1.0, 0.03},
      {12.f, 0.5f, false, 1.0, 0.03},
      {12.f, 0.5f, true, 0.95, 1e-7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.thresholdDb << " " << c.amplitude << " " << c.brickWall);
    H effect(nullptr);
    effect.setParameter(H::kThreshold, c.thresholdDb / 30.f);
    effect.setParameter(H::kBrickWall, c.brickWall ? 1.f : 0.f);
    Buffers b(30000);
    for (size_t n = 0; n < b.inL.size(); ++n) b.inL[n] = b.inR[n] = n >= 1000 ? c.amplitude : 0.f;
    run(effect, b);
    EXPECT_EQ(b.outL[1219], 0.f);
    if (c.expected < 0.95) {
      EXPECT_NEAR(b.outL[1220], c.expected, c.tolerance);
    }
    EXPECT_NEAR(b.outL.back(), c.expected, c.tolerance);
    EXPECT_EQ(b.outL, b.outR);
  }
}

TEST(SkarnHardLimiter, BrickWallClampsAndOffLetsPeaksThrough) {
  for (bool brickWall : {true, false}) {
    SCOPED_TRACE(brickWall);
    H effect(nullptr);
    effect.setParameter(H::kThreshold, 1.f);  // +30 dB
    effect.setParameter(H::kBrickWall, brickWall ? 1.f : 0.f);
    Buffers b(44100);
    for (size_t n = 0; n < b.inL.size(); ++n) {
      b.inL[n] = (float)(0.3 * std::sin(2 * M_PI * 60 * n / 44100.0) * (n % 7000 < 40 ? 3.0 : 1.0));
      b.inR[n] = (float)(0.2 * std::sin(2 * M_PI * 2500 * n / 44100.0));
    }
    run(effect, b);
    if (brickWall) {
      EXPECT_LE(peakOf(b), 0.95f);
    } else {
      EXPECT_GT(peakOf(b), 0.95f);
    }
    EXPECT_LT(peakOf(b), 1.5f);
  }
}

// The look-ahead is fixed at construction: still 220 samples at 96 kHz.
TEST(SkarnHardLimiter, LookAheadIsFixedAtConstruction) {
  for (float rate : {44100.f, 96000.f, 192000.f}) {
    H effect(nullptr);
    effect.setSampleRate(rate);
    effect.resume();
    EXPECT_EQ(effect.getAeffect()->initialDelay, 0);
    Buffers b(2000);
    b.inL[500] = 0.25f;
    b.inR[700] = -0.5f;
    run(effect, b, 100);
    for (size_t n = 0; n < b.outL.size(); ++n) {
      ASSERT_EQ(b.outL[n], n == 720 ? 0.25f : 0.f) << n;
      ASSERT_EQ(b.outR[n], n == 920 ? -0.5f : 0.f) << n;
    }
  }
}

// Needles: 0.75 L^0.54 of the channel's own input, output or gain level.
TEST(SkarnHardLimiter, NeedlesFollowEachChannel) {
  const struct {
    float mode;
    double left, right;  // the levels each needle shows
  } kCases[] = {{0.f, 0.0, 0.6}, {0.5001f, 0.0, 0.6}, {1.f, 1.0, 1.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    H effect(nullptr);
    effect.setParameter(H::kMetersMode, c.mode);
    Buffers b(3000);
    for (size_t n = 0; n < b.inL.size(); ++n) b.inR[n] = 0.6f;  // left silent
    run(effect, b);
    // A steady level holds the meter within one fall step (d = 10^(-1/44100)).
    EXPECT_NEAR(effect.getParameter(H::kLeftNeedle), 0.75 * std::pow(c.left, 0.54), 3e-5);
    EXPECT_NEAR(effect.getParameter(H::kRightNeedle), 0.75 * std::pow(c.right, 0.54), 3e-5);
  }
  // In input mode the needles fall 20 dB per second from a full-scale peak.
  H effect(nullptr);
  effect.setParameter(H::kMetersMode, 0.f);
  Buffers one(1);
  one.inL[0] = one.inR[0] = 1.f;
  run(effect, one);
  Buffers silence(44100);
  run(effect, silence);
  EXPECT_NEAR(effect.getParameter(H::kLeftNeedle), 0.75 * std::pow(0.1, 0.54), 1e-4);
  EXPECT_NEAR(effect.getParameter(H::kRightNeedle), 0.75 * std::pow(0.1, 0.54), 1e-4);
  // Under bypass the gain needles sink as the gain level decays.
  effect.setParameter(H::kMetersMode, 1.f);
  EXPECT_NEAR(effect.getParameter(H::kLeftNeedle), 0.75f, 3e-5);
  effect.setParameter(H::kBypass, 1.f);
  run(effect, silence);
  EXPECT_NEAR(effect.getParameter(H::kRightNeedle), 0.75 * std::pow(0.1, 0.54), 1e-4);
  for (VstInt32 index = H::kNumParams; index < 12; ++index) EXPECT_EQ(effect.getParameter(index), 0.f) << index;
  EXPECT_EQ(effect.getParameter(14), 0.f);
}

// Bypass passes the input bit for bit and leaves the maximiser where it
// was: the output after it equals a run that skipped the bypassed block.
TEST(SkarnHardLimiter, BypassLeavesTheMaximizerStanding) {
  auto signal = [](size_t n) { return (float)(0.8 * std::sin(0.031 * n) + 0.3 * std::sin(0.9 * n)); };
  H bypassed(nullptr), skipped(nullptr);
  for (H* e : {&bypassed, &skipped}) e->setParameter(H::kThreshold, 0.4f);
  Buffers first(2048), middle(1024), last(2048);
  for (size_t n = 0; n < 2048; ++n) first.inL[n] = first.inR[n] = signal(n);
  for (size_t n = 0; n < 1024; ++n) middle.inL[n] = middle.inR[n] = signal(n + 2048);
  for (size_t n = 0; n < 2048; ++n) last.inL[n] = last.inR[n] = signal(n + 3072);
  Buffers firstB = first, lastB = last;
  run(bypassed, first);
  run(skipped, firstB);
  bypassed.setParameter(H::kBypass, 1.f);
  run(bypassed, middle);
  EXPECT_EQ(middle.outL, middle.inL);
  EXPECT_EQ(middle.outR, middle.inR);
  bypassed.setParameter(H::kBypass, 0.f);
  run(bypassed, last);
  run(skipped, lastB);
  EXPECT_EQ(last.outL, lastB.outL);
  // Index 6 and up set nothing.
  const float before = bypassed.getParameter(H::kThreshold);
  bypassed.setParameter(6, 0.9f);
  EXPECT_EQ(bypassed.getParameter(H::kThreshold), before);
}

TEST(SkarnHardLimiter, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {1, 0.f, "Bypass : Off"},           {1, 1.f, "Bypass : On"},
      {2, 1.f, "Threshold : -30.0 dB"},   {2, 0.5f, "Threshold : -15.0 dB"},
      {3, 0.f, "Release Time : 1.0 ms"},  {3, 0.5f, "Release Time : 31.6 ms"},
      {3, 1.f, "Release Time : 1000.0 ms"}, {4, 0.f, "BrickWall : Off"},
      {4, 0.5f, "BrickWall : On"},        {5, 0.f, "Meters : IN"},
      {5, 0.5001f, "Meters : OUT"},       {5, 1.f, "Meters : GR"},
      {0, 1.f, ""},                       {6, 1.f, ""},
  };
  H effect(nullptr);
  for (const auto& row : kRows) {
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}
