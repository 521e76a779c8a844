// Merrow Compressor 2 run in-process against the laws of its parts: the
// static curve through the effect, the envelope step response, the sidechain
// filters, SC Listen, BrickWall, MakeUp, bypass, the setting forwarding and
// what a change of sample rate keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CMerrowCompressor2Effect.h"
#include "merrow_test_support.h"

using namespace merrow_test;
using E = CMerrowCompressor2Effect;

namespace {

std::unique_ptr<E> makeEffect(double rate = 44100.0) {
  std::unique_ptr<E> e(new E(nullptr));
  e->setSampleRate((float)rate);
  e->resume();
  return e;
}

double thresholdX(double db) { return (db + 60.0) / 60.0; }
double ratioX(double ratio) { return std::log(ratio) / std::log(20.0); }
double makeUpX(double db) { return (db + 36.0) / 72.0; }

// The curve law: reduction in dB at a detector level of d dB.
double reductionDb(double d, double t, double k, double r) {
  const double slope = (r - 1.0) / r;
  if (d <= t - k) return 0.0;
  if (d >= t + k) return (d - t) * slope;
  return slope * (d - t + k) * (d - t + k) / (4.0 * k);
}

}  // namespace

// A steady input x settles the RMS detector at x/2 (a quarter of the squares
// in the ring) and the peak detector at x; the output is x times the curve's
// gain at that level, times MakeUp.
TEST(MerrowCompressor2, SteadyLevelsFollowTheStaticCurve) {
  const struct {
    double thresholdDb, ratio;
    bool softKnee, peak;
    double makeUpDb, input;
  } kCases[] = {
      {-30, 4, true, false, 0, 0.5},    {-30, 4, true, true, 0, 0.5},     {0, 20, true, true, 0, 0.95},
      {0, 20, false, true, 0, 0.5},     {-20, 1, true, false, 12, 0.3},   {-60, 20, true, false, -6, 0.1},
      {-40, 2.5, true, false, 36, 0.02}, {0, 20, true, true, 0, 0.8414},  {0, 20, true, true, 0, 0.9441},
      {0, 20, false, true, 0, 0.2985},  {0, 20, false, true, 0, 0.3350},  {-12, 8, false, false, 3, 0.7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "T " << c.thresholdDb << " R " << c.ratio << " soft " << c.softKnee << " peak "
                                    << c.peak << " makeup " << c.makeUpDb << " in " << c.input);
    auto e = makeEffect();
    e->setParameter(E::kThreshold, (float)thresholdX(c.thresholdDb));
    e->setParameter(E::kRatio, (float)ratioX(c.ratio));
    e->setParameter(E::kSoftKnee, c.softKnee ? 1.f : 0.f);
    e->setParameter(E::kRmsPeak, c.peak ? 1.f : 0.f);
    e->setParameter(E::kMakeUp, (float)makeUpX(c.makeUpDb));
    e->setParameter(E::kAttackTime, 0.f);
    e->setParameter(E::kReleaseTime, 0.f);
    const float in = (float)c.input;
    const Buffers out = process(*e, Buffers(8192, in, -in));
    const double level = c.peak ? (double)in : (double)in / 2.0;
    const double knee = c.softKnee ? 1.0 : 10.0;
    // The effect's own threshold and ratio, as their float parameters hold them.
    const double t = e->gainComputer().getParam(3), r = e->gainComputer().getParam(4);
    ASSERT_NEAR(t, c.thresholdDb, 1e-4);
    const double gain = decibelFactor(-reductionDb(20.0 * std::log10(level), t, knee, r));
    const double expected = (double)in * gain * decibelFactor(c.makeUpDb);
    EXPECT_NEAR(out.left.back(), expected, 2e-6 * expected);
    EXPECT_EQ(out.right.back(), -out.left.back());
  }
}

// The step response against the envelope laws: a peak envelope with the
// attack and release coefficients 0.01^(1/N), the curve evaluated every
// fourth frame, and the gain smoothed with a quarter of the attack
// coefficient.
TEST(MerrowCompressor2, StepResponseFollowsTheEnvelopeLaws) {
  const struct {
    double attackX, releaseX, thresholdDb, ratio;
  } kCases[] = {{0.3, 0.4, -30, 6}, {0.5, 0.2, -20, 20}, {0.1, 0.6, -40, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "attack " << c.attackX << " release " << c.releaseX);
    auto e = makeEffect();
    e->setParameter(E::kRmsPeak, 1.f);
    e->setParameter(E::kThreshold, (float)thresholdX(c.thresholdDb));
    e->setParameter(E::kRatio, (float)ratioX(c.ratio));
    e->setParameter(E::kAttackTime, (float)c.attackX);
    e->setParameter(E::kReleaseTime, (float)c.releaseX);
    const double fs = 44100.0;
    const double attackMs = std::pow(1000.9, (double)e->getParameter(E::kAttackTime)) - 0.9;
    const double releaseMs = std::pow(5000.0, (double)e->getParameter(E::kReleaseTime));
    const double ca = std::pow(0.01, 1.0 / (attackMs * fs / 1000.0));
    const double cr = std::pow(0.01, 1.0 / (releaseMs * fs / 1000.0));
    const double s = 0.25 * ca;
    const double t = e->gainComputer().getParam(3), r = e->gainComputer().getParam(4);

    Buffers in(30000);
    for (size_t n = 2000; n < 8000; ++n) in.left[n] = in.right[n] = 0.8f;
    for (size_t n = 8000; n < in.size(); ++n) in.left[n] = in.right[n] = 0.01f;
    const Buffers out = process(*e, in, 512);
    double envelope = 0.0, target = 0.0, gain = 0.0;
    for (size_t n = 0; n < in.size(); ++n) {
      const double x = in.left[n];
      const double k = x > envelope ? ca : cr;
      envelope = (1.0 - k) * x + k * envelope;
      if (n % 4 == 3)
        target = envelope > 0.0 ? decibelFactor(-reductionDb(20.0 * std::log10(envelope), t, 1.0, r)) : 1.0;
      gain = target * (1.0 - s) + s * gain;
      ASSERT_NEAR(out.left[n], x * gain, 1e-6) << n;
    }
  }
}

// SC Listen with the filters in puts out the filtered sidechain: the
// high-pass at Low Cut and the low-pass at High Cut, with no gain computer
// and no MakeUp; with SC Bypass on too, the plain input.
TEST(MerrowCompressor2, ScListenPutsOutTheFilteredSidechain) {
  const double oneKhz = std::log(1000.0 / 22.0) / std::log(1000.0);
  const struct {
    double lowCutX, highCutX, hertz;
  } kCases[] = {{0.0, 1.0, 1000.0}, {0.0, oneKhz, 4000.0}, {oneKhz, 1.0, 200.0},
                {0.3, 0.7, 500.0},  {0.0, 1.0, 30.0},     {0.5, 0.5, 560.0}};
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(testing::Message() << rate << ": low " << c.lowCutX << " high " << c.highCutX << " at " << c.hertz);
      auto e = makeEffect(rate);
      e->setParameter(E::kScBypass, 0.f);
      e->setParameter(E::kScListen, 1.f);
      e->setParameter(E::kLowCut, (float)c.lowCutX);
      e->setParameter(E::kHighCut, (float)c.highCutX);
      e->setParameter(E::kThreshold, 0.f);  // would compress hard
      e->setParameter(E::kRatio, 1.f);
      e->setParameter(E::kMakeUp, 1.f);     // +36 dB, not applied
      const size_t frames = (size_t)rate;
      const Buffers out = process(*e, sine(frames, c.hertz, 0.5, rate));
      const double measured = std::sqrt(2.0) * rmsOf(out.left, frames / 2, frames);
      const double expected = 0.5 * sidechainMagnitude(c.hertz, c.lowCutX, c.highCutX, rate);
      EXPECT_NEAR(measured, expected, 0.01 * expected + 1e-5);
    }
  }
  auto e = makeEffect();
  e->setParameter(E::kScListen, 1.f);
  e->setParameter(E::kThreshold, 0.f);
  e->setParameter(E::kMakeUp, 1.f);
  const Buffers in = sine(4000, 300.0, 0.9, 44100.0);
  const Buffers out = process(*e, in);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
}

// The detector hears the sidechain: a loud low tone under a high Low Cut
// barely reaches it, while with SC Bypass on it is compressed hard.
TEST(MerrowCompressor2, SidechainFiltersChangeWhatIsCompressed) {
  const struct {
    float scBypass;
    double lowCutX;
    double minGainDb, maxGainDb;
  } kCases[] = {{1.f, 0.8, -40.0, -10.0}, {0.f, 0.8, -0.5, 0.0}, {0.f, 0.0, -40.0, -10.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "SC Bypass " << c.scBypass << " Low Cut " << c.lowCutX);
    auto e = makeEffect();
    e->setParameter(E::kScBypass, c.scBypass);
    e->setParameter(E::kLowCut, (float)c.lowCutX);
    e->setParameter(E::kThreshold, (float)thresholdX(-40.0));
    e->setParameter(E::kRatio, 1.f);
    process(*e, sine(44100, 100.0, 0.5, 44100.0));
    const double gainDb = 20.0 * std::log10(e->meter(E::kGainLeft));
    EXPECT_GE(gainDb, c.minGainDb);
    EXPECT_LE(gainDb, c.maxGainDb);
  }
}

// The brick-wall stage: x - x^3/6 (held at its peak 2*sqrt(2)/3 beyond
// sqrt(2) instead of folding back), then an instant cut to full scale.
TEST(MerrowCompressor2, BrickWallSaturatesAndLimits) {
  const struct {
    float input;
    double expected;
  } kCases[] = {{0.5f, 0.5 - 0.125 / 6.0}, {-0.5f, -(0.5 - 0.125 / 6.0)}, {0.9f, 0.9 - 0.729 / 6.0},
                {3.0f, 2.0 * std::sqrt(2.0) / 3.0}, {-3.0f, -2.0 * std::sqrt(2.0) / 3.0},                  {0.2f, 0.2 - 0.008 / 6.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    auto e = makeEffect();
    e->setParameter(E::kRatio, 0.f);  // no compression
    e->setParameter(E::kBrickWall, 1.f);
    const Buffers out = process(*e, Buffers(4096, c.input, c.input));
    EXPECT_NEAR(out.left.back(), c.expected, 1e-6);
    EXPECT_NEAR(out.right.back(), c.expected, 1e-6);
    // SC Listen still goes through the brick wall.
    e->setParameter(E::kScListen, 1.f);
    const Buffers listened = process(*e, Buffers(4096, c.input, c.input));
    EXPECT_NEAR(listened.left.back(), c.expected, 1e-6);
  }
}

TEST(MerrowCompressor2, SettingsReachTheGainComputer) {
  const struct {
    VstInt32 index;
    float value;
    int type;
    double expected;
  } kCases[] = {
      {E::kRmsPeak, 1.f, 0, 1.0},        {E::kRmsPeak, 0.f, 0, 0.0},
      {E::kSoftKnee, 1.f, 5, 1.0},       {E::kSoftKnee, 0.f, 5, 10.0},
      {E::kThreshold, 0.75f, 3, -15.0},  {E::kThreshold, 0.f, 3, -60.0},
      {E::kRatio, 0.5f, 4, std::sqrt(20.0)}, {E::kRatio, 1.f, 4, 20.0},
      {E::kAttackTime, 1.f, 1, 1000.0},  {E::kAttackTime, 0.5f, 1, std::sqrt(1000.9) - 0.9},
      {E::kReleaseTime, 0.f, 2, 1.0},    {E::kReleaseTime, 0.5f, 2, std::sqrt(5000.0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.index << " = " << c.value);
    auto e = makeEffect();
    e->setParameter(c.index, c.value);
    EXPECT_NEAR(e->gainComputer().getParam(c.type), c.expected, 1e-5 * std::fabs(c.expected) + 1e-6);
  }
  // The defaults as the constructor applies them.
  auto e = makeEffect();
  EXPECT_EQ(e->gainComputer().getParam(5), 1.0);
  EXPECT_NEAR(e->gainComputer().getParam(3), 0.0, 1e-9);
  EXPECT_NEAR(e->gainComputer().getParam(4), 2.5, 1e-5);
}

// A rate change recomputes the time coefficients from the unchanged
// settings, the filters' cutoffs and the limiter release; rates below
// 44.1 kHz count as 44.1 kHz.
TEST(MerrowCompressor2, SampleRateChangeKeepsTheTimes) {
  for (double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    auto e = makeEffect();
    e->setParameter(E::kAttackTime, 0.35f);
    e->setParameter(E::kReleaseTime, 0.6f);
    e->setParameter(E::kLowCut, 0.4f);
    e->setSampleRate((float)rate);
    const double fs = std::max(rate, 44100.0);
    EXPECT_EQ(e->getInternalRate(), (VstInt32)fs);
    EXPECT_EQ(e->gainComputer().sampleRate(), fs);
    const double attackMs = std::pow(1000.9, (double)e->getParameter(E::kAttackTime)) - 0.9;
    const double releaseMs = std::pow(5000.0, (double)e->getParameter(E::kReleaseTime));
    EXPECT_NEAR(e->gainComputer().attackCoefficient(), std::pow(0.01, 1.0 / (attackMs * fs / 1000.0)), 1e-12);
    EXPECT_NEAR(e->gainComputer().releaseCoefficient(), std::pow(0.01, 1.0 / (releaseMs * fs / 1000.0)), 1e-12);
    EXPECT_NEAR(e->lowCutFilter().designedCutoff(), 2.0 * 22.0 * std::pow(1000.0, 0.4) / fs, 1e-5);
    EXPECT_NEAR(e->limiter().releaseFraction(), 1.0 - std::pow(0.001, 1.0 / (1750.0 * fs * 0.001)), 1e-9);
    // The meters keep the fall of the construction rate.
    EXPECT_NEAR(e->meterFallFactor(), std::pow(10.0, -1.0 / (0.8 * 44100.0)), 1e-15);
  }
}

TEST(MerrowCompressor2, BypassPassesInputAndShowsNoReduction) {
  auto e = makeEffect();
  e->setParameter(E::kThreshold, 0.f);
  e->setParameter(E::kBypass, 0.99f);  // a whole-number switch: still off
  const Buffers in = sine(6000, 440.0, 0.9, 44100.0);
  EXPECT_NE(process(*e, in).left, in.left);
  e->setParameter(E::kBypass, 1.f);
  const Buffers out = process(*e, in);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
  const float fall = (float)e->meterFallFactor();
  EXPECT_EQ(e->meter(E::kGainLeft), fall);
  EXPECT_EQ(e->meter(E::kGainRight), fall);
  EXPECT_FLOAT_EQ(e->getParameter(E::kGainMeter), std::pow(fall, 0.485f));
  EXPECT_LT(e->getParameter(E::kGainMeter), 1.f);
  EXPECT_EQ(e->getParameter(19), 0.f);
  EXPECT_EQ(e->getParameter(25), 0.f);
}

// Meters publish level^0.485; the gain meter holds the gain applied to the
// last frame. A steady sample does not lift a meter (a meter rises only to a
// larger sample), so it falls for one frame and comes back on the next.
TEST(MerrowCompressor2, MetersPublishShapedLevels) {
  auto e = makeEffect();
  e->setParameter(E::kThreshold, (float)thresholdX(-30.0));
  e->setParameter(E::kMakeUp, (float)makeUpX(6.0));
  const Buffers out = process(*e, Buffers(4096, 0.6f, 0.3f));
  const double fall = e->meterFallFactor();
  const struct {
    E::Meter meter;
    double top;
  } kLevels[] = {{E::kInputLeft, 0.6}, {E::kInputRight, 0.3}};
  for (const auto& m : kLevels) {
    EXPECT_GE(e->meter(m.meter), (float)(m.top * fall * (1 - 1e-7)));
    EXPECT_LE(e->meter(m.meter), (float)m.top);
  }
  for (VstInt32 k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(e->getParameter(20 + k), std::pow(e->meter((E::Meter)k), 0.485f)) << k;
  const double applied = out.left.back() / (0.6 * decibelFactor(6.0));
  EXPECT_LT(applied, 0.5);
  EXPECT_NEAR(e->meter(E::kGainLeft), applied, 1e-6);
  EXPECT_EQ(e->meter(E::kGainRight), e->meter(E::kGainLeft));
  EXPECT_FLOAT_EQ(e->getParameter(24), std::pow(e->meter(E::kGainLeft), 0.485f));
}

// resume clears the ring and the filter histories: a silent frame right
// after it comes out of the filtered sidechain as exactly 0.
TEST(MerrowCompressor2, ResumeClearsTheDetectorAndFilters) {
  auto e = makeEffect();
  e->setParameter(E::kScBypass, 0.f);
  e->setParameter(E::kScListen, 1.f);
  e->setParameter(E::kLowCut, 0.5f);
  e->setParameter(E::kHighCut, 0.6f);
  process(*e, sine(4096, 700.0, 0.8, 44100.0));
  EXPECT_GT(e->gainComputer().ringSum(), 0.0);
  EXPECT_NE(process(*e, Buffers(1)).left[0], 0.f);  // the filters still ring
  process(*e, sine(4096, 700.0, 0.8, 44100.0));
  e->resume();
  EXPECT_EQ(e->gainComputer().ringSum(), 0.0);
  EXPECT_EQ(process(*e, Buffers(1)).left[0], 0.f);
}
