// The valve drive: the power-law drive, the shared signed gate with its
// attack and release laws and floor, the cookbook filter pair, the output
// law, the switches and the Crustifier's delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CDriver.h"
#include "ChannelTestSupport.h"
#include "ImpulseTable.h"

namespace {

// Every stage off, output at 0 dB.
void plain(CDriver& d) {
  // The output law is 10^(2x - 1), so 0.5 gives a factor of exactly 1 and the stage under test is
  // heard unscaled.
  d.setParam(CDriver::kOutput, 0.5f);
  d.setParam(CDriver::kDriverIn, 0.f);
  d.setParam(CDriver::kFilterIn, 0.f);
  d.setParam(CDriver::kGateIn, 0.f);
  d.setParam(CDriver::kGateThreshold, 0.f);
  d.setParam(CDriver::kCrustifier, 0.f);
}

// Sends one sample through one channel and drops the gate gain that process returns. The gate is
// shared, so a call on either channel moves it for both.
float run(CDriver& d, float x, int channel = 0) {
  float out = 0.f;
  d.process(channel, x, &out);
  return out;
}

}  // namespace

TEST(SkarnDriver, DriveIsAScaledPowerLaw) {
  struct Case {
    float drive, driverIn, input;
    double expected;
  };
  // The expected value is a * |x|^a with the sign of x, where a = 0.9 - 0.7 * drive. A drive of
  // 0.5 gives a = 0.55, so -0.25 becomes -0.55 * 0.25^0.55. The law does not run on to the bottom:
  // at 0.01 the sample passes unchanged.
  const Case cases[] = {
      {1.f, 1.f, 0.1f, 0.2 * std::pow(0.1, 0.2)},  // about 0.126
      {1.f, 1.f, -1.f, -0.2},
      {0.19f, 1.f, 0.5f, 0.767 * std::pow(0.5, 0.767)},
      {0.5f, 1.f, -0.25f, -0.55 * std::pow(0.25, 0.55)},
      {0.01f, 1.f, 0.3f, 0.3},  // at or below 0.01: no shaping
      {1.f, 0.5f, 0.3f, 0.3},   // the switch must be above 0.5
      {1.f, 0.f, -0.7f, -0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drive << " " << c.driverIn << " " << c.input);
    CDriver d(44100);
    plain(d);
    d.setParam(CDriver::kDrive, c.drive);
    d.setParam(CDriver::kDriverIn, c.driverIn);
    EXPECT_NEAR(run(d, c.input), c.expected, 2e-6);
  }
}

TEST(SkarnDriver, OutputLawAndClamping) {
  // Values outside 0 to 1 are held at the nearer end, so 2 acts as 1 and gives 10. NaN has no
  // nearer end and counts as 0, giving 0.1.
  const std::pair<float, double> cases[] = {{0.5f, 1.0}, {1.f, 10.0}, {0.f, 0.1}, {0.75f, std::pow(10.0, 0.5)},
                                            {2.f, 10.0}, {-1.f, 0.1}, {NAN, 0.1}};
  for (const auto& c : cases) {
    CDriver d(44100);
    plain(d);
    d.setParam(CDriver::kOutput, c.first);
    EXPECT_NEAR(d.getOutputGain(), c.second, c.second * 1e-6) << c.first;
    EXPECT_NEAR(run(d, 0.25f), 0.25 * c.second, 0.25 * c.second * 1e-6) << c.first;
  }
  CDriver d(44100);
  d.setParam(CDriver::kOutput, 0.5f);
  EXPECT_EQ(d.getOutputGain(), 1.f);
}

TEST(SkarnDriver, SettingLaws) {
  CDriver d(48000);
  // Both frequencies are exponential in the setting: the low-pass is 100 * 220^x, from 100 to
  // 22000 Hz, and the high-pass is 20 * 500^x, from 20 to 10000 Hz.
  d.setParam(CDriver::kLowPass, 1.f);
  EXPECT_NEAR(d.getLowPassHz(), 22000.0, 0.05);
  d.setParam(CDriver::kLowPass, 0.f);
  EXPECT_NEAR(d.getLowPassHz(), 100.0, 1e-4);
  d.setParam(CDriver::kHighPass, 1.f);
  EXPECT_NEAR(d.getHighPassHz(), 10000.0, 0.02);
  d.setParam(CDriver::kFilterSlope, 0.2f);
  EXPECT_NEAR(d.getQ(), 1.0, 1e-6);
  d.setParam(CDriver::kGateThreshold, 1.f);
  EXPECT_NEAR(d.getGateThreshold(), 0.45f, 1e-6);
  d.setParam(CDriver::kGateAttack, 0.5f);  // 20 ms
  // The attack factor is above 1 and the release factor below it, each applied once per call. 20
  // ms at 48000 Hz is 960 calls, so 960 multiplications raise the gain tenfold.
  EXPECT_NEAR(d.getAttackFactor(), std::pow(10.0, 1.0 / (0.020 * 48000)), 1e-7);
  d.setParam(CDriver::kGateRelease, 1.f);  // 4000 ms
  EXPECT_NEAR(d.getReleaseFactor(), 1.0 / std::pow(10.0, 1.0 / (4.0 * 48000)), 1e-9);
}

// The gate lowers its gain by 10 per release time and raises it by 10 per
// attack time, counted in calls; the signed sample decides, and the gain
// never goes below 0.001.
TEST(SkarnDriver, GateFollowsTheSignedSampleWithItsLaws) {
  CDriver d(44100);
  plain(d);
  d.setParam(CDriver::kGateIn, 1.f);
  d.setParam(CDriver::kGateThreshold, 0.5f);  // 0.12
  d.setParam(CDriver::kGateAttack, 0.f);      // 1 ms: 44.1 calls
  d.setParam(CDriver::kGateRelease, 0.f);     // 50 ms: 2205 calls
  EXPECT_NEAR(d.getGateThreshold(), 0.12f, 1e-7);
  // A loud negative sample is below the threshold.
  for (int i = 0; i < 2205; ++i) d.stepGate(-0.9f);
  // The gain starts at 1, and 2205 calls are exactly one release time, hence 0.1. The sample was
  // loud, but negative, so it counted as below the threshold.
  EXPECT_NEAR(d.getGateGain(), 0.1, 1e-4);
  // 44 calls stay just short of the 44.1 that would bring the gain back to 1, so the law is
  // measured before the upper limit can hide it.
  for (int i = 0; i < 44; ++i) d.stepGate(0.5f);
  EXPECT_NEAR(d.getGateGain(), 0.1 * std::pow(10.0, 44 / 44.1), 1e-4);
  for (int i = 0; i < 100000; ++i) d.stepGate(0.f);
  // Without a floor, 100000 calls would lower the gain by about 45 powers of ten. It stops within
  // one release step of 0.001: above the floor, but too close for another step.
  EXPECT_GT(d.getGateGain(), 0.001f);
  EXPECT_LT(d.getGateGain(), 0.001f / d.getReleaseFactor() + 1e-7);
  // At the floor the gain stays put; the output carries it.
  const float g = d.getGateGain();
  float out = 0.f;
  EXPECT_EQ(d.process(0, 0.05f, &out), g);
  EXPECT_EQ(d.getGateGain(), g);
  EXPECT_NEAR(out, 0.05f * g, 1e-9);

  // A sine whose peaks pass the threshold: the gain rises over positive and
  // falls over negative half-waves.
  CDriver s(44100);
  plain(s);
  s.setParam(CDriver::kGateIn, 1.f);
  s.setParam(CDriver::kGateThreshold, 0.2f);
  s.setParam(CDriver::kGateAttack, 0.3f);
  s.setParam(CDriver::kGateRelease, 0.f);
  // Nine release times bring the gain down to the floor, which leaves room for it to rise during
  // the first positive half-wave.
  for (int i = 0; i < 20000; ++i) s.stepGate(-0.5f);
  float previous = s.getGateGain();
  for (int n = 0; n < 441; ++n) {
    const float x = 0.8f * (float)std::sin(2 * M_PI * n / 441.0);
    s.stepGate(x);
    // Samples from 0 up to the threshold are not checked. A gain already at 1 is exempt from
    // rising, since it can go no higher.
    if (x < 0.f) {
      EXPECT_LT(s.getGateGain(), previous) << n;
    } else if (x >= s.getGateThreshold() && previous < 1.f) {
      EXPECT_GT(s.getGateGain(), previous) << n;
    }
    previous = s.getGateGain();
  }
}

TEST(SkarnDriver, GateIsOffWithoutItsSwitchOrAtThresholdZero) {
  struct Case {
    float gateIn, threshold;
  };
  for (const Case c : {Case{0.f, 0.5f}, Case{0.4f, 0.5f}, Case{1.f, 0.f}}) {
    CDriver d(44100);
    plain(d);
    d.setParam(CDriver::kGateIn, c.gateIn);
    d.setParam(CDriver::kGateThreshold, c.threshold);
    d.setParam(CDriver::kGateRelease, 0.f);
    // With the shortest release, a gate that was still working would have dropped by more than two
    // powers of ten over 5000 calls, so an exact 1 shows that it is off.
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(d.stepGate(-0.5f), 1.f);
    EXPECT_EQ(run(d, 0.001f), 0.001f);
  }
}

// The filter pair against the cookbook high-pass and low-pass at several
// settings and rates.
TEST(SkarnDriver, FiltersMatchTheCookbookPair) {
  struct Case {
    double rate;
    float hp, lp, slope;
  };
  const Case cases[] = {{44100, 0.f, 0.6586f, 0.2f},
                        {48000, 0.3f, 0.6f, 0.f},
                        {96000, 0.5f, 0.9f, 1.f},
                        {192000, 0.1f, 1.f, 0.4f},
                        {32000, 0.2f, 0.5f, 0.2f}};
  const double probes[] = {30, 100, 300, 1000, 3000, 8000, 14000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    CDriver d(44100);
    plain(d);
    d.setSampleRate((float)c.rate);
    d.setParam(CDriver::kFilterIn, 1.f);
    d.setParam(CDriver::kHighPass, c.hp);
    d.setParam(CDriver::kLowPass, c.lp);
    d.setParam(CDriver::kFilterSlope, c.slope);
    std::vector<float> h(32768);
    // The impulse response of the filter pair is collected on channel 0 and later evaluated at
    // each probe frequency.
    for (size_t n = 0; n < h.size(); ++n) h[n] = run(d, n == 0 ? 1.f : 0.f);
    const double q = 0.5 + 2.5 * c.slope;
    // For the first row this gives 20 Hz and about 3490 Hz, with a Q of 0.5 + 2.5 * 0.2 = 1. The
    // sections run in series, so their decibel values are added below.
    const double hpHz = 20 * std::pow(500.0, c.hp), lpHz = 100 * std::pow(220.0, c.lp);
    for (double f : probes) {
      if (f >= c.rate / 2) continue;
      const double want = channel_test::sectionDb(channel_test::highPass(hpHz, q, c.rate), f, c.rate) +
                          channel_test::sectionDb(channel_test::lowPass(lpHz, q, c.rate), f, c.rate);
      EXPECT_NEAR(channel_test::responseDb(h, f, c.rate), want, 0.02) << f;
    }
  }
}

// Above half the sample rate the low-pass stays a low-pass: it is held just
// below the Nyquist frequency.
TEST(SkarnDriver, LowPassBeyondNyquistStaysALowPass) {
  CDriver d(22050);
  plain(d);
  d.setParam(CDriver::kFilterIn, 1.f);
  d.setParam(CDriver::kLowPass, 1.f);  // 22000 Hz at 22050 Hz
  d.setParam(CDriver::kHighPass, 0.f);
  d.setParam(CDriver::kFilterSlope, 0.2f);
  // The limit is 0.499 times the rate: about 11003 Hz at 22050, so 22000 is lowered, but about
  // 22006 Hz at 44100, so 22000 passes unchanged.
  EXPECT_DOUBLE_EQ(CDriver::limitFrequency(22000.0, 22050.0), 0.499 * 22050.0);
  EXPECT_DOUBLE_EQ(CDriver::limitFrequency(22000.0, 44100.0), 22000.0);
  std::vector<float> h(16384);
  for (size_t n = 0; n < h.size(); ++n) h[n] = run(d, n == 0 ? 1.f : 0.f);
  EXPECT_NEAR(channel_test::responseDb(h, 1000, 22050), 0.0, 0.05);
  for (float v : h) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LT(std::fabs(h.back()), 1e-6f);
}

TEST(SkarnDriver, FilterSwitchOffLeavesTheSectionsAsTheyWere) {
  CDriver d(44100);
  plain(d);
  d.setParam(CDriver::kFilterIn, 1.f);
  d.setParam(CDriver::kOutput, 0.75f);
  for (int n = 0; n < 100; ++n) run(d, (float)std::sin(n * 0.1), n & 1);
  // These are copies, taken while the sections hold live history. With the switch off the sections
  // must not run at all, so the fields still match after another 100 samples.
  const DriverSection hp0 = d.highPass(0), lp1 = d.lowPass(1);
  d.setParam(CDriver::kFilterIn, 0.5f);  // off: the switch must be above 0.5
  for (int n = 0; n < 100; ++n) EXPECT_NEAR(run(d, 0.2f, n & 1), 0.2f * d.getOutputGain(), 1e-7);
  EXPECT_EQ(d.highPass(0).x1, hp0.x1);
  EXPECT_EQ(d.highPass(0).y1, hp0.y1);
  EXPECT_EQ(d.lowPass(1).y2, lp1.y2);
}

// With the Crustifier on, the signal after the drive comes through its
// response 31 samples late; at 0 the convolver is not called at all.
TEST(SkarnDriver, CrustifierDelaysThroughTheSelectedResponse) {
  struct Case {
    float x;
    int entry;  // -1: the stage is off
  };
  // The entry is the whole part of 7x. The settings sit halfway between steps, such as 2.5 / 7 for
  // entry 2, so rounding cannot tip one into its neighbour. Entry 7 needs the full 1, and 0 is off
  // rather than entry 0.
  const Case cases[] = {{0.f, -1},     {0.5f / 7, 0}, {1.5f / 7, 1}, {2.5f / 7, 2}, {3.5f / 7, 3},
                        {4.5f / 7, 4}, {5.5f / 7, 5}, {6.5f / 7, 6}, {1.f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CDriver d(44100);
    plain(d);
    d.setParam(CDriver::kCrustifier, c.x);
    // 80 samples less the delay of 31 leave 49 for the response. That covers entries 0 to 5 whole,
    // the longest having 48 taps, and the beginning of the longer entries 6 and 7.
    std::vector<float> y(80);
    for (size_t n = 0; n < y.size(); ++n) y[n] = run(d, n == 0 ? 1.f : 0.f);
    if (c.entry < 0) {
      EXPECT_EQ(y[0], 1.f);
      for (size_t n = 1; n < y.size(); ++n) EXPECT_NEAR(y[n], 0.f, 1e-12);
      continue;
    }
    // Audio runs through channel 0 alone, yet the setting must reach both convolvers.
    EXPECT_EQ(d.convolver(0).getRequestedIndex(), c.entry);
    EXPECT_EQ(d.convolver(1).getRequestedIndex(), c.entry);
    const ImpulseEntry& e = kImpulseTable[c.entry];
    for (size_t n = 0; n < 31; ++n) EXPECT_NEAR(y[n], 0.f, 1e-12);
    for (size_t n = 31; n < y.size() && n - 31 < (size_t)e.length; ++n)
      EXPECT_NEAR(y[n], 1.1220185 * e.gain * e.samples[n - 31], 2e-6) << n;
  }
}

TEST(SkarnDriver, RateChangeRedesignsButKeepsGateFactors) {
  CDriver d(44100);
  d.setParam(CDriver::kGateAttack, 0.f);
  const double attack = d.getAttackFactor();
  d.setParam(CDriver::kHighPass, 0.f);
  d.setSampleRate(32000.f);
  EXPECT_EQ(d.getSampleRate(), 32000.f);
  EXPECT_NEAR(d.highPass(0).w, 2 * M_PI * 20 / 32000, 1e-7);
  EXPECT_NEAR(d.highPass(1).w, 2 * M_PI * 20 / 32000, 1e-7);
  // The factor still belongs to 44.1 calls per tenfold rise, so at 32000 Hz the same attack lasts
  // about 1.38 ms instead of 1 ms.
  EXPECT_EQ(d.getAttackFactor(), attack);
}

// The stereo block form gives process's bits, left then right each sample,
// with every stage in or out, across uneven splits and both rates.
TEST(SkarnDriver, StereoBlockFormGivesThePerSampleBits) {
  std::vector<float> signal(4000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.7 * std::sin(0.021 * (double)i) * std::sin(0.0011 * (double)i)) + (i % 173 == 0 ? 0.9f : 0.f);
  // Lengths of 16 and 256 and their neighbours make blocks start and end at uneven places in the
  // convolver's 16-sample schedule.
  const int splits[] = {1, 16, 17, 256, 5, 255, 31};
  struct Setting {
    float gateIn, drive, driverIn, crustifier, filterIn;
  };
  const Setting settings[] = {{0, 0, 0, 0, 0},    {1, 0.5f, 1, 0.3f, 1}, {1, 0.8f, 0, 0, 1},    {0, 0.3f, 1, 1, 0},
                              {1, 0.5f, 1, 0, 0}, {0, 0.5f, 1, 0.3f, 0}, {1, 0, 0, 0.3f, 0}, {0, 0, 0, 0.3f, 1}};
  for (float rate : {44100.f, 96000.f})
    for (const Setting& st : settings) {
      CDriver ref((int32_t)rate), run((int32_t)rate);
      for (CDriver* d : {&ref, &run}) {
        d->setSampleRate(rate);
        d->setParam(CDriver::kGateIn, st.gateIn);
        d->setParam(CDriver::kGateThreshold, 0.4f);
        d->setParam(CDriver::kGateAttack, 0.2f);
        d->setParam(CDriver::kGateRelease, 0.1f);
        d->setParam(CDriver::kDrive, st.drive);
        d->setParam(CDriver::kDriverIn, st.driverIn);
        d->setParam(CDriver::kCrustifier, st.crustifier);
        d->setParam(CDriver::kFilterIn, st.filterIn);
        d->setParam(CDriver::kHighPass, 0.3f);
        d->setParam(CDriver::kLowPass, 0.6f);
        d->setParam(CDriver::kOutput, 0.6f);
      }
      std::vector<float> left(signal), right(signal);
      // The right side is the left turned over and scaled, so the shared gate, which goes by the
      // signed sample, often gets opposite decisions within one sample pair.
      for (float& x : right) x *= -0.6f;
      std::vector<float> expected[2] = {left, right}, got[2] = {left, right};
      std::vector<float> gains, blockGains;
      size_t at = 0;
      for (int k = 0; at < signal.size(); ++k) {
        const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
        float g = 0.f;
        // The channel loop must be the inner one. Each call steps the shared gate, so a stereo
        // sample moves it twice, left first; running the whole left side before the right would
        // give other gains. After the loops g comes from the last right sample, which the block
        // form must return.
        for (int i = 0; i < n; ++i)
          for (int c = 0; c < 2; ++c) g = ref.process(c, expected[c][at + i], &expected[c][at + i]);
        gains.push_back(g);
        blockGains.push_back(
            run.processBlockStereo(left.data() + at, right.data() + at, got[0].data() + at, got[1].data() + at, n));
        at += n;
      }
      // Comparing bytes is stricter than ==, which would take 0 and -0 as equal.
      for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < signal.size(); ++i)
          ASSERT_EQ(0, std::memcmp(&got[c][i], &expected[c][i], sizeof(float)))
              << rate << " Hz, setting " << (&st - settings) << ", channel " << c << ", sample " << i;
      EXPECT_EQ(gains, blockGains);
      EXPECT_EQ(ref.getGateGain(), run.getGateGain());
    }
}
