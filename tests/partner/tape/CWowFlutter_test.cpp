// Wow and flutter: the delay it applies, read back from a ramp (a linearly
// interpolated delay of a ramp is exact), its depth and its rate under the
// partner LFO, the limit, the buffers and bad input.
#include "CWowFlutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CLFO.h"

namespace {

constexpr float kSlope = 1e-5f;

// The delay each sample saw, with mix 1 and the modulation value given
// sample by sample.
template <class Modulation>
std::vector<double> delays(CWowFlutter& wow, int samples, Modulation modulation) {
  std::vector<double> out;
  for (int n = 0; n < samples; ++n) {
    wow.setParam(0, modulation(n));
    const float x = kSlope * float(n);
    float l, r;
    wow.process(x, -x, l, r);
    EXPECT_EQ(r, -l);
    out.push_back(n - l / kSlope);
  }
  return out;
}

}  // namespace

TEST(CWowFlutter, DepthIsTwoTenthsOfAMillisecond) {
  struct Case {
    float rate;
    int depth;
  } cases[] = {{44100.f, 8}, {48000.f, 9}, {96000.f, 19}, {192000.f, 38}, {0.f, 8}, {-5.f, 8}};
  for (const Case& c : cases) {
    CWowFlutter wow(c.rate);
    EXPECT_EQ(wow.getDepthSamples(), c.depth) << c.rate;
  }
}

TEST(CWowFlutter, HalfModulationDelaysByHalfTheDepth) {
  CWowFlutter wow(44100.f);
  wow.setParam(3, 1.f);
  wow.setParam(0, 0.5f);
  std::vector<float> in(200), out;
  for (size_t i = 0; i < in.size(); ++i) in[i] = 1.2f * std::sin(0.2f * float(i));
  for (float x : in) {
    float l, r;
    wow.process(x, x, l, r);
    out.push_back(l);
  }
  for (size_t i = 4; i < in.size(); ++i) EXPECT_FLOAT_EQ(out[i], std::clamp(in[i - 4], -0.9999f, 0.9999f)) << i;
  // Dry, a full-scale sample is held just below it.
  CWowFlutter dry(44100.f);
  dry.setParam(3, 0.f);
  float l, r;
  dry.process(1.f, -1.f, l, r);
  EXPECT_EQ(l, 0.9999f);
  EXPECT_EQ(r, -0.9999f);
}

TEST(CWowFlutter, DelayFollowsTheModulationWithoutLag) {
  CWowFlutter wow(44100.f);
  wow.setParam(3, 1.f);
  const int n = 3000;
  const std::vector<double> d = delays(wow, n, [](int i) { return 0.5f + 0.5f * std::sin(float(i) * 0.01f); });
  for (int i = 100; i < n; ++i)
    EXPECT_NEAR(d[size_t(i)], std::max(1.0, 8.0 * (0.5 + 0.5 * std::sin(i * 0.01))), 0.01) << i;
}

TEST(CWowFlutter, DelayNeverFallsBelowOneSample) {
  // A second of loud audio fills the whole buffer; then silence. The slot
  // at the write position still holds that old audio when it is read, so a
  // delay below one sample would leak it back (0.6 of it at delay 0.4).
  for (float modulation : {0.f, 0.05f, 0.1f, 0.125f}) {
    SCOPED_TRACE(modulation);
    CWowFlutter wow(44100.f);
    wow.setParam(3, 1.f);
    wow.setParam(0, modulation);
    float l, r;
    for (int n = 0; n < 44100; ++n) wow.process(0.5f, -0.5f, l, r);
    wow.process(0.f, 0.f, l, r);
    EXPECT_EQ(l, 0.5f);  // one sample late
    EXPECT_EQ(r, -0.5f);
    for (int n = 0; n < 64; ++n) {
      wow.process(0.f, 0.f, l, r);
      ASSERT_EQ(l, 0.f) << n;
      ASSERT_EQ(r, 0.f) << n;
    }
  }
}

TEST(CWowFlutter, PartnerLfoSetsTheRateAndDepth) {
  // The wobble as a partner plug-in drives it: a triangle from the partner
  // LFO at depth x^3 and 20 x^3 Hz, for the setting x.
  for (float setting : {1.f, 0.8f}) {
    for (float rate : {44100.f, 96000.f}) {
      SCOPED_TRACE(testing::Message() << "setting " << setting << " rate " << rate);
      CWowFlutter wow(192000.f);
      wow.setSampleRate(rate);
      wow.setParam(3, 1.f);
      CLFO lfo(rate, CLFO::Form::kPartnerOwnRate);
      lfo.setWave(1.f);
      lfo.setSync(0.f);
      const float cube = setting * setting * setting;
      lfo.setDepth(cube);
      lfo.setRate(20.f * cube);
      const int samples = int(rate);
      const std::vector<double> d = delays(wow, samples, [&](int) { return lfo.nextValue(0); });
      const int depth = wow.getDepthSamples();
      const auto [low, high] = std::minmax_element(d.begin() + 100, d.end());
      // Around half the depth, never below one sample.
      EXPECT_NEAR(*high, depth * (0.5 + 0.5 * cube), 0.05);
      EXPECT_NEAR(*low, std::max(1.0, depth * (0.5 - 0.5 * cube)), 0.05);
      // One wobble per 1 / (20 x^3) seconds: count the rises through the
      // centre, each after a dip well below it.
      int crossings = 0;
      bool below = false;
      const double centre = depth * 0.5, margin = depth * cube * 0.25;
      for (size_t i = 101; i < d.size(); ++i) {
        if (d[i] < centre - margin) below = true;
        if (below && d[i] >= centre) {
          ++crossings;
          below = false;
        }
      }
      const double expected = 20.0 * cube * (samples - 101) / rate;
      EXPECT_NEAR(crossings, expected, 1.0);
    }
  }
}

TEST(CWowFlutter, BuffersStartSilentAndResetOnlyOnANewRate) {
  // Read all the way back before anything was written: silence, not memory.
  CWowFlutter wow(192000.f);
  wow.setParam(3, 1.f);
  wow.setParam(0, 1.f);
  float l, r;
  for (int n = 0; n < 38; ++n) {
    wow.process(0.f, 0.f, l, r);
    ASSERT_EQ(l, 0.f);
    ASSERT_EQ(r, 0.f);
  }
  for (int n = 0; n < 100; ++n) wow.process(0.5f, 0.5f, l, r);
  wow.setSampleRate(192000.f);  // the same rate keeps the buffers
  wow.process(0.f, 0.f, l, r);
  EXPECT_EQ(l, 0.5f);
  wow.setSampleRate(48000.f);
  EXPECT_EQ(wow.getWritePosition(0), 0);
  EXPECT_EQ(wow.getWritePosition(1), 0);
  wow.setParam(0, 1.f);
  wow.process(0.f, 0.f, l, r);
  EXPECT_EQ(l, 0.f);
}

TEST(CWowFlutter, ResetSilencesEverythingWrittenSinceTheLastOne) {
  // Less than a wrap, just over one and several: after the reset (by call
  // and by a new rate) a whole wrap of silence reads back silent, the
  // oldest slots behind the write position included.
  for (int written : {30, 48017, 100000})
    for (bool byRate : {false, true}) {
      CWowFlutter wow(96000.f);
      wow.setSampleRate(48000.f);
      wow.setParam(3, 1.f);
      wow.setParam(0, 1.f);
      float l, r;
      for (int n = 0; n < written; ++n) wow.process(0.5f, -0.25f, l, r);
      if (byRate) {
        wow.setSampleRate(44100.f);
        wow.setParam(0, 1.f);
      } else {
        wow.reset();
      }
      const int wrap = byRate ? 44100 : 48000;
      for (int n = 0; n < wrap; ++n) {
        wow.process(0.f, 0.f, l, r);
        ASSERT_EQ(l, 0.f) << written << " " << n;
        ASSERT_EQ(r, 0.f) << written << " " << n;
      }
    }
}

TEST(CWowFlutter, WritePositionsStayInsideTheBufferAcrossRateChanges) {
  // Ramp positions up at a high rate, drop the rate, raise it above the
  // construction rate: positions wrap within the buffers every time (the
  // sanitizer build checks every access).
  CWowFlutter wow(48000.f);
  wow.setParam(3, 0.5f);
  float l, r;
  const float rates[] = {48000.f, 44100.f, 96000.f, 400000.f, 12500.f};
  for (float rate : rates) {
    wow.setSampleRate(rate);
    wow.setParam(0, 1.f);
    for (int n = 0; n < 250000; ++n) {
      wow.process(0.1f, 0.1f, l, r);
      ASSERT_LT(wow.getWritePosition(0), wow.getCapacity());
    }
    ASSERT_TRUE(std::isfinite(l));
  }
}

TEST(CWowFlutter, BadSamplesEnterAsSilence) {
  CWowFlutter a(44100.f), b(44100.f);
  for (CWowFlutter* w : {&a, &b}) {
    w->setParam(3, 1.f);
    w->setParam(0, 0.3f);
  }
  for (int n = 0; n < 400; ++n) {
    const float x = 0.5f * std::sin(0.1f * float(n));
    const bool bad = n == 20 || n == 21;
    float l1, r1, l2, r2;
    a.process(bad ? std::numeric_limits<float>::quiet_NaN() : x, bad ? -std::numeric_limits<float>::infinity() : x,
              l1, r1);
    b.process(bad ? 0.f : x, bad ? 0.f : x, l2, r2);
    ASSERT_EQ(l1, l2) << n;
    ASSERT_EQ(r1, r2) << n;
  }
  a.setParam(0, std::numeric_limits<float>::quiet_NaN());
  a.setParam(3, std::numeric_limits<float>::quiet_NaN());
  float l, r;
  a.process(0.2f, 0.2f, l, r);
  EXPECT_TRUE(std::isfinite(l));
}

// Once setParam has brought the gains and depth up to date, setModulation is
// setParam(0, ...) bit for bit, out-of-range and NaN values included.
TEST(CWowFlutter, SetModulationIsTheModulationSetting) {
  CWowFlutter full(48000.f), light(48000.f);
  for (CWowFlutter* w : {&full, &light}) w->setParam(3, 0.7f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> outFull, outLight;
  for (int i = 0; i < 4000; ++i) {
    const float m = i % 97 == 5 ? nan : (i % 89 == 3 ? 1.5f : (i % 83 == 2 ? -0.5f : 0.5f + 0.5f * std::sin(0.003f * i)));
    const float x = std::sin(0.05f * i), y = std::cos(0.031f * i);
    full.setParam(0, m);
    if (i == 0)
      light.setParam(0, m);
    else
      light.setModulation(m);
    float l, r;
    full.process(x, y, l, r);
    outFull.insert(outFull.end(), {l, r});
    light.process(x, y, l, r);
    outLight.insert(outLight.end(), {l, r});
  }
  EXPECT_EQ(0, std::memcmp(outFull.data(), outLight.data(), outFull.size() * sizeof(float)));
}
