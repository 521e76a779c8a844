// Caddow Amplifier's compressor engine against its laws: the level law, the
// threshold, the static curve of each slope, the RMS detector's step
// response, the time constants at every rate, the stereo detector, and bad
// samples entering as silence.
#include "CAmpCompressor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The law's gain above the threshold for an RMS level r.
double curveGain(double r, double threshold, double slope) {
  if (!(r > threshold)) return 1.0;
  return std::pow(r / threshold, -0.3 - 0.7 * std::sqrt(slope));
}

double coefficient(double rate, double ms) { return std::exp(std::log(0.01) / (rate * ms / 1000.0)); }

// An engine near 0 dB input gain (the tests take the engine's own gain,
// which the level law test checks).
struct Engine : CAmpCompressor {
  Engine(int32_t rate, float thresholdX, float slope) : CAmpCompressor(rate) {
    setInputLevel(0.5f);
    setThreshold(thresholdX);
    setSlope(slope);
  }
};

}  // namespace

TEST(CAmpCompressorTest, ConstructedSilentWithItsFirstTimesAndThreshold) {
  CAmpCompressor e(44100);
  EXPECT_EQ(e.getInputGain(), 0.f);
  EXPECT_FLOAT_EQ(e.getThreshold(), 1.f / 13.f);
  EXPECT_EQ(e.getAttackTime(), 2.0);
  EXPECT_EQ(e.getReleaseTime(), 50.0);
  EXPECT_DOUBLE_EQ(e.getAttackCoefficient(), coefficient(44100, 2));
  EXPECT_DOUBLE_EQ(e.getReleaseCoefficient(), coefficient(44100, 50));
  float out = 1.f;
  EXPECT_EQ(e.process(0, 0.8f, &out), 0.f);
  EXPECT_EQ(out, 0.f);
  EXPECT_EQ(CAmpCompressor(0).getSampleRate(), 44100);
}

TEST(CAmpCompressorTest, LevelLawAndThreshold) {
  for (float setting : {0.f, 0.01f, 0.25f, 0.4995f, 0.6f, 0.8f, 1.f}) {
    const double db = std::pow(static_cast<double>(setting), 0.26262626) * 144 - 120;
    EXPECT_NEAR(CAmpCompressor::levelTaper(setting), db, 1e-4) << setting;
    const double gain = db > -90 ? std::pow(10.0, db / 20.0) : 0.0;
    EXPECT_NEAR(CAmpCompressor::levelGain(setting), gain, 1e-5 * std::max(gain, 1.0)) << setting;
  }
  // The law's ends and its 0 dB point.
  EXPECT_FLOAT_EQ(CAmpCompressor::levelTaper(0.f), -120.f);
  EXPECT_EQ(CAmpCompressor::levelGain(0.f), 0.f);
  EXPECT_NEAR(CAmpCompressor::levelTaper(1.f), 24.f, 1e-4);
  EXPECT_NEAR(CAmpCompressor::levelTaper(0.4995f), 0.f, 0.01);
  // -90 dB and below silence the channel.
  const float atMinus90 = static_cast<float>(std::pow(30.0 / 144.0, 1.0 / 0.26262626));
  EXPECT_EQ(CAmpCompressor::levelGain(atMinus90 * 0.999f), 0.f);
  EXPECT_GT(CAmpCompressor::levelGain(atMinus90 * 1.001f), 0.f);
  // Wild settings stay on the law's ends.
  EXPECT_FLOAT_EQ(CAmpCompressor::levelGain(7.f), CAmpCompressor::levelGain(1.f));
  EXPECT_EQ(CAmpCompressor::levelGain(std::numeric_limits<float>::quiet_NaN()), 0.f);

  CAmpCompressor e(44100);
  const float xs[] = {1.f, 0.5f, 0.1f};
  const double dbs[] = {-34.3, -34.3 + 20 * std::log10(4.0), 5.7};
  for (int i = 0; i < 3; ++i) {
    e.setThreshold(xs[i]);
    EXPECT_FLOAT_EQ(e.getThreshold(), 1.f / (xs[i] * xs[i] * 52.f));
    EXPECT_NEAR(20 * std::log10(e.getThreshold()), dbs[i], 0.05);
  }
  e.setThreshold(0.f);
  EXPECT_TRUE(std::isinf(e.getThreshold()));
}

// A steady level settles the RMS detector at that level: the output is the
// input times the law's gain, with no knee, and the ratio above the
// threshold is 1 / (0.7 (1 - sqrt(slope))).
TEST(CAmpCompressorTest, StaticCurveOfEachSlope) {
  const float slopes[] = {0.f, 0.25f, 0.5f, 1.f};
  const double ratios[] = {1.0 / 0.7, 1.0 / 0.35, 1.0 / (0.7 * (1 - std::sqrt(0.5))), INFINITY};
  const double levelsDb[] = {-40, -30, -20.1, -10, -3, 0, 6};
  for (int s = 0; s < 4; ++s) {
    Engine e(44100, 0.7f, slopes[s]);
    const double g = e.getInputGain();
    const double t = e.getThreshold();
    double previousOutDb = 0, previousInDb = -1000;
    for (double db : levelsDb) {
      SCOPED_TRACE(testing::Message() << "slope " << slopes[s] << " level " << db);
      const float x = static_cast<float>(std::pow(10.0, db / 20.0));
      float out = 0.f, reduction = 0.f;
      for (int n = 0; n < 20000; ++n) reduction = e.process(0, x, &out);
      const double r = static_cast<float>(x * g);
      const double expectedGain = curveGain(r, t, slopes[s]);
      EXPECT_NEAR(out, r * expectedGain, 2e-6 * r);
      EXPECT_NEAR(reduction, 1.0 - expectedGain, 2e-6);
      if (r <= t) {
        EXPECT_EQ(reduction, 0.f);
        EXPECT_EQ(out, static_cast<float>(x * g));
      }
      const double inDb = 20 * std::log10(r), outDb = 20 * std::log10(out);
      if (previousInDb > 20 * std::log10(t) + 0.5) {
        const double slopeOut = (outDb - previousOutDb) / (inDb - previousInDb);
        EXPECT_NEAR(slopeOut, std::isinf(ratios[s]) ? 0.0 : 1.0 / ratios[s], 1e-3);
      }
      previousInDb = inDb;
      previousOutDb = outDb;
    }
  }
}

// Limiting: a steady sine above the threshold comes out at the threshold.
TEST(CAmpCompressorTest, LimitingHoldsASineAtTheThreshold) {
  Engine e(44100, 0.5f, 1.f);
  // Equal slow times: the detector then averages the sine's power, and its
  // ripple stays small.
  e.setRelease(0.f, 1000.f, 1.f);
  e.setAttack(0.f, 1000.f, 1.f);
  double sum = 0;
  int count = 0;
  for (int n = 0; n < 44100 * 4; ++n) {
    float out;
    e.process(0, 0.9f * static_cast<float>(std::sin(2 * M_PI * 441.0 * n / 44100.0)), &out);
    if (n >= 44100 * 3) {
      sum += out * out;
      ++count;
    }
  }
  EXPECT_NEAR(std::sqrt(sum / count), e.getThreshold(), 0.01 * e.getThreshold());
}

// From rest a step of power p rises as p (1 - a^n) with the attack
// coefficient; dropping to silence it falls as e b^n with the release one.
TEST(CAmpCompressorTest, StepResponseFollowsAttackThenRelease) {
  for (int32_t rate : {44100, 96000}) {
    SCOPED_TRACE(rate);
    Engine e(rate, 1.f, 0.5f);
    e.setRelease(0.f, 300.f, 1.f);
    e.setAttack(0.f, 20.f, 1.f);
    const double a = coefficient(rate, 20), b = coefficient(rate, 300);
    EXPECT_DOUBLE_EQ(e.getAttackCoefficient(), a);
    EXPECT_DOUBLE_EQ(e.getReleaseCoefficient(), b);
    const double t = e.getThreshold();
    const float x = 0.5f;
    const float gained = x * e.getInputGain();
    const double p = static_cast<float>(gained * gained);
    double envelope = 0;
    const int rise = rate / 10;
    for (int n = 0; n < rise; ++n) {
      envelope = (envelope - p) * a + p;
      float out;
      const float reduction = e.process(0, x, &out);
      ASSERT_NEAR(reduction, 1.0 - curveGain(std::sqrt(envelope), t, 0.5), 2e-6) << n;
    }
    for (int n = 0; n < rate; ++n) {
      envelope *= b;
      float out;
      const float reduction = e.process(0, 0.f, &out);
      ASSERT_NEAR(reduction, 1.0 - curveGain(std::sqrt(envelope), t, 0.5), 2e-6) << n;
      ASSERT_EQ(out, 0.f);
    }
  }
}

// The coefficients cover 99 % of a step in their time at any rate, also
// after the rate changes (the times are kept and recomputed).
TEST(CAmpCompressorTest, TimesHoldAtEveryRate) {
  for (int32_t rate : {44100, 48000, 96000, 192000}) {
    SCOPED_TRACE(rate);
    CAmpCompressor e(44100);
    e.setRelease(0.f, 800.f, 1.f);
    e.setAttack(0.f, 80.f, 1.f);
    e.setSampleRate(rate);
    EXPECT_EQ(e.getSampleRate(), rate);
    EXPECT_EQ(e.getAttackTime(), 80.0);
    EXPECT_EQ(e.getReleaseTime(), 800.0);
    EXPECT_DOUBLE_EQ(e.getAttackCoefficient(), coefficient(rate, 80));
    EXPECT_DOUBLE_EQ(e.getReleaseCoefficient(), coefficient(rate, 800));
    EXPECT_NEAR(std::pow(e.getAttackCoefficient(), rate * 0.08), 0.01, 1e-9);
  }
  CAmpCompressor e(96000);
  e.setSampleRate(0);  // ignored
  EXPECT_EQ(e.getSampleRate(), 96000);
}

// With a 0.2 ms attack and a 10 s release a short burst's reduction lasts.
TEST(CAmpCompressorTest, ShortBurstWithLongReleaseStaysReduced) {
  Engine e(44100, 1.f, 0.f);
  e.setRelease(0.f, 10000.f, 1.f);
  e.setAttack(0.f, 0.2f, 1.f);
  float out;
  for (int n = 0; n < 441; ++n) e.process(0, 0.9f, &out);
  const float atBurst = e.process(0, 0.f, &out);
  float later = 0.f;
  for (int n = 0; n < 2 * 44100; ++n) later = e.process(0, 0.f, &out);
  EXPECT_GT(atBurst, 0.3f);
  EXPECT_GT(later, 0.5f * atBurst);
}

// One detector for both: a signal on the right alone reduces the left by the
// same gain, and the louder channel drives it.
TEST(CAmpCompressorTest, StereoStepFollowsTheLouderChannel) {
  Engine stereo(44100, 1.f, 0.5f), mono(44100, 1.f, 0.5f);
  for (int n = 0; n < 4000; ++n) {
    const float loud = 0.8f * static_cast<float>(std::sin(0.05 * n));
    const float quiet = 0.01f;
    const bool rightLoud = n < 2000;
    float l, r, m;
    const float reduction = stereo.processStereo(rightLoud ? quiet : loud, rightLoud ? loud : quiet, &l, &r);
    // The detector takes the larger power of the two.
    const float monoReduction = mono.process(0, std::fabs(loud) > quiet ? loud : quiet, &m);
    ASSERT_EQ(reduction, monoReduction) << n;
    const float g = 1.f - reduction;
    ASSERT_NEAR(rightLoud ? l : r, quiet * stereo.getInputGain() * g, 1e-6 * quiet) << n;
    if (std::fabs(loud) > quiet) {
      ASSERT_EQ(rightLoud ? r : l, m) << n;
    }
  }
  EXPECT_GT(1.f - stereo.processStereo(0.f, 0.9f, nullptr, nullptr), 0.f);
}

// A non-finite sample enters as silence and an absurd one as 1000; reset
// puts the detectors back at rest.
TEST(CAmpCompressorTest, BadSamplesEnterAsSilenceOrHeldAndResetRests) {
  const float inf = std::numeric_limits<float>::infinity();
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f};
  const float standsFor[] = {0.f, 0.f, 0.f, 1000.f};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(bad[k]);
    Engine hit(44100, 0.6f, 0.7f), twin(44100, 0.6f, 0.7f);
    for (int n = 0; n < 3000; ++n) {
      const float x = 0.5f * static_cast<float>(std::sin(0.02 * n));
      float a, b, al, ar, bl, br;
      ASSERT_EQ(hit.process(1, n == 500 ? bad[k] : x, &a), twin.process(1, n == 500 ? standsFor[k] : x, &b));
      ASSERT_EQ(a, b);
      ASSERT_TRUE(std::isfinite(a));
      hit.processStereo(x, n == 700 ? bad[k] : x, &al, &ar);
      twin.processStereo(x, n == 700 ? standsFor[k] : x, &bl, &br);
      ASSERT_EQ(al, bl);
      ASSERT_EQ(ar, br);
    }
    EXPECT_TRUE(hit.isSettled());
  }
  Engine e(44100, 1.f, 1.f), fresh(44100, 1.f, 1.f);
  float out, freshOut;
  for (int n = 0; n < 1000; ++n) e.process(0, 0.9f, &out);
  e.reset();
  EXPECT_EQ(e.process(0, 0.9f, &out), fresh.process(0, 0.9f, &freshOut));
  EXPECT_EQ(out, freshOut);
  // Wild slope settings stay on the law.
  e.setSlope(-4.f);
  EXPECT_TRUE(std::isfinite(e.process(0, 0.9f, &out)) && std::isfinite(out));
}
