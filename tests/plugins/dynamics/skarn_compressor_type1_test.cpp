// Skarn Compressor Type 1: the KR550 law (static curve, attack and release
// on a step, the signed detector), the effect's time-constant table, status
// texts, and the needle through the deliverable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CSkarnCompressorType1Effect.h"
#include "CSkarnKR550.h"
#include "SkarnRig.h"

namespace {

const double kRate = 44100.0;

// The per-sample factor that leaves 1% of a step after ms milliseconds. For 4 ms at 44100 Hz that
// is 176.4 samples, so the factor is exp(-4.605 / 176.4), about 0.9742.
double coefficient(double ms, double rate = kRate) { return std::exp(std::log(0.01) / (ms * rate * 0.001)); }
// Gives 1/60 at x = 1 and 1/7.5 at x = 0.5. At x = 0 it would divide by zero, so the static curve
// test handles that position itself.
double thresholdOf(double x) { return 1.0 / (60.0 * x * x * x); }

// The normalised value a host sends for an integer plain value.
float integerValue(float plain, float minimum, float maximum) {
  const float r = (plain - minimum) / (maximum - minimum);
  // Interior values are nudged up so that float rounding can't leave them just under their step: 3
  // in 1..6 is sent as 0.4001. The two ends stay exact, which keeps the result within 0..1.
  return plain > minimum && plain < maximum ? r + 0.0001f : r;
}

// Returns the last left output only. The state stays in c, so a caller can also use this just to
// drive the envelope and then read it.
double settle(CSkarnKR550& c, float left, float right, int samples) {
  float l = 0.f, r = 0.f;
  for (int n = 0; n < samples; ++n) c.process(left, right, &l, &r);
  return l;
}

}  // namespace

// A steady level above the threshold comes out at threshold / input gain.
TEST(SkarnKR550, StaticCurveSettlesAtThresholdOverInputGain) {
  const struct {
    double thresholdX;
    double inputX;  // input gain 2x
    float amplitude;
  } kCases[] = {{1.0, 0.5, 1.f}, {1.0, 0.5, 0.5f}, {0.5, 0.5, 0.5f}, {0.5, 1.0, 0.5f},
                {0.5, 0.5, 0.1f}, {0.8, 0.25, 0.9f}, {0.0, 0.5, 1.f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.thresholdX << " " << c.inputX << " " << c.amplitude);
    CSkarnKR550 k(kRate);
    // 0.2 ms is about 9 samples at this rate, so after 20000 samples the envelope has long
    // converged.
    k.setParam(CSkarnKR550::kAttackMs, 0.2);
    k.setParam(CSkarnKR550::kThreshold, c.thresholdX);
    k.setParam(CSkarnKR550::kInputGain, c.inputX);
    const double gainIn = 2.0 * c.inputX;
    // With an infinite threshold the comparison below fails for every finite level, so the
    // expected output is the input itself.
    const double threshold = c.thresholdX > 0.0 ? thresholdOf(c.thresholdX) : INFINITY;
    // The output no longer depends on the amplitude once the threshold is reached: the first two
    // cases, at 1.0 and 0.5, both settle at 1/60. With threshold 1/7.5 and input 0.1 the level
    // stays below, and 0.1 passes unchanged.
    const double expected = gainIn * c.amplitude >= threshold ? threshold / gainIn : c.amplitude;
    EXPECT_NEAR(settle(k, c.amplitude, c.amplitude, 20000), expected, 1e-5 * expected);
  }
}

TEST(SkarnKR550, AttackAndReleaseFollowTheEnvelopeLaw) {
  CSkarnKR550 k(kRate);
  k.setParam(CSkarnKR550::kAttackMs, 4.0);
  k.setParam(CSkarnKR550::kReleaseMs, 2000.0);
  k.setParam(CSkarnKR550::kThreshold, 1.0);
  const double threshold = thresholdOf(1.0), ka = coefficient(4.0), kr = coefficient(2000.0);
  EXPECT_NEAR(k.getAttackCoefficient(), ka, 1e-15);
  EXPECT_NEAR(k.getReleaseCoefficient(), kr, 1e-15);

  // Step to full scale: envelope 1 - ka^(n+1), gain threshold / sqrt(envelope).
  const int attackChecks[] = {0, 1, 10, 100, 176, 800};
  float l, r;
  int n = 0;
  for (int check : attackChecks) {
    double gain = 0.0;
    // n carries over between checks, so the compressor sees one continuous step. The check indices
    // must therefore rise, or the loop would not run and gain would stay 0.
    for (; n <= check; ++n) gain = k.process(1.f, 1.f, &l, &r);
    const double envelope = 1.0 - std::pow(ka, check + 1);
    // Sample 0 is already limited: the envelope is about 0.0258, its root 0.16 exceeds 1/60, and
    // the gain is about 0.104.
    const double expected = std::sqrt(envelope) >= threshold ? threshold / std::sqrt(envelope) : 1.0;
    EXPECT_NEAR(gain, expected, 1e-4 * expected) << "attack sample " << check;
  }
  // Step down to 0.05: the envelope falls towards 0.0025 with the release.
  const double start = k.getEnvelope(), low = 0.05 * 0.05;
  const int releaseChecks[] = {0, 1000, 20000, 88200};
  int m = 0;
  for (int check : releaseChecks) {
    double gain = 0.0;
    for (; m <= check; ++m) gain = k.process(0.05f, 0.05f, &l, &r);
    const double envelope = low + (start - low) * std::pow(kr, check + 1);
    // No unity branch is needed here: the envelope stays above 0.0025, whose root 0.05 is still
    // over 1/60. At check 88200, one full release time, the envelope is about 0.0125 and the gain
    // about 0.149.
    EXPECT_NEAR(gain, threshold / std::sqrt(envelope), 1e-3 * gain) << "release sample " << check;
  }
}

TEST(SkarnKR550, DetectorTakesTheSignedLargerSampleAndResetKeepsTheEnvelope) {
  CSkarnKR550 k(kRate);
  k.setParam(CSkarnKR550::kAttackMs, 0.2);
  k.setParam(CSkarnKR550::kThreshold, 1.0);
  settle(k, -0.9f, 0.1f, 5000);
  EXPECT_NEAR(k.getEnvelope(), 0.01, 1e-7);  // 0.1 squared, not 0.81
  const double envelope = k.getEnvelope();
  k.reset();
  // Only the gain returns to 1; the envelope must survive reset bit for bit, hence the exact
  // comparison below.
  EXPECT_EQ(k.getGain(), 1.0);
  EXPECT_EQ(k.getEnvelope(), envelope);
  // Construction: the defaults of the constructor, gain 1 and no envelope.
  CSkarnKR550 fresh(0.0);
  // A rate of 0 is replaced by 44100, and the coefficients checked below are computed for that
  // rate.
  EXPECT_EQ(fresh.getSampleRate(), 44100.0);
  EXPECT_EQ(fresh.getInputGain(), 1.0);
  EXPECT_NEAR(fresh.getAttackCoefficient(), coefficient(5.0), 1e-15);
  EXPECT_NEAR(fresh.getReleaseCoefficient(), coefficient(50.0), 1e-15);
  EXPECT_NEAR(fresh.getThreshold(), thresholdOf(0.5), 1e-6);
}

TEST(SkarnCompressorType1, TimeConstantsFollowTheTable) {
  // The shortest attack is the single-precision 0.2 ms.
  const double kShort = (double)0.2f;
  // The mode changes only the attack; the releases are the same in both halves. The last two rows
  // bracket the switch point: 0.3 still counts as the first mode, 0.5 as the second.
  const struct {
    float plain;
    float attackModeValue;
    double attackMs, releaseMs;
  } kRows[] = {
      {1, 0.f, kShort, 300}, {2, 0.f, kShort, 800},  {3, 0.f, 4, 2000},  {4, 0.f, 4, 5000},   {5, 0.f, 40, 600},
      {6, 0.f, 40, 300},    {1, 1.f, 20, 300},   {2, 1.f, 20, 800},  {3, 1.f, 40, 2000},  {4, 1.f, 40, 5000},
      {5, 1.f, 120, 600},   {6, 1.f, 120, 300},  {4, 0.3f, 4, 5000}, {4, 0.5f, 40, 5000},
  };
  CSkarnCompressorType1Effect effect(nullptr);
  for (const auto& row : kRows) {
    SCOPED_TRACE(testing::Message() << row.plain << " mode " << row.attackModeValue);
    effect.setParameter(CSkarnCompressorType1Effect::kTimeConstant, integerValue(row.plain, 1.f, 6.f));
    // Set after the time constant on purpose: a mode change alone must recompute the attack, or
    // the first row with mode 1 would keep 0.2 ms instead of 20 ms.
    effect.setParameter(CSkarnCompressorType1Effect::kAttackMode, row.attackModeValue);
    for (int which : {0, 1}) {
      // At this tolerance a double 0.2 would not match the single-precision value, as the
      // coefficients differ by several 1e-9.
      EXPECT_NEAR(effect.compressor(which).getAttackCoefficient(), coefficient(row.attackMs), 1e-12);
      EXPECT_NEAR(effect.compressor(which).getReleaseCoefficient(), coefficient(row.releaseMs), 1e-12);
    }
  }
}

TEST(SkarnCompressorType1, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    float attackMode;
    const char* text;
  } kRows[] = {
      {1, 0.f, 0.f, "Bypass : Off"},
      {1, 0.5f, 0.f, "Bypass : On"},
      {2, 0.5f, 0.f, "Input Gain : 5.0"},
      {3, 1.f, 0.f, "Threshold : -60.0 dB"},
      {3, 0.25f, 0.f, "Threshold : -15.0 dB"},
      {4, 0.f, 0.f, "Attack : 0.2 ms / Release 300 ms"},
      {4, 0.4001f, 0.f, "Attack : 4 ms / Release 2 sec."},
      {4, 0.6001f, 0.f, "Attack : 4 ms / Release 5 sec."},
      {4, 0.6001f, 1.f, "Attack : 40 ms / Release 5 sec."},
      {4, 1.f, 1.f, "Attack : 120 ms / Release 300 ms"},
      {4, 0.8001f, 0.3f, "Attack : 40 ms / Release 600 ms"},
      {5, 0.3f, 0.f, "Attack Mode : A"},
      {5, 0.5f, 0.f, "Attack Mode : B"},
      {6, 0.75f, 0.f, "Makeup Gain : 10.0 dB"},
      {6, 0.f, 0.f, "Makeup Gain : -20.0 dB"},
      {7, 0.f, 0.f, "Meters : IN"},
      {7, 0.5001f, 0.f, "Meters : OUT"},
      {7, 1.f, 0.f, "Meters : GR"},
      {0, 1.f, 0.f, ""},
      {9, 1.f, 0.f, ""},
  };
  CSkarnCompressorType1Effect effect(nullptr);
  for (const auto& row : kRows) {
    // The attack text depends on this stored mode as well as on the x passed in; the time constant
    // itself is never set here.
    effect.setParameter(CSkarnCompressorType1Effect::kAttackMode, row.attackMode);
    // Prefilled so that a call which leaves the buffer untouched fails the comparison.
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}

// Full-scale input against threshold 60: the gain settles at 1/60 and the
// needle in reduction mode near 0.75 - 0.75 (59/60)^0.54.
TEST(SkarnCompressorType1, DeliverableCompressesToTheThresholdAndShowsTheReduction) {
  skarn_test::Rig rig("SkarnCompressorType1");
  ASSERT_TRUE(rig.ok());
  rig.vst().setParameter(CSkarnCompressorType1Effect::kThreshold, 1.f);
  rig.vst().setParameter(CSkarnCompressorType1Effect::kMakeup, 0.75f);  // +10 dB
  const skarn_test::Stereo out = rig.run(skarn_test::constant(44100, 1.f, 1.f), 512);
  const double makeup = std::pow(10.0, 0.5);
  EXPECT_NEAR(out.left.back(), makeup / 60.0, 1e-5);
  EXPECT_NEAR(out.right.back(), makeup / 60.0, 1e-5);
  // The reduction is 1 - 1/60, which puts the needle near 0.0068. The makeup gain does not enter
  // this value.
  EXPECT_NEAR(rig.rawParameter(14), 0.75 - 0.75 * std::pow(59.0 / 60.0, 0.54), 1e-4);
  // Threshold 0 is infinite: only the makeup acts.
  rig.vst().setParameter(CSkarnCompressorType1Effect::kThreshold, 0.f);
  // The same rig runs on, so the envelope left by the full-scale run must not affect the gain once
  // the threshold is infinite.
  const skarn_test::Stereo open = rig.run(skarn_test::sine(2000, 440, 0.9), 512);
  const skarn_test::Stereo in = skarn_test::sine(2000, 440, 0.9);
  for (size_t n = 0; n < in.size(); n += 97) EXPECT_FLOAT_EQ(open.left[n], in.left[n] * (float)makeup);
}
