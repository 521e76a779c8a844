// The sidechain gain computer of Merrow Compressor 2 against its laws: the
// setting mappings, the static curve with its soft knee, the RMS/peak blend,
// the envelope times, the every-fourth-frame detector and silence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CMerrowCompressor.h"

namespace {

const double kRate = 44100.0;

// The normalised value that gives value on a law base^x (+ offset).
double inverseLaw(double value, double base) { return std::log(value) / std::log(base); }

double db(double factor) { return 20.0 * std::log10(factor); }
double factor(double decibels) { return std::pow(10.0, decibels / 20.0); }

// The reduction in dB the curve law gives for a level of d dB.
double reductionDb(double d, double t, double k, double r) {
  const double slope = (r - 1.0) / r;
  if (d <= t - k) return 0.0;
  if (d >= t + k) return (d - t) * slope;
  return slope * (d - t + k) * (d - t + k) / (4.0 * k);
}

void feed(CMerrowCompressor& c, float a, float b, int frames) {
  for (int n = 0; n < frames; ++n) c.process(a, b);
}

}  // namespace

TEST(MerrowCompressor, SettingsFollowTheirLaws) {
  for (double x : {0.0, 0.2, 0.5, 0.8, 1.0}) {
    SCOPED_TRACE(x);
    CMerrowCompressor c(kRate);
    for (int type = 0; type <= 5; ++type) c.setParam(type, x);
    const double attack = std::pow(1000.9, x) - 0.9, release = std::pow(5000.0, x);
    EXPECT_EQ(c.getParam(0), x);
    EXPECT_NEAR(c.getParam(1), attack, 1e-12 * attack + 1e-14);
    EXPECT_NEAR(c.getParam(2), release, 1e-12 * release);
    EXPECT_NEAR(c.getParam(3), -60.0 * x, 1e-12);
    EXPECT_NEAR(c.getParam(4), std::pow(20.0, x), 1e-12 * 20.0);
    EXPECT_NEAR(c.getParam(5), 10.0 - 9.0 * x, 1e-12);
    EXPECT_EQ(c.getParam(6), 0.0);
    // 0.01^(1/N): 99 % of a step in the set time.
    EXPECT_NEAR(c.attackCoefficient(), std::pow(0.01, 1.0 / (attack * kRate / 1000.0)), 1e-12);
    EXPECT_NEAR(c.releaseCoefficient(), std::pow(0.01, 1.0 / (release * kRate / 1000.0)), 1e-12);
    const double t = -60.0 * x, k = 10.0 - 9.0 * x;
    EXPECT_NEAR(c.kneeBottom(), factor(t - k), 1e-12);
    EXPECT_NEAR(c.kneeTop(), factor(t + k), 1e-12);
  }
  // The constructor sets a 1 dB knee; the rate has a 44.1 kHz floor.
  CMerrowCompressor low(8000.0);
  EXPECT_EQ(low.getParam(5), 1.0);
  EXPECT_EQ(low.sampleRate(), 44100.0);
  low.setSampleRate(96000.0);
  EXPECT_EQ(low.sampleRate(), 96000.0);
}

TEST(MerrowCompressor, StaticCurveHasTheSoftKneeLaw) {
  const struct {
    double threshold, kneeX, ratio, levelDb;
  } kCases[] = {
      {-20, 1, 4, -30},   {-20, 1, 4, -21.5}, {-20, 1, 4, -20.5}, {-20, 1, 4, -20},  {-20, 1, 4, -19.5},
      {-20, 1, 4, -19},   {-20, 1, 4, -10},   {-20, 0, 4, -31},   {-20, 0, 4, -25},  {-20, 0, 4, -20},
      {-20, 0, 4, -10.5}, {-20, 0, 4, -5},    {0, 1, 20, -0.5},   {0, 1, 20, 6},     {-45, 1, 2.5, -12},
      {-60, 0, 20, -55},  {-20, 1, 1, 0},     {-20, 0, 1, -15},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "T " << c.threshold << " knee x " << c.kneeX << " R " << c.ratio << " at "
                                    << c.levelDb);
    CMerrowCompressor comp(kRate);
    comp.setParam(3, -c.threshold / 60.0);
    comp.setParam(4, inverseLaw(c.ratio, 20.0));
    comp.setParam(5, c.kneeX);
    const double k = 10.0 - 9.0 * c.kneeX;
    const double expected = factor(-reductionDb(c.levelDb, c.threshold, k, c.ratio));
    EXPECT_NEAR(comp.targetFor(factor(c.levelDb)), expected, 1e-9);
  }
  // At the threshold the soft knee takes a quarter of slope * K.
  CMerrowCompressor comp(kRate);
  comp.setParam(3, 20.0 / 60.0);
  comp.setParam(4, inverseLaw(4.0, 20.0));
  EXPECT_NEAR(db(comp.targetFor(factor(-20.0))), -0.75 * 1.0 / 4.0, 1e-9);
}

// A steady input x settles the peak envelope at x and the RMS envelope at
// x/2 (the ring holds a quarter of the squares); the level is their blend.
TEST(MerrowCompressor, BlendMixesTheRmsAndPeakEnvelopes) {
  const double x = 0.5;
  for (double blend : {0.0, 0.25, 0.5, 1.0}) {
    SCOPED_TRACE(blend);
    CMerrowCompressor c(kRate);
    c.setParam(0, blend);
    c.setParam(1, 0.0);  // 0.1 ms
    c.setParam(2, 0.0);  // 1 ms
    c.setParam(3, 0.5);  // -30 dB
    c.setParam(4, 0.5);
    c.setParam(5, 1.0);
    feed(c, (float)x, (float)-x, 4000);
    EXPECT_NEAR(c.peakEnvelope(), x, 1e-12);
    EXPECT_NEAR(c.rmsLevel(), x / 2.0, 1e-12);
    EXPECT_NEAR(c.rmsEnvelope(), x / 2.0, 1e-12);
    const double level = x / 2.0 + (x - x / 2.0) * blend;
    const double expected = factor(-reductionDb(db(level), -30.0, 1.0, std::sqrt(20.0)));
    EXPECT_NEAR(c.target(), expected, 1e-9);
    EXPECT_NEAR(c.gain(), expected, 1e-9);
  }
}

TEST(MerrowCompressor, LargerMagnitudeDrivesTheDetector) {
  const struct {
    float a, b, drive;
  } kCases[] = {{-0.9f, 0.1f, 0.9f}, {0.1f, -0.9f, 0.9f}, {0.3f, 0.3f, 0.3f}, {-0.2f, -0.7f, 0.7f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    CMerrowCompressor comp(kRate);
    comp.setParam(1, 0.3);
    comp.process(c.a, c.b);
    EXPECT_NEAR(comp.peakEnvelope(), (1.0 - comp.attackCoefficient()) * c.drive, 1e-12);
  }
}

// The attack and release times are the times the envelope takes to cover
// 99 % of a step: 10 ms is 441 frames and 100 ms 4410 frames at 44.1 kHz.
TEST(MerrowCompressor, EnvelopeCoversNinetyNinePercentInTheSetTime) {
  const double kStep = (double)0.8f;  // as the float samples carry it
  CMerrowCompressor c(kRate);
  c.setParam(0, 1.0);
  c.setParam(1, inverseLaw(10.9, 1000.9));
  c.setParam(2, inverseLaw(100.0, 5000.0));
  ASSERT_NEAR(c.getParam(1), 10.0, 1e-9);
  feed(c, (float)kStep, 0.f, 441);
  EXPECT_NEAR(c.peakEnvelope(), kStep * 0.99, 1e-9);
  feed(c, (float)kStep, 0.f, 20000);
  feed(c, 0.f, 0.f, 4410);
  EXPECT_NEAR(c.peakEnvelope(), kStep * 0.01, 1e-9);
}

TEST(MerrowCompressor, DetectorRunsOnEveryFourthFrameOfABlock) {
  CMerrowCompressor c(kRate);
  c.setParam(0, 1.0);
  c.setParam(1, 0.0);
  c.setParam(2, 0.0);
  c.setParam(3, 1.0);  // -60 dB
  c.setParam(4, 1.0);
  c.clearState();
  // Straight after construction the target is 0 until the first step.
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(c.process(0.f, 0.f), 0.0);
    EXPECT_EQ(c.target(), 0.0);
  }
  c.process(0.f, 0.f);
  EXPECT_EQ(c.target(), 1.0);
  // A block of three loud frames runs no step; the next block's fourth does.
  c.clearState();
  feed(c, 1.f, 1.f, 3);
  EXPECT_EQ(c.target(), 1.0);
  c.clearState();
  feed(c, 1.f, 1.f, 3);
  EXPECT_EQ(c.target(), 1.0);
  c.process(1.f, 1.f);
  EXPECT_LT(c.target(), factor(-50.0));
}

TEST(MerrowCompressor, SilenceSettlesToUnityWithAnEmptyRing) {
  CMerrowCompressor c(kRate);
  for (int type = 0; type <= 5; ++type) c.setParam(type, 0.5);
  feed(c, 0.7f, 0.7f, 5000);
  EXPECT_GT(c.ringSum(), 0.0);
  feed(c, 0.f, 0.f, 44100 * 6);
  EXPECT_EQ(c.ringSum(), 0.0);
  EXPECT_EQ(c.target(), 1.0);
  EXPECT_NEAR(c.gain(), 1.0, 1e-12);
  // reset clears only the ring.
  feed(c, 0.7f, 0.7f, 5000);
  const double gain = c.gain(), envelope = c.peakEnvelope();
  c.reset();
  EXPECT_EQ(c.ringSum(), 0.0);
  EXPECT_EQ(c.gain(), gain);
  EXPECT_EQ(c.peakEnvelope(), envelope);
}

// A sample that is not a number or infinite is heard as silence, so the
// gain goes on exactly as if silence had come, instead of staying broken.
TEST(MerrowCompressor, NonFiniteSampleDoesNotLatchTheGain) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  for (float bad : kBad) {
    SCOPED_TRACE(bad);
    CMerrowCompressor clean(kRate), dirty(kRate);
    for (CMerrowCompressor* c : {&clean, &dirty})
      for (int type = 0; type <= 5; ++type) c->setParam(type, 0.4);
    for (int n = 0; n < 3000; ++n) {
      const float v = (float)(0.6 * std::sin(n * 0.05));
      const double a = clean.process(n == 1001 ? 0.f : v, v);
      const double b = dirty.process(n == 1001 ? bad : v, v);
      ASSERT_EQ(a, b) << n;
    }
  }
}
