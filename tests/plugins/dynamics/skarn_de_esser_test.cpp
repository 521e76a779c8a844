// Skarn De-Esser: the level table, the 10 ms ring of reduction steps, the
// reduction of a sibilant band against a low one, listen, range 0, the
// forwarding of single parameters and the status texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CSkarnDeEsser.h"
#include "CSkarnDeEsserEffect.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

const double kRate = 44100.0;

// Cookbook high-pass b0 for bandwidth bw octaves, with the circular sine in
// place of the hyperbolic one as these filters are designed.
double highPassB0(double hertz, double bw, double rate) {
  const double w = 2.0 * M_PI * hertz / rate;
  const double alpha = std::sin(w) * std::sin(std::log(2.0) / 2.0 * bw * w / std::sin(w));
  return (1.0 + std::cos(w)) / 2.0 / (1.0 + alpha);
}

}  // namespace

TEST(SkarnDeEsser, LevelTableConversion) {
  CSkarnDeEsser d(kRate);
  const struct {
    float v;
    double expected;
    double tolerance;
  } kRows[] = {
      {1.f, 0.0, 0.0},
      {0.5f, (-1.0 + std::log10(5.0)) * 20.0, 1e-5},
      {-0.5f, (-1.0 + std::log10(5.0)) * 20.0, 1e-5},
      {0.f, -100000000.0, 0.0},
      {9.999999f, 20.0 * std::log10(1.0 + 0.001 * 8999), 1e-5},  // the last entry
      {123.456f, 20.0 * std::log10(123.456), 0.0045},
      {3e-7f, 20.0 * std::log10(3e-7), 0.0045},
      {-0.0123f, 20.0 * std::log10(0.0123), 0.0045},
  };
  for (const auto& row : kRows) EXPECT_NEAR(d.toDecibels(row.v), row.expected, row.tolerance) << row.v;
  // Values the processing never passes still return, within the table.
  EXPECT_TRUE(std::isfinite(d.toDecibels(std::numeric_limits<float>::infinity())));
  EXPECT_EQ(d.toDecibels(std::numeric_limits<float>::quiet_NaN()), -100000000.f);
  EXPECT_TRUE(std::isfinite(d.toDecibels(std::numeric_limits<float>::denorm_min())));
}

// Below the quiet bound the conversion is skipped: every magnitude there,
// at every threshold, reads at or below the threshold, so its step is 0
// either way and the output keeps its bits.
TEST(SkarnDeEsser, BelowTheQuietBoundEveryLevelIsAtOrBelowTheThreshold) {
  CSkarnDeEsser d(kRate);
  for (int k = 0; k <= 1000; ++k) {
    const double x = k / 1000.0;
    d.setParam(CSkarnDeEsser::kThreshold, x);
    const double threshold = d.getThreshold();
    const float bound = d.getQuietBound();
    ASSERT_GT(bound, 0.98f * std::pow(10.f, (float)threshold / 20.f)) << x;
    float v = bound;
    for (int i = 0; i < 3000; ++i) {
      v = std::nextafter(v, 0.f);
      ASSERT_LE(d.toDecibels(v), threshold) << x << " " << v;
      ASSERT_LE(d.toDecibels(-v), threshold) << x << " " << v;
    }
    for (float w = bound; w > 1e-38f; w *= 0.9173f) ASSERT_LE(d.toDecibels(std::nextafter(w, 0.f)), threshold) << x;
  }
}

// A step of 1.1 into the 800 Hz high-pass exceeds 0 dB only at its first
// sample (b0 * 1.1): that one step stays in the sum for exactly 441 samples,
// the meter reads -0.001 times it and keeps that value once the sum is 0.
TEST(SkarnDeEsser, OneExcessStaysInTheRingForTenMilliseconds) {
  CSkarnDeEsser d(kRate);
  d.setParam(CSkarnDeEsser::kFrequency, 0.0);  // 800 Hz
  d.setParam(CSkarnDeEsser::kThreshold, 0.0);  // 0 dB
  d.setParam(CSkarnDeEsser::kRange, 1.0);
  ASSERT_EQ(d.getRingLength(), 441);
  const double k = 20.0 * std::log10(1.0 - 0.995) / 100.0;
  EXPECT_NEAR(d.getRangeFactor(), k, 1e-6);

  float out = 0.f;
  d.process(1.1f, &out);
  EXPECT_NEAR(d.getHighPass().b0, highPassB0(800.0, 1.0, kRate), 1e-6);
  const double firstLevel = 20.0 * std::log10(d.getHighPass().b0 * 1.1);
  ASSERT_GT(firstLevel, 0.0);
  const float first = d.getSum();
  EXPECT_NEAR(first, firstLevel * k, 0.003);
  EXPECT_NEAR(out, 1.1 * std::pow(10.0, 0.01 * first / 20.0), 1e-6);
  const float meter = d.getMeter();
  EXPECT_FLOAT_EQ(meter, -0.001f * first);
  for (int n = 1; n < 441; ++n) {
    d.process(1.1f, &out);
    ASSERT_LT(d.getLevel(), 0.f) << n;  // no further excess
    ASSERT_EQ(d.getSum(), first) << n;
  }
  d.process(1.1f, &out);
  EXPECT_EQ(d.getSum(), 0.f);
  EXPECT_EQ(out, 1.1f);  // e^0
  EXPECT_EQ(d.getMeter(), meter);
}

TEST(SkarnDeEsser, SilenceAndRangeZeroLeaveTheGainAtOne) {
  for (double range : {0.0, 1.0}) {
    CSkarnDeEsser d(kRate);
    d.setParam(CSkarnDeEsser::kFrequency, 0.5);
    d.setParam(CSkarnDeEsser::kThreshold, 1.0);  // -60 dB: everything loud exceeds
    d.setParam(CSkarnDeEsser::kRange, range);
    const Stereo in = range == 0.0 ? sine(5000, 6000, 0.9) : Stereo(5000);
    for (size_t n = 0; n < in.size(); ++n) {
      float out = -1.f;
      d.process(in.left[n], &out);
      ASSERT_EQ(out, in.left[n]) << n;
    }
    EXPECT_EQ(d.getSum(), 0.f);
  }
}

TEST(SkarnDeEsser, RingKeepsItsConstructionLength) {
  const struct {
    double constructed, later;
    int length;
  } kRows[] = {{44100, 96000, 441}, {48000, 44100, 480}, {96000, 96000, 960}, {192000, 44100, 1920},
               {0, 48000, 441},     {1e6, 44100, 5000}};
  for (const auto& row : kRows) {
    CSkarnDeEsser d(row.constructed);
    d.setSampleRate(row.later);
    EXPECT_EQ(d.getRingLength(), row.length) << row.constructed;
  }
}

// Sibilance at 7 kHz above a -30 dB threshold is pulled down; the same
// level at 150 Hz, 63 dB below in the high-passed sidechain, is untouched.
TEST(SkarnDeEsser, DeliverableReducesTheSibilantBandOnly) {
  const struct {
    double hertz;
    double lowest, highest;  // output / input RMS
  } kBands[] = {{7000, 0.0, 0.5}, {150, 1.0, 1.0}};
  for (const auto& band : kBands) {
    SCOPED_TRACE(band.hertz);
    Rig rig("SkarnDe-Esser");
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(CSkarnDeEsserEffect::kThreshold, 0.5f);
    rig.vst().setParameter(CSkarnDeEsserEffect::kRange, 1.f);
    const Stereo in = sine(44100, band.hertz, 0.5);
    const Stereo out = rig.run(in, 512);
    const double ratio = rms(out.left, 22050, 44100) / rms(in.left, 22050, 44100);
    EXPECT_GE(ratio, band.lowest);
    EXPECT_LE(ratio, band.highest);
    // The needle in reduction mode rests at 0.75 without reduction.
    if (band.hertz < 1000) {
      EXPECT_EQ(rig.rawParameter(15), 0.75f);
    } else {
      EXPECT_LT(rig.rawParameter(15), 0.7f);
    }
  }
}

TEST(SkarnDeEsser, RangeZeroListenAndMasterLevel) {
  const Stereo in = sine(8000, 7000, 0.5);
  {
    Rig rig("SkarnDe-Esser");
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(CSkarnDeEsserEffect::kThreshold, 1.f);
    rig.vst().setParameter(CSkarnDeEsserEffect::kRange, 0.f);
    rig.vst().setParameter(CSkarnDeEsserEffect::kMasterLevel, 0.75f);  // +10 dB
    const Stereo out = rig.run(in, 512);
    const float factor = CSkarnDynamicsEffect::outputFactorFor(0.75f);
    EXPECT_NEAR(factor, std::pow(10.0, 0.5), 1e-5);
    for (size_t n = 0; n < in.size(); n += 61) ASSERT_EQ(out.left[n], in.left[n] * factor) << n;
  }
  {
    // Listen plays each channel's sidechain: a 150 Hz tone nearly vanishes.
    Rig rig("SkarnDe-Esser");
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(CSkarnDeEsserEffect::kListen, 1.f);
    const Stereo low = sine(8000, 150, 0.5);
    const Stereo out = rig.run(low, 512);
    EXPECT_LT(rms(out.left, 4000, 8000), 0.001 * rms(low.left, 4000, 8000));
  }
}

TEST(SkarnDeEsser, EffectForwardsOnlyTheChangedParameter) {
  CSkarnDeEsserEffect effect(nullptr);
  CSkarnDeEsser& left = effect.deEsser(0);
  EXPECT_NEAR(left.getFrequency(), 5600.0, 0.05);
  EXPECT_NEAR(left.getRangeFactor(), std::log(1.0 - 0.995 * 0.125) * 0.08685889638065036, 1e-6);
  const double threshold = left.getThreshold(), frequency = left.getFrequency(), range = left.getRangeFactor();
  const float factor = effect.outputFactor();
  effect.setParameter(CSkarnDeEsserEffect::kMasterLevel, 1.f);
  EXPECT_EQ(left.getThreshold(), threshold);
  EXPECT_EQ(left.getFrequency(), frequency);
  EXPECT_EQ(left.getRangeFactor(), range);
  EXPECT_NE(effect.outputFactor(), factor);
  effect.setParameter(CSkarnDeEsserEffect::kThreshold, 0.25f);
  for (int c : {0, 1}) EXPECT_NEAR(effect.deEsser(c).getThreshold(), -15.0, 1e-6);

  // A silent right channel leaves the reduction meter on the left's reduction.
  effect.setParameter(CSkarnDeEsserEffect::kThreshold, 0.5f);
  effect.setParameter(CSkarnDeEsserEffect::kRange, 1.f);
  const Stereo in = sine(4000, 7000, 0.5);
  std::vector<float> silent(in.size(), 0.f), outL(in.size()), outR(in.size());
  float* inputs[2] = {const_cast<float*>(in.left.data()), silent.data()};
  float* outputs[2] = {outL.data(), outR.data()};
  effect.processBlock(inputs, outputs, (VstInt32)in.size(), 2, 2);
  EXPECT_GT(effect.deEsser(0).getMeter(), 0.f);
  EXPECT_EQ(effect.deEsser(1).getMeter(), 0.f);
  // The meter holds the larger value, falling by the fall factor per sample.
  EXPECT_GE(effect.reductionLevel(), effect.deEsser(0).getMeter() * effect.meterFallFactor() - 1e-6);
}

TEST(SkarnDeEsser, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {1, 0.f, "Bypass : Off"},
      {1, 0.7f, "Bypass : On"},
      {2, 0.5f, "Threshold : -30.0 dB"},
      {3, 0.f, "Range : 0.0 dB"},
      {3, 0.5f, "Range : -23.0 dB"},
      {4, 0.f, "Frequency : 800.00 Hz"},
      {4, 1.f, "Frequency : 16000.00 Hz"},
      {5, 0.5f, "Listen : On"},
      {5, 0.f, "Listen : Off"},
      {6, 0.5f, "Master Level : 0.0 dB"},
      {7, 1.f, "Mode : BPF"},
      {7, 0.f, "Mode : HPF"},
      {8, 0.f, "Meters : IN"},
      {8, 1.f, "Meters : GR"},
      {0, 0.f, " "},
      {12, 0.f, " "},
  };
  CSkarnDeEsserEffect effect(nullptr);
  for (const auto& row : kRows) {
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}

// The block forms give process's bits in both filter modes (the stereo form
// with a mode on each side), with listen,
// non-finite samples in the signal, across uneven splits and both rates.
TEST(SkarnDeEsser, BlockFormGivesThePerSampleBits) {
  std::vector<float> signal(6000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.7 * std::sin(2 * M_PI * 6000.0 * (double)i / 44100.0) * std::sin(0.002 * (double)i) +
                        0.2 * std::sin(0.03 * (double)i));
  signal[700] = std::numeric_limits<float>::quiet_NaN();
  signal[701] = std::numeric_limits<float>::infinity();
  const int splits[] = {1, 3, 256, 17, 255, 2, 300};
  for (double rate : {44100.0, 96000.0})
    for (double mode : {0.0, 1.0})
      for (double listen : {0.0, 1.0}) {
        CSkarnDeEsser ref(rate), run(rate);
        for (CSkarnDeEsser* d : {&ref, &run}) {
          d->setParam(CSkarnDeEsser::kThreshold, 0.5);
          d->setParam(CSkarnDeEsser::kRange, 0.7);
          d->setParam(CSkarnDeEsser::kFrequency, 0.4);
          d->setParam(CSkarnDeEsser::kFilterMode, mode);
          d->setParam(CSkarnDeEsser::kListen, listen);
        }
        // The right pair runs the other filter mode through the stereo form.
        CSkarnDeEsser refRight(rate), runRight(rate);
        for (CSkarnDeEsser* d : {&refRight, &runRight}) {
          d->setParam(CSkarnDeEsser::kThreshold, 0.6);
          d->setParam(CSkarnDeEsser::kRange, 0.5);
          d->setParam(CSkarnDeEsser::kFrequency, 0.3);
          d->setParam(CSkarnDeEsser::kFilterMode, 1.0 - mode);
          d->setParam(CSkarnDeEsser::kListen, listen);
        }
        std::vector<float> expected(signal), got(signal), want(signal.size()), meters(signal.size());
        std::vector<float> expectedRight(signal), gotRight(signal), wantRight(signal.size()), metersRight(signal.size());
        for (float& x : expectedRight) x *= -0.9f;
        gotRight = expectedRight;
        for (size_t i = 0; i < signal.size(); ++i) {
          want[i] = (float)ref.process(expected[i], &expected[i]);
          wantRight[i] = (float)refRight.process(expectedRight[i], &expectedRight[i]);
        }
        size_t at = 0;
        for (int k = 0; at < signal.size(); ++k) {
          const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
          if (k % 2)
            run.processBlock(got.data() + at, n, meters.data() + at);
          else
            CSkarnDeEsser::processBlockStereo(run, runRight, got.data() + at, gotRight.data() + at, n,
                                              meters.data() + at, metersRight.data() + at);
          if (k % 2) runRight.processBlock(gotRight.data() + at, n, metersRight.data() + at);
          at += n;
        }
        for (size_t i = 0; i < signal.size(); ++i) {
          ASSERT_EQ(0, std::memcmp(&got[i], &expected[i], sizeof(float)))
              << rate << " Hz, mode " << mode << ", listen " << listen << ", sample " << i;
          ASSERT_EQ(0, std::memcmp(&gotRight[i], &expectedRight[i], sizeof(float)))
              << rate << " Hz, mode " << mode << ", listen " << listen << ", right sample " << i;
          ASSERT_EQ(want[i], meters[i]) << i;
          ASSERT_EQ(wantRight[i], metersRight[i]) << i;
        }
        EXPECT_EQ(ref.getSum(), run.getSum());
        EXPECT_EQ(refRight.getSum(), runRight.getSum());
      }
}
