// The ceiling's static curve, worked out from its definition.
#include "CClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The sign is dropped for the powers and restored at the end, so the curve is odd. At -6 dB the
// factor r is about 0.501: 0.5 becomes 0.5^1.995, about 0.251, the divisor barely changes it, and
// raising to r and scaling by r gives about 0.25.
double curve(double x, double ceilingDb) {
  const double r = std::exp(ceilingDb * std::log(10.0) / 20.0);
  const double a = std::pow(std::fabs(x), 1.0 / r);
  const double y = std::pow(a / (a * a * 1e-4 + 1.0), r) * r;
  return x < 0 ? -y : y;
}

}  // namespace

TEST(CClipper, StaticCurveAtSeveralCeilings) {
  const double inputs[] = {0.0, 0.001, 0.25, -0.5, 1.0, -1.0, 2.0, 10.0, 150.0, -400.0};
  for (double db : {0.0, -6.0, -12.0, -32.0}) {
    CClipper clipper;
    clipper.setCeiling(float(db));
    for (double x : inputs) {
      float l, r;
      clipper.process(float(x), float(-x), l, r);
      // The expected value starts from the same float-rounded input that the clipper receives.
      const double expected = curve(float(x), db);
      EXPECT_NEAR(l, expected, 1e-6 * std::max(1.0, std::fabs(expected))) << db << " dB, x " << x;
      EXPECT_EQ(r, -l);
    }
  }
}

TEST(CClipper, CeilingSetsTheLevelOfOrdinarySignals) {
  CClipper clipper;
  float l, r;
  clipper.process(0.5f, 0.f, l, r);
  EXPECT_NEAR(l, 0.5 / (1.0 + 0.0001 * 0.25), 1e-7);  // 0.4999875
  clipper.setCeiling(-6.f);
  clipper.process(0.5f, 0.f, l, r);
  EXPECT_NEAR(l, 0.25, 0.001);
  EXPECT_NEAR(clipper.getCeiling(), std::pow(10.0, -6.0 / 20.0), 1e-7);
  // Ceilings with no positive finite factor are ignored.
  clipper.setCeiling(-std::numeric_limits<float>::infinity());
  clipper.setCeiling(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(clipper.getCeiling(), std::pow(10.0, -6.0 / 20.0), 1e-7);
}

TEST(CClipper, BadAndAbsurdSamplesLeaveFinite) {
  CClipper clipper;
  clipper.setCeiling(-32.f);
  // At -32 dB the factor is about 0.025, so the exponent 1/r is about 39.8 and 1e30 raised to it
  // would be near 1e1194, beyond the range of a double.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f,
                    -1e30f}) {
    float l, r;
    clipper.process(bad, bad, l, r);
    EXPECT_TRUE(std::isfinite(l) && std::isfinite(r)) << bad;
  }
}
