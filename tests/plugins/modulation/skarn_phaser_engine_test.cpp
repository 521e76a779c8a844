// The phaser engine against the transfer function of its chain: twelve
// first-order all-passes H(z) = (a - z^-1)/(1 - a z^-1), the selected tap T
// fed back one sample late, so the phased path is H^T/(1 - g z^-1 H^T) and the
// output wet·gain·phased + dry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <complex>
#include <vector>

#include "CPhaserEngine.h"

namespace {

using cd = std::complex<double>;
const double kPi = 3.14159265358979323846;

// The defaults are neutral: no feedback, gain 1, equal wet and dry, both channels on the same
// sweep. The case table below fills members by position, so a new member belongs at the end.
struct PhaserSetup {
  float rate = 44100.f;
  float stages = 0.f;     // normalised
  float resonance = 0.5f; // normalised
  float color = 0.5f;
  float width = 0.f;
  float mix = 0.5f;
  float output = 0.5f;
  float depth = 0.f;      // 0 holds the LFO at 0.5
};

// The sample rate comes first because the sweep limits are fractions of half of it. LFO rate 0
// freezes the phase, which keeps the filter constant during a measurement. The limiter is switched
// off last, so a test that wants it must turn it on after this call.
void apply(CPhaserEngine& e, const PhaserSetup& s) {
  e.setSampleRate(s.rate);
  e.setSync(0.f);
  e.setRate(0.f);
  e.setDepth(s.depth);
  e.setWave(0.f);
  e.setStages(s.stages);
  e.setResonance(s.resonance);
  e.setSweepRange(s.color);
  e.setWidth(s.width);
  e.setMix(s.mix);
  e.setOutputGain(s.output);
  e.setLimiter(0.f);
}

// w is the sweep position as a fraction of half the sample rate. For colour 0.5 at 44100 Hz the
// middle of the sweep is about 0.1687, which gives a of about 0.706; a falls to 0 as w reaches
// 0.98. The extra zi in the denominator is the one-sample delay of the feedback.
cd response(double omega, double w, int taps, double feedback, double wet, double gain, double dry) {
  const double a = (0.98 - w) / (w + 0.98);
  const cd zi = std::exp(cd(0.0, -omega));
  const cd h = std::pow((a - zi) / (1.0 - a * zi), taps);
  return wet * gain * h / (1.0 - feedback * zi * h) + dry;
}

// Steady-state gain of each channel for a sine of the given frequency.
struct Gains {
  double left, right;
};
// Correlates the output with a sine and a cosine, so the result does not depend on the phase
// shift. The settling part lets the start-up transient die, and also whatever an earlier call left
// in the engine. The window covers about 34 cycles even at 100 Hz and 192000 Hz, so a leftover
// part of a cycle weighs little.
Gains measure(CPhaserEngine& e, double omega) {
  const int settle = 40000, window = 65536;
  double sl = 0, cl = 0, sr = 0, cr = 0;
  for (int n = 0; n < settle + window; ++n) {
    const float x = (float)std::sin(omega * n);
    float l, r;
    e.process(x, x, &l, &r);
    if (n >= settle) {
      const double s = std::sin(omega * n), c = std::cos(omega * n);
      sl += l * s;
      cl += l * c;
      sr += r * s;
      cr += r * c;
    }
  }
  // A sine of amplitude A correlates to A · window / 2, hence the factor.
  return {2.0 / window * std::hypot(sl, cl), 2.0 / window * std::hypot(sr, cr)};
}

}  // namespace

TEST(SkarnPhaserEngine, SettingsFollowTheirLaws) {
  CPhaserEngine e(44100.f);
  // Feedback is 2x - 1 held within ±0.95: 0.75 gives 0.5, and 0 gives -0.95, not -1.
  struct { float x; float feedback; } resonance[] = {{0.5f, 0.f}, {0.f, -0.95f}, {1.f, 0.95f}, {0.75f, 0.5f}, {0.1f, -0.8f}};
  for (auto c : resonance) {
    e.setResonance(c.x);
    EXPECT_NEAR(e.getFeedback(), c.feedback, 1e-6f) << c.x;
  }
  // The choice is trunc(3x): 0.2 gives 0 and so 4 stages, 0.34 gives 1 and so 6. Values outside
  // the range end on 12 from both sides, so -0.5 does not fall to the shortest chain.
  struct { float x; int stages; } stages[] = {{0.f, 4}, {0.34f, 6}, {0.67f, 8}, {1.f, 12}, {1.5f, 12}, {-0.5f, 12}, {0.2f, 4}};
  for (auto c : stages) {
    e.setStages(c.x);
    EXPECT_EQ(e.stageCount(), c.stages) << c.x;
  }
  // The limits are 240 + 800x and 3800 + 6000x over half the sample rate, so x = 0.5 at 96000 Hz
  // gives 640 and 6800 over 48000. The last row asks for 16000 Hz and is measured against 22050.
  struct { float rate, x, min, max; } sweeps[] = {{44100.f, 0.f, 240.f / 22050.f, 3800.f / 22050.f},
                                                 {44100.f, 1.f, 1040.f / 22050.f, 9800.f / 22050.f},
                                                 {96000.f, 0.5f, 640.f / 48000.f, 6800.f / 48000.f},
                                                 {16000.f, 0.f, 240.f / 22050.f, 3800.f / 22050.f}};
  for (auto c : sweeps) {
    e.setSampleRate(c.rate);
    e.setSweepRange(c.x);
    EXPECT_NEAR(e.getSweepMin(), c.min, 1e-6f) << c.rate << " " << c.x;
    EXPECT_NEAR(e.getSweepMax(), c.max, 1e-6f) << c.rate << " " << c.x;
  }
  // The loop ended by asking for 16000 Hz after 96000. Reading 44100 shows a fixed fallback, not
  // the previous rate being kept.
  EXPECT_EQ(e.getSampleRate(), 44100.f);
  const float mixes[] = {0.f, 0.25f, 0.5f, 1.f};
  for (float m : mixes) {
    e.setMix(m);
    // Square roots keep the squares of wet and dry summing to 1, so the middle position gives
    // 0.7071 for both.
    EXPECT_FLOAT_EQ(e.getWet(), std::sqrt(m));
    EXPECT_FLOAT_EQ(e.getDry(), std::sqrt(1.f - m));
  }
  e.setOutputGain(0.3f);
  EXPECT_FLOAT_EQ(e.getOutputGain(), 0.6f);
}

TEST(SkarnPhaserEngine, ConstructedSilentUntilTheMixIsSet) {
  CPhaserEngine e(48000.f);
  // The gain is already 2, so the silence below cannot come from the output stage.
  EXPECT_EQ(e.getOutputGain(), 2.f);
  // Starting at 1 proves that process really wrote the zeros.
  float l = 1, r = 1;
  for (int n = 0; n < 100; ++n) e.process(0.7f, -0.3f, &l, &r);
  EXPECT_EQ(l, 0.f);
  EXPECT_EQ(r, 0.f);
}

TEST(SkarnPhaserEngine, MagnitudeMatchesTheChainTransferFunction) {
  const PhaserSetup cases[] = {
      {44100.f, 0.f, 0.5f, 0.5f, 0.f, 0.5f, 0.5f},   {44100.f, 0.34f, 0.8f, 0.2f, 0.f, 0.5f, 0.5f},
      {48000.f, 0.67f, 0.2f, 0.9f, 0.f, 0.7f, 0.3f}, {96000.f, 1.f, 0.9f, 0.5f, 0.f, 0.5f, 0.5f},
      {192000.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.25f},    {44100.f, 0.67f, 1.f, 1.f, 0.f, 0.3f, 0.8f},
  };
  const double freqs[] = {100.0, 700.0, 1900.0, 5000.0, 12000.0};
  const int tapsFor[] = {4, 6, 8, 12};
  for (const PhaserSetup& s : cases) {
    // The expected values repeat the setting laws on the test's side: resonance 0.9 gives 0.8, and
    // stages 0.67 gives index 2, eight taps. The min keeps stages at 1 on the last entry.
    const float feedback = std::fmax(-0.95f, std::fmin(0.95f, 2.f * s.resonance - 1.f));
    const int taps = tapsFor[std::min(3, (int)(3.f * s.stages))];
    for (double f : freqs) {
      // A new engine for each frequency, so no tail of the previous tone enters the measurement.
      CPhaserEngine e(s.rate);
      apply(e, s);
      const double omega = 2 * kPi * f / s.rate;
      const Gains g = measure(e, omega);
      const double v = e.lastLfoValue();
      // The filter position below is computed from this value, so the comparison makes sense only
      // while the LFO stands still at exactly one half.
      ASSERT_EQ(v, 0.5);
      const double w = e.getSweepMin() + (e.getSweepMax() - e.getSweepMin()) * v;
      const double expected =
          std::abs(response(omega, w, taps, feedback, std::sqrt(s.mix), 2.0 * s.output, std::sqrt(1.0 - s.mix)));
      // The tolerance has a fixed part for responses near a notch, where a relative one would
      // vanish, and a relative part for tall feedback peaks.
      EXPECT_NEAR(g.left, expected, 2e-3 + 2e-3 * expected) << s.rate << " taps " << taps << " f " << f;
      EXPECT_NEAR(g.right, expected, 2e-3 + 2e-3 * expected) << s.rate << " taps " << taps << " f " << f;
    }
  }
}

// With equal wet and dry paths and no feedback the output cancels where the
// chain's phase reaches -pi: T stages of all-pass phase -pi/T each.
TEST(SkarnPhaserEngine, NotchesSitWhereTheChainTurnsByHalfACycle) {
  const float stageValues[] = {0.f, 0.34f, 0.67f, 1.f};
  const int taps[] = {4, 6, 8, 12};
  const float colors[] = {0.f, 0.5f, 1.f};
  for (int k = 0; k < 4; ++k) {
    for (float color : colors) {
      PhaserSetup s;
      s.stages = stageValues[k];
      s.color = color;
      CPhaserEngine e(s.rate);
      apply(e, s);
      float l, r;
      e.process(0.f, 0.f, &l, &r);
      const double w = e.getSweepMin() + (e.getSweepMax() - e.getSweepMin()) * 0.5;
      const double a = (0.98 - w) / (w + 0.98);
      // One stage's phase is -omega - 2·atan(a·sin/(1 - a·cos)); solve for -pi/T.
      auto stagePhase = [a](double om) {
        const cd zi = std::exp(cd(0.0, -om));
        return std::arg((a - zi) / (1.0 - a * zi));
      };
      // The ends stop just short of 0 and pi, since the angle can jump between pi and -pi at the
      // edge.
      double lo = 1e-6, hi = kPi - 1e-6;
      // The stage phase falls from pi toward 0 (a lead of pi at DC for a > 0).
      const double target = kPi - kPi / taps[k];
      // Bisection relies on the phase falling steadily with frequency. A hundred halvings go well
      // past double precision.
      for (int it = 0; it < 100; ++it) {
        const double mid = 0.5 * (lo + hi);
        (stagePhase(mid) > target ? lo : hi) = mid;
      }
      const double notch = 0.5 * (lo + hi);
      const Gains atNotch = measure(e, notch);
      // Full cancellation needs wet and dry equal and a gain of exactly 1, which the neutral
      // defaults supply.
      EXPECT_LT(atNotch.left, 5e-3) << taps[k] << " stages, colour " << color;
      EXPECT_LT(atNotch.right, 5e-3);
      // A point at 0.6 of the notch frequency must stay audible, so an engine that is merely
      // silent would fail.
      const Gains beside = measure(e, notch * 0.6);
      EXPECT_GT(beside.left, 0.3) << taps[k] << " stages, colour " << color;
    }
  }
}

TEST(SkarnPhaserEngine, WidthMirrorsTheRightSweep) {
  const float widths[] = {0.f, 0.5f, 1.f};
  for (float width : widths) {
    PhaserSetup s;
    s.depth = 0.5f;  // LFO held at its phase 0: 0.5·entry + 0.25
    s.width = width;
    s.stages = 0.34f;
    CPhaserEngine e(s.rate);
    apply(e, s);
    const double omega = 2 * kPi * 2500.0 / s.rate;
    const Gains g = measure(e, omega);
    const double v = e.lastLfoValue();
    EXPECT_NEAR(v, 0.25, 1e-6);
    const double lo = e.getSweepMin(), d = e.getSweepMax() - lo;
    // The left channel sits a quarter of the way up the sweep. The right moves toward the mirrored
    // point at three quarters: width 0 leaves it at 0.25, 0.5 puts it at 0.5, and 1 at 0.75.
    const double wL = lo + d * v, wR = wL + width * ((lo + d * (1 - v)) - wL);
    const double s2 = std::sqrt(0.5);
    EXPECT_NEAR(g.left, std::abs(response(omega, wL, 6, 0.0, s2, 1.0, s2)), 2e-3) << width;
    EXPECT_NEAR(g.right, std::abs(response(omega, wR, 6, 0.0, s2, 1.0, s2)), 2e-3) << width;
  }
}

TEST(SkarnPhaserEngine, MixEndsAndLimiter) {
  PhaserSetup s;
  s.mix = 0.f;
  CPhaserEngine e(s.rate);
  apply(e, s);
  // 1e-30 is the interesting one: it disappears when 1e-18 is added, so it comes out as 0, while
  // 0.5 and the larger inputs pass with their bits intact.
  const float inputs[] = {0.5f, -1.f, 1e-30f, 3.f};
  for (float x : inputs) {
    float l, r;
    e.process(x, -x, &l, &r);
    EXPECT_EQ(l, x + 1e-18f - 1e-18f);
    EXPECT_EQ(r, -x + 1e-18f - 1e-18f);
  }
  // Fully wet and loud: the limiter holds the phased signal at full scale.
  s.mix = 1.f;
  s.output = 0.75f;
  s.resonance = 1.f;
  apply(e, s);
  e.setLimiter(1.f);
  float peak = 0.f;
  for (int n = 0; n < 20000; ++n) {
    float l, r;
    const float x = 4.f * (float)std::sin(0.05 * n);
    e.process(x, x, &l, &r);
    peak = std::fmax(peak, std::fmax(std::fabs(l), std::fabs(r)));
  }
  // An output setting of 0.75 is a gain of 1.5, applied to a signal held at 1. The lower bound
  // that follows shows that the limiter holds the level near that ceiling and does not simply mute
  // it.
  EXPECT_LE(peak, 1.5f * 1.0001f);
  EXPECT_GT(peak, 1.2f);
  e.setLimiter(0.f);
  peak = 0.f;
  for (int n = 0; n < 20000; ++n) {
    float l, r;
    const float x = 4.f * (float)std::sin(0.05 * n);
    e.process(x, x, &l, &r);
    peak = std::fmax(peak, std::fabs(l));
  }
  // The same tone with the limiter off. Without feedback the all-pass chain would settle at 4 ·
  // 1.5 = 6, so the excess comes from resonance.
  EXPECT_GT(peak, 6.f);
}

TEST(SkarnPhaserEngine, ResetClearsChainsAndRestartsTheLfo) {
  PhaserSetup s;
  s.mix = 1.f;
  s.depth = 1.f;
  s.resonance = 0.9f;
  CPhaserEngine e(s.rate);
  apply(e, s);
  // apply leaves the LFO rate at 0, so the rate has to be set after it or the phase would not move
  // before the reset.
  e.setRate(0.5f);
  float l, r;
  for (int n = 0; n < 1000; ++n) e.process((float)std::sin(0.1 * n), 0.3f, &l, &r);
  EXPECT_GT(e.phase[0], 0.0);
  e.reset();
  EXPECT_EQ(e.phase[0], 0.0);
  EXPECT_EQ(e.phase[1], 0.0);
  // The step is cleared along with the phase, and the frames processed afterwards must work it out
  // again from the rate that was kept.
  EXPECT_EQ(e.increment[0], 0.0);
  // Silence goes in and the mix is fully wet, so anything still stored in the chains or the
  // feedback path would be heard here.
  for (int n = 0; n < 50; ++n) {
    e.process(0.f, 0.f, &l, &r);
    // Only the chain's anti-denormal bias is left.
    EXPECT_LT(std::fabs(l), 1e-20f);
    EXPECT_LT(std::fabs(r), 1e-20f);
  }
  // Free-running step 4x/96000 whatever the rate.
  EXPECT_DOUBLE_EQ(e.increment[0], (double)(4.f * 0.5f / 96000.f));
}

// processBlock against process frame by frame, over uneven blocks at two
// rates, with stages, feedback, width, wave, rate and the limiter changed
// between blocks.
TEST(SkarnPhaserEngine, BlockFormGivesThePerFrameBits) {
  for (float rate : {44100.f, 96000.f}) {
    // Both engines get the same settings at the same frames and differ only in how they are
    // driven, so any mismatch comes from the block form.
    CPhaserEngine ref(rate), run(rate);
    const int n = 2500;
    std::vector<float> l(n), r(n), wantL(n), wantR(n), gotL(n), gotR(n);
    for (int i = 0; i < n; ++i) {
      // Every 127th sample has a click on top, pushing peaks toward 1.7 so the limiter has
      // something to do.
      l[i] = (float)(0.8 * std::sin(0.021 * i) + (i % 127 == 0 ? 0.9 : 0.0));
      r[i] = (float)(-0.6 * std::sin(0.037 * i + 0.5));
    }
    for (int at = 0, b = 0; at < n; ++b) {
      // Lengths alternate between 27 and 450, and the twelfth and last block is cut to the 88
      // frames that remain.
      const int take = std::min(b % 2 ? 450 : 27, n - at);
      for (CPhaserEngine* e : {&ref, &run}) {
        // The settings cycle with periods of 4, 5 and 3 blocks, so no combination comes back
        // within the run. The last stage value, 1.02, lies just past the top and still means
        // twelve.
        e->setStages(0.34f * (float)(b % 4));
        e->setResonance(0.25f * (float)(b % 5));
        e->setWidth(0.3f * (float)(b % 4));
        e->setWave(0.25f * (float)(b % 5));
        e->setRate(0.2f + 0.3f * (float)(b % 3));
        e->setDepth(0.7f);
        e->setSweepRange(0.4f);
        e->setMix(0.6f);
        e->setOutputGain(0.7f);
        e->setLimiter(b % 3 == 1 ? 1.f : 0.f);
      }
      for (int i = at; i < at + take; ++i) ref.process(l[i], r[i], &wantL[i], &wantR[i]);
      run.processBlock(&l[at], &r[at], &gotL[at], &gotR[at], take);
      at += take;
    }
    // Comparing memory and not values also catches a zero whose sign differs.
    EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), n * sizeof(float))) << rate;
    EXPECT_EQ(run.lastLfoValue(), ref.lastLfoValue());
  }
}
