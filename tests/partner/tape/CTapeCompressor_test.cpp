// The look-ahead limiter: its latency, its gain on a step and on an
// isolated peak, the full-scale bound, the delay path, block splits and bad
// input.
#include "CTapeCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Both vectors start at zero and must stay the same length, because size() reads only the left
// one.
struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t n = 0) : left(n), right(n) {}
  size_t size() const { return left.size(); }
};

// Feeds the input through in blocks and lets the last one run short. The stage is not reset first,
// so its state carries over from earlier calls. A block of 0 would loop forever.
Stereo run(CTapeCompressor& c, const Stereo& in, size_t block) {
  Stereo out(in.size());
  for (size_t at = 0; at < in.size(); at += block) {
    const int n = int(std::min(block, in.size() - at));
    // process takes non-const pointers, hence the casts. Tests pass one input to two stages and
    // compare the results, so they rely on process leaving its input unchanged.
    float* inputs[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
    float* outputs[2] = {&out.left[at], &out.right[at]};
    c.process(inputs, outputs, n);
  }
  return out;
}

// Programme material that pushes the stage: noise with loud bursts.
Stereo loud(size_t n, float level, unsigned seed = 7) {
  // The fixed seed makes each call with the same arguments return identical material.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  Stereo s(n);
  for (size_t i = 0; i < n; ++i) {
    // Samples 0 to 2999 are at a fifth of the level, 3000 to 5999 at the full level, and so on:
    // with level 4 the peaks alternate between 0.8 and 4.
    const float burst = (i / 3000) % 2 ? level : 0.2f * level;
    s.left[i] = burst * u(random);
    s.right[i] = burst * u(random);
  }
  return s;
}

// FERRIN II's settings of the stage.
void ferrinSettings(CTapeCompressor& c, double drive = 0.5) {
  // The default 0.5 is unity drive: the factor is 2^((setting - 0.5) * 100 / 6), so 0.56 doubles
  // the signal and 0.66 multiplies it by about 6.35.
  c.setParam(0, drive);
  c.setParam(1, 0.24444);
  c.setParam(2, 0.28);
}

}  // namespace

TEST(CTapeCompressor, LookAheadScalesWithTheRate) {
  struct Case {
    float rate;
    int samples;
  } cases[] = {{44100.f, 64}, {96000.f, 139}, {22050.f, 64}, {192000.f, 278}};
  for (const Case& c : cases) {
    CTapeCompressor stage(c.rate);
    stage.setParam(1, 0.24444);
    EXPECT_EQ(int(stage.lookAheadSamples()), c.samples) << c.rate;
    EXPECT_EQ(stage.getDelay(), c.samples) << c.rate;
  }
  CTapeCompressor stage(44100.f);
  EXPECT_EQ(int(stage.lookAheadSamples()), 24);  // the default setting 0.02
}

TEST(CTapeCompressor, SettingsKeepThousandths) {
  CTapeCompressor stage(44100.f);
  stage.setParam(0, 0.66049);
  EXPECT_DOUBLE_EQ(stage.getParam(0), 0.66);
  stage.setParam(1, 0.24444);
  EXPECT_DOUBLE_EQ(stage.getParam(1), 0.244);
  stage.setParam(2, 7.0);  // held to 1
  EXPECT_DOUBLE_EQ(stage.getParam(2), 1.0);
  // NaN must leave the old value in place, and index 10 must not spill into setting 9.
  stage.setParam(3, std::numeric_limits<double>::quiet_NaN());
  stage.setParam(10, 0.7);
  EXPECT_DOUBLE_EQ(stage.getParam(3), 0.0);
  EXPECT_DOUBLE_EQ(stage.getParam(9), 0.2);
}

TEST(CTapeCompressor, SteadyInputBelowFullScaleIsOnlyDelayed) {
  CTapeCompressor stage(44100.f);
  ferrinSettings(stage);
  Stereo in(8000);
  for (size_t i = 0; i < in.size(); ++i) {
    in.left[i] = 0.6f * std::sin(0.01f * float(i));
    in.right[i] = -0.3f;
  }
  const Stereo out = run(stage, in, 512);
  // The first 64 outputs come from the still empty delay line, so the comparison starts after
  // them.
  for (size_t i = 64; i < in.size(); ++i) {
    ASSERT_NEAR(out.left[i], in.left[i - 64], 1e-6) << i;
    ASSERT_NEAR(out.right[i], in.right[i - 64], 1e-6) << i;
  }
}

TEST(CTapeCompressor, IsolatedPeakLeavesAtFullScale) {
  // Six decibels over full scale after a quiet passage: the gain is already
  // falling when the peak enters and is exactly one half when the delayed
  // peak leaves.
  CTapeCompressor stage(44100.f);
  ferrinSettings(stage);
  const size_t peakAt = 5000;
  Stereo in(peakAt + 400);
  for (size_t i = 0; i < in.size(); ++i) in.left[i] = in.right[i] = 0.1f;
  in.left[peakAt] = 2.f;
  const Stereo out = run(stage, in, 1);
  // Only the left channel carries the peak. Both channels share one gain, so the steady 0.1 on the
  // right shows it at each output sample. The index needs i >= 64.
  const auto gain = [&](size_t i) { return out.right[i] / in.right[i - 64]; };
  EXPECT_NEAR(gain(peakAt - 1), 1.0, 1e-6);
  EXPECT_LT(gain(peakAt), 1.0);
  EXPECT_NEAR(out.left[peakAt + 64], 1.0, 1e-5);
  EXPECT_NEAR(gain(peakAt + 64), 0.5, 1e-5);
  // The bell falls smoothly: the gain only falls until the peak leaves.
  for (size_t i = peakAt; i < peakAt + 64; ++i) EXPECT_LE(gain(i + 1), gain(i) + 1e-7) << i;
}

TEST(CTapeCompressor, GainOnAStepHoldsTheLoudPassageAtFullScale) {
  // From 0.25 to 1.6 for 2000 samples and back: while the loud passage
  // leaves, the need is 1.6 over the whole window and the gain exactly its
  // inverse; it is already falling when the step enters, and recovers after.
  CTapeCompressor stage(44100.f);
  ferrinSettings(stage);
  const size_t stepAt = 3000, stopAt = 5000;
  // The extra second after the step gives the gain time to recover to above 0.99.
  Stereo in(stopAt + 44100);
  for (size_t i = 0; i < in.size(); ++i) in.left[i] = in.right[i] = (i >= stepAt && i < stopAt) ? 1.6f : 0.25f;
  const Stereo out = run(stage, in, 512);
  const auto gain = [&](size_t i) { return out.left[i] / in.left[i - 64]; };
  EXPECT_NEAR(gain(stepAt - 1), 1.0, 1e-6);
  EXPECT_LT(gain(stepAt), 1.0);
  // The last quiet sample leaves here; full reduction is reached only one sample later, with the
  // first loud one.
  EXPECT_GT(gain(stepAt + 63), 1.0 / 1.6);
  // Inputs 3000 to 4999 leave at 3064 to 5063, where the gain must be 1 / 1.6 = 0.625.
  for (size_t i = stepAt + 64; i < stopAt + 64; ++i) ASSERT_NEAR(gain(i), 1.0 / 1.6, 1e-6) << i;
  for (size_t i = 0; i < out.size(); ++i) ASSERT_LE(out.left[i], 1.f + 1e-6f) << i;
  EXPECT_GT(gain(out.size() - 1), 0.99);
}

TEST(CTapeCompressor, NoSampleLeavesAboveFullScale) {
  for (float rate : {44100.f, 96000.f}) {
    for (double drive : {0.5, 0.66}) {
      CTapeCompressor stage(rate);
      ferrinSettings(stage, drive);
      const Stereo out = run(stage, loud(40000, 4.f), 512);
      float peak = 0.f;
      for (size_t i = 0; i < out.size(); ++i) peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
      EXPECT_LE(peak, 1.f + 1e-5f) << rate << " " << drive;
      // The lower bound catches a stage that would meet the limit by turning everything down too
      // far or by going silent.
      EXPECT_GT(peak, 0.9f) << rate << " " << drive;
    }
  }
}

TEST(CTapeCompressor, LevelCompensationDividesByTheDrive) {
  CTapeCompressor plain(44100.f), compensated(44100.f);
  ferrinSettings(plain, 0.56);
  ferrinSettings(compensated, 0.56);
  compensated.setParam(3, 1.0);
  // (0.56 - 0.5) * 100 / 6 is 1, so the drive is 2 and the 0.05 peaks reach only 0.1. The limiter
  // stays idle and the plain output is exactly the delayed, doubled input.
  const double drive = std::pow(2.0, (0.56 - 0.5) * 100.0 / 6.0);
  const Stereo in = loud(6000, 0.05f);  // quiet enough that the drive stays below full scale
  const Stereo a = run(plain, in, 256), b = run(compensated, in, 256);
  for (size_t i = 100; i < in.size(); ++i) {
    ASSERT_NEAR(a.left[i], in.left[i - 64] * drive, 1e-5) << i;
    ASSERT_NEAR(b.left[i], a.left[i] / drive, 1e-6) << i;
  }
}

TEST(CTapeCompressor, DelayPathFollowsTheLookAhead) {
  CTapeCompressor stage(44100.f);
  stage.setParam(1, 0.24444);
  std::vector<float> left, right;
  for (int i = 0; i < 300; ++i) {
    float l, r;
    // The ramp's value is its own index, so each output tells directly which input sample it came
    // from.
    stage.delayOnly(float(i), float(-i), l, r);
    left.push_back(l);
    right.push_back(r);
  }
  for (int i = 64; i < 300; ++i) {
    EXPECT_NEAR(left[size_t(i)], float(i - 64), 1e-4) << i;
    EXPECT_NEAR(right[size_t(i)], float(64 - i), 1e-4) << i;
  }
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(left[size_t(i)], 0.f, 1e-20);
}

TEST(CTapeCompressor, BlockSplitsGiveTheSameOutput) {
  const Stereo in = loud(20000, 3.f);
  CTapeCompressor reference(48000.f);
  ferrinSettings(reference, 0.6);
  const Stereo whole = run(reference, in, 1);
  // None of these sizes divides 20000, so each run also ends on a short block. Equality is exact:
  // no gain or delay state may depend on where a block starts.
  for (size_t block : {64, 512, 4096}) {
    CTapeCompressor stage(48000.f);
    ferrinSettings(stage, 0.6);
    const Stereo split = run(stage, in, block);
    for (size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(split.left[i], whole.left[i]) << block << " " << i;
      ASSERT_EQ(split.right[i], whole.right[i]) << block << " " << i;
    }
  }
}

TEST(CTapeCompressor, ResetAndRateRestartEverythingButTheSettings) {
  const Stereo in = loud(5000, 2.f);
  CTapeCompressor stage(44100.f), fresh(96000.f);
  ferrinSettings(stage, 0.6);
  ferrinSettings(fresh, 0.6);
  run(stage, in, 512);
  // The stage still holds loud material and a reduced gain from the run at 44100. It must then
  // match, bit for bit, one built at 96000, so nothing of the old signal or look-ahead may
  // survive.
  stage.setSampleRate(96000.f);
  EXPECT_DOUBLE_EQ(stage.getParam(0), 0.6);
  const Stereo a = run(stage, in, 512), b = run(fresh, in, 512);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(a.left[i], b.left[i]) << i;
  stage.setSampleRate(8000.f);
  EXPECT_EQ(stage.getSampleRate(), 44100.f);
}

TEST(CTapeCompressor, BadSamplesEnterAsSilence) {
  Stereo in = loud(6000, 2.f), clean = in;
  in.left[1000] = std::numeric_limits<float>::quiet_NaN();
  in.right[2000] = std::numeric_limits<float>::infinity();
  in.left[3000] = -std::numeric_limits<float>::infinity();
  // Only the bad channel's sample becomes zero; its partner at the same index keeps its value and
  // still counts towards the gain.
  clean.left[1000] = clean.right[2000] = clean.left[3000] = 0.f;
  CTapeCompressor a(44100.f), b(44100.f);
  ferrinSettings(a);
  ferrinSettings(b);
  const Stereo x = run(a, in, 512), y = run(b, clean, 512);
  for (size_t i = 0; i < in.size(); ++i) {
    ASSERT_EQ(x.left[i], y.left[i]) << i;
    ASSERT_EQ(x.right[i], y.right[i]) << i;
  }
  float l, r;
  a.delayOnly(std::numeric_limits<float>::quiet_NaN(), 0.f, l, r);
  // The look-ahead is 64 samples, so 100 calls are enough for the slot that took the NaN to come
  // out.
  for (int i = 0; i < 100; ++i) {
    a.delayOnly(0.f, 0.f, l, r);
    ASSERT_TRUE(std::isfinite(l));
  }
}
