// The Merrow Verb 2 effect run in-process: what a host reads, the level laws
// and dry path, the per-block reverb settings each parameter gives, bypass
// and meters, block-split invariance, rates, silence and wild values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "CMerrowVerb2Effect.h"
#include "TarnwellVendorCodes.h"

namespace {

using E = CMerrowVerb2Effect;

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n, float a = 0.f, float b = 0.f) : l(n, a), r(n, b) {}
};

Stereo run(E& e, const Stereo& in, size_t block = 512) {
  Stereo out(in.l.size());
  for (size_t s = 0; s < in.l.size(); s += block) {
    const VstInt32 n = (VstInt32)std::min(block, in.l.size() - s);
    float* i[2] = {const_cast<float*>(&in.l[s]), const_cast<float*>(&in.r[s])};
    float* o[2] = {&out.l[s], &out.r[s]};
    e.processBlock(i, o, n, 2, 2);
  }
  return out;
}

Stereo noise(size_t n, float amplitude, unsigned seed = 12345) {
  Stereo s(n);
  for (size_t k = 0; k < n; ++k) {
    seed = seed * 1664525u + 1013904223u;
    s.l[k] = amplitude * ((float)(seed >> 8) / 8388608.f - 1.f);
    seed = seed * 1664525u + 1013904223u;
    s.r[k] = amplitude * ((float)(seed >> 8) / 8388608.f - 1.f);
  }
  return s;
}

size_t firstNonZero(const std::vector<float>& v) {
  for (size_t n = 0; n < v.size(); ++n)
    if (v[n] != 0.f) return n;
  return v.size();
}

float norm(double plain, double lo, double hi) { return (float)((plain - lo) / (hi - lo)); }

}  // namespace

TEST(MerrowVerb2Effect, HostReadsNamesLabelsAndDefaultTexts) {
  E e(quietHost);
  char text[64];
  EXPECT_TRUE(e.getEffectName(text));
  EXPECT_STREQ(text, "Merrow Verb 2");
  EXPECT_EQ(e.getAeffect()->uniqueID, CCONST('M', 'v', 'b', '7'));
  EXPECT_EQ(e.getAeffect()->numParams, 20);
  EXPECT_EQ(e.getRecordSize(), 116);
  const struct {
    VstInt32 index;
    const char* name;
    float normalised;
  } rows[] = {
      {E::kInternalUse, "Internal Use", 0.f},
      {E::kBypass, "Bypass", 0.f},
      {E::kEqOnOff, "EQ-OnOff", 1.f},
      {E::kBass, "Bass", norm(12, -18, 18)},
      {E::kMiddle, "Middle", 0.5f},
      {E::kTreble, "Treble", 0.5f},
      {E::kEqPost, "EQ-Post", 0.f},
      {E::kPreDelayOnOff, "PreDelay-OnOff", 1.f},
      {E::kPreDelay, "Pre Delay", 0.125f},
      {E::kReverbTime, "Reverb Time", 0.36f},
      {E::kDamper, "Damper", 0.5f},
      {E::kStereoWidth, "Stereo Width", 1.f},
      {E::kFiltersOnOff, "Filters-OnOff", 1.f},
      {E::kHighPass, "HPF", 0.f},
      {E::kLowPass, "LPF", norm(13800, 2800, 20000)},
      {E::kReverbLevel, "Reverb Level", 0.41f},
      {E::kDryLevel, "Dry Level", 1.f},
      {E::kInputLevel, "Input Level", 0.5f},
      {E::kOutputLevel, "Output Level", 0.5f},
      {E::kRevSize, "Rev-Size", 0.5f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    e.getParameterName(row.index, text);
    EXPECT_STREQ(text, row.name);
    // The step selector's default sits just above the middle of its step.
    EXPECT_NEAR(e.getParameter(row.index), row.normalised, row.index == E::kRevSize ? 2e-4f : 1e-6f);
  }
  e.getParameterLabel(E::kPreDelay, text);
  EXPECT_STREQ(text, "ms");
  e.getParameterLabel(E::kHighPass, text);
  EXPECT_STREQ(text, "Hz");
  e.getParameterLabel(E::kBass, text);
  EXPECT_STREQ(text, "dB");
  // Unknown indexes and the gap before the meters answer 0.
  for (VstInt32 i : {20, 25, 30, -1}) EXPECT_EQ(e.getParameter(i), 0.f) << i;
}

TEST(MerrowVerb2Effect, BlockSettingsReachTheReverb) {
  struct Case {
    float revSize;  // normalised
    float roomType;
    float reverbTime, damper, hpf, lpf, preDelay;
    float feedback;
  };
  const Case cases[] = {
      {0.f, 0.f, 0.36f, 0.5f, 0.f, 1.f, 0.125f, 0.05f + 0.65f * 0.36f},
      {0.5f, 0.5f, 1.f, 1.f, 1.f, 0.f, 1.f, 0.9f},
      {0.7f, 0.5f, 0.f, 0.f, 0.5f, 0.5f, 0.f, 0.7f},
      {0.45f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.f, 0.05f},
      {1.f, 1.f, 0.5f, 0.2f, 0.25f, 0.75f, 0.5f, 0.945f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revSize);
    E e(quietHost);
    e.setSampleRate(48000.f);
    e.setParameter(E::kRevSize, c.revSize);
    e.setParameter(E::kReverbTime, c.reverbTime);
    e.setParameter(E::kDamper, c.damper);
    e.setParameter(E::kHighPass, c.hpf);
    e.setParameter(E::kLowPass, c.lpf);
    e.setParameter(E::kPreDelay, c.preDelay);
    // Nothing changes before the next block.
    EXPECT_EQ(e.reverb().getRoomType(), 0.f);
    run(e, Stereo(16));
    const CSholtVerb& v = e.reverb();
    EXPECT_EQ(v.getRoomType(), c.roomType);
    EXPECT_NEAR(v.getRoomSize(), c.feedback, 1e-6f);
    EXPECT_NEAR(v.getDamping(), 0.4f * c.damper, 1e-7f);
    EXPECT_NEAR(v.getHighPassCoefficient(), 0.08 * c.hpf * 0.998 + 0.001, 1e-7);
    EXPECT_NEAR(v.getLowPassCoefficient(), (0.86 * c.lpf + 0.14) * 0.998 + 0.001, 1e-7);
    EXPECT_EQ(v.getPreDelaySamples(), (int)(48000 * 0.2 * c.preDelay));
  }
  // With plain values on, "Rev-Size" takes its step number, clamped.
  E e(quietHost);
  e.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0);
  for (auto [plain, type] : {std::pair<float, float>{2.f, 1.f}, {7.f, 1.f}, {-3.f, 0.f}, {1.f, 0.5f}}) {
    e.setParameter(E::kRevSize, plain);
    run(e, Stereo(4));
    EXPECT_EQ(e.reverb().getRoomType(), type) << plain;
  }
}

TEST(MerrowVerb2Effect, LevelsAndTheDryPath) {
  // With the reverb level at 0 only the dry path sounds: out = dry * in * gains.
  struct Case {
    float input, output, dry;
    double inputDb, outputDb;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 1.f, 0, 0},     {1.f, 0.5f, 1.f, 12, 0},  {0.f, 1.f, 0.5f, -12, 12},
      {0.75f, 0.25f, 0.3f, 6, -6}, {0.5f, 0.f, 0.f, 0, -12},
  };
  const Stereo in = noise(2048, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputDb);
    E e(quietHost);
    e.setParameter(E::kReverbLevel, 0.f);
    e.setParameter(E::kInputLevel, c.input);
    e.setParameter(E::kOutputLevel, c.output);
    e.setParameter(E::kDryLevel, c.dry);
    const Stereo out = run(e, in);
    const double g = std::pow(10.0, c.inputDb / 20.0) * std::pow(10.0, c.outputDb / 20.0) * c.dry;
    for (size_t n = 0; n < in.l.size(); ++n) {
      ASSERT_NEAR(out.l[n], in.l[n] * g, 1e-6 + 1e-6 * std::fabs(in.l[n] * g)) << n;
      ASSERT_NEAR(out.r[n], in.r[n] * g, 1e-6 + 1e-6 * std::fabs(in.r[n] * g)) << n;
    }
  }
  // 12 dB in is a factor of about 3.981.
  EXPECT_NEAR(std::pow(10.0, 12.0 / 20.0), 3.981, 1e-3);
}

TEST(MerrowVerb2Effect, EachSwitchShapesTheWetPath) {
  // Wet only: the first arrival is the pre-delay (when on) plus the left
  // comb 1; each switch changes the tail against the defaults.
  const int rate = 44100;
  Stereo in(8000);
  in.l[0] = 1.f;
  auto wetOnly = [&](VstInt32 index, float value) {
    E e(quietHost);
    e.setParameter(E::kDryLevel, 0.f);
    e.setParameter(E::kReverbLevel, 1.f);
    if (index >= 0) e.setParameter(index, value);
    return run(e, in);
  };
  const Stereo base = wetOnly(-1, 0.f);
  const size_t preDelay = (size_t)(rate * 0.2 * 0.125);  // 25 ms
  EXPECT_EQ(firstNonZero(base.l), preDelay + 1116);
  EXPECT_EQ(firstNonZero(base.r), preDelay + 1139);
  const Stereo noPreDelay = wetOnly(E::kPreDelayOnOff, 0.f);
  EXPECT_EQ(firstNonZero(noPreDelay.l), 1116u);
  // Shifted by the pre-delay, the tails are the same.
  for (size_t n = 0; n + preDelay < in.l.size(); ++n) ASSERT_EQ(base.l[n + preDelay], noPreDelay.l[n]) << n;

  // Each switch flipped from its default: equaliser off, input filters off.
  const std::pair<VstInt32, float> flips[] = {{E::kEqOnOff, 0.f}, {E::kFiltersOnOff, 0.f}};
  for (auto [sw, value] : flips) {
    SCOPED_TRACE(sw);
    const Stereo other = wetOnly(sw, value);
    double diff = 0.0;
    for (size_t n = 0; n < in.l.size(); ++n) diff = std::max(diff, (double)std::fabs(other.l[n] - base.l[n]));
    EXPECT_GT(diff, 1e-4);
  }
  // The tank is linear, so the equaliser after it sounds as it does before
  // it: post differs from no equaliser as much as pre does.
  const Stereo post = wetOnly(E::kEqPost, 1.f);
  const Stereo noEq = wetOnly(E::kEqOnOff, 0.f);
  double preDiff = 0.0, postDiff = 0.0;
  for (size_t n = 0; n < in.l.size(); ++n) {
    preDiff = std::max(preDiff, (double)std::fabs(base.l[n] - noEq.l[n]));
    postDiff = std::max(postDiff, (double)std::fabs(post.l[n] - noEq.l[n]));
  }
  EXPECT_GT(postDiff, 1e-4);
  EXPECT_NEAR(postDiff, preDiff, 1e-3 * preDiff);
  // Width 0: both outputs carry the same wet signal.
  const Stereo mono = wetOnly(E::kStereoWidth, 0.f);
  for (size_t n = 0; n < in.l.size(); ++n) ASSERT_EQ(mono.l[n], mono.r[n]) << n;
}

TEST(MerrowVerb2Effect, BypassPassesTheInputAndMetersFall) {
  E e(quietHost);
  // A meter takes a sample greater than itself and otherwise falls.
  Stereo loud(64);
  loud.l[63] = 1.f;
  loud.r[63] = 0.5f;
  run(e, loud);
  EXPECT_FLOAT_EQ(e.meter(E::kInputLeft), 1.f);
  EXPECT_FLOAT_EQ(e.meter(E::kInputRight), 0.5f);
  EXPECT_FLOAT_EQ(e.getParameter(26), 1.f);
  EXPECT_NEAR(e.getParameter(27), std::pow(0.5f, 0.485f), 1e-6f);
  EXPECT_GT(e.getParameter(28), 0.f);
  EXPECT_EQ(e.getParameter(25), 0.f);
  const float start[4] = {e.meter(E::kInputLeft), e.meter(E::kInputRight), e.meter(E::kOutputLeft),
                          e.meter(E::kOutputRight)};

  e.setParameter(E::kBypass, 1.f);
  Stereo in = noise(35280, 0.8f);  // 0.8 s
  in.l[5] = 1e-40f;                // a denormal is flushed on its way through
  const Stereo copy = in;
  Stereo out = run(e, in, 441);
  EXPECT_EQ(out.l[5], 0.f);
  out.l[5] = in.l[5];
  EXPECT_EQ(std::memcmp(out.l.data(), in.l.data(), in.l.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(out.r.data(), in.r.data(), in.r.size() * sizeof(float)), 0);
  // The host's input buffers are left as they were, denormal included.
  EXPECT_EQ(std::memcmp(copy.l.data(), in.l.data(), in.l.size() * sizeof(float)), 0);
  // 20 dB down in 0.8 s.
  for (int m = 0; m < 4; ++m) EXPECT_NEAR(e.meter((E::Meter)m), 0.1 * start[m], 1e-4 * start[m]) << m;
  // Bypass takes normalised values of 0.5 or more.
  e.setParameter(E::kBypass, 0.49f);
  run(e, Stereo(1, 0.25f, 0.25f));
  EXPECT_FLOAT_EQ(e.meter(E::kInputLeft), 0.25f);
}

TEST(MerrowVerb2Effect, MetersFollowPositivePeaksOnly) {
  E e(quietHost);
  e.setParameter(E::kInputLevel, 1.f);  // +12 dB
  run(e, Stereo(256, -0.9f, -0.2f));
  EXPECT_EQ(e.meter(E::kInputLeft), 0.f);
  EXPECT_EQ(e.meter(E::kInputRight), 0.f);
  EXPECT_EQ(e.getParameter(26), 0.f);
  Stereo step(1, 0.1f, 0.05f);
  run(e, step);
  EXPECT_NEAR(e.meter(E::kInputLeft), 0.1 * std::pow(10.0, 0.6), 1e-6);
  EXPECT_NEAR(e.meter(E::kInputRight), 0.05 * std::pow(10.0, 0.6), 1e-6);
}

TEST(MerrowVerb2Effect, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noise(12288, 0.5f);
  E reference(quietHost);
  const Stereo want = run(reference, in, 4096);
  for (size_t block : {1u, 64u, 512u}) {
    SCOPED_TRACE(block);
    E e(quietHost);
    const Stereo got = run(e, in, block);
    EXPECT_EQ(std::memcmp(got.l.data(), want.l.data(), in.l.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(got.r.data(), want.r.data(), in.r.size() * sizeof(float)), 0);
  }
}

TEST(MerrowVerb2Effect, RatesSilenceAndWildValues) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 22050.f}) {
    SCOPED_TRACE(rate);
    E e(quietHost);
    e.setSampleRate(rate);
    e.resume();
    const float want = rate < 44100.f ? 44100.f : rate;
    EXPECT_EQ(e.integerSampleRate(), (VstInt32)want);
    EXPECT_EQ(e.reverb().getSampleRate(), want);
    EXPECT_EQ(e.reverb().comb(1, 7).size(), (int32_t)(want / 44100.0 * 1640));
    // Wet only, pre-delay off: the first arrival is the scaled comb length.
    e.setParameter(E::kDryLevel, 0.f);
    e.setParameter(E::kPreDelayOnOff, 0.f);
    Stereo impulse((size_t)want / 10);
    impulse.l[0] = 1.f;
    EXPECT_EQ(firstNonZero(run(e, impulse).l), (size_t)(want / 44100.0 * 1116));

    // Loud, then a long silence: finite and free of denormals throughout.
    e.setParameter(E::kRevSize, 1.f);
    e.setParameter(E::kReverbTime, 1.f);
    e.setParameter(E::kInputLevel, 1.f);
    const size_t second = (size_t)want;
    run(e, noise(second / 4, 1.f));
    const Stereo tail = run(e, Stereo(second * 20));
    for (size_t n = 0; n < tail.l.size(); ++n) {
      for (float v : {tail.l[n], tail.r[n]}) {
        ASSERT_TRUE(std::isfinite(v)) << n;
        ASSERT_TRUE(v == 0.f || std::fabs(v) >= FLT_MIN) << n;
      }
    }
    auto peak = [](const std::vector<float>& v, size_t from, size_t to) {
      double m = 0.0;
      for (size_t n = from; n < to; ++n) m = std::max(m, (double)std::fabs(v[n]));
      return m;
    };
    const double early = peak(tail.l, 0, second);
    EXPECT_GT(early, 0.05);
    EXPECT_LT(peak(tail.l, 19 * second, 20 * second), 0.01 * early);
    // Suspend silences the tank at once; what is left is the equaliser's
    // denormal guard offset.
    run(e, noise(second / 4, 1.f));
    e.suspend();
    const Stereo after = run(e, Stereo(second));
    EXPECT_LT(peak(after.l, 0, second), 1e-12);
    EXPECT_LT(peak(after.r, 0, second), 1e-12);
  }

  // Not-a-number and out-of-range settings and inputs keep the output finite.
  E e(quietHost);
  for (VstInt32 i = 0; i < 20; ++i) e.setParameter(i, (i % 3 == 0) ? NAN : (i % 3 == 1 ? 7.f : -4.f));
  e.setParameter(E::kBypass, 0.f);
  const float before = e.getParameter(E::kDamper);
  e.setParameter(20, 0.3f);  // ignored
  EXPECT_EQ(e.getParameter(E::kDamper), before);
  Stereo in = noise(20000, 1.f);
  in.l[100] = NAN;
  in.r[200] = INFINITY;
  in.l[300] = 1e-40f;
  const Stereo out = run(e, in);
  for (size_t n = 0; n < out.l.size(); ++n) {
    ASSERT_TRUE(std::isfinite(out.l[n])) << n;
    ASSERT_TRUE(std::isfinite(out.r[n])) << n;
  }
}
