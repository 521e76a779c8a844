// The modulated delay pair of Merrow Mod 2: delay ranges from milliseconds,
// the read position law of the sweep and the stereo mirror, feedback echoes,
// input saturation, the cubic interpolation, clearing and range changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CFlangerChorus.h"

namespace {

struct Outputs {
  std::vector<float> l, r;
};

// Feeds an impulse of height h on both channels and then silence.
Outputs impulse(CFlangerChorus& c, size_t n, float h = 1.f) {
  Outputs o{std::vector<float>(n), std::vector<float>(n)};
  for (size_t k = 0; k < n; ++k) {
    const float x = k == 0 ? h : 0.f;
    c.process(x, x, &o.l[k], &o.r[k]);
  }
  return o;
}

size_t firstNonZero(const std::vector<float>& v) {
  for (size_t k = 0; k < v.size(); ++k)
    if (v[k] != 0.f) return k;
  return v.size();
}

}  // namespace

TEST(MerrowMod2DelayPair, RangesInSamplesAtEveryRate) {
  const struct {
    int32_t rate;
    float minMs, maxMs, scale;
  } cases[] = {{44100, 25.f, 50.f, 0.5f}, {48000, 25.f, 50.f, 0.95f}, {96000, 0.2f, 3.f, 1.f},
               {192000, 25.f, 50.f, 0.35f}, {44100, 0.5f, 12.f, 1.f}};
  for (const auto& c : cases) {
    CFlangerChorus d(c.rate);
    d.setDelayRange(c.minMs, c.maxMs, c.scale);
    const int32_t lo = (int32_t)std::trunc(std::trunc((float)c.rate * c.minMs * 0.001f) * c.scale);
    const int32_t hi = (int32_t)std::trunc(std::trunc((float)c.rate * c.maxMs * 0.001f) * c.scale);
    EXPECT_EQ(d.minimumDelay(), lo) << c.rate << " " << c.minMs;
    EXPECT_EQ(d.maximumDelay(), hi) << c.rate << " " << c.maxMs;
  }
  CFlangerChorus fresh(44100);
  EXPECT_EQ(fresh.minimumDelay(), 551);
  EXPECT_EQ(fresh.maximumDelay(), 1102);
  CFlangerChorus zero(0);
  EXPECT_EQ(zero.sampleRate(), 44100);
  // Rates below 22050 count as 44100; the range waits for the caller.
  fresh.setSampleRate(8000.0);
  EXPECT_EQ(fresh.sampleRate(), 44100);
  fresh.setSampleRate(96000.7);
  EXPECT_EQ(fresh.sampleRate(), 96000);
  EXPECT_EQ(fresh.maximumDelay(), 1102);
}

TEST(MerrowMod2DelayPair, RangesAreHeldToTheLineAtVeryHighRates) {
  // trunc(400000 * 0.05) * 0.95 = 19000 samples would run past the lines.
  CFlangerChorus d(400000);
  d.setDelayRange(25.f, 50.f, 0.95f);
  EXPECT_EQ(d.minimumDelay(), 9500);
  EXPECT_EQ(d.maximumDelay(), CFlangerChorus::kLineLength);
  d.setParam(CFlangerChorus::kSweep, 0.f);  // read at the maximum
  const Outputs o = impulse(d, 9801);
  EXPECT_EQ(firstNonZero(o.l), 9800u);
  EXPECT_FLOAT_EQ(o.l[9800], 1.f);
}

TEST(MerrowMod2DelayPair, SweepAndMirrorPlaceBothReads) {
  // Whole-sample delays: x = 1 reads at the minimum, x = 0 at the maximum;
  // the mirrored right channel reads at min + x * span.
  const struct {
    float sweep, mirror;
    size_t left, right;
  } cases[] = {{1.f, 0.f, 551, 551}, {0.f, 0.f, 1102, 1102}, {1.f, 1.f, 551, 1102},
               {0.f, 1.f, 1102, 551}, {0.f, 0.5f, 1102, 826}};
  for (const auto& c : cases) {
    CFlangerChorus d(44100);
    d.setParam(CFlangerChorus::kSweep, c.sweep);
    d.setParam(CFlangerChorus::kMirror, c.mirror);
    const Outputs o = impulse(d, 1200);
    EXPECT_EQ(firstNonZero(o.l), c.left) << c.sweep << " " << c.mirror;
    if (c.mirror == 0.5f) {
      // 0.5 * 551 + 0.5 * 1102 = 826.5: the Catmull-Rom weights at f = 0.5,
      // -1/16, 9/16, 9/16, -1/16, spread the impulse over 825..828.
      EXPECT_EQ(firstNonZero(o.r), 825u);
      const float weights[] = {-0.0625f, 0.5625f, 0.5625f, -0.0625f};
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(o.r[825 + k], weights[k], 1e-6f) << k;
      EXPECT_EQ(o.r[829], 0.f);
    } else {
      EXPECT_EQ(firstNonZero(o.r), c.right) << c.sweep << " " << c.mirror;
      EXPECT_FLOAT_EQ(o.r[c.right], 1.f);
    }
    EXPECT_FLOAT_EQ(o.l[c.left], 1.f);
  }
  // Mirror 1 with the sweep in the middle: both reads meet mid-range.
  CFlangerChorus d(44100);
  d.setParam(CFlangerChorus::kSweep, 0.5f);
  d.setParam(CFlangerChorus::kMirror, 1.f);
  const Outputs o = impulse(d, 1200);
  for (size_t k = 0; k < o.l.size(); ++k) ASSERT_EQ(o.l[k], o.r[k]) << k;
}

TEST(MerrowMod2DelayPair, FeedbackRepeatsAtTheDelayWithItsGain) {
  const float settings[] = {0.f, 0.5f, 1.f, 2.f};
  for (float x : settings) {
    CFlangerChorus d(44100);
    d.setParam(CFlangerChorus::kSweep, 1.f);
    d.setParam(CFlangerChorus::kFeedback, x);
    const float fb = 0.99f * std::fmin(x, 1.f);
    EXPECT_FLOAT_EQ(d.feedback(), fb);
    const Outputs o = impulse(d, 551 * 4 + 1);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(o.l[551 * k], std::pow(fb, (float)(k - 1)), 1e-6f) << x << " " << k;
    EXPECT_EQ(o.l[551 * 2 - 1], 0.f);
  }
}

TEST(MerrowMod2DelayPair, SaturationLiftsSmallAndPressesLargeInputs) {
  const struct {
    float in, out;
  } cases[] = {{1.f, 1.f}, {-1.f, -1.f}, {0.5f, 0.554784736f}, {0.f, 0.f}, {4.f, 3.24900959f},
               {-0.25f, -0.307786103f}};
  CFlangerChorus d(44100);
  for (const auto& c : cases) EXPECT_NEAR(d.saturate(c.in), c.out, 1e-6f) << c.in;
  // The switch acts above 0.5 only.
  for (float sw : {0.5f, 0.6f}) {
    CFlangerChorus s(44100);
    s.setParam(CFlangerChorus::kSweep, 1.f);
    s.setParam(CFlangerChorus::kSaturation, sw);
    const Outputs o = impulse(s, 600, 0.5f);
    EXPECT_NEAR(o.l[551], sw > 0.5f ? 0.554784736f : 0.5f, 1e-6f) << sw;
  }
}

TEST(MerrowMod2DelayPair, InterpolationIsExactOnQuadratics) {
  CFlangerChorus d(44100);
  const float fracs[] = {0.f, 0.25f, 0.5f, 0.9f};
  for (float f : fracs) {
    // Samples of x and of x^2 at -1, 0, 1, 2.
    EXPECT_NEAR(d.interpolate(f, -1.f, 0.f, 1.f, 2.f), f, 1e-6f) << f;
    EXPECT_NEAR(d.interpolate(f, 1.f, 0.f, 1.f, 4.f), f * f, 1e-6f) << f;
    EXPECT_FLOAT_EQ(d.interpolate(f, 3.f, 3.f, 3.f, 3.f), 3.f);
  }
  EXPECT_EQ(d.interpolate(0.f, 7.f, -2.f, 5.f, 1.f), -2.f);
}

TEST(MerrowMod2DelayPair, ClearSilencesAndKeepsThePosition) {
  CFlangerChorus d(44100);
  d.setParam(CFlangerChorus::kSweep, 1.f);
  float l, r;
  for (int k = 0; k < 300; ++k) d.process(0.7f, -0.7f, &l, &r);
  const int32_t pos = d.writePosition();
  EXPECT_EQ(pos, 300);
  d.clear();
  EXPECT_EQ(d.writePosition(), pos);
  for (int k = 0; k < 1200; ++k) {
    d.process(0.f, 0.f, &l, &r);
    ASSERT_EQ(l, 0.f);
    ASSERT_EQ(r, 0.f);
  }
}

TEST(MerrowMod2DelayPair, ShrinkingTheRangeKeepsPositionAndReadsInside) {
  CFlangerChorus d(44100);
  float l, r;
  for (int k = 0; k < 1000; ++k) d.process(0.1f, 0.1f, &l, &r);
  d.setDelayRange(0.2f, 3.f, 1.f);  // 8 to 132 samples
  EXPECT_EQ(d.maximumDelay(), 132);
  EXPECT_LT(d.writePosition(), 132);
  EXPECT_GE(d.writePosition(), 0);
  d.setParam(CFlangerChorus::kSweep, 1.f);
  for (int k = 0; k < 500; ++k) {
    d.process(0.25f, 0.25f, &l, &r);
    ASSERT_GE(d.writePosition(), 0);
    ASSERT_LT(d.writePosition(), 132);
  }
  // After a full line of new input the reads return it.
  EXPECT_FLOAT_EQ(l, 0.25f);
  EXPECT_FLOAT_EQ(r, 0.25f);
}

// processBlock against setParam(kSweep) and process sample by sample, over
// uneven blocks at two rates, with feedback, saturation, mirror and range
// changed between blocks (down to lines of a few samples), silence and sweeps
// outside 0..1 and NaN among the values.
TEST(MerrowMod2DelayPair, BlockFormGivesThePerSampleBits) {
  for (int rate : {44100, 96000}) {
    CFlangerChorus ref(rate), run(rate);
    const int n = 3000;
    std::vector<float> l(n), r(n), sweep(n), wantL(n), wantR(n), gotL(n), gotR(n);
    for (int i = 0; i < n; ++i) {
      l[i] = (float)(0.7 * std::sin(0.019 * i));
      r[i] = (float)(0.5 * std::sin(0.031 * i + 1.0) + (i % 113 == 0 ? 0.8 : 0.0));
      sweep[i] = (float)(0.5 + 0.55 * std::sin(0.004 * i));
    }
    sweep[1500] = std::nanf("");
    // Silence through a saturated block, one zero a negative zero.
    std::fill(l.begin() + 1600, l.begin() + 2200, 0.f);
    std::fill(r.begin() + 1600, r.begin() + 2200, 0.f);
    l[1700] = -0.f;
    for (int at = 0, b = 0; at < n; ++b) {
      const int take = std::min(b % 2 ? 500 : 33, n - at);
      for (CFlangerChorus* c : {&ref, &run}) {
        c->setParam(CFlangerChorus::kFeedback, 0.2f * (float)(b % 5));
        c->setParam(CFlangerChorus::kSaturation, b % 3 == 1 ? 1.f : 0.f);
        c->setParam(CFlangerChorus::kMirror, 0.3f * (float)(b % 4));
        if (b == 4) c->setDelayRange(1.f, 7.f, 1.f);
        // Lines of a few samples, where every read wraps, and a minimum above the maximum.
        if (b == 6) c->setDelayRange(0.f, 0.05f, 1.f);
        if (b == 8) c->setDelayRange(2.f, 1.f, 1.f);
      }
      for (int i = at; i < at + take; ++i) {
        ref.setParam(CFlangerChorus::kSweep, sweep[i]);
        ref.process(l[i], r[i], &wantL[i], &wantR[i]);
      }
      run.processBlock(&l[at], &r[at], &sweep[at], &gotL[at], &gotR[at], take);
      at += take;
    }
    EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(run.writePosition(), ref.writePosition());
  }
}
