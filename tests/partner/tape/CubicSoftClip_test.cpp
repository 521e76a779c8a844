// The soft clip's smoothing filter and cubic, worked out by hand.
#include "CubicSoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double cubic(double filtered) {
  const double y = 0.75 * filtered;
  return 1.5 * y - 0.5 * y * y * y;
}

}  // namespace

TEST(CubicSoftClip, ImpulseWalksThroughTheThreeTaps) {
  CubicSoftClip clip;
  const double a = 0.8;
  const double inputs[] = {a, 0.0, 0.0, 0.0};
  const double filtered[] = {a * 0.0208577, a * 1.0232077, a * 0.0208577, 0.0};
  for (int n = 0; n < 4; ++n) {
    float l, r;
    clip.process(float(inputs[n]), 0.f, l, r);
    EXPECT_NEAR(l, cubic(filtered[n]), 1e-6) << n;
    EXPECT_EQ(r, 0.f);
  }
}

TEST(CubicSoftClip, ConstantInputSettlesOnTheCurve) {
  CubicSoftClip clip;
  float l = 0.f, r = 0.f;
  for (int n = 0; n < 3; ++n) clip.process(1.f, -0.5f, l, r);
  EXPECT_NEAR(0.75 * 1.0649231, 0.7987, 1e-4);
  EXPECT_NEAR(l, 0.9433, 1e-4);
  EXPECT_NEAR(l, cubic(1.0649231), 1e-6);
  EXPECT_NEAR(r, cubic(-0.5 * 1.0649231), 1e-6);
  clip.reset();
  clip.process(1.f, 1.f, l, r);
  EXPECT_NEAR(l, cubic(0.0208577), 1e-6);
}

TEST(CubicSoftClip, BadSamplesEnterAsSilence) {
  CubicSoftClip poisoned, clean;
  for (int n = 0; n < 8; ++n) {
    const float x = n == 2 ? std::numeric_limits<float>::quiet_NaN() : 0.4f;
    float l1, r1, l2, r2;
    poisoned.process(x, n == 3 ? std::numeric_limits<float>::infinity() : 0.4f, l1, r1);
    clean.process(n == 2 ? 0.f : 0.4f, n == 3 ? 0.f : 0.4f, l2, r2);
    EXPECT_EQ(l1, l2) << n;
    EXPECT_EQ(r1, r2) << n;
  }
}

TEST(CubicSoftClip, LoudInputStaysAtThePeak) {
  // For a steady input x the filtered value is 1.0649231 x and y = 0.75 of
  // it: the cubic rises to 1 at y = 1 and is held there beyond, where it
  // would turn back (y = 2 would give -1, y = 3 -9).
  struct Case {
    float x;
    double out;
  } cases[] = {{0.5f, cubic(0.5 * 1.0649231)},
               {1.2f, cubic(1.2 * 1.0649231)},
               {1.3f, 1.0},
               {2.0f, 1.0},
               {3.76f, 1.0},
               {1000.f, 1.0},
               {-1.3f, -1.0},
               {-50.f, -1.0}};
  for (const Case& c : cases) {
    CubicSoftClip clip;
    float l = 0.f, r = 0.f;
    for (int n = 0; n < 3; ++n) clip.process(c.x, -c.x, l, r);
    EXPECT_NEAR(l, c.out, 1e-6) << c.x;
    EXPECT_NEAR(r, -c.out, 1e-6) << c.x;
  }
  // The curve never falls as a steady input grows.
  float last = -2.f;
  for (float x = -4.f; x <= 4.f; x += 0.01f) {
    CubicSoftClip clip;
    float l = 0.f, r = 0.f;
    for (int n = 0; n < 3; ++n) clip.process(x, 0.f, l, r);
    ASSERT_GE(l, last) << x;
    last = l;
  }
}
