// The console's form of the shared compressor and its brick-wall step,
// against their laws: the setting laws, the static curve with its 20 dB
// knee, the step response of attack and release at the host's rate (also
// after a rate change), the reduction it returns, a non-finite sample, and
// the limiter's shaped step holding its peak for loud input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CBrickWallLimiter.h"
#include "CMerrowCompressor.h"

namespace {

using Form = CMerrowCompressor::Form;

double factor(double db) { return std::pow(10.0, db / 20.0); }
double coefficient(double rate, double ms) { return std::exp(std::log(0.01) / (rate * ms / 1000.0)); }

// The reduction in dB of the soft-knee law at a level of d dB.
double reductionDb(double d, double t, double k, double ratio) {
  const double slope = (ratio - 1.0) / ratio;
  if (d <= t - k) return 0.0;
  if (d >= t + k) return (d - t) * slope;
  return slope * (d - t + k) * (d - t + k) / (4.0 * k);
}

CMerrowCompressor consoleForm(double rate) { return CMerrowCompressor(rate, Form::Switched); }

}  // namespace

TEST(ConsoleCompressor, SettingsFollowTheirLaws) {
  for (double rate : {44100.0, 96000.0}) {
    for (double x : {0.0, 0.3, 0.5, 1.0}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, x " << x);
      CMerrowCompressor c(rate, Form::Switched);
      for (int type = 0; type <= 5; ++type) c.setParam(type, x);
      const double attack = std::pow(491.0, x) + 9.0, release = std::pow(5951.0, x) + 49.0;
      EXPECT_EQ(c.getParam(0), x > 0 ? 0.5 : 0.0);
      EXPECT_NEAR(c.getParam(1), attack, 1e-9 * attack);
      EXPECT_NEAR(c.getParam(2), release, 1e-9 * release);
      EXPECT_NEAR(c.getParam(3), -60.0 * x, 1e-12);
      EXPECT_NEAR(c.getParam(4), std::pow(5.0, x), 1e-12);
      EXPECT_NEAR(c.getParam(5), 10.0 - 9.0 * x, 1e-12);
      EXPECT_NEAR(c.attackCoefficient(), coefficient(rate, attack), 1e-12);
      EXPECT_NEAR(c.releaseCoefficient(), coefficient(rate, release), 1e-12);
    }
  }
  // Attack x = 1 is 500 ms and release x = 0 50 ms; any Peak/RMS above 0 is the half mix.
  CMerrowCompressor c = consoleForm(44100);
  c.setParam(CMerrowCompressor::kAttack, 1.0);
  c.setParam(CMerrowCompressor::kRelease, 0.0);
  c.setParam(CMerrowCompressor::kBlend, 0.01);
  EXPECT_NEAR(c.getParam(1), 500.0, 1e-9);
  EXPECT_NEAR(c.getParam(2), 50.0, 1e-9);
  EXPECT_EQ(c.getParam(0), 0.5);
  // The constructor's knee is 10 dB around 0 dB; the rate has a 44.1 kHz floor.
  CMerrowCompressor fresh(8000.0, Form::Switched);
  EXPECT_EQ(fresh.sampleRate(), 44100.0);
  EXPECT_EQ(fresh.getParam(5), 10.0);
  EXPECT_NEAR(fresh.kneeBottom(), factor(-10), 1e-12);
  EXPECT_NEAR(fresh.kneeTop(), factor(10), 1e-12);
}

// A steady level settles the detector; the gain is the soft-knee law's at
// the detector level (the RMS ring holds x^2/4, so its level is x/2, and
// the half mix with the peak envelope gives 3x/4).
TEST(ConsoleCompressor, StaticCurveFollowsTheSoftKneeLaw) {
  const struct {
    double thresholdX, ratioX, kneeX, mix, amplitude;
  } kCases[] = {
      {0.0, 1.0, 0.0, 0.0, 2.0},     // detector at 0 dB: 2.5 x slope dB down the knee
      {0.0, 0.0, 0.0, 0.0, 2.0},     // ratio 1: no reduction
      {0.5, 1.0, 0.0, 0.0, 0.01},    // below the knee
      {0.5, 1.0, 0.0, 0.0, 0.05},    // in the knee
      {0.5, 1.0, 0.0, 0.0, 0.5},     // above it
      {0.5, 0.5, 1.0, 1.0, 0.2},     // 1 dB knee, half mix
      {0.25, 0.8, 0.5, 1.0, 0.9},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "T " << c.thresholdX << " R " << c.ratioX << " K " << c.kneeX << " mix "
                                    << c.mix << " a " << c.amplitude);
    CMerrowCompressor comp = consoleForm(44100);
    comp.setParam(CMerrowCompressor::kAttack, 0.0);
    comp.setParam(CMerrowCompressor::kRelease, 0.0);
    comp.setParam(CMerrowCompressor::kThreshold, c.thresholdX);
    comp.setParam(CMerrowCompressor::kRatio, c.ratioX);
    comp.setParam(CMerrowCompressor::kKnee, c.kneeX);
    comp.setParam(CMerrowCompressor::kBlend, c.mix);
    const float a = static_cast<float>(c.amplitude);
    float l = 0.f, r = 0.f;
    double reduction = 0.0;
    for (int n = 0; n < 44100; ++n) reduction = comp.processStereo(n % 2 ? a : -a, 0.1f * a, &l, &r);
    const double level = c.mix > 0 ? 0.75 * c.amplitude : 0.5 * c.amplitude;
    const double ratio = std::pow(5.0, c.ratioX);
    const double expected = factor(-reductionDb(20 * std::log10(level), -60 * c.thresholdX, 10 - 9 * c.kneeX, ratio));
    EXPECT_NEAR(comp.gain(), expected, 1e-6);
    EXPECT_NEAR(reduction, 1.0 - expected, 1e-6);
    EXPECT_NEAR(l, a * expected, 1e-6 * a);
    EXPECT_NEAR(r, 0.1 * a * expected, 1e-6 * a);
  }
  // The edge case worked out by hand: a 0 dB detector level, 10 dB knee at
  // 0 dB, ratio 5 (slope 0.8) is reduced by 2.5 x 0.8 = 2 dB.
  EXPECT_NEAR(reductionDb(0.0, 0.0, 10.0, 5.0), 2.0, 1e-12);
}

// The peak envelope of a step reaches 99 % in the attack time and falls to
// 1 % in the release time, at the host's rate, also when the rate changes
// after the times were set.
TEST(ConsoleCompressor, StepResponseTakesTheSetTimesAtEveryRate) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    for (bool rateChangedLater : {false, true}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, rate changed later " << rateChangedLater);
      CMerrowCompressor comp(rateChangedLater ? 44100.0 : rate, Form::Switched);
      comp.setParam(CMerrowCompressor::kAttack, 0.5);   // 491^0.5 + 9 ms
      comp.setParam(CMerrowCompressor::kRelease, 0.2);  // 5951^0.2 + 49 ms
      comp.setParam(CMerrowCompressor::kBlend, 1.0);
      if (rateChangedLater) comp.setSampleRate(rate);
      const double attackMs = std::sqrt(491.0) + 9.0, releaseMs = std::pow(5951.0, 0.2) + 49.0;
      const int attackSamples = static_cast<int>(std::lround(rate * attackMs / 1000.0));
      const int releaseSamples = static_cast<int>(std::lround(rate * releaseMs / 1000.0));
      float l, r;
      for (int n = 0; n < attackSamples - 1; ++n) comp.processStereo(1.f, 1.f, &l, &r);
      EXPECT_LT(comp.peakEnvelope(), 0.99);
      comp.processStereo(1.f, 1.f, &l, &r);
      comp.processStereo(1.f, 1.f, &l, &r);
      EXPECT_GT(comp.peakEnvelope(), 0.99);
      for (int n = 0; n < 10 * attackSamples; ++n) comp.processStereo(1.f, 1.f, &l, &r);
      const double held = comp.peakEnvelope();
      for (int n = 0; n < releaseSamples - 1; ++n) comp.processStereo(0.f, 0.f, &l, &r);
      EXPECT_GT(comp.peakEnvelope(), 0.01 * held);
      comp.processStereo(0.f, 0.f, &l, &r);
      comp.processStereo(0.f, 0.f, &l, &r);
      EXPECT_LT(comp.peakEnvelope(), 0.01 * held);
    }
  }
}

// The gain follows the target through the smoothing k = attack/4, frame by
// frame, and before any time is set it equals the target on every frame.
TEST(ConsoleCompressor, GainIsTheSmoothedTarget) {
  CMerrowCompressor unset = consoleForm(44100);
  unset.setParam(CMerrowCompressor::kRatio, 1.0);
  float l, r;
  for (float x : {0.2f, 3.f, 0.f, 1.5f}) {
    unset.processStereo(x, -x, &l, &r);
    EXPECT_EQ(unset.gain(), unset.target()) << x;
  }
  CMerrowCompressor comp = consoleForm(44100);
  comp.setParam(CMerrowCompressor::kRatio, 1.0);
  comp.setParam(CMerrowCompressor::kAttack, 0.0);
  comp.setParam(CMerrowCompressor::kRelease, 0.0);
  const double k = 0.25 * comp.attackCoefficient();
  double previous = comp.gain();
  for (int n = 0; n < 400; ++n) {
    comp.processStereo(2.f, 2.f, &l, &r);
    EXPECT_NEAR(comp.gain(), (1 - k) * comp.target() + k * previous, 1e-15) << n;
    previous = comp.gain();
  }
  EXPECT_LT(comp.gain(), 1.0);
}

// A non-finite sample is heard, and passed on, as silence: the envelopes
// and the gain stay finite and the next frames compress as before.
TEST(ConsoleCompressor, NonFiniteSampleEntersAsSilence) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    CMerrowCompressor comp = consoleForm(44100), clean = consoleForm(44100);
    for (CMerrowCompressor* c : {&comp, &clean}) {
      c->setParam(CMerrowCompressor::kRatio, 1.0);
      c->setParam(CMerrowCompressor::kAttack, 0.2);
      c->setParam(CMerrowCompressor::kRelease, 0.2);
      c->setParam(CMerrowCompressor::kBlend, 1.0);
    }
    float l, r, cl, cr;
    for (int n = 0; n < 1000; ++n) {
      comp.processStereo(0.5f, 0.5f, &l, &r);
      clean.processStereo(0.5f, 0.5f, &cl, &cr);
    }
    const double reduction = comp.processStereo(bad, 0.5f, &l, &r);
    clean.processStereo(0.f, 0.5f, &cl, &cr);
    EXPECT_EQ(l, 0.f);
    EXPECT_TRUE(std::isfinite(reduction));
    for (int n = 0; n < 1000; ++n) {
      comp.processStereo(0.5f, 0.5f, &l, &r);
      clean.processStereo(0.5f, 0.5f, &cl, &cr);
      ASSERT_EQ(l, cl) << n;
    }
    EXPECT_TRUE(std::isfinite(comp.rmsEnvelope()) && std::isfinite(comp.peakEnvelope()));
  }
}

// The shared shaped step: the cubic up to sqrt(2), its peak held beyond
// (the plain cubic turns over and changes sign past sqrt(6)), every output
// within full scale at once, the release back to the table's gain.
TEST(ConsoleBrickWall, ShapedStepHoldsItsPeakForLoudInput) {
  CBrickWallLimiter limiter(CBrickWallLimiter::Start::TableOnly);
  limiter.setRelease(75.f, 44100.f);
  limiter.reset();
  EXPECT_NEAR(limiter.releaseFraction(), 1.0 - std::pow(0.001, 1.0 / (75 * 44100 * 0.001)), 1e-9);
  const struct {
    float x, expected;
  } kCases[] = {{0.5f, 0.5f - 0.125f / 6}, {1.f, 1.f - 1.f / 6}, {1.41f, 1.41f - 1.41f * 1.41f * 1.41f / 6},
                {2.f, 0.94280904f},        {3.f, 0.94280904f},    {1e6f, 0.94280904f},
                {-3.f, -0.94280904f}};
  for (const auto& c : kCases) {
    limiter.reset();
    EXPECT_NEAR(limiter.step(0, c.x), c.expected, 1e-6) << c.x;
  }
  // Louder never comes out quieter, and nothing leaves above full scale.
  limiter.reset();
  float previous = 0.f;
  for (float x = 0.f; x < 50.f; x += 0.01f) {
    const float y = limiter.step(1, x);
    EXPECT_GE(y, previous - 1e-6f) << x;
    EXPECT_LE(std::fabs(y), 1.f) << x;
    previous = y;
  }
}
