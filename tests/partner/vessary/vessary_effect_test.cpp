// The VESSARY effect around its engine: the parameter laws, the chain stage
// by stage (input gain, width, limiter drive, engine, output gain) against
// the engine run on its own, Power and the ready pass-through, the meters,
// the rate rule, resets, hostile input and a host thread automating while
// the audio runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "CBrelk_Vessary_Effect.h"
#include "FakeHost.h"

namespace {

using Effect = CBrelk_Vessary_Effect;

struct Stereo {
  std::vector<float> left, right;
};

Stereo tone(size_t n, double f = 440, float amplitude = 0.5f) {
  Stereo s{std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) {
    s.left[i] = amplitude * float(std::sin(2 * M_PI * f * double(i) / 44100.0));
    s.right[i] = 0.6f * amplitude * float(std::sin(2 * M_PI * 1.7 * f * double(i) / 44100.0));
  }
  return s;
}

struct Fixture {
  Fixture() {
    fakehost::reset();
    effect.reset(new Effect(fakehost::callback));
    effect->resume();
  }
  Stereo run(const Stereo& in, size_t block = 512) {
    Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
    for (size_t at = 0; at < in.left.size(); at += block) {
      const VstInt32 frames = VstInt32(std::min(block, in.left.size() - at));
      float* i[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
      float* o[2] = {&out.left[at], &out.right[at]};
      effect->processReplacing(i, o, frames);
    }
    return out;
  }
  std::unique_ptr<Effect> effect;
  Effect* operator->() { return effect.get(); }
};

bool finiteAndNormal(const std::vector<float>& x) {
  for (float v : x)
    if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

}  // namespace

TEST(VessaryEffect, ParameterLaws) {
  Fixture f;
  EXPECT_FLOAT_EQ(f->getInputGain(), 1.f);
  EXPECT_FLOAT_EQ(f->getOutputGain(), 1.f);
  EXPECT_FLOAT_EQ(f->getLimiterDriveGain(), 1.f);
  EXPECT_EQ(f->getLimiterSwitch(), 1.f);
  EXPECT_EQ(f->engine().getLevelFactor(0), 0.0);
  struct Case {
    VstInt32 index;
    float value;
    float (Effect::*read)() const;
    double expected;
  };
  const Case cases[] = {
      {Effect::kInput, 0.75f, &Effect::getInputGain, std::pow(10.0, 9.0 / 20)},
      {Effect::kInput, 0.f, &Effect::getInputGain, std::pow(10.0, -18.0 / 20)},
      {Effect::kOutput, 1.f, &Effect::getOutputGain, std::pow(10.0, 18.0 / 20)},
      {Effect::kLimiterGain, 1.f, &Effect::getLimiterDriveGain, std::pow(10.0, 16.0 / 20)},
      {Effect::kLimiterGain, 0.f, &Effect::getLimiterDriveGain, 1.0},
      {Effect::kLimiter, 0.f, &Effect::getLimiterSwitch, 0.0},
  };
  for (const Case& c : cases) {
    f->setParameter(c.index, c.value);
    EXPECT_NEAR(((*f.effect).*c.read)(), c.expected, 1e-5 * c.expected) << c.index << " " << c.value;
  }
  // Limiter Gain sets the release: 1 ms at 0, 50 ms at 1.
  f->setParameter(Effect::kLimiterGain, 1.f);
  EXPECT_NEAR(f->getEngineSetting(fxVessary::kReleaseTime), 50.f, 1e-4);
  f->setParameter(Effect::kLimiterGain, 0.f);
  EXPECT_NEAR(f->getEngineSetting(fxVessary::kReleaseTime), 1.f, 1e-6);
  // The drives and the tuning reach the engine as their normalised values.
  f->setParameter(Effect::kSubBassTuning, 0.5f);
  f->setParameter(Effect::kExciterDrive, 0.25f);
  f->setParameter(Effect::kBottomDrive, 0.75f);
  f->setParameter(Effect::kSubBassDrive, 0.4f);
  f.run(tone(16));
  EXPECT_NEAR(f->engine().getSubBassFrequency(), 32 * std::sqrt(8.0), 1e-3);
  EXPECT_NEAR(f->engine().getHighGain(), std::pow(10.0, 0.15), 1e-5);
  EXPECT_NEAR(f->engine().getLowGain(), std::pow(10.0, 0.45), 1e-5);
  EXPECT_NEAR(f->engine().getReleaseCoefficient(), std::pow(0.01, 1.0 / 44.1), 1e-9);
}

// The chain stage by stage: input gain, width matrix, limiter drive, the
// engine, output gain, reproduced here with an engine of its own.
TEST(VessaryEffect, ChainStageByStageEqualsItsParts) {
  struct Case {
    float input, output, imaging, limiter, limiterGain, sub, bottom, exciter;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f},
      {0.75f, 0.3f, 1.f, 0.f, 0.5f, 0.5f, 1.f, 0.f},
      {0.6f, 0.5f, 0.5f, 1.f, 0.8f, 0.3f, 0.2f, 1.f},
      {0.9f, 0.7f, 0.2f, 1.f, 1.f, 1.f, 1.f, 1.f},
  };
  const Stereo in = tone(6000, 300, 0.8f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input << " " << c.imaging << " " << c.limiter << " " << c.limiterGain);
    Fixture f;
    const float values[] = {1.f,           c.input,   c.output, c.limiter, 0.3f,
                            c.limiterGain, c.imaging, c.sub,    c.bottom,  c.exciter};
    for (VstInt32 i = 0; i < Effect::kNumParams; ++i) f->setParameter(i, values[i]);
    const Stereo out = f.run(in);

    fxVessary engine(44100.f);
    engine.setParam(fxVessary::kLimiterSwitch, c.limiter);
    engine.setParam(fxVessary::kSubBassFrequency, 0.3f);
    engine.setParam(fxVessary::kReleaseTime, std::pow(50.f, c.limiterGain));
    engine.setParam(fxVessary::kSubBassAmount, c.sub);
    engine.setParam(fxVessary::kLowGain, c.bottom);
    engine.setParam(fxVessary::kHighGain, c.exciter);
    engine.setParam(fxVessary::kLevelSensitivity, 1.f);
    engine.clearAll();
    const float gainIn = float(std::pow(10.0, (36.0 * c.input - 18.0) / 20));
    const float gainOut = float(std::pow(10.0, (36.0 * c.output - 18.0) / 20));
    const float drive = float(std::pow(10.0, 16.0 * c.limiterGain / 20));
    const float a = -c.imaging / 2, b = 1 + c.imaging / 2;
    for (size_t i = 0; i < in.left.size(); ++i) {
      const float L = in.left[i] * gainIn, R = in.right[i] * gainIn;
      float wl = b * L + a * R, wr = b * R + a * L;
      if (c.limiter > 0.5f) wl *= drive, wr *= drive;
      float ol, orr;
      engine.process(wl, wr, &ol, &orr);
      ASSERT_NEAR(out.left[i], ol * gainOut, 1e-6f * (1 + std::fabs(ol))) << i;
      ASSERT_NEAR(out.right[i], orr * gainOut, 1e-6f * (1 + std::fabs(orr))) << i;
    }
  }
}

// At 200 % a signal on the left only feeds 1.5 L to the left and -0.5 L to
// the right; at 100 % the channels stay apart.
TEST(VessaryEffect, StereoImagingMatrix) {
  for (float imaging : {0.f, 1.f}) {
    Fixture f, reference;
    for (Fixture* x : {&f, &reference}) {
      (*x)->setParameter(Effect::kLimiter, 0.f);
    }
    f->setParameter(Effect::kStereoImaging, imaging);
    Stereo in = tone(4000);
    std::fill(in.right.begin(), in.right.end(), 0.f);
    Stereo widened = in;
    for (size_t i = 0; i < in.left.size(); ++i) {
      widened.left[i] = (1 + imaging / 2) * in.left[i];
      widened.right[i] = -imaging / 2 * in.left[i];
    }
    EXPECT_EQ(f.run(in).left, reference.run(widened).left) << imaging;
  }
}

TEST(VessaryEffect, PowerOffPassesTheInputBitForBit) {
  Fixture f;
  f->setParameter(Effect::kLimiterGain, 1.f);
  f.run(tone(4096, 440, 1.5f));
  EXPECT_GT(f->getExtraMeterValue(Effect::kGainReduction), 0.f);
  EXPECT_GT(f->getExtraMeterValue(Effect::kInputOverLeft), 1.f);
  const float vu = f->getExtraMeterValue(Effect::kOutputVuLeft);
  f->setParameter(Effect::kPower, 0.f);
  const Stereo in = tone(512, 440, 1.5f);
  const Stereo out = f.run(in);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
  for (VstInt32 id : {Effect::kGainReduction, Effect::kInputOverLeft, Effect::kInputOverRight, Effect::kOutputOverLeft,
                      Effect::kOutputOverRight})
    EXPECT_EQ(f->getExtraMeterValue(id), 0.f) << id;
  EXPECT_NEAR(f->getExtraMeterValue(Effect::kOutputVuLeft), vu * std::pow(f->getMeterDecay(), 512), 1e-6);
}

TEST(VessaryEffect, MetersByIdentifier) {
  Fixture f;
  f->setParameter(Effect::kLimiter, 0.f);
  Stereo in = tone(2048, 440, 0.4f);
  in.left[1000] = 1.7f;
  f.run(in, 2048);
  // Input peaks and overs after the input gain; the over meter jumps to a
  // sample beyond full scale and decays from there.
  EXPECT_NEAR(f->getExtraMeterValue(12), 1.7f * std::pow(f->getMeterDecay(), 1047), 1e-3);
  EXPECT_EQ(f->getExtraMeterValue(12), f->getMeterValue(12));
  EXPECT_NEAR(f->getExtraMeterValue(Effect::kInputOverLeft), 1.7f * std::pow(f->getMeterDecay(), 1047), 1e-3);
  EXPECT_NEAR(f->getExtraMeterValue(Effect::kInputOverRight), 1e-24f, 1e-30f);
  EXPECT_EQ(f->getExtraMeterValue(Effect::kOutputVuLeft), f->getMeterValue(14));
  EXPECT_EQ(f->getExtraMeterValue(Effect::kOutputVuRight), f->getMeterValue(15));
  // Limiter off: the gain-reduction level only decays.
  EXPECT_LT(f->getExtraMeterValue(Effect::kGainReduction), 1e-20f);
  for (VstInt32 id : {0, 11, 23, 100, -1}) EXPECT_EQ(f->getExtraMeterValue(id), 0.f) << id;
}

// Limiter off: the drive gain is not applied (Limiter Gain changes nothing).
TEST(VessaryEffect, LimiterDriveOnlyWithTheLimiter) {
  Fixture a, b;
  for (Fixture* f : {&a, &b}) (*f)->setParameter(Effect::kLimiter, 0.f);
  b->setParameter(Effect::kLimiterGain, 0.7f);
  const Stereo in = tone(3000);
  EXPECT_EQ(a.run(in).left, b.run(in).left);
  b->setParameter(Effect::kLimiter, 1.f);
  const Stereo limited = b.run(tone(3000, 440, 1.f));
  for (float x : limited.left) ASSERT_LE(std::fabs(x), 0.9999f);
  EXPECT_GT(b->getExtraMeterValue(Effect::kGainReduction), 1.5f);
}

TEST(VessaryEffect, RatesTheFrameworkReplacesRunTheEngineAt44100) {
  struct Case {
    float host, engine;
  };
  for (const Case c :
       {Case{8000, 44100}, Case{22050, 22050}, Case{96000, 96000}, Case{192000, 192000}, Case{384000, 44100}}) {
    Fixture f;
    f->setSampleRate(c.host);
    f.run(tone(64));
    EXPECT_EQ(f->engine().getSampleRate(), c.engine) << c.host;
  }
}

// Suspend resets the engine at the next block (the smoothed level starts
// from 0 again); the Power switch does not.
TEST(VessaryEffect, SuspendResetsTheEngineAndPowerDoesNot) {
  Fixture f;
  f.run(tone(20000, 440, 0.1f));
  const double settled = f->engine().getSmoothedLevel(0);
  EXPECT_GT(settled, 0.9);
  f->setParameter(Effect::kPower, 0.f);
  f->setParameter(Effect::kPower, 1.f);
  f.run(tone(1, 440, 0.1f));
  EXPECT_GT(f->engine().getSmoothedLevel(0), 0.9);
  EXPECT_GT(f->getExtraMeterValue(Effect::kOutputVuLeft), 1e-20f);
  f->suspend();
  for (VstInt32 id :
       {VstInt32(Effect::kOutputVuLeft), VstInt32(Effect::kOutputVuRight), VstInt32(Effect::kGainReduction), 14, 15})
    EXPECT_EQ(f->getExtraMeterValue(id), 0.f) << id;
  f->resume();
  f.run(tone(1, 440, 0.1f));
  EXPECT_LT(f->engine().getSmoothedLevel(0), 0.001);
}

// The input buffers stay as the host gave them, and the same buffers for
// input and output give what separate ones give.
TEST(VessaryEffect, InputBuffersUnchangedAndInPlaceWorks) {
  Fixture a, b;
  for (Fixture* f : {&a, &b}) {
    (*f)->setParameter(Effect::kExciterDrive, 1.f);
    (*f)->setParameter(Effect::kSubBassDrive, 1.f);
    (*f)->setParameter(Effect::kInput, 0.8f);
  }
  const Stereo in = tone(4096, 220, 0.9f);
  Stereo kept = in;
  const Stereo out = a.run(kept);
  EXPECT_EQ(kept.left, in.left);
  EXPECT_EQ(kept.right, in.right);
  Stereo shared = in;
  float* io[2] = {shared.left.data(), shared.right.data()};
  for (size_t at = 0; at < 4096; at += 512) {
    float* i[2] = {io[0] + at, io[1] + at};
    b->processReplacing(i, i, 512);
  }
  EXPECT_EQ(shared.left, out.left);
  EXPECT_EQ(shared.right, out.right);
}

// One NaN, infinite or absurd sample: the output stays finite and matches
// the run with silence (or the held 1000) there.
TEST(VessaryEffect, BadInputSamplesLeaveTheOutputFinite) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f};
  const float same[] = {0.f, 0.f, 1000.f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(bad[k]);
    Fixture a, b;
    for (Fixture* f : {&a, &b}) {
      (*f)->setParameter(Effect::kExciterDrive, 1.f);
      (*f)->setParameter(Effect::kBottomDrive, 1.f);
      (*f)->setParameter(Effect::kSubBassDrive, 1.f);
    }
    Stereo x = tone(8192), y = tone(8192);
    x.left[700] = bad[k];
    y.left[700] = same[k];
    const Stereo ox = a.run(x), oy = b.run(y);
    EXPECT_EQ(ox.left, oy.left);
    EXPECT_TRUE(finiteAndNormal(ox.left) && finiteAndNormal(ox.right));
    for (VstInt32 id = 12; id <= 22; ++id) EXPECT_TRUE(std::isfinite(a->getExtraMeterValue(id))) << id;
  }
  // Power off still hands the host nothing that is not a number.
  Fixture off;
  off->setParameter(Effect::kPower, 0.f);
  Stereo x = tone(64);
  x.left[3] = std::numeric_limits<float>::quiet_NaN();
  const Stereo o = off.run(x);
  EXPECT_EQ(o.left[3], 0.f);
  EXPECT_EQ(o.left[4], x.left[4]);
}

// Settings jumping every few blocks while a host thread automates every
// parameter with wild values: the output stays finite and limited.
TEST(VessaryEffect, HostThreadAutomatesWhileAudioRuns) {
  Fixture f;
  std::atomic<bool> done{false};
  std::thread host([&] {
    unsigned k = 0;
    const float wild[] = {0.f, 1.f, 0.5f, -3.f, 7.f, std::numeric_limits<float>::quiet_NaN(), 0.25f};
    while (!done.load()) {
      for (VstInt32 i = 0; i < Effect::kNumParams; ++i) f->setParameter(i, wild[(k + i) % 7]);
      if (++k % 50 == 0) {
        f->suspend();
        f->resume();
        f->setSampleRate(k % 100 == 0 ? 48000.f : 44100.f);
      }
    }
  });
  const Stereo in = tone(512, 300, 1.2f);
  for (int block = 0; block < 400; ++block) {
    const Stereo out = f.run(in);
    ASSERT_TRUE(finiteAndNormal(out.left) && finiteAndNormal(out.right)) << block;
  }
  done = true;
  host.join();
}

TEST(VessaryEffect, SilenceAfterLoudStaysNormal) {
  Fixture f;
  for (VstInt32 i = 1; i < Effect::kNumParams; ++i) f->setParameter(i, 1.f);
  f.run(tone(44100, 100, 1.f));
  const Stereo quiet = f.run(Stereo{std::vector<float>(441000), std::vector<float>(441000)});
  EXPECT_TRUE(finiteAndNormal(quiet.left) && finiteAndNormal(quiet.right));
  for (VstInt32 id = 12; id <= 22; ++id) {
    const float m = f->getExtraMeterValue(id);
    EXPECT_TRUE(std::isfinite(m) && (m == 0.f || m >= std::numeric_limits<float>::min())) << id;
  }
}
