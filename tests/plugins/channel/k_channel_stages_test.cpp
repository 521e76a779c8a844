// K-Channel's own stages against their laws: the analog colour stage's
// threshold, make-up and two-pole smoothing, the de-esser's detector
// design, envelope factors, listen path and gain cadence, the gate's
// factors, floor, hold-open and reopening, and the clip stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CAnalogMode.h"
#include "CDeesser.h"
#include "CGate.h"
#include "CLimit.h"

namespace {

// One setting: the two values sent to the stage, then the figures expected from them, rounded to
// three decimals, which is why the comparisons with them allow 6e-4. For Dirty, 0.4 * 0.49 + 0.5 =
// 0.696 is the coefficient and 10^(-0.8 * 0.5) = 0.398 the threshold.
struct ModeRow {
  const char* name;
  float filterAmount, drive;
  // belowGain is makeup / threshold, the gain of a sample under the threshold: 0.257 / 0.229 gives
  // about 1.124 for Hard.
  double coefficient, threshold, makeup, belowGain;
};

// The four colour settings the Mode switch sends.
const ModeRow kModes[] = {
    {"Fat", 0.7f, 0.05f, 0.843, 0.912, 0.914, 1.002},
    {"Dirty", 0.4f, 0.5f, 0.696, 0.398, 0.414, 1.039},
    {"Hard", 0.2f, 0.8f, 0.598, 0.229, 0.257, 1.124},
};

// Index 1 takes the filter amount and index 0 the drive, the reverse of the order in which the
// later checks read them.
void applyMode(CAnalogMode& a, float f, float d) {
  a.setParam(1, f);
  a.setParam(0, d);
}

}  // namespace

TEST(KChannelAnalogMode, ThresholdMakeupAndFirstStepFollowTheLaws) {
  for (const ModeRow& m : kModes) {
    CAnalogMode a;
    applyMode(a, m.filterAmount, m.drive);
    // Reading index 0 gives the threshold derived from the drive, not the drive that was set. It
    // is held against the rounded table first and then, more tightly, against the formula.
    EXPECT_NEAR(a.getParam(0), m.threshold, 6e-4) << m.name;
    EXPECT_NEAR(a.getParam(0), std::pow(10.0, -0.8 * m.drive), 1e-6) << m.name;
    EXPECT_NEAR(a.makeup(), m.makeup, 6e-4) << m.name;
    EXPECT_NEAR(a.makeup(), 0.9 * std::pow(1 - 0.2 * m.drive, 10) + 0.1, 1e-6) << m.name;
    // Over filter amounts 0..1 the coefficient runs from 0.5 to 0.99, so a larger amount means
    // less smoothing.
    const double k = m.filterAmount * 0.49 + 0.5;
    EXPECT_NEAR(k, m.coefficient, 6e-4);
    const double makeup = 0.9 * std::pow(1 - 0.2 * m.drive, 10) + 0.1, threshold = std::pow(10.0, -0.8 * m.drive);
    // From rest one sample leaves the two one-pole stages as k^2 times the
    // clipper's output: scaled by makeup/threshold below the threshold,
    // pinned to +-makeup above it.
    struct Sample {
      float x;
      double clipped;
    };
    // 0.05 lies under the lowest threshold in the table (0.229), while 0.95 and 1.0 lie over the
    // highest (0.912), so the same three inputs reach both branches in each mode, with both signs
    // above the threshold.
    const Sample samples[] = {{0.05f, 0.05 * makeup / threshold}, {-0.95f, -makeup}, {1.0f, makeup}};
    for (const Sample& s : samples) {
      // The k^2 law describes the first sample after rest; without the reset the previous sample's
      // smoothing state would add to the output.
      a.reset();
      float out = 0.f;
      const float y = a.process(0, s.x, &out);
      EXPECT_EQ(y, out);
      EXPECT_NEAR(out, k * k * s.clipped, 1e-5 * std::fabs(s.clipped)) << m.name << " x " << s.x;
    }
    a.reset();
    float out;
    a.process(0, 0.01f, &out);
    // 0.01 is below each threshold, so the reported gain is the plain makeup / threshold ratio,
    // before any smoothing.
    EXPECT_NEAR(a.gain(), m.belowGain, 1.5e-3) << m.name;
  }
}

TEST(KChannelAnalogMode, WarmPassesAConstantAndHardPinsPeaks) {
  CAnalogMode warm;
  // Drive 0 gives a threshold of 10^0 = 1 and a make-up of 0.9 + 0.1 = 1, so the clipper leaves
  // 0.3 alone and what remains to settle is the smoothing. With k = 0.843 a one-pole stage keeps
  // 0.157 of its error per sample, which 200 samples reduce far below the tolerance.
  applyMode(warm, 0.7f, 0.f);
  float out = 0.f;
  for (int n = 0; n < 200; ++n) warm.process(1, 0.3f, &out);
  EXPECT_NEAR(out, 0.3f, 1e-6);
  EXPECT_EQ(warm.gain(), 1.f);

  CAnalogMode hard;
  applyMode(hard, 0.2f, 0.8f);
  // 441 samples at 44100 Hz are exactly one period of the 100 Hz sine, so both half-waves and
  // their peaks are visited.
  for (int n = 0; n < 441; ++n) {
    const float x = (float)std::sin(2 * M_PI * 100.0 * n / 44100.0);
    hard.process(0, x, &out);
    // The Hard threshold is 10^-0.64 = 0.2291, so 0.23 selects the samples just above it. There
    // the gain has to be makeup / |x| for the sample at hand, which makes the product constant.
    if (std::fabs(x) > 0.23f) {
      EXPECT_NEAR(std::fabs(x) * hard.gain(), hard.makeup(), 1e-5) << n;
    }
  }
}

TEST(KChannelAnalogMode, SettingsClampIgnoreOtherTypesAndResetClearsBothChannels) {
  CAnalogMode a;
  // Values outside 0..1 are held to the nearer end: -3 acts as drive 0 (threshold 1) and 7 as
  // drive 1 (threshold 10^-0.8 = 0.158).
  a.setParam(0, -3.f);
  EXPECT_FLOAT_EQ(a.getParam(0), 1.f);
  a.setParam(0, 7.f);
  EXPECT_NEAR(a.getParam(0), std::pow(10.0, -0.8), 1e-6);
  a.setParam(1, 2.f);
  EXPECT_FLOAT_EQ(a.getParam(1), 1.f);
  // An index the stage does not know must leave both stored settings as they were, and reading it
  // gives 0.
  a.setParam(5, 0.3f);
  EXPECT_FLOAT_EQ(a.getParam(0), (float)std::pow(10.0, -0.8));
  EXPECT_FLOAT_EQ(a.getParam(1), 1.f);
  EXPECT_EQ(a.getParam(5), 0.f);

  float out;
  // Both channels are filled, with opposite signs, so that a reset reaching just one of them would
  // leave a visible remainder in the other.
  for (int n = 0; n < 50; ++n) {
    a.process(0, 0.9f, &out);
    a.process(1, -0.9f, &out);
  }
  a.reset();
  // Read before the next process call, since that call computes a new gain.
  EXPECT_EQ(a.gain(), 1.f);
  for (int c = 0; c < 2; ++c) {
    a.process(c, 0.f, &out);
    EXPECT_LT(std::fabs(out), 1e-15f) << c;
  }
}

namespace {

// Coefficients already divided by a0, in the order in which CDeesser::coefficients fills its
// array. The feedback terms a1 and a2 are subtracted in the recursion.
struct Biquad {
  double b0, b1, b2, a1, a2;
};

// Detector reference: the cookbook band-pass (0 dB peak) or high-pass with
// the bandwidth form of alpha.
Biquad detector(double hz, double rate, bool bandPass) {
  const double w = 2 * M_PI * hz / rate, sn = std::sin(w), cs = std::cos(w);
  // The bandwidth is 0.1 octave. It is written as a float widened to double so that the reference
  // carries the float's rounding too.
  const double alpha = sn * std::sinh(std::log(2.0) / 2 * (double)0.1f * w / sn);
  const double a0 = 1 + alpha;
  if (bandPass) return {alpha / a0, 0, -alpha / a0, -2 * cs / a0, (1 - alpha) / a0};
  return {(1 + cs) / 2 / a0, -(1 + cs) / a0, (1 + cs) / 2 / a0, -2 * cs / a0, (1 - alpha) / a0};
}

}  // namespace

TEST(KChannelDeesser, DetectorDesignAndFactorsFollowTheLaws) {
  struct Case {
    float freqX, mode;
    int rate;
    float attackX;
  };
  // freqX 0..1 maps to 2000..12000 Hz by its square, for instance 0.5 to 10000 * 0.25 + 2000 =
  // 4500 Hz. The cases cover both ends, both filter modes and four sample rates.
  const Case cases[] = {{0.f, 0.f, 44100, 0.f}, {0.5f, 1.f, 48000, 0.3f}, {1.f, 1.f, 96000, 1.f},
                        {0.21428572f, 0.f, 192000, 0.6f}};
  for (const Case& c : cases) {
    CDeesser d(c.rate);
    d.setParam(4, c.mode);
    d.setParam(2, c.freqX);
    d.setParam(1, c.attackX);
    const double hz = 10000.0 * c.freqX * c.freqX + 2000.0;
    EXPECT_NEAR(d.frequency(), hz, 1e-3);
    const Biquad ref = detector(hz, c.rate, c.mode > 0.5f);
    double got[5];
    d.coefficients(got);
    const double want[5] = {ref.b0, ref.b1, ref.b2, ref.a1, ref.a2};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(got[i], want[i], 1e-7) << "coefficient " << i << " rate " << c.rate;
    const double ms = 499.0 * c.attackX * c.attackX + 1.0;
    EXPECT_NEAR(d.attackMs(), ms, 1e-3);
    // The factor is the one that leaves 1 % after the attack time. At 44100 Hz and 1 ms that is
    // 44.1 samples, so exp(-4.605 / 44.1) = 0.901 per sample.
    EXPECT_NEAR(d.attackCoef(), std::exp(std::log(0.01) / (c.rate * ms * 0.001)), 1e-7);
    // The release time is a fixed 100 ms, whatever the attack setting.
    EXPECT_NEAR(d.releaseCoef(), std::exp(std::log(0.01) / (c.rate * 0.1)), 1e-9);
    // A rate change keeps the times and rescales the factors.
    d.setSampleRate(44100.f);
    EXPECT_NEAR(d.attackMs(), ms, 1e-3);
    EXPECT_NEAR(d.attackCoef(), std::exp(std::log(0.01) / (44100 * ms * 0.001)), 1e-7);
    d.coefficients(got);
    const Biquad at44 = detector(hz, 44100, c.mode > 0.5f);
    // a1 contains cos(w) and so moves with the rate; coefficients left over from the old rate
    // would fail here, except in the case that already ran at 44100 Hz.
    EXPECT_NEAR(got[3], at44.a1, 1e-7);
  }
}

TEST(KChannelDeesser, ListenPlaysTheDetectorSignal) {
  for (float mode : {0.f, 1.f}) {
    CDeesser d(44100);
    d.setParam(4, mode);
    d.setParam(2, 0.5f);
    d.setParam(0, 0.01f);
    // Turns listen on. From here the output is compared with the filtered detector signal instead
    // of the input times the gain.
    d.setParam(3, 1.f);
    const Biquad ref = detector(4500.0, 44100, mode > 0.5f);
    // The detector input is scaled by mode, 10 for the band-pass and 0.5 for the high-pass, and
    // listening lets that scale be heard.
    const double scale = mode > 0.5f ? 10.0 : 0.5;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int n = 0; n < 2000; ++n) {
      const double x = 0.3 * std::sin(2 * M_PI * 4500.0 * n / 44100.0) + 0.2 * std::sin(0.05 * n);
      const double in = scale * x;
      const double y = ref.b0 * in + ref.b1 * x1 + ref.b2 * x2 - ref.a1 * y1 - ref.a2 * y2;
      // The older value is moved on before the newer one is overwritten; in the other order x1 and
      // x2 would become equal and the reference would be a different filter.
      x2 = x1;
      x1 = in;
      y2 = y1;
      y1 = y;
      float out;
      d.process(0, (float)x, &out);
      // The tolerance grows with the output, since the band-pass runs at ten times the input
      // level. The assertion ends the test at the first departure, because the recursion would
      // carry it into the samples that follow.
      ASSERT_NEAR(out, y, 1e-4 * (1 + std::fabs(y))) << "mode " << mode << " sample " << n;
    }
  }
}

TEST(KChannelDeesser, GainRefreshesEveryEighthSampleAndStaysOneWithoutThreshold) {
  CDeesser d(44100);
  d.setParam(4, 1.f);
  d.setParam(2, 0.5f);
  d.setParam(1, 0.f);
  d.setParam(0, 1.f);  // reduces above an RMS level of 0.01
  float out;
  float held = 1.f;
  for (int n = 0; n < 800; ++n) {
    const float x = 0.5f * (float)std::sin(2 * M_PI * 4500.0 * n / 44100.0);
    const float g = d.process(1, x, &out);
    // A new gain may appear at samples 7, 15, 23 and so on. Between them the returned value has to
    // be the held one exactly, hence the comparison without tolerance.
    if ((n & 7) != 7) {
      EXPECT_EQ(g, held) << n;
    }
    held = g;
    // The returned gain is the one applied to this same sample, also on a refresh. The 1e-18 is an
    // offset added to the input before the multiplication.
    EXPECT_FLOAT_EQ(out, (x + 1e-18f) * g);
  }
  EXPECT_LT(held, 0.2f);
  // Audio went to channel 1 alone, so channel 0 must still have its starting gain: the two do not
  // share an envelope.
  EXPECT_EQ(d.gain(0), 1.f);

  CDeesser open(44100);
  open.setParam(0, 0.f);
  // Setting 0 stands for no threshold and shows as an infinite inverse. Even a level of 0.9 must
  // then come back with gain exactly 1.
  EXPECT_TRUE(std::isinf(open.inverseThreshold()));
  for (int n = 0; n < 400; ++n) EXPECT_EQ(open.process(0, 0.9f * (float)std::sin(0.7 * n), &out), 1.f);
}

// The stereo block form gives process's bits, left then right each sample,
// in both filter modes, with listen, across uneven splits and both rates.
TEST(KChannelDeesser, StereoBlockFormGivesThePerSampleBits) {
  std::vector<float> signal(3000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.6 * std::sin(2 * M_PI * 5000.0 * (double)i / 44100.0) * std::sin(0.003 * (double)i) +
                        0.3 * std::sin(0.05 * (double)i));
  // Lengths such as 1, 3, 9 and 255 make blocks begin at different places within the eight-sample
  // gain cycle, so the position in that cycle must survive from one call to the next.
  const int splits[] = {1, 8, 9, 256, 3, 255, 64};
  for (int rate : {44100, 96000})
    for (float mode : {0.f, 1.f})
      for (float listen : {0.f, 1.f}) {
        CDeesser ref(rate), run(rate);
        for (CDeesser* d : {&ref, &run}) {
          d->setParam(4, mode);
          d->setParam(2, 0.4f);
          d->setParam(1, 0.1f);
          d->setParam(0, 0.8f);
          d->setParam(3, listen);
        }
        std::vector<float> expected[2] = {signal, signal};
        // The right channel differs from the left in sign and level, so swapped channels or a
        // shared detector state would change the bits.
        for (float& x : expected[1]) x *= -0.8f;
        std::vector<float> got[2] = {expected[0], expected[1]};
        size_t at = 0;
        for (int k = 0; at < signal.size(); ++k) {
          // The last block is cut to what is left. One round of splits is 596 samples, so after
          // five rounds 20 remain and are taken as 1, 8, 9 and 2.
          const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
          float want[2] = {0, 0}, results[2] = {0, 0};
          // The reference works in place, sample by sample, and leaves in want the gains of the
          // block's last sample, which is what the block form must report in results.
          for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c) want[c] = ref.process(c, expected[c][at + i], &expected[c][at + i]);
          run.processBlockStereo(got[0].data() + at, got[1].data() + at, n, results);
          ASSERT_EQ(want[0], results[0]) << at;
          ASSERT_EQ(want[1], results[1]) << at;
          at += n;
        }
        // Comparing memory is stricter than comparing values, as it also tells -0 from +0.
        for (int c = 0; c < 2; ++c)
          EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
              << rate << " Hz, mode " << mode << ", listen " << listen << ", channel " << c;
      }
}

// The gate's stereo block form gives process's bits, left then right each
// sample, opening, closing to its floor and held open, across uneven splits
// and both rates.
TEST(KChannelGate, StereoBlockFormGivesThePerSampleBits) {
  // Bursts of 1000 samples at 0.7 alternate with 1500 samples at 0.001, so the gate meets openings
  // and closings that fall inside blocks as well as near their edges.
  std::vector<float> signal(6000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)((i % 2500 < 1000 ? 0.7 : 0.001) * std::sin(0.03 * (double)i));
  const int splits[] = {1, 3, 256, 17, 255, 2, 64};
  // By the law 1 / (60 x), setting 0.4 puts the threshold at about 0.042, between the loud and the
  // quiet level, while setting 1 gives 1/60, the case that is held open.
  for (int rate : {44100, 96000})
    for (float threshold : {0.4f, 1.f}) {
      CGate ref(rate), run(rate);
      for (CGate* g : {&ref, &run}) {
        g->setParam(0, threshold);
        g->setParam(1, 0.1f);
        g->setParam(2, 0.05f);
      }
      std::vector<float> expected[2] = {signal, signal};
      for (float& x : expected[1]) x *= -0.4f;
      std::vector<float> got[2] = {expected[0], expected[1]};
      size_t at = 0;
      for (int k = 0; at < signal.size(); ++k) {
        const int n = (int)std::min<size_t>(splits[k % 7], signal.size() - at);
        float want[2] = {0, 0}, results[2] = {0, 0};
        for (int i = 0; i < n; ++i)
          for (int c = 0; c < 2; ++c) want[c] = ref.process(c, expected[c][at + i], &expected[c][at + i]);
        run.processBlockStereo(got[0].data() + at, got[1].data() + at, n, results);
        ASSERT_EQ(want[0], results[0]) << at;
        ASSERT_EQ(want[1], results[1]) << at;
        at += n;
      }
      for (int c = 0; c < 2; ++c)
        EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
            << rate << " Hz, threshold " << threshold << ", channel " << c;
    }
}

TEST(KChannelGate, FactorsFollowTheTimesAtEveryRate) {
  struct Case {
    float attackX, releaseX;
    int rate;
  };
  const Case cases[] = {{0.f, 0.f, 44100}, {0.3f, 0.35f, 48000}, {1.f, 1.f, 96000}, {0.5f, 0.1f, 192000}};
  for (const Case& c : cases) {
    CGate g(44100);
    g.setParam(1, c.attackX);
    g.setParam(2, c.releaseX);
    // The times are set at 44100 Hz and the rate is changed afterwards, so the factors have to be
    // recomputed from the stored times.
    g.setSampleRate((float)c.rate);
    const double attackMs = 499.0 * c.attackX * c.attackX + 1, releaseMs = 4950.0 * c.releaseX * c.releaseX + 50;
    // The attack multiplies the gain by ten over the attack time and the release divides it by ten
    // over the release time. For 1 ms at 44100 Hz the attack factor is 10^(1/44.1) = 1.0536.
    EXPECT_NEAR(g.attackFactor(), std::pow(10.0, 1 / (attackMs * 0.001 * c.rate)), 1e-7);
    EXPECT_NEAR(g.releaseFactor(), 1 / std::pow(10.0, 1 / (releaseMs * 0.001 * c.rate)), 1e-7);
    // Times are read back as milliseconds times 0.01 and not as the 0..1 setting: 1 ms reads 0.01
    // and 500 ms reads 5.
    EXPECT_NEAR(g.getParam(1), attackMs * 0.01, 1e-4);
    EXPECT_NEAR(g.getParam(2), releaseMs * 0.01, 1e-3);
  }
}

TEST(KChannelGate, ClosesToTheFloorReopensByTheAttackAndHoldsOpenBelowTheLimit) {
  CGate g(44100);
  g.setParam(1, 0.1f);
  g.setParam(2, 0.f);
  g.setParam(0, 0.f);  // infinite threshold: always closing
  const double rf = g.releaseFactor();
  float out;
  int steps = 0;
  float last = 1.f;
  for (int n = 0; n < 20000; ++n) {
    const float gain = g.process(0, 0.5f, &out);
    if (gain < last) ++steps;
    last = gain;
  }
  // The gain falls while the next product stays above 0.001.
  const int expected = (int)std::floor(std::log(0.001) / std::log(rf));
  EXPECT_NEAR(steps, expected, 1);
  EXPECT_GT(last, 0.001f);
  EXPECT_LE(last * rf, 0.0010001);

  // Threshold 1/(60 x) with x = 0.5 is 1/30; a level above it reopens.
  g.setParam(0, 0.5f);
  // Setting 0.1 means 5.99 ms, a factor of about 1.0087 per sample, so five steps from the floor
  // stay far from gain 1 and show the bare multiplication.
  const double af = g.attackFactor();
  float gain = last;
  for (int n = 0; n < 5; ++n) {
    const float before = gain;
    gain = g.process(0, 0.5f, &out);
    EXPECT_NEAR(gain, before * af, 1e-6 * gain);
    EXPECT_FLOAT_EQ(out, (0.5f + 1e-18f) * gain);
  }
  EXPECT_EQ(g.gain(1), 1.f);

  // Setting 1 puts the threshold at 1/60 = 0.0167, under the 0.017 limit below which the gate does
  // not close, so even pure silence must return gain 1.
  CGate open(48000);
  open.setParam(2, 0.f);
  open.setParam(0, 1.f);  // 1/60 < 0.017
  for (int n = 0; n < 1000; ++n) EXPECT_EQ(open.process(1, 0.f, &out), 1.f);
}

TEST(KChannelClipStage, SmallSamplesPassShapedAndLoudOnesStayNearFullScale) {
  CLimit limit(CLimit::Release::Instant);
  limit.setRelease(100.f, 44100);
  limit.reset();
  struct Row {
    float in;
    double out, tolerance;
  };
  // Small inputs follow x - x^3 / 6, so 0.5 becomes 0.47917. The loud rows expect 2 * sqrt(2) / 3
  // = 0.943, the largest value of that curve, reached at x = sqrt(2).
  const Row rows[] = {{0.5f, 0.5 - 0.125 / 6, 1e-6}, {-0.25f, -0.25 + 0.015625 / 6, 1e-6},
                      {4.f, 2 * std::sqrt(2.0) / 3, 1e-2}, {-9.f, -2 * std::sqrt(2.0) / 3, 1e-2}};
  for (const Row& r : rows) {
    // process overwrites its argument, so the table's input is copied first.
    float x = r.in;
    limit.process(x);
    EXPECT_NEAR(x, r.out, r.tolerance) << r.in;
    EXPECT_LE(std::fabs(x), 1.f);
  }
  // Without release smoothing a quiet sample right after a loud one passes
  // with gain 1 again.
  float quiet = 0.5f;
  limit.process(quiet);
  EXPECT_NEAR(quiet, 0.5 - 0.125 / 6, 1e-6);
}
