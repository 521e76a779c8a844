// Merrow Gate 2 run in-process against the laws of its parts: Range as the
// floor of a closed gate, the attack ramp, hold and linear release, Listen
// with the sidechain filters, the switches, bypass, the setting forwarding
// and what a change of sample rate keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CMerrowGate2Effect.h"
#include "merrow_test_support.h"

using namespace merrow_test;
using E = CMerrowGate2Effect;

namespace {

std::unique_ptr<E> makeEffect(double rate = 44100.0) {
  std::unique_ptr<E> e(new E(nullptr));
  e->setSampleRate((float)rate);
  e->resume();
  return e;
}

// The normalised Threshold that puts the gate's threshold at db (-90..0).
double gateThresholdX(double db) { return 1.0 + db / 90.0; }

}  // namespace

// A closed gate leaves the gain 1 - Range; an open one passes the input.
TEST(MerrowGate2, RangeSetsTheFloorOfAClosedGate) {
  const struct {
    float range;
    float input;
    double expectedGain;
  } kCases[] = {
      {1.f, 0.001f, 0.0},  {0.f, 0.001f, 1.0}, {0.5f, 0.001f, 0.5}, {0.25f, 0.001f, 0.75},
      {1.f, 0.5f, 1.0},    {0.5f, 0.5f, 1.0},  {0.f, 0.5f, 1.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "Range " << c.range << " input " << c.input);
    auto e = makeEffect();
    e->setParameter(E::kRange, c.range);
    const Buffers out = process(*e, Buffers(2048, c.input, -c.input));
    EXPECT_NEAR(out.left.back(), c.input * c.expectedGain, 1e-7);
    EXPECT_NEAR(out.right.back(), -c.input * c.expectedGain, 1e-7);
    EXPECT_NEAR(e->meter(E::kGainLeft), c.expectedGain, 1e-7);
    EXPECT_NEAR(e->getParameter(E::kGainMeter), c.expectedGain, 1e-7);  // published unshaped
  }
}

// From the frame the level reaches the threshold the gain rises by
// 1000 / (fs * attack ms) per frame, holds for the hold time once full, and
// after the level has fallen below the threshold falls linearly by
// 1000 / (fs * release ms) per frame to the floor.
TEST(MerrowGate2, OpensHoldsAndClosesOnTheSetTimes) {
  const struct {
    double rate;
    float attackX, holdX, releaseX, range;
  } kCases[] = {
      {44100.0, 0.3f, 0.05f, 0.2f, 1.f},
      {48000.0, 0.f, 0.f, 0.f, 1.f},
      {96000.0, 0.4f, 0.02f, 0.35f, 0.6f},
      {192000.0, 0.2f, 0.01f, 0.1f, 1.f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.rate << " attack " << c.attackX << " hold " << c.holdX);
    auto e = makeEffect(c.rate);
    e->setParameter(E::kRmsPeak, 1.f);
    e->setParameter(E::kThreshold, (float)gateThresholdX(-40.0));
    e->setParameter(E::kAttackTime, c.attackX);
    e->setParameter(E::kHoldTime, c.holdX);
    e->setParameter(E::kReleaseTime, c.releaseX);
    e->setParameter(E::kRange, c.range);
    const double fs = c.rate;
    const double attackStep = 1000.0 / (fs * 0.1 * std::pow(10000.0, (double)c.attackX));
    const double releaseStep = 1000.0 / (fs * 10.0 * std::pow(500.0, (double)c.releaseX));
    const int hold = (int)(c.holdX * 2000.0 * fs / 1000.0 + 1e-3);
    const double floor = 1.0 - c.range;

    // Closed at first; a burst; then a level far below the threshold.
    const float burst = 0.5f, quiet = 0.0001f;
    const size_t start = 1000, burstLength = 1000;
    Buffers in(200000, quiet, quiet);
    for (size_t n = start; n < start + burstLength; ++n) in.left[n] = in.right[n] = burst;
    const Buffers out = process(*e, in, 512);
    auto gain = [&](size_t n) { return (double)out.left[n] / (double)in.left[n]; };

    EXPECT_NEAR(gain(start - 1), floor, 1e-6);
    const int rampFrames = (int)std::ceil(1.0 / attackStep - 1e-9);
    for (int k = 0; k + 1 < rampFrames; ++k) {
      const double opening = (k + 1) * attackStep;
      ASSERT_NEAR(gain(start + k), opening + (1.0 - opening) * floor, 1e-5) << k;
    }
    EXPECT_NEAR(gain(start + rampFrames - 1), 1.0, 1e-6);
    // Open until both the hold, counted from the frame the gate was full,
    // and the fall of the peak envelope below -40 dB (0.99 per frame from
    // 0.5: ln(0.5 / 0.01) / -ln 0.99 frames) are over.
    const size_t full = start + rampFrames - 1;
    const size_t below = start + burstLength + (size_t)std::ceil(std::log(burst / 0.01) / -std::log(0.99));
    const size_t expectedClosing = std::max(full + hold, below);
    for (size_t n = full; n + 2 < expectedClosing; ++n) ASSERT_NEAR(gain(n), 1.0, 1e-6) << n;
    size_t closing = full;
    while (closing < out.size() && std::fabs(gain(closing) - 1.0) < 1e-6) ++closing;
    EXPECT_NEAR((double)closing, (double)expectedClosing, 3.0);
    // The ramp down, one release step per frame, to the floor.
    double opening = 1.0 - releaseStep;
    size_t n = closing;
    for (; opening > 0.0; opening -= releaseStep, ++n)
      ASSERT_NEAR(gain(n), opening + (1.0 - opening) * floor, 1e-4) << n - closing;
    EXPECT_NEAR(gain(n + 1), floor, 1e-6);
  }
}

// Listen with the filters in puts out the filtered sidechain at unity
// whatever the gate does; with Filter Bypass on too, the plain input.
TEST(MerrowGate2, ListenPutsOutTheFilteredSidechain) {
  const struct {
    double lowCutX, highCutX, hertz;
  } kCases[] = {{0.0, 1.0, 1000.0}, {0.55, 1.0, 150.0}, {0.0, 0.45, 2500.0}, {0.4, 0.6, 400.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "low " << c.lowCutX << " high " << c.highCutX << " at " << c.hertz);
    auto e = makeEffect();
    e->setParameter(E::kFilterBypass, 0.f);
    e->setParameter(E::kListen, 1.f);
    e->setParameter(E::kLowCut, (float)c.lowCutX);
    e->setParameter(E::kHighCut, (float)c.highCutX);
    e->setParameter(E::kThreshold, 1.f);  // 0 dB: the gate stays closed
    const Buffers out = process(*e, sine(44100, c.hertz, 0.5, 44100.0));
    EXPECT_EQ(e->gate().state(), CMerrowGateExpander::kClosed);
    const double measured = std::sqrt(2.0) * rmsOf(out.left, 22050, 44100);
    const double expected = 0.5 * sidechainMagnitude(c.hertz, c.lowCutX, c.highCutX, 44100.0);
    EXPECT_NEAR(measured, expected, 0.01 * expected + 1e-5);
  }
  auto e = makeEffect();
  e->setParameter(E::kListen, 1.f);
  e->setParameter(E::kThreshold, 1.f);
  const Buffers in = sine(4000, 300.0, 0.9, 44100.0);
  EXPECT_EQ(process(*e, in).left, in.left);
}

// The detector hears the filtered sidechain: a low tone under a high Low Cut
// leaves the gate closed; with Filter Bypass on it opens it.
TEST(MerrowGate2, SidechainFiltersDecideWhatOpensTheGate) {
  const struct {
    float filterBypass;
    float lowCutX;
    bool opens;
  } kCases[] = {{1.f, 0.8f, true}, {0.f, 0.8f, false}, {0.f, 0.f, true}, {0.01f, 0.8f, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "Filter Bypass " << c.filterBypass << " Low Cut " << c.lowCutX);
    auto e = makeEffect();
    e->setParameter(E::kFilterBypass, c.filterBypass);
    e->setParameter(E::kLowCut, c.lowCutX);
    e->setParameter(E::kThreshold, (float)gateThresholdX(-30.0));  // squared: a -15 dB tone opens it
    const Buffers out = process(*e, sine(22050, 80.0, 0.5, 44100.0));
    EXPECT_EQ(rmsOf(out.left, 11025, 22050) > 0.1, c.opens);
  }
}

// Linear-taper switches: Bypass acts from 0.5 on, Filter Bypass and Listen
// from any value above 0.
TEST(MerrowGate2, SwitchesReadAsTheirThresholds) {
  const Buffers in = sine(3000, 440.0, 0.5, 44100.0);
  const struct {
    VstInt32 index;
    float value;
    bool passesInput;
  } kCases[] = {{E::kBypass, 0.49f, false}, {E::kBypass, 0.5f, true}, {E::kListen, 0.01f, true},
                {E::kListen, 0.f, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.index << " = " << c.value);
    auto e = makeEffect();
    e->setParameter(E::kThreshold, 1.f);  // closed: the output is silence unless passed
    e->setParameter(c.index, c.value);
    EXPECT_EQ(process(*e, in).left == in.left, c.passesInput);
  }
}

TEST(MerrowGate2, SettingsReachTheGate) {
  const struct {
    VstInt32 index;
    float value;
    double threshold, attackMs, holdFrames, releaseMs;
  } kCases[] = {
      {E::kThreshold, 0.f, std::pow(10.0, -90.0 / 20.0), 0.1, 0, 50},
      {E::kThreshold, 1.f, 1.0, 0.1, 0, 50},
      {E::kThreshold, 0.5f, std::pow(10.0, -45.0 / 20.0), 0.1, 0, 50},
      {E::kAttackTime, 1.f, std::pow(10.0, -45.0 / 20.0), 1000.0, 0, 50},
      {E::kHoldTime, 0.25f, std::pow(10.0, -45.0 / 20.0), 0.1, 22050, 50},
      {E::kReleaseTime, 1.f, std::pow(10.0, -45.0 / 20.0), 0.1, 0, 5000.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.index << " = " << c.value);
    auto e = makeEffect();
    e->setParameter(c.index, c.value);
    const CMerrowGateExpander& g = e->gate();
    EXPECT_NEAR(g.threshold(), c.threshold, 1e-6 * c.threshold);
    EXPECT_NEAR(g.attackStep(), 1000.0 / (44100.0 * c.attackMs), 1e-5 * g.attackStep());
    EXPECT_NEAR(g.holdLength(), c.holdFrames, 1e-2);
    EXPECT_NEAR(g.releaseStep(), 1000.0 / (44100.0 * c.releaseMs), 1e-3 * g.releaseStep());
  }
}

// A rate change recomputes the steps and the hold length from the unchanged
// settings; rates below 44.1 kHz count as 44.1 kHz.
TEST(MerrowGate2, SampleRateChangeKeepsTheTimes) {
  for (double rate : {32000.0, 44100.0, 88200.0, 192000.0}) {
    SCOPED_TRACE(rate);
    auto e = makeEffect();
    e->setParameter(E::kAttackTime, 0.5f);
    e->setParameter(E::kHoldTime, 0.1f);
    e->setParameter(E::kReleaseTime, 0.5f);
    e->setSampleRate((float)rate);
    const double fs = std::max(rate, 44100.0);
    const CMerrowGateExpander& g = e->gate();
    EXPECT_EQ(g.sampleRate(), fs);
    EXPECT_NEAR(g.attackStep(), 1000.0 / (fs * 10.0), 1e-5 * g.attackStep());
    EXPECT_NEAR(g.holdLength(), 0.1 * 2.0 * fs, 1e-2);
    EXPECT_NEAR(g.releaseStep(), 1000.0 / (fs * 10.0 * std::sqrt(500.0)), 1e-5 * g.releaseStep());
    EXPECT_NEAR(e->highCutFilter().designedCutoff(), std::min(2.0 * 22000.0 / fs, 0.99), 1e-6);
  }
}

TEST(MerrowGate2, BypassPassesInputAndShowsTheGateOpen) {
  auto e = makeEffect();
  e->setParameter(E::kBypass, 1.f);
  const Buffers in = sine(6000, 440.0, 0.001, 44100.0);
  const Buffers out = process(*e, in);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
  const float fall = (float)e->meterFallFactor();
  EXPECT_EQ(e->getParameter(E::kGainMeter), fall);
  EXPECT_LT(fall, 1.f);
  EXPECT_GT(fall, 0.9999f);
}

// resume leaves the opening: a gate reset while open stays open.
TEST(MerrowGate2, ResumeKeepsTheOpening) {
  auto e = makeEffect();
  process(*e, Buffers(2000, 0.5f, 0.5f));
  ASSERT_EQ(e->gate().opening(), 1.f);
  e->resume();
  EXPECT_EQ(e->gate().state(), CMerrowGateExpander::kClosed);
  EXPECT_EQ(e->gate().opening(), 1.f);
  const Buffers out = process(*e, Buffers(10, 0.001f, 0.001f));
  EXPECT_EQ(out.left.back(), 0.001f);
}
