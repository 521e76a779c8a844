// The tube and tape shaper: its static curve seen through the first output
// after rest, the DC blocker, the limits and bad input.
#include "CTubeTapeDSP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The shaper's curve for drive setting dx and bias setting bx, written out
// from its definition in double precision.
struct Curve {
  double g, h2, h3, c84, u, v, scale;
  static double sr(double x) { return x > 1e-9 ? std::sqrt(x) : (x < -1e-9 ? std::sqrt(-x) : 0.0); }
  Curve(double dx, double bx) {
    const double D = 9.9 * dx + 0.1, B = 20.0 * bx - 10.0;
    const double k = 12.0 / D, G = k / (10.5 - B) * 23.636364;
    const double r1 = sr(2 * k * k - 1);
    g = r1 + 1;
    h2 = (2 - g) / 2;
    h3 = (k * k - g + 1) / 2;
    const double m1 = g / sr(2 * r1 - 2 * k * k), m = m1 * m1 + 1;
    u = -G / sr(m);
    c84 = G * G / m;
    v = 2 * G * m1 / sr(m);
    const double w = sr(4 * G * G / m + 2 * v - 1);
    scale = 2 / (2 * u + w + 1);
  }
  double at(double x) const {
    return x >= 0 ? (sr((g - x) * x + h3) + h2) * scale : -(sr(c84 - (x + v) * x) + u) * scale;
  }
};

constexpr double kRate = 44100.0;
const double kBlocker = 0.1 * kRate / (0.1 * kRate + 1);

}  // namespace

TEST(CTubeTapeDSP, FirstSampleAfterRestIsTheCurveThroughTheBlocker) {
  const double inputs[] = {-0.9, -0.5, -0.1, 0.05, 0.3, 0.8, 1.5};
  for (double dx : {0.0, 0.35, 0.7}) {
    for (double bx : {0.0, 0.75, 1.0}) {
      const Curve curve(dx, bx);
      for (double x : inputs) {
        CTubeTapeDSP stage(kRate);
        stage.setParam(0, float(dx));
        stage.setParam(1, float(bx));
        float out;
        stage.process(float(x), out);
        // The first sample's wobble moves the scale by 1e-4 sin(rate).
        const double wobble = 1.0 + 1e-4 * std::sin(kRate) / curve.scale;
        const double expected = std::max(-1.0, curve.at(x) * wobble * kBlocker);
        EXPECT_NEAR(out, expected, 5e-4 * std::max(1.0, std::fabs(expected)))
            << "drive " << dx << " bias " << bx << " x " << x;
      }
    }
  }
}

TEST(CTubeTapeDSP, SilenceSettlesToZeroAndOffsetsAreBlocked) {
  CTubeTapeDSP stage(kRate);
  stage.setParam(0, 0.7f);
  float out = 1.f;
  for (int n = 0; n < 10; ++n) stage.process(0.f, out);
  EXPECT_NEAR(out, 0.f, 1e-6f);
  // A constant input's offset decays with the blocker's 1.6 Hz corner; what
  // stays is the wobble of the scale: the running sum of 1e-4 sin(0.01 n)
  // swings by 1e-4 / (2 sin 0.005) around its mean, once per 200 pi samples.
  for (int n = 0; n < int(kRate) * 3; ++n) stage.process(0.4f, out);
  double sum = 0.0, peak = 0.0;
  const int cycles = 6283;
  for (int n = 0; n < cycles; ++n) {
    stage.process(0.4f, out);
    sum += out;
    peak = std::max(peak, double(std::fabs(out)));
  }
  EXPECT_LT(std::fabs(sum / cycles), 1e-4);
  const Curve curve(0.7, 0.5);
  const double ripple = 1e-4 / (2.0 * std::sin(0.005)) * curve.at(0.4) / curve.scale;
  EXPECT_LT(peak, 1.05 * ripple);
  EXPECT_GT(peak, 0.8 * ripple);
  for (int n = 0; n < int(kRate) * 10; ++n) stage.process(0.f, out);
  EXPECT_LT(std::fabs(out), 1e-6f);
  EXPECT_EQ(std::fpclassify(out) == FP_SUBNORMAL, false);
}

TEST(CTubeTapeDSP, LargeNegativeInputIsFlooredAndLargePositiveIsNot) {
  CTubeTapeDSP low(kRate), high(kRate);
  float out;
  low.process(-50.f, out);
  EXPECT_EQ(out, -1.f + 1e-29f);
  high.process(50.f, out);
  EXPECT_GT(out, 1.5f);
}

TEST(CTubeTapeDSP, ResetAndRateRestartTheOscillatorAndBlocker) {
  CTubeTapeDSP a(96000.0), b(96000.0);
  EXPECT_EQ(a.getSampleRate(), 96000.0);
  float out, ref;
  for (int n = 0; n < 500; ++n) a.process(0.5f * std::sin(n * 0.1f), out);
  a.reset();
  for (int n = 0; n < 100; ++n) {
    a.process(0.3f, out);
    b.process(0.3f, ref);
    ASSERT_EQ(out, ref) << n;
  }
  a.setSampleRate(22050.0);
  EXPECT_EQ(a.getSampleRate(), 44100.0);
  CTubeTapeDSP c(44100.0);
  a.process(0.2f, out);
  c.process(0.2f, ref);
  EXPECT_EQ(out, ref);
}

TEST(CTubeTapeDSP, BadAndAbsurdSamplesLeaveTheStateFinite) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float b : bad) {
    CTubeTapeDSP poisoned(kRate), clean(kRate);
    float p, c;
    for (int n = 0; n < 2000; ++n) {
      const float x = 0.5f * std::sin(n * 0.02f);
      poisoned.process(n == 10 ? b : x, p);
      clean.process(n == 10 ? 0.f : x, c);
      ASSERT_EQ(p, c) << n;
    }
  }
  CTubeTapeDSP stage(kRate);
  float out;
  stage.process(1e30f, out);
  EXPECT_TRUE(std::isfinite(out));
  for (int n = 0; n < 1000; ++n) stage.process(0.f, out);
  EXPECT_LT(std::fabs(out), 1e-3f);
}
