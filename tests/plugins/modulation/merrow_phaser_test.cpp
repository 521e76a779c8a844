// The all-pass phaser against its transfer function: settings and their
// clamps, corner law, the mix law, the all-pass chain with feedback at
// several stage counts, sweeps and channels, and silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "CPhaser.h"

namespace {

double cornerW(double hz, double rate) { return 2.0 * M_PI * hz / rate; }

// Steady-state complex gain of the phaser's wet path on one channel at hz:
// N equal all-pass sections A(z) = (k - z^-1) / (1 - k z^-1) inside a loop
// whose input adds f times the last output one sample late.
std::complex<double> wetResponse(double w, int stages, double f, double hz, double rate) {
  const double k = (1.0 - w) / (1.0 + w);
  const std::complex<double> zi = std::polar(1.0, -2.0 * M_PI * hz / rate);
  const std::complex<double> a = (k - zi) / (1.0 - k * zi);
  const std::complex<double> an = std::pow(a, stages);
  return an / (1.0 - f * zi * an);
}

// Amplitude and phase of the steady-state answer to a unit sine, read by
// correlation over whole periods after the chain has settled.
std::complex<double> measure(CPhaser& p, int channel, double hz, double rate) {
  const int settle = (int)rate;
  const int periods = 50;
  const int length = (int)std::lround(periods * rate / hz);
  const double hzExact = periods * rate / length;
  std::complex<double> acc = 0.0;
  for (int n = 0; n < settle + length; ++n) {
    const double phase = 2.0 * M_PI * hzExact * n / rate;
    float out;
    p.process(channel, (float)std::sin(phase), out);
    if (n >= settle) acc += std::complex<double>(out, 0.0) * std::polar(1.0, -phase);
  }
  // sin = Im(e^{j phase}); the correlation of H sin with e^{-j phase} is H/(2j).
  return acc * std::complex<double>(0.0, 2.0) / (double)length;
}

}  // namespace

TEST(MerrowPhaser, SettingsFollowTheirLawsAndClamps) {
  CPhaser p(44100);
  // A fresh phaser: fully wet, 13 stages, 137 Hz to 735 Hz, no feedback.
  EXPECT_EQ(p.stageCount(), 13);
  EXPECT_FLOAT_EQ(p.wetGain(), 1.f);
  EXPECT_FLOAT_EQ(p.dryGain(), 0.f);
  EXPECT_NEAR(p.lowCorner(), cornerW(90.0 * std::pow(6000.0 / 90.0, 0.1), 44100), 1e-6);
  EXPECT_NEAR(p.highCorner(), cornerW(90.0 * std::pow(6000.0 / 90.0, 0.5), 44100), 1e-6);

  struct Case {
    float stages, contour, mix, width;
    int stageCount;
    double hz, dry, wet, widthShare;
  };
  const Case cases[] = {
      {0.f, 0.f, 0.f, 0.f, 2, 90.0, 1.0, 0.0, 0.01},
      {0.5f, 1.f, 1.f, 1.f, 13, 6000.0, 0.0, 1.0, 1.0},
      {1.f, 0.5f, 0.5f, 0.3f, 24, 90.0 * std::sqrt(6000.0 / 90.0), std::sqrt(0.5), std::sqrt(0.5), 0.3},
      {-3.f, -1.f, -0.5f, -2.f, 2, 90.0, 1.0, 0.0, 0.01},
      {7.f, 9.f, 4.f, 5.f, 24, 6000.0, 0.0, 1.0, 1.0},
      {NAN, NAN, NAN, NAN, 2, 90.0, 1.0, 0.0, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stages);
    p.setParam(CPhaser::kStages, c.stages);
    p.setParam(CPhaser::kLowContour, c.contour);
    p.setParam(CPhaser::kHighContour, c.contour);
    p.setParam(CPhaser::kMix, c.mix);
    p.setParam(CPhaser::kWidth, c.width);
    EXPECT_EQ(p.stageCount(), c.stageCount);
    EXPECT_NEAR(p.lowCorner(), cornerW(c.hz, 44100), 2e-6 * p.lowCorner());
    EXPECT_NEAR(p.highCorner(), cornerW(c.hz, 44100), 2e-6 * p.highCorner());
    EXPECT_NEAR(p.dryGain(), c.dry, 1e-7);
    EXPECT_NEAR(p.wetGain(), c.wet, 1e-7);
    EXPECT_NEAR(p.width(), c.widthShare, 1e-7);
  }
}

TEST(MerrowPhaser, CornersUseTheRateWithItsFloor) {
  const struct {
    double rate;
    double formulaRate;
  } cases[] = {{22050, 44100}, {0, 44100}, {48000, 48000}, {96000, 96000}, {192000, 192000}};
  for (const auto& c : cases) {
    CPhaser p((int)c.rate);
    EXPECT_EQ(p.sampleRate(), (int)c.formulaRate);
    p.setParam(CPhaser::kLowContour, 0.f);
    p.setParam(CPhaser::kHighContour, 1.f);
    EXPECT_NEAR(p.lowCorner(), cornerW(90.0, c.formulaRate), 1e-7);
    EXPECT_NEAR(p.highCorner(), cornerW(6000.0, c.formulaRate), 1e-6);
    // A new rate reaches the corners only when the contours are set again.
    CPhaser q(44100);
    q.setParam(CPhaser::kLowContour, 0.f);
    const float before = q.lowCorner();
    q.setSampleRate(c.rate);
    EXPECT_EQ(q.lowCorner(), before);
    q.setParam(CPhaser::kLowContour, 0.f);
    EXPECT_NEAR(q.lowCorner(), cornerW(90.0, c.formulaRate), 1e-7);
  }
}

TEST(MerrowPhaser, WetPathMatchesTheAllPassChainWithFeedback) {
  const double rate = 44100;
  struct Case {
    float stages;       // normalised setting
    int stageCount;
    float resonance;
    float invert;
    float sweep;
    float width;
    int channel;
    double hz;
  };
  const Case cases[] = {
      {0.f, 2, 0.f, 0.f, 0.f, 1.f, 0, 300.0},
      {0.5f, 13, 0.f, 0.f, 0.7f, 1.f, 1, 1000.0},
      {1.f, 24, 0.5f, 0.f, 0.25f, 1.f, 0, 700.0},
      {1.f, 24, 0.5f, 0.f, 0.25f, 1.f, 1, 700.0},
      {0.2f, 6, 1.f, 0.f, 0.5f, 0.4f, 1, 440.0},
      {0.2f, 6, 1.f, 1.f, 0.1f, 0.4f, 1, 2500.0},
      {0.6f, 15, 0.8f, 1.f, 0.9f, 0.f, 1, 150.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageCount * 1000 + c.channel);
    CPhaser p((int)rate);
    p.setParam(CPhaser::kStages, c.stages);
    p.setParam(CPhaser::kLowContour, 0.2f);
    p.setParam(CPhaser::kHighContour, 0.8f);
    p.setParam(CPhaser::kResonance, c.resonance);
    p.setParam(CPhaser::kInvert, c.invert);
    p.setParam(CPhaser::kWidth, c.width);
    p.setSweep(c.sweep);
    ASSERT_EQ(p.stageCount(), c.stageCount);
    const double low = p.lowCorner(), high = p.highCorner();
    const double g = low + c.sweep * (high - low);
    const double m = low + (1.0 - c.sweep) * (high - low);
    const double share = c.width < 0.01f ? 0.01 : c.width;
    const double w = c.channel == 0 ? g : g + share * (m - g);
    const double f = c.resonance * (c.invert >= 0.5f ? -0.98 : 0.98);
    const std::complex<double> expected = wetResponse(w, c.stageCount, f, c.hz, rate);
    const std::complex<double> got = measure(p, c.channel, c.hz, rate);
    EXPECT_NEAR(p.feedback(), f, 1e-6);
    EXPECT_NEAR(std::abs(got), std::abs(expected), 2e-3 * std::abs(expected) + 1e-4);
    EXPECT_NEAR(std::abs(got - expected), 0.0, 3e-3 * std::abs(expected) + 1e-4);
    if (c.resonance == 0.f) {
      EXPECT_NEAR(std::abs(got), 1.0, 2e-3);  // a pure all-pass
    }
  }
}

TEST(MerrowPhaser, MixIsEqualPowerAndAnalogShapesOnlyTheWetPath) {
  struct Case {
    float mix, analog;
    double x;
  };
  const Case cases[] = {{0.f, 0.f, 0.4}, {0.f, 1.f, 0.8}, {1.f, 0.f, 0.4}, {1.f, 1.f, 0.8},
                        {0.5f, 1.f, -0.6}, {0.25f, 0.f, 0.3}};
  for (const Case& c : cases) {
    CPhaser p(44100);
    p.setParam(CPhaser::kStages, 0.f);
    p.setParam(CPhaser::kMix, c.mix);
    p.setParam(CPhaser::kAnalog, c.analog);
    p.setSweep(0.0);
    const double w = p.lowCorner();
    const double k = (1.0 - w) / (1.0 + w);
    const double v = c.analog > 0.5f ? 1.5 * c.x / (1.0 + std::fabs(c.x)) : c.x;
    // First sample from rest: each stage gives k times its input.
    const double wet = k * k * v;
    float out = 0.f;
    const float ret = p.process(0, (float)c.x, out);
    EXPECT_EQ(ret, out);
    EXPECT_NEAR(out, std::sqrt(c.mix) * wet + std::sqrt(1.0 - c.mix) * c.x, 1e-6);
  }
}

TEST(MerrowPhaser, SilenceStaysZeroAndDecaysWithoutDenormals) {
  CPhaser p(44100);
  p.setParam(CPhaser::kStages, 1.f);
  p.setParam(CPhaser::kResonance, 0.5f);
  float out;
  // From rest, silence keeps every state at exactly zero.
  for (int n = 0; n < 1000; ++n) p.process(n & 1, 0.f, out);
  for (int s = 0; s < 24; ++s)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(p.stageOutput(s, c), 0.f);
      EXPECT_EQ(p.stageInput(s, c), 0.f);
    }
  // After a burst the ringing decays and never passes through denormals.
  for (int n = 0; n < 100; ++n) p.process(n & 1, 0.9f, out);
  float last = 1.f;
  for (int n = 0; n < 400000; ++n) {
    p.process(0, 0.f, out);
    ASSERT_TRUE(out == 0.f || std::fabs(out) >= 1.17549435e-38f);
    last = out;
  }
  EXPECT_LT(std::fabs(last), 1e-6f);
  p.reset();
  for (int s = 0; s < 24; ++s) EXPECT_EQ(p.stageOutput(s, 0), 0.f);
}

// processBlockStereo against process sample by sample on each channel, over
// uneven blocks at two rates, from loud to silent and tiny signals, with the stage count, feedback sign, width,
// analog shaping and sweep changed between blocks.
TEST(MerrowPhaser, StereoBlockFormGivesThePerSampleBits) {
  for (int rate : {44100, 96000}) {
    CPhaser ref(rate), run(rate);
    const int n = 6000;
    std::vector<float> left(n), right(n), wantL(n), wantR(n);
    // Audio, then silence, then signals around and below the flush
    // threshold, so the chain's states pass through the range the flush
    // pair rounds.
    for (int i = 0; i < n; ++i) {
      const double scale = i < 2400 ? 1.0 : i < 3600 ? 0.0 : i < 4800 ? 4e-11 : 1e-16;
      left[i] = (float)(scale * (0.7 * std::sin(0.023 * i) + (i % 131 == 0 ? 0.9 : 0.0)));
      right[i] = (float)(scale * -0.5 * std::sin(0.041 * i + 0.3));
    }
    for (int at = 0, b = 0; at < n; ++b) {
      const int take = std::min(b % 2 ? 400 : 29, n - at);
      for (CPhaser* p : {&ref, &run}) {
        p->setParam(CPhaser::kStages, 0.13f * (float)(b % 8));
        p->setParam(CPhaser::kResonance, 0.2f * (float)(b % 6));
        p->setParam(CPhaser::kInvert, b % 3 == 1 ? 1.f : 0.f);
        p->setParam(CPhaser::kWidth, 0.25f * (float)(b % 5));
        p->setParam(CPhaser::kAnalog, b % 4 == 2 ? 1.f : 0.f);
        p->setParam(CPhaser::kMix, 0.3f + 0.1f * (float)(b % 5));
        p->setSweep(0.09 * (double)(b % 11));
      }
      for (int i = at; i < at + take; ++i) {
        ref.process(0, left[i], wantL[i]);
        ref.process(1, right[i], wantR[i]);
      }
      run.processBlockStereo(&left[at], &right[at], take);
      at += take;
    }
    EXPECT_EQ(0, std::memcmp(left.data(), wantL.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(0, std::memcmp(right.data(), wantR.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(run.feedback(), ref.feedback());
  }
}
