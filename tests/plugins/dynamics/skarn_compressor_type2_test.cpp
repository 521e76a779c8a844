// Skarn Compressor Type 2: the static curve of the RMS and peak detectors
// through the deliverable, what the parameters hand the compressor, and the
// status texts.
#include <gtest/gtest.h>

#include <cmath>

#include "CSkarnCompressorType2Effect.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// The host's normalised value for a linear plain value.
float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }

}  // namespace

// Above the knee a steady level L settles at a gain of (T - L)(R - 1)/R dB,
// L being the level of sqrt(mean of 0.25 v): a/2 for a constant a in RMS
// mode, sqrt(a)/2 in peak mode.
TEST(SkarnCompressorType2, StaticCurveOfBothDetectors) {
  const struct {
    float thresholdPlain;  // dB below full scale
    float ratioPlain;      // 1..11
    bool peak;
    float amplitude;
    float makeupDb;
  } kCases[] = {
      {30, 11, false, 0.5f, 0}, {20, 6, false, 1.f, 0},  {10, 1, false, 1.f, 0}, {40, 2, false, 0.25f, 6},
      {6, 11, false, 0.05f, 0}, {30, 11, true, 0.5f, 0}, {45, 8, true, 0.1f, -12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.thresholdPlain << " " << c.ratioPlain << " " << c.peak << " " << c.amplitude);
    Rig rig("SkarnCompressorType2");
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(CSkarnCompressorType2Effect::kThreshold, linear(c.thresholdPlain, 0, 60));
    rig.vst().setParameter(CSkarnCompressorType2Effect::kRatio, linear(c.ratioPlain, 1, 11));
    rig.vst().setParameter(CSkarnCompressorType2Effect::kAttack, 0.f);  // 1 ms
    rig.vst().setParameter(CSkarnCompressorType2Effect::kMode, c.peak ? 1.f : 0.f);
    rig.vst().setParameter(CSkarnCompressorType2Effect::kMakeup, linear(c.makeupDb, -20, 20));
    const Stereo out = rig.run(constant(88200, c.amplitude, c.amplitude), 512);

    const double t = -c.thresholdPlain;
    const double r = std::pow(10.0, (c.ratioPlain - 1.0) / 10.0);
    const double detected = c.peak ? 0.5 * std::sqrt((double)c.amplitude) : 0.5 * c.amplitude;
    const double level = 20.0 * std::log10(detected);
    ASSERT_TRUE(level >= t + 1.0 || level <= t - 1.0) << "case inside the knee";
    const double gainDb = level >= t + 1.0 ? (t - level) * (r - 1.0) / r : 0.0;
    const double expected = c.amplitude * std::pow(10.0, (gainDb + c.makeupDb) / 20.0);
    EXPECT_NEAR(out.left.back(), expected, 2e-4 * expected);
    EXPECT_EQ(out.left.back(), out.right.back());
    // The needle in reduction mode: 0.75 - 0.75 (1 - g)^0.54, once the
    // reduction meter has fallen from the silent start (g = 0) to the
    // steady reduction at 20 dB per second.
    const double reduction = 1.0 - std::pow(10.0, gainDb / 20.0);
    if (reduction > 0.05) {
      EXPECT_NEAR(rig.rawParameter(15), 0.75 - 0.75 * std::pow(reduction, 0.54), 2e-3);
    }
  }
}

TEST(SkarnCompressorType2, ParametersReachBothCompressors) {
  CSkarnCompressorType2Effect effect(nullptr);
  const struct {
    VstInt32 index;
    float value;
    int type;
    double expected;
  } kRows[] = {
      {CSkarnCompressorType2Effect::kThreshold, 0.5f, 3, -30.0},
      {CSkarnCompressorType2Effect::kThreshold, 1.f, 3, -60.0},
      {CSkarnCompressorType2Effect::kRatio, 0.1f, 4, std::pow(10.0, 0.1)},
      {CSkarnCompressorType2Effect::kRatio, 1.f, 4, 10.0},
      {CSkarnCompressorType2Effect::kRatio, 0.f, 4, 1.0},
  };
  for (const auto& row : kRows) {
    effect.setParameter(row.index, row.value);
    for (int which : {0, 1}) EXPECT_NEAR(effect.compressor(which).getParam(row.type), row.expected, 1e-6 * std::fabs(row.expected));
  }
}

TEST(SkarnCompressorType2, FirstSamplesAreSilentUntilTheGainRises) {
  Rig rig("SkarnCompressorType2");
  ASSERT_TRUE(rig.ok());
  const Stereo out = rig.run(constant(2000, 0.5f, 0.5f), 64);
  EXPECT_EQ(out.left[0], 0.f);
  EXPECT_GT(out.left.back(), 0.4f);
}

TEST(SkarnCompressorType2, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {1, 0.f, "Bypass : Off"},
      {1, 1.f, "Bypass : On"},
      {2, 0.5f, "Threshold : -30.0 dB"},
      {3, 0.1f, "Ratio : 2.0:1"},
      {3, 0.55f, "Ratio : 6.5:1"},
      {3, 1.f, "Ratio : Inf."},
      {4, 0.f, "Attack Time : 1.0 ms"},
      {4, 0.5f, "Attack Time : 31.6 ms"},
      {4, 1.f, "Attack Time : 1000.0 ms"},
      {5, 0.f, "Release Time : 50.0 ms"},
      {5, 0.5f, "Release Time : 500.0 ms"},
      {6, 0.25f, "Makeup Gain : -10.0 dB"},
      {7, 0.f, "Mode : RMS"},
      {7, 1.f, "Mode : Peak"},
      {8, 0.f, "Meters : IN"},
      {8, 0.5001f, "Meters : OUT"},
      {8, 1.f, "Meters : GR"},
      {0, 0.f, ""},
  };
  CSkarnCompressorType2Effect effect(nullptr);
  for (const auto& row : kRows) {
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}
