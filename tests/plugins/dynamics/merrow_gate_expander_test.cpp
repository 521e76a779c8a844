// The four-state gate of Merrow Gate 2 against its laws: setting mappings,
// the attack ramp, threshold in RMS and peak modes, hold, release, reopening
// while closing and the reset that keeps the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CMerrowGateExpander.h"

namespace {

const double kRate = 44100.0;

CMerrowGateExpander makeGate(double mode, double threshold, double attack, double hold, double release,
                             double rate = kRate) {
  CMerrowGateExpander g(rate);
  g.setParam(CMerrowGateExpander::kMode, mode);
  g.setParam(CMerrowGateExpander::kThreshold, threshold);
  g.setParam(CMerrowGateExpander::kAttack, attack);
  g.setParam(CMerrowGateExpander::kHold, hold);
  g.setParam(CMerrowGateExpander::kRelease, release);
  return g;
}

// Frames until the opening has reached 1 (the gate then holds or, with
// nothing to hold, already closes), counting the triggering frame.
int framesToOpen(CMerrowGateExpander& g, float level) {
  for (int n = 1; n < 1000000; ++n) {
    g.process(level, level);
    if (g.state() == CMerrowGateExpander::kHolding || g.state() == CMerrowGateExpander::kClosing) return n;
  }
  return -1;
}

}  // namespace

TEST(MerrowGateExpander, SettingsFollowTheirLaws) {
  for (double rate : {44100.0, 96000.0}) {
    for (double x : {0.0, 0.25, 0.5, 1.0}) {
      SCOPED_TRACE(testing::Message() << rate << " " << x);
      CMerrowGateExpander g = makeGate(0, x, x, x, x, rate);
      const double attackMs = 0.1 * std::pow(10000.0, x), releaseMs = 10.0 * std::pow(500.0, x);
      EXPECT_NEAR(g.attackStep(), 1000.0 / (rate * attackMs), 1e-5 * g.attackStep());
      EXPECT_NEAR(g.releaseStep(), 1000.0 / (rate * releaseMs), 1e-5 * g.releaseStep());
      EXPECT_NEAR(g.threshold(), std::pow(10.0, -90.0 * (1.0 - x) / 20.0), 1e-6 * g.threshold());
      EXPECT_NEAR(g.holdLength(), x * 2.0 * rate, 1e-7 * x * 2.0 * rate);
    }
  }
  EXPECT_EQ(CMerrowGateExpander(22050.0).sampleRate(), 44100.0);
}

TEST(MerrowGateExpander, AttackRampTakesTheAttackTime) {
  const struct {
    double attackX, rate;
  } kCases[] = {{0.0, 44100.0}, {0.25, 44100.0}, {0.6, 48000.0}, {0.0, 192000.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.attackX << " at " << c.rate);
    CMerrowGateExpander g = makeGate(1, 0.5, c.attackX, 1.0, 1.0, c.rate);
    const double perFrame = 1000.0 / (c.rate * 0.1 * std::pow(10000.0, c.attackX));
    EXPECT_EQ(framesToOpen(g, 0.5f), (int)std::ceil(1.0 / perFrame - 1e-6));
    EXPECT_EQ(g.state(), CMerrowGateExpander::kHolding);
  }
  // 1000 / (44100 * 0.1) = 0.2268 per frame: full in the fifth frame.
  CMerrowGateExpander g = makeGate(1, 0.5, 0.0, 0.0, 1.0);
  EXPECT_EQ(framesToOpen(g, 0.5f), 5);
}

TEST(MerrowGateExpander, ThresholdInPeakAndRmsModes) {
  const double rms45 = std::pow(10.0, -45.0 / 40.0);  // squared, -45 dB
  const struct {
    double mode, thresholdX, level;
    bool opens;
  } kCases[] = {
      {1, 1.0, 1.0, true},           {1, 1.0, 0.999, false},          {1, 0.5, 0.0057, true},
      {1, 0.5, 0.0055, false},       {0, 0.5, rms45 * 1.001, true},   {0, 0.5, rms45 * 0.999, false},
      {0, 1.0, 1.0, true},           {1, 0.0, 3.2e-5, true},          {1, 0.0, 3.1e-5, false},
      {0, 0.0, 0.0057, true},        {0, 0.0, 0.0055, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " threshold " << c.thresholdX << " level " << c.level);
    CMerrowGateExpander g = makeGate(c.mode, c.thresholdX, 0.0, 0.0, 0.0);
    g.process((float)c.level, (float)-c.level);
    EXPECT_EQ(g.state() != CMerrowGateExpander::kClosed, c.opens);
  }
  // Signed comparison: -0.9 and 0.1 give 0.1.
  CMerrowGateExpander g = makeGate(1, 0.5, 0.0, 0.0, 0.0);
  g.process(-0.9f, 0.1f);
  EXPECT_FLOAT_EQ(g.envelope(), 0.1f);
  g.process(-0.9f, -0.95f);
  EXPECT_FLOAT_EQ(g.envelope(), -0.9f * 0.01f + 0.1f * 0.99f);
}

// After opening, the gate holds for the hold length, then (the level below
// the threshold) the opening falls by the release step per frame to 0.
TEST(MerrowGateExpander, HoldsThenReleasesLinearly) {
  const struct {
    double holdX, releaseX;
  } kCases[] = {{0.0, 0.0}, {0.001, 0.0}, {0.01, 0.3}, {0.0, 0.5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "hold " << c.holdX << " release " << c.releaseX);
    CMerrowGateExpander g = makeGate(1, 1.0, 0.0, c.holdX, c.releaseX);
    g.process(1.f, 1.f);
    ASSERT_EQ(framesToOpen(g, 0.f), 4);  // the ramp goes on below the threshold
    const int hold = (int)(float)(c.holdX * 2000.0 * kRate * (double)0.001f);
    // The frame that reached 1 already counted one frame of the hold.
    EXPECT_EQ(g.holdCounter(), hold > 0 ? hold - 1 : 0);
    for (int n = 0; n + 1 < hold; ++n) {
      g.process(0.f, 0.f);
      ASSERT_EQ(g.state(), CMerrowGateExpander::kHolding) << n;
      ASSERT_EQ(g.opening(), 1.f);
    }
    const float step = g.releaseStep();
    if (hold == 0) {
      // The frame that reached 1 already started closing.
      EXPECT_EQ(g.state(), CMerrowGateExpander::kClosing);
    } else {
      g.process(0.f, 0.f);  // the counter ran out: closing starts
      EXPECT_EQ(g.state(), CMerrowGateExpander::kClosing);
    }
    float expected = g.opening();
    int frames = 0;
    while (g.state() == CMerrowGateExpander::kClosing && frames < 10000000) {
      g.process(0.f, 0.f);
      expected -= step;
      ++frames;
      if (g.state() == CMerrowGateExpander::kClosing) {
        ASSERT_FLOAT_EQ(g.opening(), expected) << frames;
      }
    }
    EXPECT_EQ(g.state(), CMerrowGateExpander::kClosed);
    EXPECT_EQ(g.opening(), 0.f);
    const double releaseFrames = kRate * 10.0 * std::pow(500.0, c.releaseX) / 1000.0;
    EXPECT_NEAR(frames, releaseFrames, 2.0);
  }
}

TEST(MerrowGateExpander, LevelBackWhileClosingReopensFromTheLoweredOpening) {
  CMerrowGateExpander g = makeGate(1, 1.0, 0.3, 0.0, 0.4);
  framesToOpen(g, 1.f);
  for (int n = 0; n < 200; ++n) g.process(0.f, 0.f);
  ASSERT_EQ(g.state(), CMerrowGateExpander::kClosing);
  const float lowered = g.opening();
  g.process(1.f, 1.f);
  EXPECT_EQ(g.state(), CMerrowGateExpander::kOpening);
  EXPECT_FLOAT_EQ(g.opening(), lowered - g.releaseStep());
  g.process(1.f, 1.f);
  EXPECT_FLOAT_EQ(g.opening(), lowered - g.releaseStep() + g.attackStep());
}

TEST(MerrowGateExpander, ResetKeepsTheOpening) {
  CMerrowGateExpander g = makeGate(1, 1.0, 0.0, 0.5, 0.5);
  framesToOpen(g, 1.f);
  g.reset();
  EXPECT_EQ(g.state(), CMerrowGateExpander::kClosed);
  EXPECT_EQ(g.envelope(), 0.f);
  EXPECT_EQ(g.holdCounter(), 0);
  EXPECT_EQ(g.process(0.f, 0.f), 1.0);  // still fully open
  g.process(1.f, 1.f);                  // opens (already at 1) and holds
  EXPECT_EQ(g.state(), CMerrowGateExpander::kHolding);
  EXPECT_EQ(g.holdCounter(), (int)(float)(0.5 * 2000.0 * kRate * (double)0.001f) - 1);
}

// A sample that is not finite counts as silence, so the gate neither sticks
// shut (not a number) nor open (infinity).
TEST(MerrowGateExpander, NonFiniteSampleDoesNotLatchTheEnvelope) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (double mode : {0.0, 1.0}) {
    for (float bad : kBad) {
      SCOPED_TRACE(testing::Message() << mode << " " << bad);
      CMerrowGateExpander g = makeGate(mode, 0.5, 0.2, 0.1, 0.2);
      g.process(bad, bad);
      for (int n = 0; n < 44100 * 20; ++n) g.process(0.f, 0.f);
      EXPECT_TRUE(std::isfinite(g.envelope()));
      EXPECT_EQ(g.state(), CMerrowGateExpander::kClosed);
      EXPECT_EQ(g.opening(), 0.f);
      CMerrowGateExpander fresh = makeGate(mode, 0.5, 0.2, 0.1, 0.2);
      EXPECT_EQ(framesToOpen(g, 0.5f), framesToOpen(fresh, 0.5f));
    }
  }
}
