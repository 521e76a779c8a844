// K-Channel in process: identity, names, texts and programs; the routing
// switches, gains and equaliser sections against their laws; compressor
// placement, colour stage, bypass and meters; plain-value steps, block
// splits, rates, silence after loud input and wild values and chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CKChannelEffect.h"
#include "ChannelTestSupport.h"
#include "KMeters.h"
#include "TarnwellVendorCodes.h"
#include "k_sepia_test_support.h"

using ksepia_test::Stereo;
using Fx = CKChannelEffect;

namespace {

// Sets the rate before resume, as a host would, and returns an effect at its first program with no
// host callback behind it.
std::unique_ptr<Fx> makeEffect(float rate = 44100.f) {
  std::unique_ptr<Fx> fx(new Fx(nullptr));
  fx->setSampleRate(rate);
  fx->resume();
  return fx;
}

// Sends a single 1 through the left channel with the right silent and returns the left output.
// Whatever the effect still holds from earlier audio would be added to the result, so callers use
// a fresh effect or suspend it first. The 32768 samples last about 0.74 s at 44.1 kHz, long enough
// for low-frequency tails to die away.
std::vector<float> impulseResponse(Fx& fx, size_t n = 32768) {
  Stereo in(n);
  in.left[0] = 1.f;
  return ksepia_test::run(fx, in, 4096).left;
}

// The shared equaliser's pass sections: cookbook forms whose alpha takes
// the bandwidth through the circular sine.
channel_test::Section passSection(bool high, double f, double bw, double rate) {
  const double w = 2 * M_PI * f / rate, sn = std::sin(w), cs = std::cos(w);
  // For 100 Hz at 44.1 kHz and a bandwidth of 1.95, w is 0.01425 and the inner sine is sin(0.676)
  // = 0.626, so alpha is about 0.0089. The usual hyperbolic sine would give 0.728 in its place and
  // a visibly different curve.
  const double alpha = sn * std::sin(std::log(2.0) * (bw / sn) * w * 0.5);
  if (high) return {(1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
  return {(1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
}

// Returns the parameter's text as a string, so that a failed comparison prints both texts. The
// buffer starts zeroed and is far longer than the texts compared here.
std::string display(Fx& fx, int index) {
  char text[256] = {0};
  fx.getParameterDisplay(index, text);
  return text;
}

}  // namespace

TEST(KChannelEffect, IdentityProgramsAndChunk) {
  auto fx = makeEffect();
  char text[256] = {0};
  fx->getEffectName(text);
  EXPECT_STREQ(text, "K-Channel");
  fx->getProductString(text);
  EXPECT_STREQ(text, "K-Channel");
  EXPECT_EQ(fx->getAeffect()->uniqueID, ksepia_test::id("Kch8"));
  EXPECT_EQ(fx->getAeffect()->numParams, 47);
  EXPECT_EQ(fx->getAeffect()->numPrograms, 6);
  EXPECT_EQ(fx->getAeffect()->numInputs, 2);
  EXPECT_EQ(fx->getAeffect()->numOutputs, 2);
  EXPECT_EQ(fx->getProgram(), 0);
  void* chunk = nullptr;
  // 216 bytes are 54 four-byte values, more than the 47 parameters. The garbled chunk in the last
  // test is built to the same size.
  EXPECT_EQ(fx->getChunk(&chunk), 216);
  const char* names[] = {"Welcome...", "BoomBox", "Car Bruise", "Compressed and Bright", "Nice and Punchy",
                         "Warm Vocal"};
  for (int p = 0; p < 6; ++p) {
    fx->getProgramNameIndexed(0, p, text);
    EXPECT_STREQ(text, names[p]);
  }
  struct Name {
    int index;
    const char* name;
  };
  const Name rows[] = {{0, "HPF Freq"},   {17, "Band C BW"},     {22, "CP PreEQ"}, {31, "DS Freq"},
                       {36, "Gate Threshold"}, {44, "Mode"}, {46, "Bypass"}};
  for (const Name& r : rows) {
    // Cleared on each pass so that a name left by the previous row cannot satisfy the comparison.
    std::memset(text, 0, sizeof(text));
    fx->getParameterName(r.index, text);
    EXPECT_STREQ(text, r.name);
  }
  // Unknown indexes get empty texts, not what the buffer held.
  for (int index : {47, 52, -1}) {
    std::strcpy(text, "stale");
    fx->getParameterName(index, text);
    EXPECT_STREQ(text, "") << index;
    std::strcpy(text, "stale");
    fx->getParameterDisplay(index, text);
    EXPECT_STREQ(text, "") << index;
  }
}

TEST(KChannelEffect, TextsAtTheDefaultsAndAtSteps) {
  auto fx = makeEffect();
  struct Row {
    int index;
    const char* text;
  };
  // Texts of the first program as a new effect shows them, before any parameter is set.
  const Row defaults[] = {{0, "Off"},         {1, "Off"},       {2, "OFF"},       {4, "0.0 dB"},
                          {5, "63.1"},        {8, "101.0"},     {9, "1.0"},       {12, "1100.0"},
                          {16, "3200.0"},     {17, "0.8"},      {20, "4750.0"},   {22, "Post EQ"},
                          {23, "-35.9 dB"},   {24, "2.0:1"},    {25, "51 ms"},    {26, "509 ms"},
                          {27, "12.0"},       {28, "RMS"},      {31, "2.5 Khz"},  {32, "0.0 dB"},
                          {36, "-2.6 dB"},    {38, "100 ms"},   {39, "50.0"},     {42, "L/R"},
                          {43, "Normal"},     {44, "Clean"},    {46, "OFF"}};
  for (const Row& r : defaults) EXPECT_EQ(display(*fx, r.index), r.text) << r.index;

  // Step parameters scale by their last step and drop the fraction: for the high-pass 0.05 * 17 =
  // 0.85 is still step 0, "Off", while 0.06 * 17 = 1.02 is step 1, "20Hz". Phase does the same
  // with 3 and mode with 4. The gain in the last row shows tenths, 0.67 * 48 - 24 = 8.16, although
  // the gain applied is a whole number of decibels.
  const ksepia_test::TextRow steps[] = {
      {0, 0.05f, "Off"},     {0, 0.06f, "20Hz"},     {0, 1.f, "860Hz"},     {1, 0.06f, "17Khz"},
      {1, 1.f, "620hz"},     {43, 1.f, "Invert R"},  {43, 0.34f, "Invert"}, {44, 0.25f, "Warm"},
      {44, 1.f, "Hard"},     {22, 1.f, "Pre EQ"},    {28, 0.2f, "PEAK"},    {42, 1.f, "R/L"},
      {24, 1.f, "10.0:1"},   {31, 1.f, "12.0 Khz"},  {20, 0.11f, "1990.0"}, {17, 1.f, "1.5"},
      {25, 1.f, "500 ms"},   {26, 1.f, "5000 ms"},   {7, 0.67f, "8.2 dB"}};
  ksepia_test::expectTexts(*fx, steps, sizeof(steps) / sizeof(steps[0]));
}

TEST(KChannelEffect, StepParametersPickTheirListsAndPlainValuesArriveAsSteps) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kHpfFreq, 0.05f);
  EXPECT_FALSE(fx->highPassOn());
  fx->setParameter(Fx::kHpfFreq, 0.06f);
  EXPECT_TRUE(fx->highPassOn());
  EXPECT_EQ(fx->highPassHz(), 20.f);
  // Values in the middle of a step keep rounding out of the result. The last one, 17.5 / 17, lies
  // above 1 and must still pick the last frequency.
  for (int s = 1; s <= 17; ++s) {
    fx->setParameter(Fx::kLpfFreq, (s + 0.5f) / 17.f);
    EXPECT_EQ(fx->lowPassHz(), Fx::kLpfHz[s - 1]);
  }
  fx->setParameter(Fx::kLpfFreq, 0.f);
  EXPECT_FALSE(fx->lowPassOn());
  EXPECT_EQ(fx->lowPassHz(), 620.f);  // the last frequency stays

  // From here on, step parameters take the step number itself instead of a value in 0..1.
  EXPECT_EQ(fx->dispatcher(effVendorSpecific, kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  ASSERT_TRUE(fx->isPlainValueMode());
  fx->setParameter(Fx::kHpfFreq, 5.f);
  // The small 0.0001 lifts the stored value clear of the step's edge: 0.2942 * 17 = 5.0017, so
  // dropping the fraction gives 5 and cannot slip to 4.
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kHpfFreq), (float)(5 * 0.05882353f + 0.0001));
  EXPECT_EQ(fx->highPassHz(), 60.f);
  for (int s = 0; s <= 17; ++s) {
    fx->setParameter(Fx::kLpfFreq, (float)s);
    EXPECT_EQ(fx->lowPassOn(), s > 0) << s;
    if (s > 0) {
      EXPECT_EQ(fx->lowPassHz(), Fx::kLpfHz[s - 1]) << s;
    }
  }
  // A step past the end is held at the last one.
  fx->setParameter(Fx::kMode, 9.f);
  EXPECT_EQ(display(*fx, Fx::kMode), "Hard");
  fx->setParameter(Fx::kPhase, 3.f);
  EXPECT_EQ(fx->phaseStep(), 3.f);
  // Other parameters stay normalised.
  fx->setParameter(Fx::kInGain, 0.76f);
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kInGain), 0.76f);
}

TEST(KChannelEffect, RoutingSwitchesMoveAndInvertChannels) {
  struct Case {
    int index;
    float value;
    float outL, outR;
  };
  // Input L = 0.5, R = -0.25, everything else at the defaults (0 dB through).
  const Case cases[] = {{Fx::kSwap, 1.f, -0.25f, 0.5f},  {Fx::kPhase, 0.34f, -0.5f, 0.25f},
                        {Fx::kPhase, 0.67f, -0.5f, -0.25f}, {Fx::kPhase, 1.f, 0.5f, 0.25f},
                        {Fx::kMono, 1.f, 0.125f, 0.125f}, {Fx::kPhase, 0.f, 0.5f, -0.25f}};
  for (const Case& c : cases) {
    // A new effect for each row, so that one switch does not carry over into the next.
    auto fx = makeEffect();
    fx->setParameter(c.index, c.value);
    const Stereo out = ksepia_test::run(*fx, ksepia_test::constant(64, 0.5f, -0.25f), 64);
    EXPECT_FLOAT_EQ(out.left[63], c.outL) << c.index << " " << c.value;
    EXPECT_FLOAT_EQ(out.right[63], c.outR) << c.index << " " << c.value;
  }
  // Mono with L = 1 and R = 0.
  auto fx = makeEffect();
  fx->setParameter(Fx::kMono, 1.f);
  const Stereo out = ksepia_test::run(*fx, ksepia_test::constant(8, 1.f, 0.f), 8);
  EXPECT_FLOAT_EQ(out.left[7], 0.5f);
  EXPECT_FLOAT_EQ(out.right[7], 0.5f);
}

TEST(KChannelEffect, GainsAreWholeDecibels) {
  struct Case {
    float in, out;
    double db;
  };
  // A gain is int(x * 48.99) - 24 decibels: 0.76 gives int(37.23) - 24 = 13, 0.1 gives int(4.899)
  // - 24 = -20, and 1 gives exactly 24. The two gains add up, so the fourth row expects 24 - 10 =
  // 14.
  const Case cases[] = {{0.5f, 0.5f, 0}, {0.76f, 0.5f, 13}, {0.f, 0.5f, -24}, {1.f, 0.3f, 24 + (int)(0.3f * 48.99f) - 24},
                        {0.5f, 0.1f, (int)(0.1f * 48.99f) - 24}};
  for (const Case& c : cases) {
    auto fx = makeEffect();
    fx->setParameter(Fx::kInGain, c.in);
    fx->setParameter(Fx::kOutGain, c.out);
    const Stereo out = ksepia_test::run(*fx, ksepia_test::constant(16, 0.01f, 0.01f), 16);
    EXPECT_NEAR(20 * std::log10(out.left[15] / 0.01), c.db, 1e-4) << c.in << " " << c.out;
  }
}

TEST(KChannelEffect, EqualiserSectionsMeetTheirLaws) {
  for (float rate : {44100.f, 96000.f}) {
    // Peaking bands give exactly their whole-decibel gain at their centre.
    struct Peak {
      int insert, gain, freq;
      float gainX, freqX;
      double hz, db;
    };
    // The expected values follow the parameter laws. Band A sits at 570 * 0.58 + 30 = 360.6 Hz,
    // and its 0.67 gives int(32.82) - 24 = 8 dB. For bands B and C, 0.25 and 0.9 give -12 and +20
    // dB.
    const Peak peaks[] = {{Fx::kBandAInsert, Fx::kBandAGain, Fx::kBandAFreq, 0.67f, 0.58f, 570 * 0.58 + 30, 8},
                          {Fx::kBandBInsert, Fx::kBandBGain, Fx::kBandBFreq, 0.25f, 0.5f, 3050, -12},
                          {Fx::kBandCInsert, Fx::kBandCGain, Fx::kBandCFreq, 0.9f, 0.3f, 17400 * 0.3 + 600, 20}};
    for (const Peak& p : peaks) {
      auto fx = makeEffect(rate);
      // Both switches are needed: the master equaliser and the band's own insert.
      fx->setParameter(Fx::kMasterEq, 1.f);
      fx->setParameter(p.insert, 1.f);
      fx->setParameter(p.gain, p.gainX);
      fx->setParameter(p.freq, p.freqX);
      const auto h = impulseResponse(*fx);
      EXPECT_NEAR(channel_test::responseDb(h, p.hz, rate), p.db, 0.02) << p.hz << " at " << rate;
      // Well below the centre the band must leave the signal almost alone.
      EXPECT_NEAR(channel_test::responseDb(h, 20.0, rate), 0.0, 0.3) << p.hz;
    }
    // Shelves: the whole gain at the far end, none at the other.
    {
      auto fx = makeEffect(rate);
      fx->setParameter(Fx::kMasterEq, 1.f);
      fx->setParameter(Fx::kLoShelfInsert, 1.f);
      // int(0.61 * 48.99) = int(29.88) = 29, and 29 - 24 = 5.
      fx->setParameter(Fx::kLoShelfGain, 0.61f);  // +5 dB
      fx->setParameter(Fx::kLoShelfFreq, 0.48f);  // 202.4 Hz
      const auto h = impulseResponse(*fx);
      EXPECT_NEAR(channel_test::responseDb(h, 2.0, rate), 5.0, 0.05);
      EXPECT_NEAR(channel_test::responseDb(h, 15000.0, rate), 0.0, 0.05);
    }
    // Pass sections: cookbook high-pass and low-pass, bandwidth 1.95.
    struct Pass {
      int index;
      float x;
      bool high;
      double hz;
    };
    // Half steps again: 9.5 / 17 picks the ninth high-pass frequency and 10.5 / 17 the tenth
    // low-pass one.
    const Pass passes[] = {{Fx::kHpfFreq, 9.5f / 17, true, 100}, {Fx::kLpfFreq, 10.5f / 17, false, 5000}};
    for (const Pass& p : passes) {
      auto fx = makeEffect(rate);
      fx->setParameter(Fx::kMasterEq, 1.f);
      fx->setParameter(p.index, p.x);
      const auto h = impulseResponse(*fx);
      const auto ref = passSection(p.high, p.hz, 1.95, rate);
      // Probes reach two octaves to either side. The highest, 4 * 5000 = 20000 Hz, still lies
      // below half of 44.1 kHz. The tolerance grows with the attenuation, to about 0.07 dB at -24
      // dB.
      for (double f : {p.hz / 4, p.hz / 2, p.hz, p.hz * 2, p.hz * 4})
        EXPECT_NEAR(channel_test::responseDb(h, f, rate), channel_test::sectionDb(ref, f, rate),
                    0.02 + 0.002 * std::fabs(channel_test::sectionDb(ref, f, rate)))
            << p.hz << " probe " << f;
    }
    // Master EQ off: the sections stay out.
    auto fx = makeEffect(rate);
    // Band A is inserted at +24 dB, so any leak past the master switch would show plainly at 101
    // Hz, its default centre.
    fx->setParameter(Fx::kBandAInsert, 1.f);
    fx->setParameter(Fx::kBandAGain, 1.f);
    const auto h = impulseResponse(*fx);
    EXPECT_NEAR(channel_test::responseDb(h, 101.0, rate), 0.0, 1e-4);
  }
}

TEST(KChannelEffect, WarmVocalProgramPlacesBandAAndTheHighShelf) {
  auto fx = makeEffect();
  fx->setProgram(5);
  EXPECT_EQ(display(*fx, Fx::kBandAFreq), "360.6");
  EXPECT_EQ(display(*fx, Fx::kHiShelfFreq), "1990.0");
  EXPECT_EQ(display(*fx, Fx::kCpThreshold), "-25.2 dB");
  EXPECT_EQ(display(*fx, Fx::kCpRatio), "4.2:1");
  fx->setProgram(2);
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kMode), 0.25f);
  EXPECT_TRUE(fx->analogActive());
  EXPECT_EQ(display(*fx, Fx::kMode), "Warm");
  // Going back to the first program must switch the colour stage off again, not leave it as
  // program 2 set it.
  fx->setProgram(0);
  EXPECT_FALSE(fx->analogActive());
}

TEST(KChannelEffect, ColourModesScaleBelowTheThreshold) {
  struct Case {
    float mode;
    double drive;
  };
  const Case cases[] = {{0.25f, 0.0}, {0.5f, 0.05}, {0.75f, 0.5}, {1.f, 0.8}};
  for (const Case& c : cases) {
    auto fx = makeEffect();
    fx->setParameter(Fx::kMode, c.mode);
    // A steady level is read at its last sample, after the stage has had 400 samples to settle.
    // The right channel carries the opposite sign to show that both polarities are treated alike.
    const Stereo out = ksepia_test::run(*fx, ksepia_test::constant(400, 0.1f, -0.1f), 400);
    // Expected gain for a small signal. With a drive of 0.5 it is (0.9 * 0.9^10 + 0.1) / 10^-0.4 =
    // 0.4138 / 0.3981, about 1.039, so 0.1 comes out near 0.104. Without drive the level passes
    // unchanged.
    const double below = c.drive > 0 ? (0.9 * std::pow(1 - 0.2 * c.drive, 10) + 0.1) / std::pow(10.0, -0.8 * c.drive)
                                     : 1.0;
    EXPECT_NEAR(out.left[399], 0.1 * below, 1e-5) << c.mode;
    EXPECT_NEAR(out.right[399], -0.1 * below, 1e-5) << c.mode;
  }
}

TEST(KChannelEffect, BypassAndMetersFollowTheirBallistics) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kOutGain, 0.25f);  // int(12.2475) - 24 = -12 dB
  const Stereo loud = ksepia_test::constant(256, 0.5f, 0.25f);
  ksepia_test::run(*fx, loud, 256);
  // A level equal to the meter's is no rise: the meter falls one step and
  // the next sample lifts it back, so after an even count it sits one step
  // below the level.
  const double held = fx->meterFall();
  EXPECT_NEAR(fx->getParameter(Fx::kMeterInL), std::pow(0.5 * held, 0.485), 1e-5);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterInR), std::pow(0.25 * held, 0.485), 1e-5);
  // -12 dB is a factor of 10^-0.6, about 0.251; the output meters read after the output gain.
  EXPECT_NEAR(fx->getParameter(Fx::kMeterOutL), std::pow(0.5 * std::pow(10.0, -0.6) * held, 0.485), 1e-5);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterOutR), std::pow(0.25 * std::pow(10.0, -0.6) * held, 0.485), 1e-5);
  // Unused stages show the decay factor on their gain meters.
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kMeterGate), (float)fx->meterFall());
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kMeterDeesser), (float)fx->meterFall());
  // Indexes between the last parameter and the first meter read as 0, as does the one past the
  // last meter.
  for (int i = 47; i <= 51; ++i) EXPECT_EQ(fx->getParameter(i), 0.f) << i;
  EXPECT_EQ(fx->getParameter(59), 0.f);

  fx->setParameter(Fx::kBypass, 1.f);
  const int n = 1000;
  const Stereo in = ksepia_test::noise((size_t)n, 0.9f);
  const Stereo out = ksepia_test::run(*fx, in, 100);
  for (int i = 0; i < n; ++i) {
    // Bypass ignores the -12 dB output gain set above and adds only 1e-18, which float rounding
    // swallows for ordinary samples but which turns an exact zero into 1e-18.
    ASSERT_EQ(out.left[i], in.left[i] + 1e-18f) << i;
    ASSERT_EQ(out.right[i], in.right[i] + 1e-18f) << i;
  }
  // The input meter must keep falling under bypass although noise is coming in: 1000 samples
  // multiply it by about 0.937.
  const double fallen = 0.5 * held * std::pow(fx->meterFall(), n);
  EXPECT_NEAR(fx->getParameter(Fx::kMeterInL), std::pow(fallen, 0.485), 1e-4);
  EXPECT_FLOAT_EQ(fx->getParameter(Fx::kMeterComp), (float)fx->meterFall());
  // The meter falls to a tenth in 0.8 s, which is 35280 samples at 44.1 kHz.
  EXPECT_NEAR(fx->meterFall(), std::pow(10.0, -1.0 / (0.8 * 44100)), 1e-12);

  // Compressor placed before the equaliser but not inserted: skipped.
  auto pre = makeEffect();
  pre->setParameter(Fx::kCpPreEq, 1.f);
  pre->setParameter(Fx::kMasterEq, 1.f);
  pre->setParameter(Fx::kBandAInsert, 1.f);
  pre->setParameter(Fx::kBandAGain, 1.f);
  ksepia_test::run(*pre, loud, 64);
  EXPECT_FLOAT_EQ(pre->getParameter(Fx::kMeterComp), (float)pre->meterFall());
  // The loud run has left signal in the equaliser; suspend has to clear it, or it would mix into
  // the impulse response.
  pre->suspend();
  EXPECT_NEAR(channel_test::responseDb(impulseResponse(*pre), 101.0, 44100), 24.0, 0.02);
}

TEST(KChannelEffect, BlockSplitsRatesSilenceAndWildValues) {
  const Stereo in = ksepia_test::noise(8192, 1.5f);
  for (int program = 1; program < 6; ++program) {
    std::vector<Stereo> outs;
    // Each size starts from a fresh effect. Outputs are compared for exact equality with the
    // one-sample blocks, so no stage may depend on where a block begins.
    for (int block : {1, 64, 512, 4096}) {
      auto fx = makeEffect();
      fx->setProgram(program);
      fx->setParameter(Fx::kDsInsert, 1.f);
      outs.push_back(ksepia_test::run(*fx, in, (size_t)block));
    }
    for (size_t k = 1; k < outs.size(); ++k) {
      ASSERT_EQ(outs[k].left, outs[0].left) << program;
      ASSERT_EQ(outs[k].right, outs[0].right) << program;
    }
  }

  for (float rate : {22050.f, 44100.f, 48000.f, 96000.f, 192000.f}) {
    auto fx = makeEffect(rate);
    // Rates below 44.1 kHz run inside at 44100, so 22050 reports 44100.
    EXPECT_EQ(fx->getInternalRate(), rate < 44100.f ? 44100 : (int)rate);
    for (int program = 0; program < 6; ++program) {
      fx->setProgram(program);
      fx->setParameter(Fx::kHpfFreq, 1.f);
      fx->setParameter(Fx::kLpfFreq, 0.1f);
      Stereo s(24000);
      // 4000 samples at eight times full scale, then 20000 of silence. By the last sample the
      // output must have decayed below 0.001 without passing through denormal values.
      for (size_t n = 0; n < 4000; ++n) s.left[n] = s.right[n] = 8.f * (float)std::sin(0.03 * n);
      const Stereo out = ksepia_test::run(*fx, s, 512);
      EXPECT_TRUE(ksepia_test::allFiniteAndNormal(out)) << rate << " program " << program;
      EXPECT_LT(std::fabs(out.left.back()), 1e-3f) << rate << " program " << program;
    }
  }

  auto fx = makeEffect();
  fx->setProgram(2);
  const float before = fx->getParameter(Fx::kBandAGain);
  // Non-finite values are ignored and the old gain stays, whereas finite values out of range,
  // below, are held at the nearest end.
  fx->setParameter(Fx::kBandAGain, std::nanf(""));
  fx->setParameter(Fx::kBandAGain, INFINITY);
  EXPECT_EQ(fx->getParameter(Fx::kBandAGain), before);
  // This effect is not in plain-value mode, so 7 is not step 7 but a value above 1, which ends at
  // the last frequency.
  fx->setParameter(Fx::kHpfFreq, 7.f);
  EXPECT_EQ(display(*fx, Fx::kHpfFreq), "860Hz");
  fx->setParameter(Fx::kMode, -3.f);
  EXPECT_EQ(display(*fx, Fx::kMode), "Clean");
  fx->setParameter(47, 1.f);
  fx->setParameter(-1, 1.f);
  EXPECT_EQ(fx->getParameter(47), 0.f);

  // A garbled chunk of the right size: every value reads inside its range.
  std::vector<float> garbage(54);
  // A fixed seed gives the same bit patterns on every run. Copied into floats unchanged, they may
  // be huge, tiny or not numbers at all; the two assignments after the loop make sure of a NaN and
  // an infinity.
  uint32_t r = 99u;
  for (float& v : garbage) {
    r = r * 1664525u + 1013904223u;
    std::memcpy(&v, &r, sizeof(v));
  }
  garbage[3] = std::nanf("");
  garbage[5] = -INFINITY;
  fx->setChunk(garbage.data(), 216);
  for (int i = 0; i < 47; ++i) {
    const float v = fx->getParameter(i);
    EXPECT_TRUE(v >= 0.f && v <= 1.f) << i << " " << v;
  }
  const Stereo out = ksepia_test::run(*fx, in, 256);
  EXPECT_TRUE(ksepia_test::allFiniteAndNormal(out));
  // A non-finite input sample leaves the stages usable.
  Stereo bad = ksepia_test::constant(64, 0.1f, 0.1f);
  bad.left[3] = std::nanf("");
  bad.right[9] = INFINITY;
  // Every output sample is checked, including those at the two bad inputs, so the bad values must
  // neither pass through nor stay in a filter's memory.
  EXPECT_TRUE(ksepia_test::allFiniteAndNormal(ksepia_test::run(*fx, bad, 64)));
}
