// K-Compressor in process: what a host reads, the gain chain against its
// engines and the soft-knee static law, meters, bypass, rates, block
// splits, bad values and chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CKCompressorEffect.h"
#include "KMeters.h"
#include "TarnwellVendorCodes.h"
#include "k_test_support.h"

using namespace k_test;
using Fx = CKCompressorEffect;

namespace {

// Settings are applied in list order, and a value outside the range is left to setParameter to
// handle.
void setAll(Fx& fx, const std::vector<std::pair<int, float>>& settings) {
  for (const auto& s : settings) fx.setParameter(s.first, s.second);
}

}  // namespace

TEST(KCompressor, HostReadsNamesDefaultsAndPrograms) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.getAeffect()->uniqueID, id("Kcm8"));
  EXPECT_EQ(fx.getAeffect()->numParams, 11);
  EXPECT_EQ(fx.getAeffect()->numPrograms, 16);
  // 44 bytes of values plus 28 more make the 72 bytes that the chunk test expects.
  EXPECT_EQ(fx.getRecordSize(), 4 * 11 + 28);
  char text[256];
  fx.getEffectName(text);
  EXPECT_STREQ(text, "K-Compressor");
  // The SDK's vendor-specific call: no plain-value mode.
  EXPECT_EQ(fx.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 0);
  EXPECT_FALSE(fx.isPlainValueMode());

  const char* names[11] = {"Process", "Mode",    "Threshold",   "Ratio",        "Attack", "Release",
                           "MakeUp",  "Limiter", "Input Level", "Output Level", "Bypass"};
  const char* defaults[11] = {"Analog", "RMS", "-0.1 dB", "0.0:1",  "1.0 ms", "50.0 ms",
                              "0.0 dB", "OFF", "0.0 dB",  "0.0 dB", "OFF"};
  for (int i = 0; i < 11; ++i) {
    // Clearing the buffer makes a name call that writes nothing fail, rather than pass on text
    // left by the previous round.
    text[0] = 0;
    fx.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    fx.getParameterDisplay(i, text);
    EXPECT_STREQ(text, defaults[i]) << i;
    fx.getParameterLabel(i, text);
    // The buffer still holds the display text here, so the label call must really write an empty
    // string. The units are already part of the display texts.
    EXPECT_STREQ(text, "");
  }
  const char* programs[16] = {"Welcome...", "Ac Guitar 1", "Ac Guitar 2", "Ac Piano",      "Bass Guitar", "Drum 1",
                              "Drum 2",     "Kick 1",      "Kick 2",      "Pump",          "Snare 1",     "Snare 2",
                              "Snare 3",    "Vocal 1",     "Vocal 2",     "Vocal Follower"};
  for (int p = 0; p < 16; ++p) {
    ASSERT_TRUE(fx.getProgramNameIndexed(0, p, text));
    EXPECT_STREQ(text, programs[p]);
  }
  // "Ac Piano" applies its row when selected.
  fx.setProgram(3);
  // No blocks are running, so the program's values can be read straight after the switch. They are
  // compared exactly, as the row is stored in the same float type.
  const float piano[11] = {1, 1, 0.42f, 0.57f, 0.07f, 0.21f, 0.16f, 1, 0.5f, 0.5f, 0};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(fx.getParameter(i), piano[i]) << i;
  fx.getProgramName(text);
  EXPECT_STREQ(text, "Ac Piano");
}

TEST(KCompressor, DisplayTextsFollowTheirLaws) {
  Fx fx(nullptr);
  // Threshold shows -100x dB, Ratio 10x and the levels 48x - 24 dB. Attack and Release are square
  // laws, so half travel is far below half the time: Attack at 0.5 is 1 + 499 * 0.25 = 125.75 ms.
  const TextRow rows[] = {
      {Fx::kProcess, 0.01f, "Digital"},  // any value above 0 switches on
      {Fx::kProcess, 0.f, "Analog"},      {Fx::kMode, 1.f, "PEAK"},       {Fx::kThreshold, 0.5f, "-50.0 dB"},
      {Fx::kThreshold, 1.f, "-100.0 dB"}, {Fx::kRatio, 0.45f, "4.5:1"},   {Fx::kRatio, 1.f, "10.0:1"},
      {Fx::kAttack, 0.4f, "80.8 ms"},                                      // 1 + 499 * 0.16
      {Fx::kAttack, 1.f, "500 ms"},       {Fx::kRelease, 0.2f, "248 ms"},  // 50 + 4950 * 0.04
      {Fx::kRelease, 0.05f, "62.4 ms"},   {Fx::kMakeUp, 0.25f, "3.0 dB"},  // 24 * 0.25^1.5
      {Fx::kMakeUp, 1.f, "24.0 dB"},      {Fx::kLimiter, 0.01f, "ON"},    {Fx::kInputLevel, 0.f, "-24.0 dB"},
      {Fx::kOutputLevel, 1.f, "24.0 dB"}, {Fx::kBypass, 1.f, "ON"},
  };
  expectTexts(fx, rows, sizeof rows / sizeof rows[0]);
  EXPECT_EQ(fx.getParameter(Fx::kProcess), 0.f);
  fx.setParameter(Fx::kLimiter, 0.01f);
  EXPECT_EQ(fx.getParameter(Fx::kLimiter), 1.f);  // the kept flag
}

// The chain is input level, the selected engine with the Mode flag, output
// level: the same samples through the engines themselves give the same
// output, for every engine, detector and level.
TEST(KCompressor, ChainIsLevelEngineLevel) {
  struct Case {
    float process, mode, input, output;
  };
  // Process picks the digital engine when nonzero and the analog one at 0. The levels pair
  // opposite gains: 0.75 and 0.25 are +12 and -12 dB, 0 and 1 are -24 and +24 dB.
  const Case cases[] = {{1, 0, 0.5f, 0.5f}, {1, 1, 0.75f, 0.25f}, {0, 0, 0.5f, 0.5f}, {0, 1, 0.f, 1.f}};
  const Stereo input = testSignal(20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "process " << c.process << " mode " << c.mode);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kProcess, c.process},
                {Fx::kMode, c.mode},
                {Fx::kThreshold, 0.5f},
                {Fx::kRatio, 0.6f},
                {Fx::kAttack, 0.1f},
                {Fx::kRelease, 0.2f},
                {Fx::kMakeUp, 0.1f},
                {Fx::kInputLevel, c.input},
                {Fx::kOutputLevel, c.output}});
    const Stereo out = run(fx, input, 512);
    CCompressor digital(44100, CCompressor::Form::KCompressor);
    CDynamics analog(44100, CDynamics::Form::KCompressor);
    // Each row is the engine's parameter number, low end, high end and curve exponent, and the
    // matching position comes from values. Attack at 0.1 is 1 + 499 * 0.1^2 = 5.99 ms and Release
    // at 0.2 is 50 + 4950 * 0.2^2 = 248 ms.
    const float settings[5][4] = {{1, 0, 0, 1}, {2, 1, 10, 2}, {3, 1, 500, 2}, {4, 50, 5000, 2}, {5, 0, 0, 1.5f}};
    const float values[5] = {0.5f, 0.6f, 0.1f, 0.2f, 0.1f};
    for (int k = 0; k < 5; ++k) {
      // The position is the fourth argument and the exponent the fifth, so the table's last column
      // moves behind the value. Both engines are set alike, though a case runs just one of them.
      digital.setParam((int)settings[k][0], settings[k][1], settings[k][2], values[k], settings[k][3]);
      analog.setParam((int)settings[k][0], settings[k][1], settings[k][2], values[k], settings[k][3]);
    }
    const float gIn = std::pow(10.f, (48.f * c.input - 24.f) / 20.f);
    const float gOut = std::pow(10.f, (48.f * c.output - 24.f) / 20.f);
    for (size_t n = 0; n < input.size(); ++n) {
      const float in[2] = {input.left[n], input.right[n]};
      const float got[2] = {out.left[n], out.right[n]};
      for (int ch = 0; ch < 2; ++ch) {
        // The effect adds the same tiny offset ahead of its input gain, which keeps digital
        // silence from being an exact zero inside the engines.
        float x = gIn * (in[ch] + 1e-18f);
        if (c.process != 0)
          digital.process(ch, c.mode, x, &x);
        else
          analog.process(ch, c.mode, x, &x);
        // The tolerance is absolute up to full scale and relative above it, because the +24 dB
        // output level can take samples well past 1.
        ASSERT_NEAR(got[ch], gOut * x, 1e-5f * std::max(1.f, std::fabs(gOut * x))) << "frame " << n;
      }
    }
  }
}

// Digital engine, RMS detector, DC input: above the knee the gain is
// 10^((T - L) * (R - 1) / R / 20) with T = -59 x dB, R = 1 + 9 r^2 and L the
// detector's level, half the amplitude (the ring holds a quarter of each
// square); below the knee it is 1.
TEST(KCompressor, DigitalStaticCurveFollowsTheSoftKneeLaw) {
  struct Case {
    float threshold, ratio, amplitude;
  };
  // The last case lies below the knee: L is 20 log10(0.005) = -46.0 dB and T - 10 is -39.5 dB, so
  // the gain stays 1. The others lie above it.
  const Case cases[] = {
      {0.5f, 1.f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.8f, 1.f, 0.2f}, {0.3f, 0.7f, 0.9f}, {0.5f, 1.f, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " " << c.ratio << " " << c.amplitude);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kProcess, 1}, {Fx::kThreshold, c.threshold}, {Fx::kRatio, c.ratio}});
    // One second of constant input lets the detector and gain settle, so the last frame can stand
    // for the static curve.
    const Stereo out = run(fx, constant(44100, c.amplitude, c.amplitude), 512);
    // The engine's scale is not that of the text: position 0.5 shows -50.0 dB but gives T = -29.5
    // dB here.
    const double T = -59.0 * c.threshold;
    const double R = 1.0 + 9.0 * c.ratio * c.ratio;
    const double L = 20.0 * std::log10(0.5 * c.amplitude);
    double expected = 1.0;
    // For the first case T = -29.5, R = 10 and L = -12.04, so the exponent is -17.46 * 0.9 / 20 =
    // -0.786 and the gain 0.164.
    if (L >= T + 10.0) expected = std::pow(10.0, (T - L) * (R - 1.0) / R / 20.0);
    // The knee reaches 10 dB to either side of T, and neither formula holds inside it. This stops
    // a newly added case from being judged by the wrong one.
    ASSERT_TRUE(L >= T + 10.0 || L <= T - 10.0);
    EXPECT_NEAR(out.left.back() / c.amplitude, expected, 0.02 * expected);
    EXPECT_NEAR(out.right.back() / c.amplitude, expected, 0.02 * expected);
    // The gain meters read what the engine returns: the reduction scaled by
    // 1 - q, q a quarter of the attack coefficient (1 ms: e^(ln 0.01 / 44.1)).
    const double q = 0.25 * std::exp(std::log(0.01) / 44.1);
    EXPECT_NEAR(fx.getParameter(Fx::kMeterGainLeft), expected * (1.0 - q) + q, 0.02);
  }
}

// A longer attack reaches 90 % of the final reduction later, on either
// engine; a longer release recovers later.
TEST(KCompressor, AttackAndReleaseTimesOrderTheStepResponse) {
  for (float process : {0.f, 1.f}) {
    SCOPED_TRACE(process);
    // Returns how many frames after the step the gain needs to come within 10 % of its total
    // change. Rising runs step from the fresh effect to 0.8. Falling runs hold 0.8 for one second,
    // then drop to 0.02.
    auto settle = [&](float attack, float release, bool up) {
      Fx fx(nullptr);
      setAll(fx, {{Fx::kProcess, process},
                  {Fx::kThreshold, 0.6f},
                  {Fx::kRatio, 1.f},
                  {Fx::kAttack, attack},
                  {Fx::kRelease, release}});
      Stereo in = constant(88200, 0.8f, 0.8f);
      if (!up)
        for (size_t n = 44100; n < in.size(); ++n) in.left[n] = in.right[n] = 0.02f;
      const Stereo out = run(fx, in, 64);
      const size_t from = up ? 0 : 44100;
      const double level = up ? 0.8 : 0.02;
      // The final gain is taken from the last frame, so the settling point is relative to what
      // this run reached, not to a computed curve.
      const double final = out.left.back() / level;
      // A fresh effect starts from unity gain. For the release the start is the reduced gain on
      // the last loud frame, measured against that frame's own level of 0.8.
      const double start = up ? 1.0 : out.left[from - 1] / 0.8;
      for (size_t n = from; n < out.size(); ++n)
        if (std::fabs(out.left[n] / level - final) <= 0.1 * std::fabs(start - final)) return n - from;
      // The last frame matches its own gain exactly, so this is reached only if the output is not
      // a number.
      return out.size();
    };
    // Attack positions 0.05, 0.5 and 1 are about 2.2, 126 and 500 ms. Release positions 0.1 and
    // 0.6 are 99.5 and 1832 ms.
    EXPECT_LT(settle(0.05f, 0.1f, true), settle(0.5f, 0.1f, true));
    EXPECT_LT(settle(0.5f, 0.1f, true), settle(1.f, 0.1f, true));
    EXPECT_LT(settle(0.05f, 0.1f, false), settle(0.05f, 0.6f, false));
  }
}

TEST(KCompressor, MetersRiseAtOnceAndFallTwentyDecibelsIn800Ms) {
  Fx fx(nullptr);
  fx.setParameter(Fx::kProcess, 1);
  Stereo in(35281);
  in.left[0] = 1.f;
  in.right[0] = -0.5f;
  Stereo first(1);
  first.left[0] = 1.f;
  first.right[0] = -0.5f;
  // A block of one frame lets the meters be read at their peak, before any fall.
  run(fx, first, 1);
  EXPECT_FLOAT_EQ(fx.getParameter(Fx::kMeterInputLeft), 1.f);
  // The meters report level^0.485, so 0.5 reads about 0.715. The right input is negative and must
  // still register.
  EXPECT_FLOAT_EQ(fx.getParameter(Fx::kMeterInputRight), std::pow(0.5f, 0.485f));  // magnitudes
  EXPECT_EQ(fx.getParameter(15), 0.f);
  run(fx, Stereo(35280), 512);  // 0.8 s at 44100 Hz
  // 20 dB down is a level of 0.1, which reads 0.1^0.485 = 0.327.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterInputLeft), std::pow(0.1f, 0.485f), 1e-3);
  // The output meter gets a wider tolerance because its peak has passed through the engine and
  // need not be exactly 1.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterOutputLeft), std::pow(0.1f * std::fabs(1.f), 0.485f), 2e-2);
}

TEST(KCompressor, BypassPassesTheInputAndLetsMetersFall) {
  Fx fx(nullptr);
  // With +24 dB of input level and heavy compression, a processed sample could hardly be mistaken
  // for a bypassed one.
  setAll(fx, {{Fx::kProcess, 1}, {Fx::kThreshold, 0.8f}, {Fx::kRatio, 1}, {Fx::kInputLevel, 1}});
  run(fx, constant(4410, 0.5f, 0.5f), 512);
  const float before = fx.getParameter(Fx::kMeterOutputLeft);
  fx.setParameter(Fx::kBypass, 0.3f);
  const Stereo in = testSignal(4410);
  const Stereo out = run(fx, in, 100);
  for (size_t n = 0; n < in.size(); ++n) {
    // The offset stays in the bypassed signal. It is lost in rounding for ordinary samples and
    // shows only where the input is zero or nearly so.
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f);
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f);
  }
  const float fall = (float)kmeter::fallCoefficient(44100);
  // While bypassed, the gain meters rest one fall step below unity rather than at exactly 1.
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainLeft), fall);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGainRight), fall);
  // 0.1 s of falling: 2.5 dB.
  const double raw = std::pow(before, 1.0 / 0.485) * std::pow(10.0, -2.5 / 20.0);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterOutputLeft), std::pow(raw, 0.485), 1e-3);
}

TEST(KCompressor, LimiterHoldsFullScale) {
  for (float limiter : {0.f, 1.f}) {
    Fx fx(nullptr);
    setAll(fx, {{Fx::kOutputLevel, 1.f}, {Fx::kLimiter, limiter}, {Fx::kProcess, 1}});
    // The output level of 1 is +24 dB, a factor of 15.8, so the tone goes far beyond full scale
    // unless the limiter acts after that gain.
    const Stereo out = run(fx, sine(8820, 200, 0.5), 512);
    if (limiter != 0)
      EXPECT_LE(std::max(peak(out.left), peak(out.right)), 1.f + 1e-6f);
    else
      EXPECT_GT(peak(out.left), 2.f);
  }
}

TEST(KCompressor, RatesBelow44100RunAs44100) {
  Fx low(nullptr), ref(nullptr);
  low.setSampleRate(22050);
  ref.setSampleRate(44100);
  // The raised rate feeds the meters' fall as well as the engines, so both are compared before the
  // audio.
  EXPECT_EQ(low.getInternalRate(), 44100);
  EXPECT_EQ(low.getMeterFall(), ref.getMeterFall());
  for (float process : {0.f, 1.f}) {
    // The same two effects serve both passes and carry their state over. That is harmless, as both
    // have had identical input and settings.
    for (Fx* fx : {&low, &ref})
      setAll(*fx, {{Fx::kProcess, process},
                   {Fx::kThreshold, 0.6f},
                   {Fx::kRatio, 0.8f},
                   {Fx::kAttack, 0.2f},
                   {Fx::kRelease, 0.3f},
                   {Fx::kLimiter, 1},
                   {Fx::kOutputLevel, 0.8f}});
    const Stereo in = testSignal(20000);
    const Stereo a = run(low, in, 256), b = run(ref, in, 256);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
  }
}

TEST(KCompressor, BlockSizeDoesNotChangeTheOutput) {
  const Stereo in = testSignal(30000);
  for (float process : {0.f, 1.f}) {
    std::vector<Stereo> outs;
    for (int block : {1, 64, 512, 4096}) {
      // A fresh effect for each block size gives all runs the same starting state, so exact
      // equality can be asked for.
      Fx fx(nullptr);
      setAll(fx, {{Fx::kProcess, process},
                  {Fx::kMode, 1},
                  {Fx::kThreshold, 0.6f},
                  {Fx::kRatio, 0.8f},
                  {Fx::kAttack, 0.1f},
                  {Fx::kLimiter, 1},
                  {Fx::kOutputLevel, 0.9f}});
      outs.push_back(run(fx, in, block));
    }
    // Blocks of one frame are the reference: anything updated per block instead of per frame would
    // make the longer blocks differ.
    for (size_t k = 1; k < outs.size(); ++k) {
      EXPECT_EQ(outs[k].left, outs[0].left);
      EXPECT_EQ(outs[k].right, outs[0].right);
    }
  }
}

TEST(KCompressor, SilenceAfterLoudStaysFiniteAtEveryRate) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    for (float process : {0.f, 1.f}) {
      SCOPED_TRACE(testing::Message() << rate << " " << process);
      Fx fx(nullptr);
      fx.setSampleRate((float)rate);
      // Input level and makeup at the top drive the engines and limiter hard, so the silence that
      // follows starts from large internal values and has long decays to run through.
      setAll(fx, {{Fx::kProcess, process},
                  {Fx::kThreshold, 0.7f},
                  {Fx::kRatio, 1},
                  {Fx::kLimiter, 1},
                  {Fx::kInputLevel, 1},
                  {Fx::kMakeUp, 1}});
      const Stereo out = run(fx, loudThenSilent((size_t)rate / 2, (size_t)rate * 2, rate), 512);
      EXPECT_TRUE(allFiniteAndNormal(out));
      // The loop relies on the meter indices being consecutive from the first input meter to the
      // last gain meter.
      for (int m = Fx::kMeterInputLeft; m <= Fx::kMeterGainRight; ++m) {
        const float v = fx.getParameter(m);
        EXPECT_TRUE(std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL) << m;
      }
    }
  }
}

TEST(KCompressor, SingleInputFeedsBothChannels) {
  Fx fx(nullptr);
  fx.setParameter(Fx::kProcess, 1);
  const Stereo in = testSignal(2048);
  Stereo out(2048);
  // The array holds a single pointer, so processBlock must go by the input count of 1 and not read
  // a second entry.
  float* ins[1] = {const_cast<float*>(in.left.data())};
  float* outs[2] = {out.left.data(), out.right.data()};
  fx.processBlock(ins, outs, 2048, 1, 2);
  EXPECT_EQ(out.left, out.right);
}

TEST(KCompressor, WhileBlocksRunTheProgramRecordTakesAHostsValueAtOnce) {
  Fx fx(nullptr);
  AEffect* e = fx.getAeffect();
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.f);
  // The effect must be switched on and have run a block before the changes below, so that they are
  // queued for the next block rather than applied directly.
  hostBlock(fx);
  // Calls through the AEffect take the host's route. Reading back that way gives the value waiting
  // to be applied, while fx.getParameter gives the one in use.
  e->setParameter(e, Fx::kThreshold, 0.4f);
  e->setParameter(e, Fx::kRatio, 3.f);  // held to 1, in the record too
  EXPECT_EQ(fx.getBank().values(0)[Fx::kThreshold], 0.4f);
  EXPECT_EQ(fx.getBank().values(0)[Fx::kRatio], 1.f);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.001f);  // the DSP's value until the next block
  EXPECT_EQ(e->getParameter(e, Fx::kThreshold), 0.4f);
  hostBlock(fx);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);

  // Another program and back: the record kept the change.
  e->dispatcher(e, effSetProgram, 0, 3, nullptr, 0.f);
  hostBlock(fx);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), fx.getBank().values(3)[Fx::kThreshold]);
  e->dispatcher(e, effSetProgram, 0, 0, nullptr, 0.f);
  hostBlock(fx);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);
  EXPECT_EQ(fx.getParameter(Fx::kRatio), 1.f);
}

TEST(KCompressor, WhileBlocksRunARefusedValueLeavesTheValuePendingForTheNextBlock) {
  Fx fx(nullptr);
  AEffect* e = fx.getAeffect();
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.f);
  hostBlock(fx);
  e->setParameter(e, Fx::kThreshold, 0.4f);
  // The refused NaN must neither overwrite nor cancel the 0.4 that is still waiting. The record
  // and the host's reading both keep it.
  e->setParameter(e, Fx::kThreshold, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fx.getBank().values(0)[Fx::kThreshold], 0.4f);
  EXPECT_EQ(e->getParameter(e, Fx::kThreshold), 0.4f);
  hostBlock(fx);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);
  // With nothing pending the refused value still changes nothing.
  e->setParameter(e, Fx::kThreshold, std::numeric_limits<float>::quiet_NaN());
  hostBlock(fx);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);
  EXPECT_EQ(e->getParameter(e, Fx::kThreshold), 0.4f);
}

TEST(KCompressor, ForeignIndicesAndBadValuesChangeNothingHarmful) {
  Fx fx(nullptr);
  const std::vector<float> before(fx.getBank().values(0), fx.getBank().values(0) + 11);
  // 11 is the first index past the parameters and -1 lies before them. Either one written
  // unchecked would land outside the eleven values.
  fx.submitParameter(11, 0.7f);
  fx.submitParameter(-1, 0.7f);
  EXPECT_EQ(std::vector<float>(fx.getBank().values(0), fx.getBank().values(0) + 11), before);
  char text[64] = "untouched";
  fx.getParameterDisplay(11, text);
  // A foreign index leaves the caller's buffer alone, so a caller must preset its text.
  EXPECT_STREQ(text, "untouched");

  const float nan = std::numeric_limits<float>::quiet_NaN();
  fx.setParameter(Fx::kThreshold, 0.4f);
  // NaN keeps the previous value, unlike finite values out of range, which are held to the nearest
  // end.
  fx.setParameter(Fx::kThreshold, nan);
  EXPECT_EQ(fx.getParameter(Fx::kThreshold), 0.4f);
  fx.setParameter(Fx::kInputLevel, 50.f);
  EXPECT_EQ(fx.getParameter(Fx::kInputLevel), 1.f);
  fx.setParameter(Fx::kOutputLevel, -3.f);
  EXPECT_EQ(fx.getParameter(Fx::kOutputLevel), 0.f);
  // Odd parameters get NaN and even ones infinity. Whatever each then holds, the audio must stay
  // finite and free of subnormals.
  for (int i = 0; i < 11; ++i) fx.setParameter(i, i % 2 ? nan : std::numeric_limits<float>::infinity());
  EXPECT_TRUE(allFiniteAndNormal(run(fx, testSignal(8000), 512)));
}

TEST(KCompressor, ChunksRoundTripAndGarbledOnesStaySafe) {
  Fx source(nullptr);
  source.setProgram(6);
  // One value is moved away from the program's own, so the round trip has to carry the edit and
  // not just the program.
  source.setParameter(Fx::kInputLevel, 0.6f);
  void* data = nullptr;
  const VstInt32 size = source.getChunk(&data);
  ASSERT_EQ(size, 72);
  // The bytes are copied out at once, so the later comparison does not depend on how long the
  // effect keeps its buffer.
  const std::vector<uint8_t> bytes((uint8_t*)data, (uint8_t*)data + size);

  Fx target(nullptr);
  EXPECT_EQ(target.setChunk((void*)bytes.data(), size), 1);
  EXPECT_EQ(target.getProgram(), 1);  // restored into program 1
  void* back = nullptr;
  ASSERT_EQ(target.getChunk(&back), 72);
  EXPECT_EQ(std::vector<uint8_t>((uint8_t*)back, (uint8_t*)back + 72), bytes);
  EXPECT_EQ(target.getParameter(Fx::kInputLevel), 0.6f);

  std::vector<uint8_t> longer(bytes);
  // One byte too many, 73 instead of 72, is enough for the chunk to be refused.
  longer.push_back(0);
  Fx refused(nullptr);
  EXPECT_EQ(refused.setChunk(longer.data(), (VstInt32)longer.size()), 0);

  std::vector<uint8_t> garbled(72);
  // The bytes follow a fixed pattern cut to 8 bits, 13, 110, 207, 48 and so on, so a failure can
  // be repeated. The first four are then replaced with a NaN.
  for (size_t k = 0; k < garbled.size(); ++k) garbled[k] = (uint8_t)(k * 97 + 13);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(garbled.data(), &nan, 4);
  Fx g(nullptr);
  // A chunk of the right size is accepted whatever it contains, so the values have to be brought
  // into range while loading.
  EXPECT_EQ(g.setChunk(garbled.data(), 72), 1);
  for (int i = 0; i < 11; ++i) {
    const float v = g.getParameter(i);
    // Both comparisons are false for NaN, so this check catches it along with values out of range.
    EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
  }
  EXPECT_TRUE(allFiniteAndNormal(run(g, testSignal(8000), 512)));
}
