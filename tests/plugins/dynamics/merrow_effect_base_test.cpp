// The Merrow effect base: the meter readings a host gets above the
// parameters, the fall fixed at construction, and the resume that applies
// the rate again and puts every stage at rest.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "CMerrowEffect.h"

namespace {

// Stands in for a real effect: audio processing is empty, setters reach the base's meters, and two
// counters record which overrides the base calls.
struct ProbeEffect : CMerrowEffect {
  static constexpr VstInt32 kNumParams = 3;
  ProbeEffect() : CMerrowEffect(nullptr, kNumParams, CCONST('M', 'b', 's', 't'), "Merrow Base Probe") {
    static constexpr ParameterRow kRows[kNumParams] = {
        {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
        {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
        {"Mix", kUnitPercent, 0.f, 100.f, 25.f, kTaperLinear},
    };
    defineParameters(kRows);
    completeConstruction();
  }
  void processBlock(float**, float**, VstInt32, VstInt32, VstInt32) override {}
  void setSampleRate(float rate) override {
    ++sampleRateCalls;
    // Forwarding keeps the base's own rate handling at work, so the counter observes without
    // replacing it.
    CMerrowEffect::setSampleRate(rate);
  }
  void resetDspObjects() override { ++resets; }
  void setMeters(const float (&levels)[kMeterSlots]) {
    for (int k = 0; k < kMeterSlots; ++k) meterLevels[k] = levels[k];
  }
  static void followed(float& m, float v, double fall) { follow(m, v, fall); }
  static VstInt32 rateOf(float rate) { return processingRateOf(rate); }
  int sampleRateCalls = 0;
  int resets = 0;
};

}  // namespace

TEST(MerrowEffectBase, MetersRideAboveTheParameters) {
  ProbeEffect effect;
  const VstInt32 n = ProbeEffect::kNumParams;
  // The first four slots read back raised to 0.485, so 0.25 gives about 0.51; the fifth reads back
  // as stored, even when negative.
  const float levels[5] = {0.25f, 0.5f, 1.f, 0.f, 0.7f};
  effect.setMeters(levels);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(effect.getParameter(n + 6 + k), std::pow(levels[k], 0.485f)) << k;
  EXPECT_EQ(effect.getParameter(n + 10), 0.7f);
  const float negative[5] = {-0.5f, 0.f, 0.f, 0.f, -0.2f};
  effect.setMeters(negative);
  EXPECT_EQ(effect.getParameter(n + 6), 0.f);  // no level below silence
  EXPECT_EQ(effect.getParameter(n + 10), -0.2f);
  EXPECT_FLOAT_EQ(effect.getParameter(2), 0.25f);  // the parameters stay below
  // n + 5 and n + 11 sit just outside the five meters. The values near INT_MIN catch an index
  // check that subtracts first and overflows.
  for (VstInt32 index : {n, n + 5, n + 11, -1, INT_MIN, INT_MIN + 3, INT_MAX}) EXPECT_EQ(effect.getParameter(index), 0.f) << index;
}

TEST(MerrowEffectBase, MetersFallFromTheirPeaksAndIgnoreWhatIsNotFinite) {
  ProbeEffect effect;
  const double fall = effect.meterFallFactor();
  // 0.8 s is 35280 frames at 44100 Hz, so the factor per frame is about 0.999935.
  EXPECT_NEAR(std::pow(fall, 0.8 * 44100.0), 0.1, 1e-12);  // 20 dB in 0.8 s
  effect.setSampleRate(96000.f);
  EXPECT_EQ(effect.meterFallFactor(), fall);  // fixed at construction
  float m = 0.5f;
  ProbeEffect::followed(m, 0.75f, fall);
  EXPECT_EQ(m, 0.75f);
  ProbeEffect::followed(m, 0.25f, fall);
  // The decayed peak still exceeds 0.25, so it wins. The product is formed in double and rounded
  // once to float, which the exact comparison relies on.
  EXPECT_EQ(m, (float)(0.75f * fall));
  for (float v : {INFINITY, NAN}) {
    // A non-finite value counts as no new peak: the meter just decays one more step.
    const float before = m;
    ProbeEffect::followed(m, v, fall);
    EXPECT_EQ(m, (float)(before * fall)) << v;
  }
  struct Case {
    float host;
    VstInt32 rate;
  };
  // Fractions are cut off, and both a rate below 44100 and NaN give 44100.
  for (const Case& c : {Case{96000.f, 96000}, Case{48000.7f, 48000}, Case{22050.f, 44100}, Case{NAN, 44100}})
    EXPECT_EQ(ProbeEffect::rateOf(c.host), c.rate) << c.host;
}

TEST(MerrowEffectBase, SuspendAndResumeApplyTheRateAgain) {
  ProbeEffect effect;
  effect.setSampleRate(48000.f);
  // Drops the call just made, so only those caused by the dispatcher count.
  effect.sampleRateCalls = 0;
  effect.dispatcher(effMainsChanged, 0, 0, nullptr, 0);  // suspend
  EXPECT_EQ(effect.sampleRateCalls, 1);
  EXPECT_EQ(effect.resets, 0);
  // A nonzero delay makes the final check meaningful: resume has to clear it.
  effect.setInitialDelay(64);
  effect.dispatcher(effMainsChanged, 0, 1, nullptr, 0);  // resume
  EXPECT_EQ(effect.sampleRateCalls, 2);
  EXPECT_EQ(effect.resets, 1);
  EXPECT_EQ(effect.getSampleRate(), 48000.f);
  EXPECT_EQ(effect.getAeffect()->initialDelay, 0);
}
