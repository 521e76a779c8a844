// The tape-colour compressor: its gain law on the first sample of a step
// (with an instant attack the gain is the law's at once), the silence of an
// unset make-up, the time coefficients and bad input.
#include "CTapeColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FilterResponse.h"

namespace {

constexpr double kRate = 44100.0;

// The detector's first output for a step to level c from rest: the product
// of the two filters' b0, from the cookbook low- and high-pass.
double firstDetectorValue(double c, double low, double high) {
  // The shared designers take the bandwidth through a circular sine.
  auto b0 = [](double f, bool highPass) {
    const double w = 2.0 * filter_response::kPi * f / kRate, s = std::sin(w), c = std::cos(w);
    const double alpha = s * std::sin(std::log(2.0) / 2.0 * 1.0 * w / s);
    return (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / (1.0 + alpha);
  };
  return c * b0(high, false) * b0(low, true);
}

}  // namespace

TEST(CTapeColor, AboveTheThresholdTheGainFollowsTheLaw) {
  const double threshold = std::pow(10.0, -25.0 / 20.0);
  struct Case {
    float ratio;
    double level;
  } cases[] = {{0.3f, 0.5}, {0.3f, 1.0}, {0.7f, 0.2}, {0.5f, 0.9}, {0.4f, 0.03}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " level " << c.level);
    CTapeColor colour;
    colour.setThreshold(float(threshold));
    colour.setRatio(c.ratio);
    colour.setMakeup(6.f);
    colour.setAttack(0.f, float(kRate));
    colour.setRelease(100.f, float(kRate));
    colour.setBand(20.f, 18000.f, float(kRate));
    float l, r;
    const float gain = colour.process(float(c.level), float(-c.level * 0.5), l, r);
    const double d = firstDetectorValue(c.level, 20.0, 18000.0);
    const double expected = d <= threshold ? 1.0 : std::pow(d / threshold, c.ratio - 1.0);
    EXPECT_NEAR(gain, expected, 2e-5 * expected);
    const double makeup = std::pow(10.0, 6.0 / 20.0);
    EXPECT_NEAR(l, c.level * gain * makeup, 1e-6);
    EXPECT_NEAR(r, -c.level * 0.5 * gain * makeup, 1e-6);
  }
}

TEST(CTapeColor, BelowTheThresholdOnlyTheOutputGainActs) {
  CTapeColor colour;
  colour.setThreshold(0.5f);
  colour.setRatio(0.5f);
  colour.setAttack(1.f, float(kRate));
  colour.setRelease(50.f, float(kRate));
  colour.setBand(30.f, 12000.f, float(kRate));
  float l, r;
  // The make-up is still unset: silence.
  for (int n = 0; n < 100; ++n) {
    colour.process(0.1f * std::sin(n * 0.1f), 0.2f, l, r);
    ASSERT_EQ(l, 0.f);
    ASSERT_EQ(r, 0.f);
  }
  colour.setMakeup(-3.f);
  const float gain = float(std::pow(10.0, -3.0 / 20.0));
  for (int n = 0; n < 500; ++n) {
    const float x = 0.1f * std::sin(n * 0.1f);
    EXPECT_EQ(colour.process(x, 0.2f, l, r), 1.f);
    ASSERT_FLOAT_EQ(l, x * gain);
    ASSERT_FLOAT_EQ(r, 0.2f * gain);
  }
}

TEST(CTapeColor, TimeCoefficientsLeaveOneThousandthAfterTheTime) {
  CTapeColor colour;
  colour.setAttack(10.f, 48000.f);
  colour.setRelease(300.f, 48000.f);
  EXPECT_NEAR(std::pow(colour.attack, 480.0), 0.001, 1e-5);
  EXPECT_NEAR(std::pow(colour.gainRelease, 14400.0), 0.001, 1e-4);
  EXPECT_EQ(colour.envelopeRelease, colour.gainRelease);
  // Settings that give no usable coefficient leave the old one.
  const float attack = colour.attack;
  colour.setAttack(std::numeric_limits<float>::quiet_NaN(), 48000.f);
  EXPECT_EQ(colour.attack, attack);
}

TEST(CTapeColor, BadSamplesEnterAsSilence) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    CTapeColor poisoned, clean;
    for (CTapeColor* c : {&poisoned, &clean}) {
      c->setThreshold(0.05f);
      c->setRatio(0.3f);
      c->setMakeup(2.f);
      c->setAttack(0.1f, float(kRate));
      c->setRelease(100.f, float(kRate));
      c->setBand(30.f, 18000.f, float(kRate));
    }
    for (int n = 0; n < 3000; ++n) {
      const float x = 0.8f * std::sin(n * 0.03f);
      float l1, r1, l2, r2;
      poisoned.process(n == 7 ? bad : x, x, l1, r1);
      clean.process(n == 7 ? 0.f : x, x, l2, r2);
      ASSERT_EQ(l1, l2) << n;
      ASSERT_EQ(r1, r2) << n;
    }
  }
}

TEST(CTapeColor, AnOverflowInTheDetectorRestartsIt) {
  // Samples at the float limit overflow the detector filters; the stage
  // restarts instead of keeping an infinite state, and follows a clean one
  // once its envelope has fallen.
  CTapeColor poisoned, clean;
  for (CTapeColor* c : {&poisoned, &clean}) {
    c->setThreshold(0.05f);
    c->setRatio(0.3f);
    c->setMakeup(2.f);
    c->setAttack(0.1f, float(kRate));
    c->setRelease(100.f, float(kRate));
    c->setBand(30.f, 18000.f, float(kRate));
  }
  const float huge = std::numeric_limits<float>::max();
  float l1 = 0.f, r1 = 0.f, l2 = 0.f, r2 = 0.f;
  for (int n = 0; n < 4; ++n) {
    poisoned.process(huge, -huge, l1, r1);
    ASSERT_TRUE(std::isfinite(poisoned.envelope)) << n;
    ASSERT_TRUE(std::isfinite(poisoned.smoothed)) << n;
  }
  for (int n = 0; n < int(kRate) * 3; ++n) {
    const float x = 0.5f * std::sin(n * 0.03f);
    poisoned.process(x, x, l1, r1);
    clean.process(x, x, l2, r2);
    ASSERT_TRUE(std::isfinite(l1) && std::isfinite(r1)) << n;
  }
  EXPECT_NEAR(l1, l2, 1e-4f);
  EXPECT_NEAR(poisoned.smoothed, clean.smoothed, 1e-4f);
}
