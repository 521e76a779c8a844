// FERRIN's effect with its core compiled in: the chain against a reference
// assembled from the tape stages as the Parts wire them, the gain and
// latency of the bare chain, the Boost stage's gain on a step and its
// needle, what each parameter sets, the host's buffers left alone, and the
// edge cases (block splits, rates, bad samples, wild values, settings that
// jump, a host thread, suspend and resume).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

#include "CClipper.h"
#include "CCorbelEQ.h"
#include "CTapeColor.h"
#include "CTapeCompressor.h"
#include "CTubeTapeDSP.h"
#include "CubicSoftClip.h"
#include "FerrinTestSupport.h"
#include "TapeBiquad.h"

using namespace ferrintest;
using namespace ferrin;

namespace {

constexpr float kRate = 44100.f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Normalised settings of a case; the rest stay at their defaults.
struct Settings {
  float gain = 0.f, ceiling = 1.f, boost = 1.f;
  float lowsOn = 1.f, highsOn = 1.f, saturationOn = 1.f, tapeColorOn = 1.f;
  float lows = 0.5f, highs = 0.5f, reelSpeed = 1.f, saturation = 0.f, tapeColor = 0.f;
  float lowsModel = 0.5f, highsModel = 0.5f, saturationModel = 0.f, tapeColorModel = 0.5f;
};

void apply(Effect& fx, const Settings& s) {
  const std::pair<int, float> values[] = {
      {kGain, s.gain},           {kCeiling, s.ceiling},       {kBoost, s.boost},
      {kLowsOn, s.lowsOn},       {kHighsOn, s.highsOn},       {kSaturationOn, s.saturationOn},
      {kTapeColorOn, s.tapeColorOn}, {kLows, s.lows},         {kHighs, s.highs},
      {kReelSpeed, s.reelSpeed}, {kSaturation, s.saturation}, {kTapeColor, s.tapeColor},
      {kLowsModel, s.lowsModel}, {kHighsModel, s.highsModel}, {kSaturationModel, s.saturationModel},
      {kTapeColorModel, s.tapeColorModel}};
  for (const auto& [index, value] : values) fx.setParameter(index, value);
}

// The chain as the Parts wire it, built here from the tape stages at
// 44100 Hz: the reference the effect is held against.
class ReferenceChain {
 public:
  explicit ReferenceChain(const Settings& s) : s(s) {
    lowsEq.setParam(4, s.lows);
    lowsEq.setParam(6, s.lowsModel);
    highsEq.setParam(5, s.highs);
    highsEq.setParam(6, s.highsModel);
    const float bias = s.saturationModel == 0.f ? 0.f : (s.saturationModel < 1.f ? 1.f : 0.75f);
    for (CTubeTapeDSP* t : {&tubeL, &tubeR}) {
      t->setParam(0, 0.7f * s.saturation + 1e-8f);
      t->setParam(1, bias);
      t->setSampleRate(kRate);
    }
    // Tape colour models: factor, band, ratio, attack, release.
    struct Model {
      float factor, low, high, ratio, attack, release;
    };
    const Model models[3] = {{8, 20, 12000, 0.7f, 10, 100}, {17, 360, 12000, 0.4f, 0.1f, 300},
                             {14, 20, 12000, 0.5f, 20, 300}};
    const Model& m = models[s.tapeColorModel == 0.f ? 0 : (s.tapeColorModel < 1.f ? 1 : 2)];
    colour.setThreshold(float(std::pow(10.0, -45.0 * 0.75 * s.tapeColor / 20.0)));
    colour.setBand(m.low, m.high, kRate);
    colour.setMakeup(0.75f * s.tapeColor * 0.75f * s.tapeColor * m.factor);
    colour.setRatio(m.ratio);
    colour.setAttack(m.attack, kRate);
    colour.setRelease(m.release, kRate);
    // Reel speed: head shelves at speeds 1 and 2, the voicing of C and D.
    const int speed = int(5.f * s.reelSpeed);
    const float c6[6] = {1, 0.7f, 0.5f, 0.2f, 0, 0}, d6[6] = {0.2f, 0.3f, 0.6f, 0.85f, 1, 1};
    const float c4[6] = {0, 0, 0.2f, 0.6f, 0.55f, 0.5f}, d5[6] = {0, 0, 0, 0, 0.45f, 0.5f};
    voiceC.setParam(6, c6[speed]);
    voiceD.setParam(6, d6[speed]);
    voiceC.setParam(4, c4[speed]);
    voiceD.setParam(5, d5[speed]);
    if (speed <= 1) {
      const double hsF = speed == 0 ? 4000 : 6000, lsF = speed == 0 ? 600 : 300, lsQ = speed == 0 ? 1 : 1.3;
      for (TapeBiquad* h : {&highL, &highR}) designCookbookBiquad(*h, kTapeHighShelf, hsF, kRate, 1.0, -12.0, false);
      for (TapeBiquad* h : {&lowL, &lowR}) designCookbookBiquad(*h, kTapeLowShelf, lsF, kRate, lsQ, -12.0, false);
    }
    boost.setParam(0, 0.5 + 0.16 * s.gain);
    boost.setParam(1, 0.24444445);
    boost.setParam(2, 0.28);
    boost.setSampleRate(kRate);
    clipper.setCeiling(32.f * s.ceiling - 32.f);
  }

  Stereo run(const Stereo& in) {
    const size_t n = in.size();
    Stereo first{std::vector<float>(n), std::vector<float>(n)}, out = first;
    for (size_t i = 0; i < n; ++i) {
      float l = in.left[i], r = in.right[i];
      if (s.lowsOn > 0.5f) lowsEq.process(l, r, l, r);
      if (s.highsOn > 0.5f) highsEq.process(l, r, l, r);
      if (s.saturationOn > 0.5f && s.saturation > 0.f) {
        tubeL.process(l, l);
        tubeR.process(r, r);
      }
      if (s.tapeColorOn > 0.5f && s.tapeColor > 0.f) colour.process(l, r, l, r);
      if (s.reelSpeed < 0.35f) {
        l = tickTapeBiquad(highL, tickTapeBiquad(lowL, l));
        r = tickTapeBiquad(highR, tickTapeBiquad(lowR, r));
      }
      voiceC.process(l, r, l, r);
      voiceD.process(l, r, l, r);
      clip.process(l, r, first.left[i], first.right[i]);
    }
    if (s.boost != 0.f) {
      float* from[2] = {first.left.data(), first.right.data()};
      float* to[2] = {out.left.data(), out.right.data()};
      boost.process(from, to, int(n));
      for (size_t i = 0; i < n; ++i) clipper.process(out.left[i], out.right[i], out.left[i], out.right[i]);
    } else {
      const float g = float(std::pow(10.0, (32.0 * s.ceiling - 32.0) / 20.0));
      for (size_t i = 0; i < n; ++i) {
        boost.delayOnly(first.left[i], first.right[i], out.left[i], out.right[i]);
        out.left[i] *= g;
        out.right[i] *= g;
      }
    }
    return out;
  }

 private:
  Settings s;
  CCorbelEQ lowsEq, highsEq, voiceC, voiceD;
  CTubeTapeDSP tubeL{192000.0}, tubeR{192000.0};
  CTapeColor colour;
  TapeBiquad highL, highR, lowL, lowR;
  CubicSoftClip clip;
  CTapeCompressor boost{192000.f};
  CClipper clipper;
};

Settings with(void (*change)(Settings&)) {
  Settings s;
  change(s);
  return s;
}

}  // namespace

TEST(FerrinEffect, ChainMatchesTheStagesWiredAsThePartsSay) {
  struct Case {
    const char* name;
    Settings s;
  } cases[] = {
      {"defaults", Settings{}},
      {"tube saturation", with([](Settings& s) { s.saturation = 0.6f; })},
      {"tape saturation", with([](Settings& s) { s.saturation = 0.8f, s.saturationModel = 0.5f; })},
      {"tube-tape saturation", with([](Settings& s) { s.saturation = 1.f, s.saturationModel = 1.f; })},
      {"saturation switched off", with([](Settings& s) { s.saturation = 0.8f, s.saturationOn = 0.f; })},
      {"natural colour", with([](Settings& s) { s.tapeColor = 0.5f, s.tapeColorModel = 0.f; })},
      {"vintage colour", with([](Settings& s) { s.tapeColor = 0.7f; })},
      {"modern colour", with([](Settings& s) { s.tapeColor = 1.f, s.tapeColorModel = 1.f; })},
      {"reel speed 1", with([](Settings& s) { s.reelSpeed = 0.f; })},
      {"reel speed 2", with([](Settings& s) { s.reelSpeed = 0.2f; })},
      {"reel speed 3", with([](Settings& s) { s.reelSpeed = 0.4f; })},
      {"reel speed 4", with([](Settings& s) { s.reelSpeed = 0.6f; })},
      {"reel speed 5", with([](Settings& s) { s.reelSpeed = 0.8f; })},
      {"lows and highs", with([](Settings& s) { s.lows = 0.9f, s.highs = 0.15f, s.lowsModel = 0.f, s.highsModel = 1.f; })},
      {"sections off", with([](Settings& s) { s.lowsOn = 0.f, s.highsOn = 0.f, s.lows = 1.f, s.highs = 0.f; })},
      {"Boost off", with([](Settings& s) { s.boost = 0.f, s.ceiling = 0.7f, s.saturation = 0.5f; })},
      {"driven", with([](Settings& s) { s.gain = 0.8f, s.ceiling = 0.9f, s.tapeColor = 0.4f, s.saturation = 0.4f; })},
  };
  const Stereo in = music(6000, 0.7f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fx = makeEffect(kRate);
    apply(*fx, c.s);
    const Stereo out = run(*fx, in, 512);
    const Stereo want = ReferenceChain(c.s).run(in);
    for (size_t i = 0; i < in.size(); ++i) {
      ASSERT_NEAR(out.left[i], want.left[i], 1e-6f) << i;
      ASSERT_NEAR(out.right[i], want.right[i], 1e-6f) << i;
    }
  }
}

TEST(FerrinEffect, BareChainGainAndLatency) {
  // Sections off, Boost off, ceiling -6 dB: the voicing equalisers pass at
  // unity, the soft clip has a small-signal gain of 1.5 * 0.75 * 1.0649231,
  // and the plain delay holds the limiter's 64 samples.
  auto fx = makeEffect(kRate);
  Settings s;
  s.lowsOn = s.highsOn = 0.f;
  s.boost = 0.f;
  s.ceiling = 26.f / 32.f;
  apply(*fx, s);
  Stereo in = constant(20000, 0.f, 0.f);
  in.left[0] = 0.01f;
  for (size_t i = 10000; i < in.size(); ++i) in.right[i] = 0.01f * float(std::sin(2 * M_PI * 1000 * i / kRate));
  const Stereo out = run(*fx, in);
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(out.left[i], 0.f) << i;
  EXPECT_NE(out.left[64], 0.f);
  EXPECT_EQ(fx->getAeffect()->initialDelay, 64);
  double inEnergy = 0, outEnergy = 0;
  for (size_t i = 12000; i < in.size(); ++i) {
    inEnergy += double(in.right[i - 64]) * in.right[i - 64];
    outEnergy += double(out.right[i]) * out.right[i];
  }
  const double gain = std::sqrt(outEnergy / inEnergy);
  EXPECT_NEAR(gain, 1.5 * 0.75 * 1.0649231 * std::pow(10.0, -6.0 / 20.0), 2e-3);
  EXPECT_FLOAT_EQ(fx->getReductionLevel(), 1.f);
}

TEST(FerrinEffect, BoostHoldsAStepAtFullScaleAndTheNeedleShowsTheReduction) {
  // A step to a steady 0.5 leaves the soft clip at 1.5y - 0.5y^3 with
  // y = 0.75 * 1.0649231 * 0.5. Gain 0 dB passes it (through the ceiling's
  // x / (1 + 1e-4 x^2)); Gain 32 dB drives it 16 dB into the limiter, which
  // holds it at full scale from the first sample, and the follower, with
  // its threshold at -32 dB, shows the reduction 1 - 10^(-1.6) / level.
  const double y = 0.75 * 1.0649231 * 0.5, shaped = 1.5 * y - 0.5 * y * y * y;
  for (float gain : {0.f, 1.f}) {
    SCOPED_TRACE(gain);
    auto fx = makeEffect(kRate);
    fx->setParameter(kGain, gain);
    Stereo in = constant(44100, 0.f, 0.f);
    for (size_t i = 4410; i < in.size(); ++i) in.left[i] = in.right[i] = 0.5f;
    const Stereo out = run(*fx, in);
    const double level = gain == 0.f ? shaped : 1.0;
    const double expected = level / (1.0 + 1e-4 * level * level);
    EXPECT_NEAR(out.left.back(), expected, 2e-4);
    EXPECT_NEAR(out.right.back(), expected, 2e-4);
    EXPECT_LE(peak(out.left), 1.f);
    if (gain == 1.f) {
      // The look-ahead has the gain down before the step leaves the delay:
      // no sample overshoots full scale on the way (checked above); the
      // release then brings the level up to it.
      EXPECT_LT(out.left[4410 + 64 + 300], out.left.back());
      EXPECT_NEAR(fx->getReductionLevel(), 1.0 - std::pow(10.0, -1.6) / expected, 1e-3);
    } else {
      EXPECT_LT(fx->getReductionLevel(), 1e-3f);
    }
  }
}

TEST(FerrinEffect, WhatEachParameterSets) {
  auto fx = makeEffect(kRate);
  // Gain: the limiter's drive and the follower's threshold and scale.
  fx->setParameter(kGain, 0.f);
  fx->applyPending();
  EXPECT_DOUBLE_EQ(fx->compressor().getParam(0), 0.5);
  EXPECT_FLOAT_EQ(fx->followerThreshold(), 1.f);
  fx->setParameter(kGain, 1.f);
  fx->applyPending();
  EXPECT_NEAR(fx->compressor().getParam(0), 0.66, 1e-9);
  EXPECT_NEAR(fx->followerThreshold(), 0.0251189, 1e-6);
  EXPECT_EQ(fx->followerScale(), fx->followerThreshold());
  // Ceiling: the clipper's ceiling in dB.
  fx->setParameter(kCeiling, 0.75f);
  fx->applyPending();
  EXPECT_NEAR(fx->clipper().getCeiling(), std::pow(10.0, -8.0 / 20.0), 1e-6);

  // Saturation-Model: a host's 0.4 is the whole value 1 (bias setting 1,
  // B = 10), 0.3 is 0 (B = -10), 1 is 2 (0.75, B = 5).
  struct BiasCase {
    float host;
    float bias;
  } biases[] = {{0.4f, 10.f}, {0.3f, -10.f}, {1.f, 5.f}, {0.f, -10.f}};
  for (const BiasCase& b : biases) {
    fx->setParameter(kSaturationModel, b.host);
    fx->applyPending();
    EXPECT_FLOAT_EQ(fx->saturator(0).getBias(), b.bias) << b.host;
    EXPECT_FLOAT_EQ(fx->saturator(1).getBias(), b.bias) << b.host;
  }
  fx->setParameter(kSaturation, 0.5f);
  fx->applyPending();
  EXPECT_FLOAT_EQ(fx->saturator(0).getDrive(), 9.9f * (0.7f * 0.5f + 1e-8f) + 0.1f);

  // TapeColor and its models: threshold, make-up factor and output gain.
  struct ColourCase {
    float model, factor, ratio;
  } colours[] = {{0.f, 8.f, 0.7f}, {0.5f, 17.f, 0.4f}, {1.f, 14.f, 0.5f}};
  fx->setParameter(kTapeColor, 0.6f);
  for (const ColourCase& c : colours) {
    fx->setParameter(kTapeColorModel, c.model);
    fx->applyPending();
    EXPECT_FLOAT_EQ(fx->getMakeupFactor(), c.factor);
    EXPECT_NEAR(fx->tapeColour().outputGain, std::pow(10.0, 0.45 * 0.45 * c.factor / 20.0), 1e-5);
    EXPECT_NEAR(fx->tapeColour().exponent, c.ratio - 1.f, 1e-7);
    EXPECT_NEAR(fx->tapeColour().threshold, std::pow(10.0, -45.0 * 0.75 * 0.6 / 20.0), 1e-6);
  }

  // Lows, Highs and their models reach equalisers A and B.
  fx->setParameter(kLows, 1.f);
  fx->setParameter(kHighs, 0.f);
  fx->setParameter(kLowsModel, 1.f);
  fx->applyPending();
  EXPECT_NEAR(fx->equaliser(Effect::kLowsEQ).getLowGain(), std::pow(10.0, 12.0 / 20.0), 1e-5);
  EXPECT_NEAR(fx->equaliser(Effect::kHighsEQ).getHighGain(), std::pow(10.0, -10.0 / 20.0), 1e-5);
  EXPECT_DOUBLE_EQ(fx->equaliser(Effect::kLowsEQ).getFrequencyCoefficient(), 2.0 * std::sin(M_PI * 1200.f / kRate));
}

TEST(FerrinEffect, SlowReelSpeedsDesignTheHeadsAtTheCurrentRate) {
  auto fx = makeEffect(96000.f);
  fx->setParameter(kReelSpeed, 0.4f);  // speed 3: no head filters
  fx->applyPending();
  fx->setParameter(kReelSpeed, 0.f);   // speed 1
  fx->applyPending();
  TapeBiquad high, low;
  designCookbookBiquad(high, kTapeHighShelf, 4000, 96000, 1, -12, false);
  designCookbookBiquad(low, kTapeLowShelf, 600, 96000, 1, -12, false);
  for (int h : {Effect::kHighShelfLeft, Effect::kHighShelfRight}) {
    EXPECT_EQ(fx->headFilter(h).b0, high.b0);
    EXPECT_EQ(fx->headFilter(h).a2, high.a2);
  }
  for (int h : {Effect::kLowShelfLeft, Effect::kLowShelfRight}) {
    EXPECT_EQ(fx->headFilter(h).b1, low.b1);
    EXPECT_EQ(fx->headFilter(h).a1, low.a1);
  }
  // Speed 2: its own shelves; C and D take the voicing.
  fx->setParameter(kReelSpeed, 0.2f);
  fx->applyPending();
  designCookbookBiquad(low, kTapeLowShelf, 300, 96000, 1.3, -12, false);
  EXPECT_EQ(fx->headFilter(Effect::kLowShelfLeft).b0, low.b0);
  EXPECT_FLOAT_EQ(fx->equaliser(Effect::kVoicingC).getParam(6), 0.7f);
  EXPECT_FLOAT_EQ(fx->equaliser(Effect::kVoicingD).getParam(6), 0.3f);
}

TEST(FerrinEffect, TheHostsBuffersHoldOnlyWhatItGaveAndWrote) {
  for (float boost : {1.f, 0.f}) {
    SCOPED_TRACE(boost);
    auto fx = makeEffect(kRate);
    fx->setParameter(kBoost, boost);
    fx->setParameter(kSaturation, 0.7f);
    const Stereo in = music(3000, 0.9f);
    Stereo host = in;
    Stereo out{std::vector<float>(in.size()), std::vector<float>(in.size())};
    float* ins[2] = {host.left.data(), host.right.data()};
    float* outs[2] = {out.left.data(), out.right.data()};
    fx->processReplacing(ins, outs, VstInt32(in.size()));
    EXPECT_EQ(host.left, in.left);
    EXPECT_EQ(host.right, in.right);
    // A host that processes in place hears the same.
    auto same = makeEffect(kRate);
    same->setParameter(kBoost, boost);
    same->setParameter(kSaturation, 0.7f);
    Stereo inPlace = in;
    float* both[2] = {inPlace.left.data(), inPlace.right.data()};
    same->processReplacing(both, both, VstInt32(in.size()));
    EXPECT_EQ(inPlace.left, out.left);
    EXPECT_EQ(inPlace.right, out.right);
  }
}

// Blocks of one run the chain strictly sample by sample, stage after stage:
// the reference the chunked chain must match bit for bit.
TEST(FerrinEffect, AnyBlockSplitGivesTheSameOutput) {
  Settings s;
  s.saturation = 0.5f;
  s.tapeColor = 0.5f;
  s.reelSpeed = 0.2f;
  s.gain = 0.4f;
  const Stereo in = music(12000, 0.8f);
  auto whole = makeEffect(kRate);
  apply(*whole, s);
  const Stereo want = run(*whole, in, 12000);
  for (size_t block : {1, 64, 512, 700, 4096}) {
    auto fx = makeEffect(kRate);
    apply(*fx, s);
    const Stereo out = run(*fx, in, block);
    ASSERT_EQ(out.left.size(), want.left.size());
    EXPECT_EQ(0, std::memcmp(out.left.data(), want.left.data(), want.left.size() * sizeof(float))) << block;
    EXPECT_EQ(0, std::memcmp(out.right.data(), want.right.data(), want.right.size() * sizeof(float))) << block;
  }
}

TEST(FerrinEffect, BadSamplesEnterAsSilenceAndAbsurdOnesAreHeld) {
  Settings s;
  s.saturation = 0.6f;
  s.tapeColor = 0.6f;
  s.reelSpeed = 0.f;
  const size_t n = 44100 * 3;
  const Stereo clean = music(n, 0.6f);
  Stereo poisoned = clean, silenced = clean;
  const std::pair<size_t, float> bad[] = {{1000, kNaN}, {2000, kInf}, {3000, -kInf}};
  for (const auto& [at, v] : bad) {
    poisoned.left[at] = v;
    poisoned.right[at + 7] = v;
    silenced.left[at] = 0.f;
    silenced.right[at + 7] = 0.f;
  }
  for (float boost : {1.f, 0.f}) {
    SCOPED_TRACE(boost);
    s.boost = boost;
    auto a = makeEffect(kRate), b = makeEffect(kRate);
    apply(*a, s);
    apply(*b, s);
    const Stereo out = run(*a, poisoned), want = run(*b, silenced);
    EXPECT_EQ(out.left, want.left);
    EXPECT_EQ(out.right, want.right);

    // A finite absurd sample is held to 1000. The saturator's floored
    // blocker turns such a blow into an offset that its 0.1 s time
    // constant carries off; the output stays bounded meanwhile.
    Stereo absurd = clean, held = clean;
    absurd.left[5000] = 1e30f;
    absurd.right[5000] = -1e30f;
    held.left[5000] = 1000.f;
    held.right[5000] = -1000.f;
    auto c = makeEffect(kRate), d = makeEffect(kRate), e = makeEffect(kRate);
    for (Effect* fx : {c.get(), d.get(), e.get()}) apply(*fx, s);
    const Stereo hit = run(*c, absurd), heldOut = run(*d, held), reference = run(*e, clean);
    EXPECT_EQ(hit.left, heldOut.left);
    EXPECT_EQ(hit.right, heldOut.right);
    EXPECT_TRUE(finiteAndNormal(hit));
    EXPECT_LE(peak(hit.left), 1.f);
    EXPECT_LE(peak(hit.right), 1.f);
    for (size_t i = 44100 * 2; i < n; ++i) {
      ASSERT_NEAR(hit.left[i], reference.left[i], 0.01f) << i;
      ASSERT_NEAR(hit.right[i], reference.right[i], 0.01f) << i;
    }
  }
}

TEST(FerrinEffect, PowerOffDelaysTheInputAndMovesNoMeter) {
  auto fx = makeEffect(kRate);
  fx->setParameter(kPower, 0.f);
  const Stereo in = music(2000, 0.9f);
  const Stereo out = run(*fx, in);
  // The plain delay writes each sample with a 1e-30 bias.
  for (size_t i = 64; i < in.size(); ++i) {
    ASSERT_EQ(out.left[i], in.left[i - 64] + 1e-30f) << i;
    ASSERT_EQ(out.right[i], in.right[i - 64] + 1e-30f) << i;
  }
  for (VstInt32 id = 26; id < 30; ++id) EXPECT_EQ(fx->getMeterValue(id), 0.f) << id;
  EXPECT_EQ(fx->getExtraMeterValue(30), 1.f);
  // On again, the meters follow the input and the output.
  fx->setParameter(kPower, 1.f);
  run(*fx, in);
  EXPECT_NEAR(fx->getMeterValue(26), peak(in.left, 1500), 0.05f);
  EXPECT_GT(fx->getMeterValue(28), 0.1f);
}

TEST(FerrinEffect, BoostValuesBetweenTheSwitchPositions) {
  // 0.3 shows "Off" but runs the limiter and the ceiling; suspend and
  // resume then show the needle at rest (level 1).
  auto fx = makeEffect(kRate);
  fx->setParameter(kBoost, 0.3f);
  char text[64];
  fx->getParameterDisplay(kBoost, text);
  EXPECT_STREQ(text, "Off");
  fx->setParameter(kGain, 1.f);
  run(*fx, constant(20000, 0.5f, 0.5f));
  EXPECT_GT(fx->getReductionLevel(), 0.9f);
  EXPECT_LT(fx->getReductionLevel(), 0.99f);
  fx->suspend();
  EXPECT_EQ(fx->getReductionLevel(), 1.f);
  fx->setParameter(kBoost, 1.f);
  fx->resume();
  EXPECT_EQ(fx->getReductionLevel(), 0.f);
}

TEST(FerrinEffect, EveryRateRunsWithTheLatencyOfItsLookAhead) {
  struct Case {
    float rate;
    VstInt32 latency;
  } cases[] = {{44100.f, 64}, {48000.f, 70}, {96000.f, 139}, {192000.f, 278}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    auto fx = makeEffect(c.rate);
    Settings s;
    s.saturation = s.tapeColor = 0.5f;
    s.reelSpeed = 0.2f;
    apply(*fx, s);
    const Stereo out = run(*fx, music(size_t(c.rate / 4), 0.9f, c.rate), 333);
    EXPECT_TRUE(finiteAndNormal(out));
    EXPECT_EQ(fx->getAeffect()->initialDelay, c.latency);
  }
  // Rates the framework refuses fall back to 44100 Hz.
  auto fx = makeEffect(8000.f);
  run(*fx, music(1000));
  EXPECT_EQ(fx->getAeffect()->initialDelay, 64);
}

TEST(FerrinEffect, SilenceAfterLoudInputIsFiniteAndFreeOfDenormals) {
  Settings s;
  s.saturation = 1.f;
  s.tapeColor = 1.f;
  s.reelSpeed = 0.f;
  s.gain = 1.f;
  for (float boost : {1.f, 0.f}) {
    s.boost = boost;
    auto fx = makeEffect(kRate);
    apply(*fx, s);
    run(*fx, music(20000, 1.f));
    const Stereo quiet = run(*fx, constant(44100 * 3, 0.f, 0.f));
    EXPECT_TRUE(finiteAndNormal(quiet)) << boost;
    EXPECT_LT(peak(quiet.left, 44100 * 2), 1e-3f) << boost;
  }
}

TEST(FerrinEffect, WildValuesAndGarbledChunksNeverBreakIt) {
  std::mt19937 random(5);
  auto fx = makeEffect(kRate);
  const float wild[] = {kNaN, -kInf, kInf, -1.f, 2.f, 1e30f, -0.3f, 0.5f};
  const Stereo in = music(512, 0.8f);
  for (VstInt32 i = 0; i < kNumParams; ++i)
    for (float v : wild) {
      fx->setParameter(i, v);
      const float back = fx->getParameter(i);
      ASSERT_TRUE(back >= 0.f && back <= 1.f) << i;
      ASSERT_TRUE(finiteAndNormal(run(*fx, in))) << i << " " << v;
    }
  for (int n = 0; n < 200; ++n) {
    std::vector<unsigned char> bytes(size_t(random() % 160));
    for (unsigned char& b : bytes) b = (unsigned char)random();
    fx->setChunk(bytes.data(), VstInt32(bytes.size()));
    ASSERT_TRUE(finiteAndNormal(run(*fx, in))) << n;
    ASSERT_LE(peak(run(*fx, in).left), 1.f);
  }
}

TEST(FerrinEffect, SettingsJumpingAndAHostThreadTearNothing) {
  auto fx = makeEffect(kRate);
  std::atomic<bool> done{false};
  std::thread host([&] {
    std::mt19937 random(11);
    for (int n = 0; !done.load(); ++n) {
      fx->setParameter(VstInt32(random() % kNumParams), float(random() % 1001) / 1000.f);
      if (n % 500 == 0) {
        void* data = nullptr;
        const VstInt32 size = fx->getChunk(&data);
        std::vector<unsigned char> copy(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        fx->setChunk(copy.data(), size);
      }
      if (n % 2000 == 0) fx->setSampleRate(n % 4000 ? 48000.f : 44100.f);
    }
  });
  std::mt19937 random(3);
  const Stereo in = music(256, 0.9f);
  bool fine = true;
  for (int block = 0; block < 600; ++block) {
    // Presets browsed and automation on the audio side too.
    if (block % 3 == 0) fx->setParameter(VstInt32(random() % kNumParams), float(random() % 1001) / 1000.f);
    const Stereo out = run(*fx, in, 256);
    fine = fine && finiteAndNormal(out) && peak(out.left) <= 1.f && peak(out.right) <= 1.f;
  }
  done = true;
  host.join();
  EXPECT_TRUE(fine);
}

TEST(FerrinEffect, SuspendAndResumeStartEveryStageAfresh) {
  Settings s;
  s.saturation = 0.7f;
  s.tapeColor = 0.8f;
  s.reelSpeed = 0.2f;
  s.gain = 0.7f;
  auto used = makeEffect(kRate), fresh = makeEffect(kRate);
  apply(*used, s);
  apply(*fresh, s);
  run(*used, music(30000, 1.f));
  used->suspend();
  used->resume();
  const Stereo in = music(4000, 0.4f);
  const Stereo a = run(*used, in), b = run(*fresh, in);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}
