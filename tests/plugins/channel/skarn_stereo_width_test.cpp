// The stereo imager's width law, make-up law and weight smoothing, and the
// Skarn Stereo Width effect around it: levels, bypass fade, rates, texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CSTEREO_IMAGER.h"
#include "CSkarnStereoWidthEffect.h"
#include "ChannelTestSupport.h"

namespace {

// Settled output of the imager for one input pair.
std::pair<float, float> settled(CSTEREO_IMAGER& im, float l, float r) {
  // The imager smooths its weights from call to call, so one call is not enough. Sixty identical
  // frames bring them to rest and the last pair is returned. State stays in the imager, so a later
  // call starts from these weights.
  float a = 0.f, b = 0.f;
  for (int i = 0; i < 60; ++i) im.process(l, r, &a, &b);
  return {a, b};
}

// Quadratic constant-power law: u = p/256 - 1/2, e = 1/sqrt2 - (2 sqrt2 - 2) u^2.
void law(int p, double& side, double& mid) {
  // At p = 0, u is -0.5 and e is 0.5, giving side 0 and mid 1. At p = 110, u is -0.0703 and e is
  // 0.7030, giving 0.6327 and 0.7733.
  const double u = p / 256.0 - 0.5, e = std::sqrt(0.5) - (2 * std::sqrt(2.0) - 2) * u * u;
  side = e + u;
  mid = e - u;
}

// The branch is chosen by the truncated position, not by x, so an x slightly above 0.5 still gives
// the flat 1.2. Both curves meet there: 1 + 0.8 * 0.25 = 1.2. At x = 0.75 the upper one gives 6 *
// 0.0625 + 1.2 = 1.575.
double makeupOf(double x) {
  const int p = (int)(220 * x);
  if (p > 110) return 6 * (x - 0.5) * (x - 0.5) + 1.2;
  if (p < 110) return 1.0 + 0.8 * x * x;
  return 1.2;
}

struct Stereo {
  std::vector<float> left, right;
};

// Left and right must be equally long, since the left length sizes both outputs and ends the loop.
// The block must be above 0 or the loop would not advance. The effect keeps its state, so
// consecutive calls act as one continuous stream.
Stereo runEffect(CSkarnStereoWidthEffect& e, const Stereo& in, int block) {
  Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
  for (size_t at = 0; at < in.left.size(); at += block) {
    // The last block may be shorter: 100 frames in blocks of 64 run as 64 and 36.
    const int n = (int)std::min<size_t>(block, in.left.size() - at);
    float* i[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
    float* o[2] = {&out.left[at], &out.right[at]};
    e.processReplacing(i, o, n);
  }
  return out;
}

}  // namespace

TEST(SkarnStereoImager, WidthTable) {
  struct Row {
    float x;
    int position;
    double side, mid, makeup, sideFactor, midFactor;
  };
  // The two factors are weight * makeup * 1.1111, the last being the steady gain of the weight
  // smoothing. At x = 0.5 the side factor is 0.6327 * 1.2 * 1.1111 = 0.8436.
  const Row rows[] = {
      {0.f, 0, 0.0, 1.0, 1.0, 0.0, 1.1111},
      {0.25f, 55, 0.3546, 0.9249, 1.05, 0.4137, 1.0791},
      {0.5f, 110, 0.6327, 0.7733, 1.2, 0.8436, 1.0311},
      {0.75f, 165, 0.8343, 0.5453, 1.575, 1.4601, 0.9542},
      {1.f, 220, 0.9595, 0.2407, 2.7, 2.8785, 0.7222},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    CSTEREO_IMAGER im(44100);
    im.setParam(1, r.x);
    // The width is set as 0 to 1 but read back as the position 0 to 220, so 0.25 reads 55.
    EXPECT_EQ(im.getParam(1), (float)r.position);
    double side, mid;
    law(r.position, side, mid);
    // The formula is held to 1e-6. The table's own numbers are rounded to four decimals and get
    // 1e-4, so an error shared by law() and the imager would still show.
    EXPECT_NEAR(im.getSideTarget(), side, 1e-6);
    EXPECT_NEAR(im.getMidTarget(), mid, 1e-6);
    EXPECT_NEAR(im.getSideTarget(), r.side, 1e-4);
    EXPECT_NEAR(im.getMidTarget(), r.mid, 1e-4);
    EXPECT_NEAR(im.getMakeup(), r.makeup, 1e-5);
    EXPECT_NEAR(im.getMakeup(), makeupOf(r.x), 1e-5);
    // Mono and side-only inputs show the steady factors.
    const auto m = settled(im, 0.5f, 0.5f);
    EXPECT_NEAR(m.first, 0.5 * r.midFactor, 1e-4);
    EXPECT_NEAR(m.second, 0.5 * r.midFactor, 1e-4);
    // With r = -l the mid part cancels and the side part enters the right output with opposite
    // sign.
    const auto s = settled(im, 0.5f, -0.5f);
    EXPECT_NEAR(s.first, 0.5 * r.sideFactor, 1e-4);
    EXPECT_NEAR(s.second, -0.5 * r.sideFactor, 1e-4);
  }
}

TEST(SkarnStereoImager, PanLawEndsAndOtherSettings) {
  CSTEREO_IMAGER im(44100);
  float side, mid;
  // Position 128 is where both weights are equal. The 100 % width sits at 110, so mid still
  // outweighs side there.
  EXPECT_EQ(im.widthGains(128, &side, &mid), 128);
  EXPECT_FLOAT_EQ(side, 0.70710677f);
  EXPECT_FLOAT_EQ(mid, 0.70710677f);
  EXPECT_EQ(im.widthGains(0, &side, &mid), 0);
  EXPECT_FLOAT_EQ(side, 0.f);
  EXPECT_FLOAT_EQ(mid, 1.f);
  // Positions wrap at 256: 300 - 256 = 44.
  EXPECT_EQ(im.widthGains(300, &side, &mid), 44);
  EXPECT_EQ(im.getParam(0), 0.5f);
  EXPECT_EQ(im.getParam(2), 0.f);
  EXPECT_EQ(im.getParam(3), 0.f);
  EXPECT_EQ(im.getParam(7), 0.f);
  // Too large a width is held to the top position, while NaN falls to 0 instead of keeping the
  // previous width.
  im.setParam(1, 3.f);
  EXPECT_EQ(im.getParam(1), 220.f);
  im.setParam(1, NAN);
  EXPECT_EQ(im.getParam(1), 0.f);
  im.setParam(9, 0.3f);  // ignored
  EXPECT_EQ(im.getParam(1), 0.f);
}

TEST(SkarnStereoImager, EdgeCasesOfTheWidth) {
  CSTEREO_IMAGER im(44100);
  // The weights start at 0 and rise within a few samples.
  float l, r;
  im.process(1.f, 0.f, &l, &r);
  // The first output has the makeup but not yet the 1.1111 of the settled weights: 1.2 * 0.5 *
  // 1.4060 = 0.8436.
  EXPECT_NEAR(l, 1.2 * 0.5 * (0.6327 + 0.7733), 1e-3);
  // 100 %: a left-only input.
  auto o = settled(im, 1.f, 0.f);
  // Mid and side are both 0.5, so left is 0.5 * (1.0311 + 0.8436) and right is 0.5 * (1.0311 -
  // 0.8436).
  EXPECT_NEAR(o.first, 0.9373, 1e-4);
  EXPECT_NEAR(o.second, 0.0937, 1e-4);
  // 0 %: both outputs (l + r)/2 x 1.1111.
  im.setParam(1, 0.f);
  o = settled(im, 0.6f, 0.2f);
  EXPECT_NEAR(o.first, 0.4 * 1.1111, 1e-4);
  // Exact equality needs the side weight left from the 100 % setting to have died away completely.
  EXPECT_EQ(o.first, o.second);
  // 0 % to 200 % takes effect within a few samples.
  im.setParam(1, 1.f);
  for (int i = 0; i < 12; ++i) im.process(0.5f, -0.5f, &l, &r);
  EXPECT_NEAR(l, 0.5 * 2.8785, 1e-4);
  EXPECT_NEAR(r, -0.5 * 2.8785, 1e-4);
}

TEST(SkarnStereoWidth, DefaultsTextsAndDelay) {
  CSkarnStereoWidthEffect e(nullptr);
  EXPECT_EQ(e.getNumParams(), 5);
  EXPECT_EQ(e.getRecordSize(), 56);
  EXPECT_EQ(e.getDeclaredDelay(), 22);
  EXPECT_EQ(e.getAeffect()->initialDelay, 0);  // this generation does not report it
  EXPECT_FLOAT_EQ(e.getInputGain(), 1.f);
  EXPECT_FLOAT_EQ(e.getOutputGain(), 1.f);
  EXPECT_EQ(e.getImager().getParam(1), 110.f);
  const char* texts[5] = {"Off", "Off", "5.00", "100.0 %", "5.00"};
  for (VstInt32 i = 0; i < 5; ++i) {
    char text[64] = {0};
    e.getParameterDisplay(i, text);
    EXPECT_STREQ(text, texts[i]) << i;
  }
  Stereo in{std::vector<float>(64, 1.f), std::vector<float>(64, 0.f)};
  // Both gains are 1 at the defaults, so 64 frames must end on the bare imager's settled values.
  const Stereo out = runEffect(e, in, 64);
  EXPECT_NEAR(out.left[63], 0.9373, 1e-4);
  EXPECT_NEAR(out.right[63], 0.0937, 1e-4);
}

TEST(SkarnStereoWidth, LevelsActBeforeAndAfterTheImager) {
  struct Case {
    float input, width, output;
    double inGain, outGain;
  };
  // The gains follow 10^(2x - 1), which is 40x - 20 dB: 0.75 gives +10 dB, or sqrt(10).
  const Case cases[] = {{1.f, 0.5f, 0.f, 10.0, 0.1},
                        {0.f, 0.5f, 1.f, 0.1, 10.0},
                        {0.75f, 0.f, 0.5f, std::sqrt(10.0), 1.0},
                        {0.5f, 1.f, 0.25f, 1.0, std::sqrt(0.1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input << " " << c.width << " " << c.output);
    CSkarnStereoWidthEffect e(nullptr);
    e.setParameter(CSkarnStereoWidthEffect::kInputLevel, c.input);
    e.setParameter(CSkarnStereoWidthEffect::kStereoWidth, c.width);
    e.setParameter(CSkarnStereoWidthEffect::kOutputLevel, c.output);
    EXPECT_NEAR(e.getInputGain(), c.inGain, c.inGain * 1e-5);
    EXPECT_NEAR(e.getOutputGain(), c.outGain, c.outGain * 1e-5);
    const Stereo in{std::vector<float>(64, 0.03f), std::vector<float>(64, -0.01f)};
    const Stereo out = runEffect(e, in, 64);
    CSTEREO_IMAGER ref(44100);
    ref.setParam(1, c.width);
    const auto want = settled(ref, (float)(0.03 * c.inGain), (float)(-0.01 * c.inGain));
    EXPECT_NEAR(out.left[63], want.first * c.outGain, 1e-4 * std::fabs(want.first * c.outGain) + 1e-9);
    EXPECT_NEAR(out.right[63], want.second * c.outGain, 1e-4 * std::fabs(want.second * c.outGain) + 1e-9);
  }
}

// One block of linear fade either way; whatever the block length the fade
// ends exactly on the target, so bypass copies the input bit for bit.
TEST(SkarnStereoWidth, BypassFadesOverOneBlockAndLandsExactly) {
  for (int n : {1, 64, 441, 1000, 4096}) {
    SCOPED_TRACE(n);
    // The second effect gets the same blocks but is never bypassed, so its output is the processed
    // half of the expected crossfade, smoothing state included.
    CSkarnStereoWidthEffect e(nullptr), wet(nullptr);
    const Stereo in{channel_test::noise(n, 0.5f, 1), channel_test::noise(n, 0.5f, 2)};
    runEffect(e, in, n);
    runEffect(wet, in, n);
    e.setParameter(CSkarnStereoWidthEffect::kBypass, 1.f);
    const Stereo faded = runEffect(e, in, n);
    const Stereo processed = runEffect(wet, in, n);
    for (int i = 0; i < n; ++i) {
      // The ramp counts from 1, so the last frame has m = 1. With n = 1 the single frame is
      // already dry.
      const double m = (i + 1.0) / n;
      EXPECT_NEAR(faded.left[i], in.left[i] * m + processed.left[i] * (1 - m), 1e-4) << i;
    }
    EXPECT_EQ(faded.left[n - 1], in.left[n - 1]);
    EXPECT_EQ(faded.right[n - 1], in.right[n - 1]);
    EXPECT_EQ(e.getBypassMix(), 1.f);
    const Stereo copied = runEffect(e, in, n);
    EXPECT_EQ(copied.left, in.left);
    EXPECT_EQ(copied.right, in.right);
    e.setParameter(CSkarnStereoWidthEffect::kBypass, 0.f);
    runEffect(e, in, n);
    EXPECT_EQ(e.getBypassMix(), 0.f);
  }
}

TEST(SkarnStereoWidth, OnlyARateOfZeroIsReplaced) {
  // NaN gets the same fallback as 0, while 32000 stays below 44100 unchanged.
  const std::pair<float, float> cases[] = {{0.f, 44100.f}, {32000.f, 32000.f}, {96000.f, 96000.f}, {NAN, 44100.f}};
  for (const auto& c : cases) {
    CSkarnStereoWidthEffect e(nullptr);
    e.setSampleRate(c.first);
    EXPECT_EQ(e.getSampleRate(), c.second) << c.first;
    EXPECT_EQ(e.getInternalRate(), (VstInt32)c.second) << c.first;
  }
}
