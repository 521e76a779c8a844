// The state-variable equaliser against its transfer function, worked out
// from the state equations as a state-space model, and its settings.
#include "CCorbelEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "FilterResponse.h"

using filter_response::kPi;
using filter_response::toDb;

namespace {

// State s = (band, low): low' = f b + l, high = x - low' - q b,
// band' = f high + b, y = Gh high + Gl low' - q band'. As s' = A s + B x,
// y = C s + D x, the response is C (zI - A)^-1 B + D.
std::complex<double> response(double f, double q, double gl, double gh, double hz, double rate) {
  const std::complex<double> z = std::polar(1.0, 2.0 * kPi * hz / rate);
  const double a11 = 1.0 - f * (f + q), a12 = -f, a21 = f, a22 = 1.0;
  const double b1 = f, b2 = 0.0;
  const double c1 = -gh * (f + q) + gl * f + q * f * (f + q) - q, c2 = -gh + gl + q * f;
  const double d = gh - q * f;
  const std::complex<double> m11 = z - a11, m12 = -a12, m21 = -a21, m22 = z - a22;
  const std::complex<double> det = m11 * m22 - m12 * m21;
  const std::complex<double> s1 = (m22 * b1 - m12 * b2) / det, s2 = (-m21 * b1 + m11 * b2) / det;
  return c1 * s1 + c2 * s2 + d;
}

double measuredDb(CCorbelEQ& eq, double hz, double rate, bool right = false) {
  eq.reset();
  return toDb(std::abs(filter_response::measured(
      [&](float x) {
        float l, r;
        eq.process(right ? 0.f : x, right ? x : 0.f, l, r);
        return right ? r : l;
      },
      hz, rate)));
}

}  // namespace

TEST(CCorbelEQ, ConstructedFlatAroundSevenHundredHertz) {
  CCorbelEQ eq;
  EXPECT_FLOAT_EQ(eq.getSampleRate(), 44100.f);
  EXPECT_FLOAT_EQ(eq.getLowGain(), 1.f);
  EXPECT_FLOAT_EQ(eq.getHighGain(), 1.f);
  EXPECT_FLOAT_EQ(eq.getDamping(), 4.1666665f);
  EXPECT_DOUBLE_EQ(eq.getFrequencyCoefficient(), 2.0 * std::sin(kPi * 700.f / 44100.f));
}

TEST(CCorbelEQ, UnityGainsPassEveryFrequencyAtUnityLevel) {
  for (float fcSetting : {0.f, 0.5f, 1.f}) {
    CCorbelEQ eq;
    eq.setParam(6, fcSetting);
    for (double hz : {20.0, 200.0, 700.0, 1200.0, 5000.0, 18000.0}) {
      EXPECT_NEAR(measuredDb(eq, hz, 44100.0), 0.0, 1e-3) << hz;
      EXPECT_NEAR(measuredDb(eq, hz, 44100.0, true), 0.0, 1e-3) << hz;
    }
  }
}

TEST(CCorbelEQ, ShelvesFollowTheStateSpaceResponse) {
  struct Case {
    int gainType;
    float gain;
    int frequencyType;
    float frequency;
    double lowDb, highDb;  // the gain ends at DC and at Nyquist
  } cases[] = {
      {4, 1.f, 6, 0.5f, 12.0, 0.0},  {4, 0.f, 6, 0.f, -12.0, 0.0}, {5, 1.f, 9, 0.5f, 0.0, 10.0},
      {8, 0.f, 6, 1.f, 0.0, -10.0},  {7, 0.2f, 9, 1.f, -7.2, 0.0},
  };
  const double rate = 48000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.gainType << " = " << c.gain);
    CCorbelEQ eq;
    eq.setSampleRate(float(rate));
    eq.setParam(c.frequencyType, c.frequency);
    eq.setParam(c.gainType, c.gain);
    const double f = eq.getFrequencyCoefficient();
    const double q = eq.getDamping();
    const double gl = eq.getLowGain(), gh = eq.getHighGain();
    EXPECT_NEAR(toDb(gl), c.lowDb, 1e-4);
    EXPECT_NEAR(toDb(gh), c.highDb, 1e-4);
    for (double hz : {30.0, 300.0, 1000.0, 3000.0, 20000.0})
      EXPECT_NEAR(measuredDb(eq, hz, rate), toDb(std::abs(response(f, q, gl, gh, hz, rate))), 1e-3) << hz;
    // Far below and above the corner the shelf reaches its gains.
    EXPECT_NEAR(toDb(std::abs(response(f, q, gl, gh, 1.0, rate))), c.lowDb, 0.05);
  }
}

TEST(CCorbelEQ, RateRuleAndWhenTheFrequencyFollowsIt) {
  CCorbelEQ eq;
  eq.setSampleRate(8000.f);
  EXPECT_FLOAT_EQ(eq.getSampleRate(), 44100.f);
  eq.setSampleRate(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(eq.getSampleRate(), 44100.f);

  eq.setParam(6, 1.f);  // 1200 Hz at 44100 Hz
  const double before = eq.getFrequencyCoefficient();
  eq.setSampleRate(96000.f);
  EXPECT_EQ(eq.getFrequencyCoefficient(), before);
  eq.setParam(4, 0.3f);  // a gain setting keeps the coefficient
  EXPECT_EQ(eq.getFrequencyCoefficient(), before);
  eq.setParam(6, 1.f);
  EXPECT_DOUBLE_EQ(eq.getFrequencyCoefficient(), 2.0 * std::sin(kPi * 1200.0 / 96000.0));
  eq.setParam(9, 0.f);  // 400 Hz
  EXPECT_DOUBLE_EQ(eq.getFrequencyCoefficient(), 2.0 * std::sin(kPi * 400.0 / 96000.0));
  EXPECT_FLOAT_EQ(eq.getDamping(), 2.1666667f);
}

TEST(CCorbelEQ, StoredSettingsAndIgnoredOnes) {
  CCorbelEQ eq;
  eq.setParam(2, 0.75f);
  EXPECT_FLOAT_EQ(eq.getParam(2), 0.75f);
  EXPECT_FLOAT_EQ(eq.getLowGain(), 1.f);
  eq.setParam(10, 0.f);
  eq.setParam(4, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(eq.getLowGain(), 1.f);
}

TEST(CCorbelEQ, BadSamplesEnterAsSilenceAndSilenceLeavesNoDenormals) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float b : bad) {
    CCorbelEQ poisoned, clean;
    poisoned.setParam(4, 0.9f);
    clean.setParam(4, 0.9f);
    for (int n = 0; n < 4000; ++n) {
      const float x = n == 100 ? b : 0.3f * std::sin(n * 0.05f);
      float l1, r1, l2, r2;
      poisoned.process(x, x, l1, r1);
      clean.process(n == 100 ? 0.f : x, n == 100 ? 0.f : x, l2, r2);
      ASSERT_EQ(l1, l2) << n;
      ASSERT_EQ(r1, r2) << n;
    }
  }
  CCorbelEQ eq;
  float l, r;
  eq.process(1.f, -1.f, l, r);
  // The states stop at the 1e-9 flush, far below audibility, never denormal.
  for (int n = 0; n < 200000; ++n) eq.process(0.f, 0.f, l, r);
  EXPECT_LT(std::fabs(l), 1e-8f);
  EXPECT_LT(std::fabs(r), 1e-8f);
  EXPECT_NE(std::fpclassify(l), FP_SUBNORMAL);
}

TEST(CCorbelEQ, HighSettingsStayStableAtLowRates) {
  // At fc 1200 Hz with its damping the unguarded filter grows without bound
  // below about 24 kHz; an impulse must die away at every rate the effects
  // accept, and a sine stay near unity with both gains at 1.
  for (float rate : {12500.f, 16000.f, 22050.f, 24000.f, 32000.f}) {
    for (int type : {6, 9}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, type " << type);
      CCorbelEQ eq;
      eq.setSampleRate(rate);
      eq.setParam(type, 1.f);
      const double f = eq.getFrequencyCoefficient(), q = eq.getDamping();
      EXPECT_LT(f * f + 2.0 * f * q, 4.0);
      EXPECT_LT(f * q, 2.0);
      float l, r, peak = 0.f;
      for (int n = 0; n < 40000; ++n) {
        eq.process(n == 0 ? 1.f : 0.f, 0.f, l, r);
        peak = std::max(peak, std::fabs(l));
      }
      EXPECT_LT(peak, 4.f);
      EXPECT_LT(std::fabs(l), 1e-6f);
      EXPECT_NEAR(measuredDb(eq, 300.0, rate), 0.0, 0.5);
    }
  }
  // Where the bound is far off, the coefficient is the plain formula.
  CCorbelEQ eq;
  eq.setSampleRate(32000.f);
  eq.setParam(6, 1.f);
  EXPECT_DOUBLE_EQ(eq.getFrequencyCoefficient(), 2.0 * std::sin(kPi * 1200.f / 32000.f));
}
