// The tape echo engine on signals that show each stage: the glide of the
// delay time, the echo's time, level and colour against the cookbook, the
// decay per repeat, the ping-pong crossing, the limiter on a negative peak,
// the clip, clearing, and lines that overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "CAnalogDelay.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
constexpr double kRate = 44100.0;

struct Out {
  std::vector<float> l, r;
};

class Echo {
 public:
  explicit Echo(float rate = (float)kRate) : d(new CAnalogDelay(rate)) {}

  // Stereo, no repeats, Vintage off, mode 2, 0 dB, at the given delay, the
  // glide landed.
  void plain(float delay, int mode = 2) {
    d->setParam(CAnalogDelay::kPingPong, 0.5f);
    d->setParam(CAnalogDelay::kRepeats, 0.f);
    d->setParam(CAnalogDelay::kVintage, 0.f);
    d->setParam(CAnalogDelay::kEchoMode, mode / 4.f);
    d->setParam(CAnalogDelay::kEchoLevel, 0.5f);
    land(delay);
  }
  void land(float delay) {
    d->setParam(CAnalogDelay::kDelayTime, delay);
    float l, r;
    for (int i = 0; i < 400000 && d->getCurrentDelay() != d->getTargetDelay(); ++i) d->process(0, 0, l, r, 0);
    ASSERT_EQ(d->getCurrentDelay(), (double)delay);
    d->clear();
  }
  // Impulse on each channel (scaled) at frame 0, then silence.
  Out impulse(size_t frames, float left, float right) {
    Out o{std::vector<float>(frames), std::vector<float>(frames)};
    for (size_t i = 0; i < frames; ++i)
      d->process(i == 0 ? left : 0.f, i == 0 ? right : 0.f, o.l[i], o.r[i], 0.f);
    return o;
  }
  Out steady(size_t frames, float left, float right) {
    Out o{std::vector<float>(frames), std::vector<float>(frames)};
    for (size_t i = 0; i < frames; ++i) d->process(left, right, o.l[i], o.r[i], 0.f);
    return o;
  }

  std::unique_ptr<CAnalogDelay> d;
};

double peakOf(const std::vector<float>& x, size_t from, size_t to) {
  double p = 0;
  for (size_t i = from; i < to && i < x.size(); ++i) p = std::max(p, (double)std::fabs(x[i]));
  return p;
}

std::complex<double> spectrumAt(const std::vector<float>& x, size_t from, size_t length, double hz) {
  std::complex<double> sum = 0;
  const double w = 2 * filter_response::kPi * hz / kRate;
  for (size_t n = 0; n < length; ++n) sum += (double)x[from + n] * std::polar(1.0, -w * (double)n);
  return sum;
}

// The engine's pass filters take the circular sine for the bandwidth:
// alpha = sin(w) sin(ln2/2 bw w / sin w), so Q = 1 / (2 sin(...)).
double passQ(double octaves, double f0) {
  const double w = 2 * filter_response::kPi * f0 / kRate;
  return 1.0 / (2.0 * std::sin(std::log(2.0) / 2.0 * octaves * w / std::sin(w)));
}

}  // namespace

TEST(TapeEcho, GlideReachesTwoThirdsInItsTimeConstantAndLandsOnTheTarget) {
  Echo e;
  e.d->setParam(CAnalogDelay::kDelayTime, 1000.f);
  float l, r;
  for (int i = 0; i < 12500; ++i) e.d->process(0, 0, l, r, 0);
  EXPECT_NEAR(e.d->getCurrentDelay(), 1000.0 * (1.0 - std::pow(0.99992, 12500.0)), 0.01);
  EXPECT_NEAR(e.d->getCurrentDelay(), 632.0, 0.5);
  // Long targets are reached exactly, not a few hundred samples short.
  for (float target : {1000.f, 19845.f, 705600.f, (float)CAnalogDelay::kLineLength}) {
    SCOPED_TRACE(target);
    e.d->setParam(CAnalogDelay::kDelayTime, target);
    int steps = 0;
    while (e.d->getCurrentDelay() != (double)target && steps < 400000) e.d->process(0, 0, l, r, 0), ++steps;
    EXPECT_EQ(e.d->getCurrentDelay(), (double)target);
    EXPECT_LT(steps, 400000);
  }
  // Beyond the lines, and nonsense, are held.
  e.d->setParam(CAnalogDelay::kDelayTime, 1e9f);
  EXPECT_EQ(e.d->getTargetDelay(), (float)CAnalogDelay::kLineLength);
  e.d->setParam(CAnalogDelay::kDelayTime, std::nanf(""));
  EXPECT_EQ(e.d->getTargetDelay(), 0.f);
}

TEST(TapeEcho, EchoArrivesAtTheDelayWithTheModesColour) {
  const size_t delay = 4410;
  Echo e;
  e.plain((float)delay);
  const Out o = e.impulse(delay + 8192, 1.f, 0.f);
  EXPECT_EQ(peakOf(o.l, 0, delay), 0.0);
  EXPECT_EQ(peakOf(o.r, 0, o.r.size()), 0.0);
  EXPECT_GT(std::fabs(o.l[delay]), 0.0f);
  // Mode 2 with Vintage off: a quarter of the input into the line, twice
  // that out, through the high shelf 5800 Hz -30 dB and the 2600 Hz low-pass.
  const Cookbook shelf = Cookbook::highShelf(5800, -30, kRate);
  const Cookbook lowPass = Cookbook::lowPass(2600, passQ(1.0, 2600), kRate);
  for (double hz : {200.0, 1000.0, 2600.0, 6000.0, 12000.0}) {
    SCOPED_TRACE(hz);
    const double want = 0.5 * std::abs(shelf.at(hz, kRate) * lowPass.at(hz, kRate));
    EXPECT_NEAR(filter_response::toDb(std::abs(spectrumAt(o.l, delay, 8192, hz))), filter_response::toDb(want), 0.05);
  }
}

TEST(TapeEcho, EachRepeatFallsByTheRepeatsValue) {
  // Vintage off: nothing colours the loop, so each repeat is the one before
  // times 0.5 g = Repeats.
  const size_t delay = 2205;
  for (float repeats : {0.5f, 0.8f, 1.f}) {
    SCOPED_TRACE(repeats);
    Echo e;
    e.plain((float)delay);
    e.d->setParam(CAnalogDelay::kRepeats, repeats);
    EXPECT_FLOAT_EQ(e.d->feedbackGain(), 2.f * repeats);
    const Out o = e.impulse(5 * delay, 0.5f, 0.f);
    for (size_t k = 1; k + 1 < 5; ++k) {
      const double now = peakOf(o.l, k * delay, (k + 1) * delay);
      const double next = peakOf(o.l, (k + 1) * delay, (k + 2) * delay);
      EXPECT_NEAR(next / now, repeats, 1e-4) << "repeat " << k;
    }
  }
  // Vintage on: each mode's own factor; mode 3 at full Repeats keeps 0.5 g = 1.
  const float factors[CAnalogDelay::kModes] = {0.84f, 1.6f, 1.7f, 2.f, 2.f};
  for (int mode = 0; mode < CAnalogDelay::kModes; ++mode) {
    Echo e;
    e.d->setParam(CAnalogDelay::kVintage, 1.f);
    e.d->setParam(CAnalogDelay::kEchoMode, mode / 4.f);
    e.d->setParam(CAnalogDelay::kRepeats, 1.f);
    EXPECT_FLOAT_EQ(e.d->feedbackGain(), factors[mode]) << mode;
  }
}

TEST(TapeEcho, VintageColoursEveryRepeatAgain) {
  // Mode 2 in the loop: repeat k carries the chain k times, so the level at
  // 6 kHz falls faster than at 500 Hz from one repeat to the next: each
  // repeat is the last one times 0.5 g and the chain.
  const size_t delay = 4096;
  Echo e;
  e.plain((float)delay);
  e.d->setParam(CAnalogDelay::kVintage, 1.f);
  e.d->setParam(CAnalogDelay::kRepeats, 1.f);  // g = 1.7
  const Out o = e.impulse(4 * delay, 1.f, 0.f);
  const Cookbook shelf = Cookbook::highShelf(5800, -30, kRate);
  const Cookbook lowPass = Cookbook::lowPass(2600, passQ(1.0, 2600), kRate);
  for (double hz : {500.0, 6000.0}) {
    const double chain = std::abs(shelf.at(hz, kRate) * lowPass.at(hz, kRate));
    const double first = std::abs(spectrumAt(o.l, delay, delay, hz));
    const double second = std::abs(spectrumAt(o.l, 2 * delay, delay, hz));
    EXPECT_NEAR(filter_response::toDb(second / first), filter_response::toDb(0.85 * chain), 0.1) << hz;
  }
}

TEST(TapeEcho, PingPongFeedsOneLineAndCrossesTheRepeats) {
  const size_t delay = 3000;
  // Stereo at p = 0.5: the right input echoes on the right only.
  {
    Echo e;
    e.plain((float)delay);
    const Out o = e.impulse(3 * delay, 0.f, 1.f);
    EXPECT_EQ(peakOf(o.l, 0, o.l.size()), 0.0);
    EXPECT_GT(peakOf(o.r, delay, 2 * delay), 0.05);
  }
  // p = 7/16 (w = -0.125): both inputs go to the left line; its echo comes
  // out mostly left, and 0.65 of it crosses to the right line for the next.
  Echo e;
  e.plain((float)delay);
  const float p = 7.f / 16.f;
  e.d->setParam(CAnalogDelay::kPingPong, p);
  const Out o = e.impulse(4 * delay, 0.f, 1.f);
  const double firstL = peakOf(o.l, delay, 2 * delay), firstR = peakOf(o.r, delay, 2 * delay);
  const double secondL = peakOf(o.l, 2 * delay, 3 * delay), secondR = peakOf(o.r, 2 * delay, 3 * delay);
  EXPECT_NEAR(firstR / firstL, std::sqrt(p / (1 - p)), 1e-4);
  EXPECT_NEAR(secondL / secondR, std::sqrt(p / (1 - p)), 1e-4);
  EXPECT_NEAR(secondR / firstL, 0.65, 1e-4);
  // Repeats 0: the right line's repeat does not come back.
  EXPECT_LT(peakOf(o.l, 3 * delay + 200, 4 * delay), 1e-6);
}

TEST(TapeEcho, LimiterHoldsANegativePeakAsAPositiveOne) {
  // Steady input: the echo before the limiter is half the input. A left
  // channel at -3 must pull the right channel's 0.3 down as +3 does.
  const size_t frames = 200000;  // the envelope's release has settled
  Out seen[2];
  for (int k = 0; k < 2; ++k) {
    const float sign = k == 0 ? 1.f : -1.f;
    Echo e;
    e.plain(100.f);
    seen[k] = e.steady(frames, sign * 6.f, 0.6f);
    EXPECT_NEAR(e.d->getLimiterEnvelope(), 3.0, 0.02) << sign;
    EXPECT_NEAR(seen[k].r.back(), 0.1f, 1e-3) << sign;
    EXPECT_NEAR(seen[k].l.back(), sign * 0.9999f, 1e-4) << sign;
  }
  for (size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(seen[1].l[i], -seen[0].l[i]) << i;
    ASSERT_EQ(seen[1].r[i], seen[0].r[i]) << i;
  }
  // Before the echo level no sample passes the clip; the level comes after.
  Echo e;
  e.plain(100.f);
  e.d->setParam(CAnalogDelay::kEchoLevel, 1.f);
  const Out o = e.steady(frames, 0.f, -4.f);
  const double ceiling = 0.9999 * std::pow(10.0, 12.0 / 20.0);
  EXPECT_NEAR(o.r.back(), -ceiling, 1e-4);
  EXPECT_LE(peakOf(o.r, 0, o.r.size()), ceiling + 1e-4);
}

TEST(TapeEcho, ClearLeavesNoOldEchoInTheLines) {
  Echo e;
  e.plain(44100.f);
  e.d->setParam(CAnalogDelay::kRepeats, 0.9f);
  float l, r;
  for (int i = 0; i < 3 * 44100; ++i) e.d->process(std::sin(0.01f * i), std::cos(0.013f * i), l, r, 0.3f);
  e.d->clear();
  EXPECT_EQ(e.d->getWritePosition(), 0);
  const Out quiet = e.steady(3 * 44100, 0.f, 0.f);
  EXPECT_EQ(peakOf(quiet.l, 0, quiet.l.size()) + peakOf(quiet.r, 0, quiet.r.size()), 0.0);
  // A longer delay after the clear reaches back only to silence too.
  e.d->setParam(CAnalogDelay::kDelayTime, 100000.f);
  const Out later = e.steady(44100, 0.f, 0.f);
  EXPECT_EQ(peakOf(later.l, 0, later.l.size()) + peakOf(later.r, 0, later.r.size()), 0.0);
}

TEST(TapeEcho, LinesThatOverflowStartAgainFromRest) {
  // Ping-pong sums both inputs: two samples near the float limit overflow
  // the line. The engine restarts and stays finite.
  Echo e;
  e.plain(500.f);
  e.d->setParam(CAnalogDelay::kPingPong, 0.f);
  float l, r;
  e.d->process(3e38f, 3e38f, l, r, 0.f);
  EXPECT_TRUE(std::isfinite(l) && std::isfinite(r));
  EXPECT_EQ(e.d->getRestarts(), 1u);
  const Out after = e.steady(2000, 0.f, 0.f);
  EXPECT_EQ(peakOf(after.l, 0, after.l.size()) + peakOf(after.r, 0, after.r.size()), 0.0);
  // Non-finite input enters as silence.
  e.d->process(std::nanf(""), INFINITY, l, r, 0.f);
  EXPECT_TRUE(std::isfinite(l) && std::isfinite(r));
  EXPECT_EQ(e.d->getRestarts(), 1u);
}

TEST(TapeEcho, RateRules) {
  struct Case {
    float given, kept;
  };
  for (const Case& c : {Case{0.f, 44100.f}, Case{-5.f, 44100.f}, Case{std::nanf(""), 44100.f}, Case{48000.f, 48000.f},
                        Case{192000.f, 192000.f}}) {
    Echo e(c.given);
    EXPECT_EQ(e.d->getSampleRate(), c.kept) << c.given;
    EXPECT_NEAR(e.d->getAttack(), std::pow(0.01, 1.0 / (c.kept * 0.0001)), 1e-12);
    EXPECT_NEAR(e.d->getRelease(), std::pow(0.01, 1.0 / (c.kept * 0.5)), 1e-12);
    EXPECT_EQ(e.d->filter(0, 1).sampleRate, c.kept);
  }
  // A new rate clears and redesigns; the glide survives.
  Echo e(96000.f);
  e.d->setParam(CAnalogDelay::kDelayTime, 500.f);
  float l, r;
  for (int i = 0; i < 1000; ++i) e.d->process(0.5f, 0.5f, l, r, 0);
  const double glide = e.d->getCurrentDelay();
  e.d->setSampleRate(44100.f);
  EXPECT_EQ(e.d->getWritePosition(), 0);
  EXPECT_EQ(e.d->getCurrentDelay(), glide);
  EXPECT_EQ(e.d->filter(6, 0).sampleRate, 44100.f);
}
