// The three-tap delay engine: tap routing and equal-power pans, feedback
// decay, the glide of the tap delays, time limits, the dry/wet law, the wet
// output filters against the pass-filter magnitude law, and clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "C3Delay.h"

namespace {

constexpr float kRate = 100000.f;  // 100 samples per millisecond
constexpr double kPi = 3.14159265358979323846;

// An engine of the small construction rate (2.2 M-sample lines), run at
// kRate with every tap off, mix 1 and no feedback.
std::unique_ptr<C3Delay> makeEngine() {
  auto e = std::make_unique<C3Delay>(44100.f);
  e->setSampleRate(kRate);
  e->setParam(C3Delay::kMix, 1.f);
  for (int tap = 0; tap < 3; ++tap) e->setParam(1 + 4 * tap, 0.f);
  return e;
}

// Runs silence until every tap's delay is within half a sample of its target.
void settle(C3Delay& e) {
  float l, r;
  for (int i = 0; i < 120000; ++i) e.process(0.f, 0.f, &l, &r);
}

struct Response {
  std::vector<float> l, r;
};

Response impulse(C3Delay& e, float inL, float inR, int length) {
  Response out{std::vector<float>(length), std::vector<float>(length)};
  for (int i = 0; i < length; ++i) e.process(i == 0 ? inL : 0.f, i == 0 ? inR : 0.f, &out.l[i], &out.r[i]);
  return out;
}

TEST(SkarnTempoDelayEngine, TapsRouteTheirInputsThroughEqualPowerPans) {
  struct Case {
    int tap;
    float inL, inR, level, pan, tapSwitch;
    float expectL, expectR;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {0, 1.f, 0.f, 1.f, 0.f, 1.f, 1.f, 0.f},       // left line, hard left
      {0, 1.f, 0.f, 1.f, 0.5f, 1.f, h, h},          // centre: sqrt(0.5) each side
      {0, 0.f, 1.f, 1.f, 0.5f, 1.f, 0.f, 0.f},      // the left line ignores the right input
      {1, 1.f, 0.f, 1.f, 0.f, 1.f, 0.5f, 0.f},      // mean line: left alone at half
      {1, 1.f, 1.f, 0.25f, 1.f, 1.f, 0.f, 0.25f},   // both inputs, level 0.25, hard right
      {2, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 1.f},       // right line, hard right
      {2, 1.f, 0.f, 1.f, 1.f, 1.f, 0.f, 0.f},       // the right line ignores the left input
      {0, 1.f, 0.f, 1.f, 0.f, 0.49f, 0.f, 0.f},     // a switch below 0.5 silences the tap
      {1, 1.f, 1.f, 1.f, 0.25f, 0.5f, std::sqrt(0.75f), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap " << c.tap << " pan " << c.pan << " switch " << c.tapSwitch);
    auto e = makeEngine();
    const int base = 1 + 4 * c.tap;
    e->setParam(base, c.tapSwitch);
    e->setParam(base + 1, 10.005f);  // 1000.5 samples: settles to a read delay of 1000
    e->setParam(base + 2, c.level);
    e->setParam(base + 3, c.pan);
    settle(*e);
    const Response out = impulse(*e, c.inL, c.inR, 1200);
    for (int i = 0; i < 1200; ++i) {
      const float wantL = i == 1000 ? c.expectL : 0.f;
      const float wantR = i == 1000 ? c.expectR : 0.f;
      ASSERT_NEAR(out.l[i], wantL, 1e-6f) << "sample " << i;
      ASSERT_NEAR(out.r[i], wantR, 1e-6f) << "sample " << i;
    }
  }
}

TEST(SkarnTempoDelayEngine, FeedbackRepeatsDecayGeometricallyAndOneNeverDecays) {
  for (float feedback : {0.f, 0.5f, 0.9f, 1.f, 3.f}) {
    SCOPED_TRACE(feedback);
    auto e = makeEngine();
    e->setParam(1, 1.f);
    e->setParam(2, 2.005f);  // 200 samples
    e->setParam(3, 1.f);
    e->setParam(4, 0.f);
    e->setParam(C3Delay::kFeedback, feedback);
    settle(*e);
    const Response out = impulse(*e, 1.f, 0.f, 1001);
    const double g = std::min(feedback, 1.f);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(out.l[200 * k], std::pow(g, k - 1), 1e-5) << "repeat " << k;
    EXPECT_NEAR(out.l[150], 0.f, 1e-6f);
  }
}

TEST(SkarnTempoDelayEngine, TargetTimesAreMillisecondsAtTheRateWithinLimits) {
  auto e = makeEngine();
  const double length = e->lineLength();
  EXPECT_EQ(e->lineLength(), 44100 * 50);
  struct Case {
    float ms;
    double samples;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {250.f, 25000.0}, {1.f, 100.0},  {0.5f, 100.0},      // below 1 ms is raised to 1 ms
      {-7.f, 100.0},    {nan, 100.0},  {1e9f, length},     // beyond the line: the whole line
      {30000.f, 3000000.0 < length ? 3000000.0 : length},
  };
  for (const Case& c : cases) {
    for (int tap = 0; tap < 3; ++tap) {
      e->setParam(2 + 4 * tap, c.ms);
      EXPECT_NEAR(e->targetDelay(tap), c.samples, c.samples * 1e-6) << c.ms << " ms, tap " << tap;
    }
  }
  // A rate change keeps the lines and the targets.
  e->setSampleRate(48000.f);
  EXPECT_EQ(e->lineLength(), 44100 * 50);
  EXPECT_FLOAT_EQ(e->sampleRate(), 48000.f);
  e->setSampleRate(1000.f);
  EXPECT_FLOAT_EQ(e->sampleRate(), 44100.f);
  EXPECT_EQ(C3Delay(0.f).lineLength(), 44100 * 50);
}

TEST(SkarnTempoDelayEngine, DelaysGlideWithATenThousandSampleTimeConstant) {
  auto e = makeEngine();
  e->setParam(2, 20000.f);   // 2 M samples, near the end of the line
  e->setParam(6, 10.f);      // 1000 samples
  float l, r;
  const int steps[] = {1, 10000, 50000, 120000};
  int done = 0;
  for (int n : steps) {
    for (; done < n; ++done) e->process(0.f, 0.f, &l, &r);
    const double left = std::pow(0.9999, n);
    EXPECT_NEAR(e->currentDelay(0), 2e6 * (1.0 - left), 2e6 * 1e-9 + 1e-6) << n;
    EXPECT_NEAR(e->currentDelay(1), 1000.0 * (1.0 - left), 1e-6) << n;
  }
  // Within a thousandth of a sample the glide lands on the target, long or
  // short, rather than stalling a hair below it.
  for (; done < 300000; ++done) e->process(0.f, 0.f, &l, &r);
  EXPECT_EQ(e->currentDelay(0), 2e6);
  EXPECT_EQ(e->currentDelay(1), 1000.0);
  // Clearing keeps the delays.
  const double before = e->currentDelay(0);
  e->clear();
  EXPECT_EQ(e->currentDelay(0), before);
}

TEST(SkarnTempoDelayEngine, MixIsEqualPowerBetweenDryAndWet) {
  for (float mix : {0.f, 0.25f, 0.5f, 1.f, 2.f, -1.f}) {
    SCOPED_TRACE(mix);
    auto e = makeEngine();
    e->setParam(C3Delay::kMix, mix);
    const double m = mix < 0.f ? 0.0 : std::min(mix, 1.f);
    EXPECT_NEAR(e->dryGain(), std::sqrt(1.0 - m), 1e-7);
    EXPECT_NEAR(e->wetGain(), std::sqrt(m), 1e-7);
    // Taps off: the output is the dry input (with the 1e-24 line offset).
    float l, r;
    e->process(0.75f, -0.5f, &l, &r);
    EXPECT_NEAR(l, 0.75 * std::sqrt(1.0 - m), 1e-7);
    EXPECT_NEAR(r, -0.5 * std::sqrt(1.0 - m), 1e-7);
  }
}

// |H| of the library's pass-pair design at frequency f: cookbook form with
// alpha = sin(w0) * sin(ln2/2 * bw * w0 / sin(w0)).
double passMagnitude(bool highPass, double f0, double bw, double rate, double f) {
  const double w0 = 2.0 * kPi * f0 / rate, sn = std::sin(w0), cs = std::cos(w0);
  const double alpha = sn * std::sin(std::log(2.0) / 2.0 * bw * w0 / sn);
  const double b0 = highPass ? (1 + cs) / 2 : (1 - cs) / 2, b1 = highPass ? -(1 + cs) : 1 - cs;
  const double a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
  const double w = 2.0 * kPi * f / rate;
  auto mag = [w](double c0, double c1, double c2) {
    const double re = c0 + c1 * std::cos(w) + c2 * std::cos(2 * w);
    const double im = -c1 * std::sin(w) - c2 * std::sin(2 * w);
    return std::hypot(re, im);
  };
  return mag(b0, b1, b0) / mag(a0, a1, a2);
}

TEST(SkarnTempoDelayEngine, FiltersShapeTheWetSignalOnly) {
  struct Case {
    float filterSwitch, lowX, highX, frequency;
  };
  const Case cases[] = {
      {1.f, 0.5f, 0.5f, 1000.f},   // LPF 565.7 Hz, HPF 282.8 Hz
      {1.f, 0.5f, 0.5f, 3000.f},
      {1.f, 1.f, 0.f, 12000.f},    // LPF 16 kHz, HPF 20 Hz
      {1.f, 0.2f, 0.8f, 700.f},    // LPF 76.5 Hz, HPF 1380 Hz
      {0.f, 0.2f, 0.8f, 700.f},    // filters off: the tap passes unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << c.filterSwitch << " lp " << c.lowX << " hp " << c.highX
                                    << " at " << c.frequency);
    for (float mix : {1.f, 0.5f}) {
      auto e = makeEngine();
      e->setParam(C3Delay::kMix, mix);
      e->setParam(1, 1.f);
      e->setParam(2, 1.f);
      e->setParam(3, 1.f);
      e->setParam(4, 0.f);
      e->setParam(C3Delay::kFilterSwitch, c.filterSwitch);
      e->setParam(C3Delay::kLowPass, c.lowX);
      e->setParam(C3Delay::kHighPass, c.highX);
      double want = 1.0;
      if (c.filterSwitch != 0.f) {
        want = passMagnitude(false, 20.0 * std::pow(800.0, c.lowX), 1.9, kRate, c.frequency) *
               passMagnitude(true, 20.0 * std::pow(200.0, c.highX), 0.9, kRate, c.frequency);
      }
      // Wet only: the tap's sine (delayed by the 100 samples the glide has
      // landed on) and the dry sine, compared by their projections on sine
      // and cosine.
      const int n = 250000, from = 150000;
      double ws = 0, wc = 0, ds = 0, dc = 0;
      const double w = 2.0 * kPi * c.frequency / kRate;
      for (int i = 0; i < n; ++i) {
        const float x = (float)std::sin(w * i);
        float l, r;
        e->process(x, 0.f, &l, &r);
        if (i < from) continue;
        const double y = (double)l - std::sqrt(1.0 - mix) * x;  // remove the dry part
        ws += y * std::sin(w * i);
        wc += y * std::cos(w * i);
        ds += (double)x * std::sin(w * i);
        dc += (double)x * std::cos(w * i);
      }
      const double gain = std::hypot(ws, wc) / std::hypot(ds, dc) / std::sqrt(mix);
      EXPECT_NEAR(gain, want, 2e-3 * want + 1e-4) << "mix " << mix;
    }
  }
}

TEST(SkarnTempoDelayEngine, ClearSilencesLinesAndFilters) {
  auto e = makeEngine();
  for (int tap = 0; tap < 3; ++tap) {
    e->setParam(1 + 4 * tap, 1.f);
    e->setParam(2 + 4 * tap, 5.f + tap);
    e->setParam(3 + 4 * tap, 1.f);
    e->setParam(4 + 4 * tap, 0.5f);
  }
  e->setParam(C3Delay::kFeedback, 0.9f);
  e->setParam(C3Delay::kFilterSwitch, 1.f);
  e->setParam(C3Delay::kLowPass, 0.7f);
  e->setParam(C3Delay::kHighPass, 0.3f);
  float l, r;
  for (int i = 0; i < 50000; ++i) e->process(std::sin(i * 0.01f), std::cos(i * 0.013f), &l, &r);
  e->clear();
  double peak = 0;
  for (int i = 0; i < 5000; ++i) {
    e->process(0.f, 0.f, &l, &r);
    peak = std::max(peak, (double)std::max(std::fabs(l), std::fabs(r)));
  }
  EXPECT_LT(peak, 1e-20);
}

// Clearing silences what ran through since the last clear, whether it wrapped
// past the line's end or filled the whole line: read back over a whole line
// at the longest delay, nothing of it is left.
TEST(SkarnTempoDelayEngine, ClearSilencesEveryWrittenStretchIncludingAWrap) {
  for (bool wholeLine : {false, true}) {
    auto e = makeEngine();
    const int32_t length = e->lineLength();
    e->setParam(C3Delay::kFeedback, 0.5f);
    float l, r;
    auto run = [&](int32_t n, bool loud) {
      for (int32_t i = 0; i < n; ++i) e->process(loud ? std::sin(i * 0.01f) : 0.f, loud ? 0.7f : 0.f, &l, &r);
    };
    run(wholeLine ? length + 5000 : length - 1000, true);
    e->clear();
    run(3000, true);  // across the end of the line when not wholeLine
    e->clear();
    e->setParam(1, 1.f);
    e->setParam(2, 1e9f);  // the whole line
    e->setParam(3, 1.f);
    double peak = 0;
    for (int32_t i = 0; i < length + 300000; ++i) {
      e->process(0.f, 0.f, &l, &r);
      peak = std::max(peak, (double)std::fabs(l));
    }
    EXPECT_EQ(e->targetDelay(0), (float)length);
    EXPECT_LT(peak, 1e-20) << (wholeLine ? "whole line" : "wrapped stretch");
  }
}

}  // namespace
