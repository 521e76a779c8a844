#include "caddow_tube/CTubeWarmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using caddow::CTubeWarmer;

namespace {

double safeRoot(double v) {
  if (v > 1e-9) return std::sqrt(v);
  if (v < -1e-9) return std::sqrt(-v);
  return 0.0;
}

// The warmer's curve worked out in double precision from its drive setting.
struct Curve {
  double e, c0, c1, q1, q2, q3, g;

  explicit Curve(double setting) {
    const double drive = 9.9 * setting + 0.1;
    const double k = 12.0 / drive;
    const double k2 = k * 2.0 * 780.0 / 33.0;
    const double d = 2.0 * k * k - 1.0;
    e = safeRoot(d) + 1.0;
    c0 = (2.0 - e) * 0.5;
    c1 = (k * k - e + 1.0) * 0.5;
    const double e2 = e / safeRoot(2.0 * safeRoot(d) - 2.0 * k * k);
    const double l = e2 * e2 + 1.0;
    q1 = -k2 / safeRoot(l);
    q3 = 2.0 * e2 * k2 / safeRoot(l);
    q2 = k2 * k2 / l;
    const double p = 2.0 * q1 + safeRoot(4.0 * q2 + 2.0 * q3 - 1.0);
    g = 2.0 / (p + 1.0);
  }

  double positive(double x) const { return (safeRoot((e - x) * x + c1) + c0) * g; }
  double negative(double x) const { return -((safeRoot(q2 - (x + q3) * x) + q1) * g); }
  double operator()(double x) const { return x >= 0.0 ? positive(x) : negative(x); }

  // The single-precision stage sums terms of the size of q1 and c0 that
  // cancel near the curve's value, so its error scales with them.
  double tolerance() const { return 2e-7 * 8.0 * g * (std::fabs(q1) + std::fabs(c0)) + 1e-6; }
};

double highPass(double rate) { return 0.1 * rate / (0.1 * rate + 1.0); }

float processed(CTubeWarmer& tube, int channel, float x) {
  float out = std::numeric_limits<float>::quiet_NaN();
  tube.process(channel, x, &out);
  return out;
}

}  // namespace

// From rest the first output is the curve through one DC-blocker step, held
// at -1 from below and not at all from above.
TEST(CaddowTubeWarmerTest, FirstSampleFollowsTheCurve) {
  const float settings[] = {0.f, 0.25f, 0.5f, 1.f};
  const float inputs[] = {1.f, 0.5f, 0.1f, 0.01f, -0.01f, -0.1f, -0.5f, -0.8f, -1.f, -3.f, 3.f, 20.f};
  for (float setting : settings) {
    const Curve curve(setting);
    for (float x : inputs) {
      SCOPED_TRACE(testing::Message() << "setting " << setting << " x " << x);
      for (int channel : {0, 1}) {
        CTubeWarmer tube(44100);
        tube.setParam(CTubeWarmer::kDrive, setting);
        const double expected = std::max(curve(x) * highPass(44100), -1.0);
        EXPECT_NEAR(processed(tube, channel, x), expected, curve.tolerance() * std::max(1.0, std::fabs((double)x)));
      }
    }
  }
}

// The lowest drive is nearly linear; the highest squeezes the positive half
// and stretches the negative one.
TEST(CaddowTubeWarmerTest, CurveAtTheEndsOfTheDriveRange) {
  struct Case {
    float setting, x, curve;
  };
  const Case cases[] = {{0.f, 1.f, 0.994f}, {0.f, -1.f, -1.006f}, {1.f, 1.f, 0.31f}, {1.f, -1.f, -1.52f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << " x " << c.x);
    EXPECT_NEAR(Curve(c.setting)(c.x), c.curve, 0.005);
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, c.setting);
    EXPECT_NEAR(processed(tube, 0, c.x), std::max(c.curve * highPass(44100), -1.0), 0.005);
  }
  // Below -1 only the held output shows; a smaller input shows the stretch.
  CTubeWarmer tube(44100);
  tube.setParam(CTubeWarmer::kDrive, 1.f);
  EXPECT_NEAR(processed(tube, 0, -0.6f), Curve(1.0).negative(-0.6) * highPass(44100), 1e-5);
  EXPECT_LT(processed(tube, 1, -0.6f), -0.6f);
}

// Setting, mapping and guard of the two parameter types.
TEST(CaddowTubeWarmerTest, ParametersMapAndHoldToTheirRange) {
  CTubeWarmer tube(44100);
  EXPECT_FLOAT_EQ(tube.getParam(CTubeWarmer::kDrive), 0.1f);
  EXPECT_EQ(tube.getParam(CTubeWarmer::kTapeAmount), 0.f);
  EXPECT_EQ(tube.getParam(7), 0.f);
  struct Case {
    float value, drive;
  };
  const Case cases[] = {{0.f, 0.1f}, {0.5f, 5.05f}, {1.f, 10.f}, {-3.f, 0.1f}, {40.f, 10.f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.1f}};
  for (const Case& c : cases) {
    tube.setParam(CTubeWarmer::kDrive, c.value);
    EXPECT_FLOAT_EQ(tube.getParam(CTubeWarmer::kDrive), c.drive) << c.value;
    EXPECT_TRUE(std::isfinite(processed(tube, 0, 0.7f))) << c.value;
  }
  tube.setParam(CTubeWarmer::kTapeAmount, 0.3f);
  EXPECT_FLOAT_EQ(tube.getParam(CTubeWarmer::kTapeAmount), 0.3f);
  tube.setParam(5, 0.9f);  // ignored
  EXPECT_FLOAT_EQ(tube.getParam(CTubeWarmer::kTapeAmount), 0.3f);
}

// Two drive changes before a sample design the curve once, for the last.
TEST(CaddowTubeWarmerTest, TheCurveFollowsTheLatestDrive) {
  CTubeWarmer changed(44100), fresh(44100);
  processed(changed, 0, 0.f);
  changed.setParam(CTubeWarmer::kDrive, 0.2f);
  changed.setParam(CTubeWarmer::kDrive, 0.8f);
  fresh.setParam(CTubeWarmer::kDrive, 0.8f);
  for (float x : {0.4f, -0.3f, 0.9f, -0.05f}) EXPECT_EQ(processed(changed, 0, x), processed(fresh, 0, x)) << x;
}

// A constant input decays at the output by the high-pass coefficient
// 0.1 rate / (0.1 rate + 1) per sample, at the rate of the latest design.
TEST(CaddowTubeWarmerTest, DcBlockerDecaysAtItsRate) {
  struct Case {
    int32_t constructed;
    float later;
    double rate;
  };
  const Case cases[] = {{44100, 0.f, 44100}, {0, 0.f, 44100}, {96000, 0.f, 96000}, {44100, 192000.f, 192000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    CTubeWarmer tube(c.constructed);
    tube.setParam(CTubeWarmer::kDrive, 0.4f);
    if (c.later > 0.f) {
      processed(tube, 0, 0.f);  // designs at the constructed rate
      tube.setSampleRate(c.later);
      processed(tube, 0, 0.f);
      tube.restart();
      // The rate alone changes nothing until the drive is designed again.
      float first = processed(tube, 0, 0.5f);
      EXPECT_NEAR(processed(tube, 0, 0.5f) / first, highPass(44100), 1e-6);
      tube.setParam(CTubeWarmer::kDrive, 0.41f);
      tube.restart();
    }
    const float y = processed(tube, 0, 0.5f);
    double expected = y;
    for (int n = 1; n < 2000; ++n) {
      expected *= highPass(c.rate);
      // Single-precision steps drift by a few units in the last place each.
      ASSERT_NEAR(processed(tube, 0, 0.5f), expected, 1e-4 * std::fabs(y)) << "sample " << n;
    }
    EXPECT_NEAR(processed(tube, 0, 0.5f) / y, std::pow(highPass(c.rate), 2000), 1e-3);
  }
}

// Silence after a loud passage settles to exactly 0 (no denormals) at every
// drive; a stage at rest gives next to nothing for 0 (the curve's terms
// cancel there only to single precision).
TEST(CaddowTubeWarmerTest, SilenceSettlesToZero) {
  for (float setting : {0.f, 0.3f, 0.7f, 1.f}) {
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, setting);
    EXPECT_NEAR(processed(tube, 0, 0.f), 0.f, 1e-6) << setting;
    for (int n = 0; n < 4410; ++n) processed(tube, 0, 0.9f * std::sin(0.05f * n) + 0.3f);
    float out = 1.f;
    for (int n = 0; n < 200000; ++n) {
      out = processed(tube, 0, 0.f);
      ASSERT_TRUE(out == 0.f || std::fabs(out) >= std::numeric_limits<float>::min()) << setting << " n " << n;
    }
    EXPECT_EQ(out, 0.f) << setting;
  }
}

// reset clears only the tape low-pass; restart also the DC blocker.
TEST(CaddowTubeWarmerTest, ResetKeepsTheDcBlockerRestartClearsIt) {
  CTubeWarmer tube(44100);
  tube.setParam(CTubeWarmer::kDrive, 0.6f);
  const float first = processed(tube, 0, 0.5f);
  tube.processTape(0, 1.f, nullptr);
  tube.reset();
  EXPECT_NEAR(processed(tube, 0, 0.5f), first * highPass(44100), 1e-6);
  const double b = 0.34 * 0.4 + 0.6;
  EXPECT_NEAR(tube.processTape(0, 1.f, nullptr), b * b, 1e-6);  // from rest again

  tube.restart();
  EXPECT_EQ(processed(tube, 0, 0.5f), first);
  EXPECT_NEAR(tube.processTape(0, 0.f, nullptr), 0.f, 1e-17);  // only the guard offsets
}

// The stereo form keeps the latest design and takes both samples' branch
// from the larger one; each channel keeps its own DC blocker.
TEST(CaddowTubeWarmerTest, StereoFormChoosesOneBranchForBoth) {
  const Curve curve(1.0);
  const double hp = highPass(44100);
  struct Case {
    float left, right;
    bool positive;
  };
  const Case cases[] = {{0.5f, -0.5f, true}, {-0.5f, 0.2f, true}, {-0.5f, -0.2f, false}, {0.f, -0.7f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.right);
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, 1.f);
    processed(tube, 0, 0.f);
    processed(tube, 1, 0.f);
    tube.setParam(CTubeWarmer::kDrive, 0.f);  // not designed by the stereo form
    float left = 9.f, right = 9.f;
    tube.processStereo(c.left, c.right, &left, &right);
    auto expected = [&](double x) {
      return std::max((c.positive ? curve.positive(x) : curve.negative(x)) * hp, -1.0);
    };
    EXPECT_NEAR(left, expected(c.left), 1e-5);
    EXPECT_NEAR(right, expected(c.right), 1e-5);
  }
}

// The tape low-pass against its two recursions.
TEST(CaddowTubeWarmerTest, TapeLowPassFollowsItsRecursion) {
  struct Case {
    float amount, feedback;
    bool throughProcessTape;
  };
  const Case cases[] = {{0.f, 0.f, true}, {0.5f, 0.f, true}, {0.f, 0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << " feedback " << c.feedback);
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kTapeAmount, c.amount);
    const double b = static_cast<float>(0.34 * (c.amount > 0.f ? 0.7 : 0.4) + 0.6);
    double s1 = 0.0, s2 = 0.0;
    for (int n = 0; n < 200; ++n) {
      const double x = n < 100 ? 0.8 * std::sin(0.3 * n) : 0.0;
      s1 = s1 + ((c.feedback / (1.0 - b) + c.feedback) * (s1 - s2) + (x - s1)) * b + 1e-18;
      s2 = s2 + (s1 - s2) * b + 1e-18;
      float out = 0.f;
      const float got = c.throughProcessTape ? tube.processTape(1, (float)x, &out)
                                             : tube.lowPass(1, (float)x, (float)b, c.feedback);
      ASSERT_NEAR(got, s2, 1e-5) << "sample " << n;
      if (c.throughProcessTape) {
        ASSERT_EQ(out, got);
      }
    }
  }
  CTubeWarmer tube(44100);
  float left = 0.f, right = 0.f;
  const float returned = tube.processTapeStereo(1.f, 0.5f, &left, &right);
  const double b = static_cast<float>(0.34 * 0.4 + 0.6);
  EXPECT_NEAR(left, b * b, 1e-6);
  EXPECT_NEAR(right, 0.5 * b * b, 1e-6);
  EXPECT_EQ(returned, right);
}

// A non-finite sample enters as silence and an absurd one is held to 1000,
// in every form; the memories stay finite.
TEST(CaddowTubeWarmerTest, BadSamplesEnterAsSilenceOrHeld) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float bad, standsFor;
  };
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.f}, {inf, 0.f}, {-inf, 0.f}, {1e30f, 1000.f},
                        {-1e30f, -1000.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bad);
    CTubeWarmer hit(44100), twin(44100);
    for (CTubeWarmer* t : {&hit, &twin}) t->setParam(CTubeWarmer::kDrive, 0.9f);
    for (int n = 0; n < 300; ++n) {
      const float x = 0.6f * std::sin(0.1f * n);
      const bool at = n == 100;
      const float a = processed(hit, 0, at ? c.bad : x), b = processed(twin, 0, at ? c.standsFor : x);
      ASSERT_EQ(a, b) << "sample " << n;
      ASSERT_TRUE(std::isfinite(a));
      float l1, r1, l2, r2;
      hit.processStereo(x, at ? c.bad : x, &l1, &r1);
      twin.processStereo(x, at ? c.standsFor : x, &l2, &r2);
      ASSERT_EQ(l1, l2);
      ASSERT_EQ(r1, r2);
      ASSERT_EQ(hit.processTape(0, at ? c.bad : x, nullptr), twin.processTape(0, at ? c.standsFor : x, nullptr));
    }
  }
}
