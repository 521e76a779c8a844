// Skarn Expander Gate: the gate's settings laws, its opening ramp, hold and
// linear closing, the floor, and through the deliverable the closing below
// the threshold, the gate meter and the status texts.
#include <gtest/gtest.h>

#include <cmath>

#include "CSkarnExpanderGateEffect.h"
#include "CSkarnGateExpander.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

const double kRate = 44100.0;

double logX(double value, double minimum, double maximum) { return std::log(value / minimum) / std::log(maximum / minimum); }

// The gate with the plug-in's defaults, then the given changes.
void defaults(CSkarnGateExpander& g) {
  g.setParam(CSkarnGateExpander::kAttack, 0.0);
  g.setParam(CSkarnGateExpander::kDecay, logX(95, 1, 9000));
  g.setParam(CSkarnGateExpander::kRange, 1.0);
  g.setParam(CSkarnGateExpander::kHold, 0.0);
  g.setParam(CSkarnGateExpander::kThreshold, 0.0);
  g.setParam(CSkarnGateExpander::kHighPass, 0.0);
  g.setParam(CSkarnGateExpander::kLowPass, 1.0);
  g.setParam(CSkarnGateExpander::kListen, 0.0);
}

}  // namespace

TEST(SkarnGateExpander, SettingsLaws) {
  const struct {
    double x;
    double attackMs, decayMs, holdMs, thresholdDb;
  } kRows[] = {
      {0.0, 0.2, 1.0, 2.0, -90.0},
      {0.5, 0.2 * std::sqrt(8500.0), std::sqrt(9000.0), 1101.0, -45.0},
      {1.0, 1700.0, 9000.0, 2200.0, 0.0},
  };
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(testing::Message() << rate << " " << row.x);
      CSkarnGateExpander g(rate);
      for (int type = 1; type <= 5; ++type) g.setParam(type, row.x);
      EXPECT_NEAR(g.getAttackStep(), 1000.0 / (row.attackMs * rate), 1e-6 * g.getAttackStep());
      EXPECT_NEAR(g.getDecayStep(), 1000.0 / (row.decayMs * rate), 1e-6 * g.getDecayStep());
      EXPECT_NEAR(g.getHoldLength(), row.holdMs * rate * 0.001, 1e-4 * g.getHoldLength());
      EXPECT_NEAR(g.getThreshold(), std::pow(10.0, row.thresholdDb / 20.0), 1e-9 + 1e-9 * g.getThreshold());
      EXPECT_EQ(g.getFloor(), 1.0 - row.x);
    }
  }
  // The shortest attack at 44100 Hz: steps of 0.11338, nine of them to open.
  CSkarnGateExpander g(kRate);
  g.setParam(CSkarnGateExpander::kAttack, 0.0);
  EXPECT_NEAR(g.getAttackStep(), 0.11338, 1e-5);
}

// With the defaults a signal above -90 dBFS opens the gate in nine samples;
// the gain then holds for trunc(hold) samples and, once the signal is below
// the threshold, falls by the decay step per sample to the floor.
TEST(SkarnGateExpander, OpensHoldsAndClosesOnItsRamps) {
  CSkarnGateExpander g(kRate);
  defaults(g);
  g.setParam(CSkarnGateExpander::kThreshold, 1.0 - 40.0 / 90.0);  // -40 dBFS
  g.setParam(CSkarnGateExpander::kHold, (100.0 - 2.0) / 2198.0);  // 100 ms
  g.setParam(CSkarnGateExpander::kDecay, logX(20, 1, 9000));
  const int hold = (int)g.getHoldLength();
  EXPECT_EQ(hold, (int)((2198.0 * ((100.0 - 2.0) / 2198.0) + 2.0) * kRate * (double)0.001f));
  const double attack = g.getAttackStep(), decay = g.getDecayStep();

  const int burst = 2000, total = 12000;
  int opened = -1, holding = -1, closing = -1;
  float out = 0.f;
  for (int n = 0; n < total; ++n) {
    const float x = (float)((n < burst ? 0.5 : 0.001) * std::sin(2 * M_PI * 1000.0 * n / kRate));
    const int before = g.getState();
    const double applied = g.process(x, &out);
    if (opened < 0 && g.getState() != CSkarnGateExpander::kClosed) opened = n;
    if (holding < 0 && g.getState() == CSkarnGateExpander::kHolding) holding = n;
    if (opened >= 0 && holding < 0) {
      ASSERT_NEAR(applied, (n - opened + 1) * attack, 1e-6) << n;
    }
    if (holding >= 0 && n < holding + hold) {
      ASSERT_EQ(applied, 1.0) << n;
    }
    if (closing < 0 && before == CSkarnGateExpander::kHolding && g.getState() == CSkarnGateExpander::kClosing) {
      closing = n;
    }
    if (closing >= 0 && g.getState() == CSkarnGateExpander::kClosing) {
      ASSERT_NEAR(applied, 1.0 - (n - closing + 1) * decay, 1e-4) << n;
    }
    if (g.getState() == CSkarnGateExpander::kClosed && closing >= 0) {
      ASSERT_EQ(out, 0.f) << n;  // floor 0
    }
  }
  ASSERT_GE(opened, 0);
  EXPECT_EQ(holding, opened + 8);
  // The burst is long gone when the hold runs out, so closing starts then.
  EXPECT_EQ(closing, holding + hold);
  EXPECT_EQ(g.getState(), CSkarnGateExpander::kClosed);
  EXPECT_EQ(g.getGateGain(), 0.0);
}

TEST(SkarnGateExpander, RangeZeroIsTransparentAndResetKeepsTheGain) {
  CSkarnGateExpander g(kRate);
  defaults(g);
  g.setParam(CSkarnGateExpander::kRange, 0.0);
  g.setParam(CSkarnGateExpander::kThreshold, 1.0);  // opens only at 0 dBFS
  const Stereo in = sine(3000, 500, 0.3);
  float out;
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_EQ(g.process(in.left[n], &out), 1.0);
    ASSERT_EQ(out, in.left[n]);
  }
  // An open gate reset stays open in the closed state.
  CSkarnGateExpander open(kRate);
  defaults(open);
  for (int n = 0; n < 200; ++n) open.process(0.5f, &out);
  ASSERT_EQ(open.getGateGain(), 1.0);
  open.reset();
  EXPECT_EQ(open.getState(), CSkarnGateExpander::kClosed);
  EXPECT_EQ(open.getGateGain(), 1.0);
  EXPECT_EQ(open.getEnvelope(), 0.0);
}

TEST(SkarnExpanderGate, DeliverableClosesBelowThresholdToTheFloor) {
  const struct {
    float rangeX;
    float floor;
  } kRows[] = {{1.f, 0.f}, {0.5f, 0.5f}, {0.25f, 0.75f}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.rangeX);
    Rig rig("SkarnExpanderGate");
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(CSkarnExpanderGateEffect::kThreshold, 0.5f);  // opens at -45 dBFS
    rig.vst().setParameter(CSkarnExpanderGateEffect::kRange, row.rangeX);
    Stereo in = sine(44100, 1000, 0.1);
    for (size_t n = 22050; n < in.size(); ++n) in.left[n] *= 0.01f, in.right[n] *= 0.01f;  // -60 dBFS
    const Stereo out = rig.run(in, 512);
    // Loud: fully open once the nine-sample attack is done.
    for (size_t n = 100; n < 22050; n += 37) ASSERT_EQ(out.left[n], in.left[n]) << n;
    // Quiet, after 2 ms hold and 95 ms decay: the floor.
    for (size_t n = 22050 + 6000; n < in.size(); n += 37) ASSERT_EQ(out.left[n], (float)(row.floor * in.left[n])) << n;
    // The gate meter has come down to the floor: it holds a steady gain
    // only every other sample, falling by one step of d between.
    if (row.floor > 0.f) {
      EXPECT_NEAR(rig.rawParameter(18), row.floor, 1e-4);
    } else {
      EXPECT_LT(rig.rawParameter(18), 0.5f);
    }
  }
}

TEST(SkarnExpanderGate, RightChannelGatesByItselfAndTheMeterFollowsTheLeft) {
  Rig rig("SkarnExpanderGate");
  ASSERT_TRUE(rig.ok());
  rig.vst().setParameter(CSkarnExpanderGateEffect::kThreshold, 0.5f);
  rig.vst().setParameter(CSkarnExpanderGateEffect::kRange, 0.5f);
  Stereo in = sine(20000, 1000, 0.1);
  for (float& v : in.left) v = 0.f;
  const Stereo out = rig.run(in, 512);
  for (size_t n = 100; n < in.size(); n += 41) ASSERT_EQ(out.right[n], in.right[n]) << n;
  EXPECT_NEAR(rig.rawParameter(18), 0.5f, 1e-4);  // the left gate's floor
  // Needle: the output level in mode OUT (the default), the input in IN.
  EXPECT_GT(rig.rawParameter(17), 0.f);
  rig.vst().setParameter(CSkarnExpanderGateEffect::kMeterMode, 0.f);
  EXPECT_GT(rig.rawParameter(17), 0.f);
}

TEST(SkarnExpanderGate, ListenPlaysTheBandLimitedSidechain) {
  Rig rig("SkarnExpanderGate");
  ASSERT_TRUE(rig.ok());
  rig.vst().setParameter(CSkarnExpanderGateEffect::kListen, 1.f);
  rig.vst().setParameter(CSkarnExpanderGateEffect::kHighPass, 1.f);  // 4 kHz
  const Stereo in = sine(20000, 100, 0.5);
  const Stereo out = rig.run(in, 512);
  EXPECT_LT(rms(out.left, 10000, 20000), 0.01 * rms(in.left, 10000, 20000));
  EXPECT_GT(rms(out.left, 10000, 20000), 0.0);
}

TEST(SkarnExpanderGate, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {1, 0.f, "Bypass : Off"},
      {1, 1.f, "Bypass : On"},
      {2, 1.f, "Threshold : -70.0 dB"},
      {2, 0.5f, "Threshold : -35.0 dB"},
      {3, 0.f, "Attack Time : 0.2 ms"},
      {3, 1.f, "Attack Time : 1700.0 ms"},
      {4, 0.5f, "Hold Time : 66.3 ms"},
      {4, 1.f, "Hold Time : 2200.0 ms"},
      {5, 0.f, "Decay Time : 1.0 ms"},
      {6, 0.5f, "Range : 50.0 %"},
      {7, 0.f, "HP Filter : 20.0 Hz"},
      {8, 1.f, "LP Filter : 16000.0 Hz"},
      {9, 0.5f, "Listen : On"},
      {10, 0.f, "Meters : IN"},
      {10, 1.f, "Meters : OUT"},
      {0, 0.f, ""},
  };
  CSkarnExpanderGateEffect effect(nullptr);
  for (const auto& row : kRows) {
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}
