// K-Sepia in process: what a host reads, switches and texts, the gain
// laws, the gramophone blend at the band-pass centre, tone shelves, the
// meters, bypass, rates, block splits, silence and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "CKSepiaEffect.h"
#include "DISCTONER.h"
#include "TarnwellVendorCodes.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;
using Fx = CKSepiaEffect;

namespace {

// Program 0 with both levels at 0 dB: every stage off.
void allOff(Fx& fx) {
  // The program is chosen first, since it would overwrite levels set before it. The level law is
  // 36 x - 24 dB, so 2/3 gives 0 dB.
  fx.setProgram(0);
  fx.setParameter(Fx::kInputLevel, 2.f / 3.f);
  fx.setParameter(Fx::kOutputLevel, 2.f / 3.f);
}

// Per-sample factor of a fall by ten, or 20 dB, in 0.8 s. At 44100 Hz that is spread over 35280
// samples.
double decay(double rate) { return 1.0 / std::pow(10.0, 1.0 / (0.8 * rate)); }

}  // namespace

TEST(KSepiaEffect, HostReadsNamesDefaultsAndPrograms) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.getAeffect()->uniqueID, id("Ksp8"));
  EXPECT_EQ(fx.getAeffect()->numParams, 19);
  EXPECT_EQ(fx.getAeffect()->numPrograms, 7);
  EXPECT_EQ(fx.getAeffect()->numInputs, 2);
  EXPECT_EQ(fx.getAeffect()->numOutputs, 2);
  // The record is 104 bytes, the size of 26 floats, and so larger than the 19 parameters.
  EXPECT_EQ(fx.getRecordSize(), 104);
  char text[256];
  fx.getEffectName(text);
  EXPECT_STREQ(text, "K-Sepia");
  fx.getProductString(text);
  EXPECT_STREQ(text, "K-Sepia");
  const char* names[19] = {"Gate Active", "Gate",         "Comp Active",  "Comp",  "Tone",       "Bass", "Treble",
                           "Gramophone",  "Vinyl Amount", "Crckle Speed", "Drive", "HPF",        "LPF",  "Meter Switch",
                           "Input Level", "Output Level", "Mix",          "Limiter", "Bypass"};
  const char* defaults[19] = {"OFF",      "0.0",     "OFF",    "0.0",    "OFF",   "0.0 dB", "0.0 dB",
                              "OFF",      "0.0",     "33 rpm", "0.0",    "580.7 Hz", "16.9 Khz", "50.0",
                              "0.0 dB",   "0.0 dB",  "100.0",  "OFF",    "OFF"};
  for (int i = 0; i < 19; ++i) {
    // Cleared so that a call which writes nothing is not hidden by the previous parameter's text.
    text[0] = 0;
    fx.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    fx.getParameterDisplay(i, text);
    EXPECT_STREQ(text, defaults[i]) << i;
    fx.getParameterLabel(i, text);
    EXPECT_STREQ(text, "");
  }
  const char* programs[7] = {"Welcome...",    "Basic Vocal",   "PhoneLumet 1", "PhoneLumet 2",
                             "Vinyl Lumet 1", "Vinyl Lumet 2", "Warm Vocal"};
  for (int p = 0; p < 7; ++p) {
    ASSERT_TRUE(fx.getProgramNameIndexed(0, p, text));
    EXPECT_STREQ(text, programs[p]);
  }
  // "Vinyl Lumet 2" applies its column; HPF is the fourth root of its centre.
  fx.setProgram(5);
  const float row[19] = {1, 0.029f, 1, 0.4566667f, 1, 0.6361111f, 0.5694444f, 1, 0.134f, 0, 0.474f,
                         std::sqrt(std::sqrt(0.09248749f)), 0.122f, 0.5f, 2.f / 3, 2.f / 3, 1, 1, 0};
  for (int i = 0; i < 19; ++i) EXPECT_FLOAT_EQ(fx.getParameter(i), row[i]) << i;
  // 20 + 19980 * 0.09248749 = 1867.9 Hz: the fourth power in the filter's law cancels the fourth
  // root stored in the row.
  EXPECT_NEAR(fx.getFilters().centre(), 1868.0, 1.0);
  fx.getProgramName(text);
  EXPECT_STREQ(text, "Vinyl Lumet 2");
  // Program 0's Comp is a negative zero.
  fx.setProgram(0);
  // Asked by sign bit, because -0 and 0 compare equal. The sign shows in the text: -30 * -0 prints
  // as 0.0 in the defaults, while a positive zero prints as -0.0.
  EXPECT_TRUE(std::signbit(fx.getParameter(Fx::kComp)));
}

TEST(KSepiaEffect, TheHpfDefaultIsTheFourthRootOfItsCentreSetting) {
  Fx fx(nullptr);
  // Exact equality is meant: two float square roots in this order yield the value that the bank
  // and the effect must both hold. Its fourth power gives a centre of 20 + 19980 * 0.0625025 =
  // 1268.8 Hz.
  EXPECT_EQ(fx.getBank().values(0)[Fx::kHpf], std::sqrt(std::sqrt(0.0625025f)));
  EXPECT_EQ(fx.getParameter(Fx::kHpf), std::sqrt(std::sqrt(0.0625025f)));
}

TEST(KSepiaEffect, DisplayTextsFollowTheirLaws) {
  Fx fx(nullptr);
  // Gate reads 100 x - 100 and the tone controls 36 x - 18 dB. Zero Comp comes out as -0.0 because
  // it is a positive zero times -30.
  const TextRow rows[] = {
      {Fx::kGate, 0.f, "-100.0"},       {Fx::kGate, 0.75f, "-25.0"},      {Fx::kComp, 0.f, "-0.0"},
      {Fx::kComp, 1.f, "-30.0"},        {Fx::kBass, 0.f, "-18.0 dB"},     {Fx::kTreble, 1.f, "18.0 dB"},
      {Fx::kVinylAmount, 0.082f, "8.2"}, {Fx::kCrackleSpeed, 1.f, "78 rpm"}, {Fx::kCrackleSpeed, 0.f, "16 rpm"},
      {Fx::kDrive, 0.474f, "47.4"},     {Fx::kHpf, 0.f, "20.0 Hz"},       {Fx::kHpf, 0.617644f, "1.3 Khz"},
      {Fx::kLpf, 1.f, "16.9 Khz"},      {Fx::kMeterSwitch, 1.f, "100.0"}, {Fx::kInputLevel, 0.f, "-24.0 dB"},
      {Fx::kOutputLevel, 1.f, "12.0 dB"}, {Fx::kMix, 0.25f, "25.0"},      {Fx::kLimiter, 1.f, "ON"},
  };
  expectTexts(fx, rows, sizeof rows / sizeof rows[0]);
}

TEST(KSepiaEffect, SwitchesStoreOneForAnyNonZeroValue) {
  Fx fx(nullptr);
  for (int index : {Fx::kGateActive, Fx::kCompActive, Fx::kTone, Fx::kGramophone, Fx::kLimiter, Fx::kBypass}) {
    // submitParameter also writes the program record, so two values can be told apart afterwards:
    // the effect's switch at 1 and the record's 0.3.
    fx.submitParameter(index, 0.3f);  // as a host sets it: the record is the host's side
    EXPECT_EQ(fx.getParameter(index), 1.f) << index;
    char text[64];
    fx.getParameterDisplay(index, text);
    EXPECT_STREQ(text, "ON") << index;
    EXPECT_EQ(fx.getBank().values(0)[index], 0.3f) << index;  // the record keeps the value
    fx.setParameter(index, 0.f);
    EXPECT_EQ(fx.getParameter(index), 0.f) << index;
  }
}

TEST(KSepiaEffect, LevelLawsAndBadValues) {
  Fx fx(nullptr);
  // Pairs of setting and decibels under 36 x - 24, for example 0.5 to -6 dB. Input and output
  // level share the law.
  const float levels[][2] = {{2.f / 3.f, 0.f}, {0.f, -24.f}, {1.f, 12.f}, {0.5f, -6.f}};
  for (const auto& l : levels) {
    fx.setParameter(Fx::kInputLevel, l[0]);
    fx.setParameter(Fx::kOutputLevel, l[0]);
    EXPECT_NEAR(20 * std::log10(fx.getInputGain()), l[1], 1e-4) << l[0];
    EXPECT_NEAR(20 * std::log10(fx.getOutputGain()), l[1], 1e-4) << l[0];
  }
  // A NaN leaves the setting; values beyond 0..1 are held to it; indexes
  // outside 0..18 change nothing.
  fx.setParameter(Fx::kInputLevel, 0.5f);
  // Sent after a known 0.5, so that a NaN treated as 0 or held to an end of the range would be
  // noticed.
  fx.setParameter(Fx::kInputLevel, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fx.getParameter(Fx::kInputLevel), 0.5f);
  fx.setParameter(Fx::kInputLevel, 7.f);
  EXPECT_EQ(fx.getParameter(Fx::kInputLevel), 1.f);
  fx.setParameter(Fx::kHpf, -3.f);
  // -3 is held to 0, where the centre law leaves its lower end of 20 Hz.
  EXPECT_EQ(fx.getFilters().centre(), 20.0);
  fx.setParameter(-1, 0.2f);
  fx.setParameter(19, 0.2f);
  EXPECT_EQ(fx.getParameter(-1), 0.f);
  EXPECT_EQ(fx.getParameter(19), 0.f);
  // Plain-value mode takes Meter Switch as a position 0..2.
  fx.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  ASSERT_TRUE(fx.isPlainValueMode());
  // A position is halved into the 0..1 setting, so 1 becomes 0.5, and 5 is held to the last
  // position.
  const float positions[][2] = {{0.f, 0.f}, {1.f, 0.5f}, {2.f, 1.f}, {5.f, 1.f}};
  for (const auto& p : positions) {
    fx.setParameter(Fx::kMeterSwitch, p[0]);
    EXPECT_EQ(fx.getParameter(Fx::kMeterSwitch), p[1]) << p[0];
  }
}

TEST(KSepiaEffect, EveryStageOffPassesTheInputThroughTheLevels) {
  Fx fx(nullptr);
  allOff(fx);
  const Stereo in = noise(4096, 0.5f);
  Stereo out = run(fx, in, 512);
  for (size_t n = 0; n < in.size(); ++n) {
    // A few units of float rounding are allowed because the 0 dB gains are derived from 2/3. The
    // 1e-18 is the offset that the effect adds to its input.
    ASSERT_FLOAT_EQ(out.left[n], in.left[n] + 1e-18f);
    ASSERT_FLOAT_EQ(out.right[n], in.right[n] + 1e-18f);
  }
  // Input +12 dB and output -24 dB: -12 dB overall.
  fx.setParameter(Fx::kInputLevel, 1.f);
  fx.setParameter(Fx::kOutputLevel, 0.f);
  out = run(fx, in, 512);
  EXPECT_NEAR(gainDb(out.left, in.left), -12.0, 1e-3);
  // Bypass passes the input exactly, the levels aside.
  fx.setParameter(Fx::kBypass, 1.f);
  out = run(fx, in, 64);
  for (size_t n = 0; n < in.size(); ++n) ASSERT_EQ(out.right[n], in.right[n] + 1e-18f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGateGain), (float)decay(44100));
  EXPECT_EQ(fx.getParameter(Fx::kMeterCompGain), (float)decay(44100));
}

// With no vinyl, the gramophone's wet path is the band-pass times its
// gain; at the centre it is in phase with the dry voice, so the blend's
// gain there is sqrt(mix) * gain + sqrt(1 - mix).
TEST(KSepiaEffect, GramophoneBlendAtTheCentre) {
  // The four cases cover the wet path alone, two blends and the dry voice alone, with LPF at both
  // ends and in the middle.
  const struct {
    float mix, lpf;
  } cases[] = {{1.f, 0.5f}, {0.25f, 0.5f}, {0.f, 0.f}, {0.5f, 1.f}};
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << rate << " mix " << c.mix << " lpf " << c.lpf);
      Fx fx(nullptr);
      fx.setSampleRate((float)rate);
      allOff(fx);
      fx.setParameter(Fx::kGramophone, 1.f);
      fx.setParameter(Fx::kVinylAmount, 0.f);
      fx.setParameter(Fx::kHpf, 0.5f);  // 1268.75 Hz
      fx.setParameter(Fx::kLpf, c.lpf);
      fx.setParameter(Fx::kMix, c.mix);
      // For LPF 0.5, a = 0.5^4 = 0.0625, which gives a gain of 1.3125 and a Q of 0.384. With mix
      // 0.25 the blend at the centre is 0.5 * 1.3125 + 0.866 = 1.522, or 3.65 dB.
      const double a = std::pow(1.0 - c.lpf, 4), gain = 5 * a + 1, q = 5.99 * a + 0.01;
      for (double hz : {1268.75, 400.0}) {
        const Stereo in = sine(32768, hz, 0.25, rate);
        fx.suspend();
        const Stereo out = run(fx, in, 512);
        // Needed for 400 Hz, where the band-pass also turns the phase. Its output then no longer
        // adds to the dry voice by magnitude, so that frequency is checked for mix 1 alone.
        const double m = bandPassMagnitude(1268.75, q, hz, rate);
        if (hz == 1268.75) {
          EXPECT_NEAR(gainDb(out.left, in.left), 20 * std::log10(std::sqrt(c.mix) * gain + std::sqrt(1 - c.mix)),
                      0.02);
        } else if (c.mix == 1.f) {
          EXPECT_NEAR(gainDb(out.right, in.right), 20 * std::log10(gain * m), 0.02);
        }
      }
    }
  }
}

TEST(KSepiaEffect, ToneShelvesLiftTheirEnds) {
  // A shelf's gain is 36 (x - 0.5) dB, so 6/36 above the middle is +6 dB and 9/36 below it is -9
  // dB. The last row takes both ends of the range.
  const struct {
    float bass, treble;
    double lowDb, highDb;
  } cases[] = {{0.5f + 6.f / 36.f, 0.5f, 6.0, 0.0}, {0.5f, 0.5f - 9.f / 36.f, 0.0, -9.0}, {0.f, 1.f, -18.0, 18.0}};
  for (const auto& c : cases) {
    Fx fx(nullptr);
    allOff(fx);
    fx.setParameter(Fx::kTone, 1.f);
    fx.setParameter(Fx::kBass, c.bass);
    fx.setParameter(Fx::kTreble, c.treble);
    // 15 Hz and 19 kHz lie far out on the two shelves, where they have nearly their full gain; the
    // 0.6 dB tolerance covers the rest. At an amplitude of 0.01 even +18 dB stays below 0.08.
    const Stereo low = sine(65536, 15.0, 0.01, 44100), high = sine(65536, 19000.0, 0.01, 44100);
    EXPECT_NEAR(gainDb(run(fx, low, 4096).left, low.left), c.lowDb, 0.6) << c.bass;
    fx.suspend();
    EXPECT_NEAR(gainDb(run(fx, high, 4096).left, high.left), c.highDb, 0.6) << c.treble;
  }
}

TEST(KSepiaEffect, MetersFollowTheirSource) {
  Fx fx(nullptr);
  allOff(fx);
  fx.setParameter(Fx::kOutputLevel, 0.5f);  // -6 dB after the input meter point
  // The channels differ, and the expected level is 0.5, so the meter must follow the louder one.
  const Stereo in = constant(256, 0.5f, 0.25f);
  // Switch 0 measures the input and 0.5 the output, where the -6 dB level turns 0.5 into 0.5 *
  // 10^-0.3 = 0.251.
  const struct {
    float meterSwitch;
    double level;
  } sources[] = {{0.f, 0.5}, {0.5f, 0.5 * std::pow(10.0, -0.3)}};
  for (const auto& s : sources) {
    fx.setParameter(Fx::kMeterSwitch, s.meterSwitch);
    // Four seconds at 20 dB per 0.8 s allow a fall of 100 dB, more than the way from 0.5 to the
    // floor of 3e-5. This also keeps the first source's reading out of the second.
    run(fx, constant(44100 * 4, 0.f, 0.f), 4096);  // 84 dB down to the floor
    EXPECT_NEAR(fx.getParameter(Fx::kMeterLevel), std::pow(3e-5, 0.485) * 0.665, 1e-6);
    run(fx, in, 64);
    // The reading is compressed for display as level^0.485 * 0.665, so a level of 0.5 reads about
    // 0.475.
    EXPECT_NEAR(fx.getParameter(Fx::kMeterLevel), std::pow(s.level, 0.485) * 0.665, 1e-4) << s.meterSwitch;
  }
  // Off: the meter only falls, by the decay factor per sample.
  fx.setParameter(Fx::kMeterSwitch, 0.f);
  // Raises the meter to 0.5 from the input first, so that there is something to fall from once the
  // switch is off.
  run(fx, in, 64);
  fx.setParameter(Fx::kMeterSwitch, 1.f);
  // The signal is as loud as the held level, so a meter that still listened would stay up instead
  // of falling for 100 samples.
  run(fx, constant(100, 0.5f, 0.5f), 100);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterLevel), std::pow(0.5 * std::pow(decay(44100), 100), 0.485) * 0.665, 1e-4);
  // Any other value freezes it.
  const float frozen = fx.getParameter(Fx::kMeterLevel);
  // 0.3 is none of the positions 0, 0.5 and 1, so the meter neither rises with the louder signal
  // nor decays.
  fx.setParameter(Fx::kMeterSwitch, 0.3f);
  run(fx, constant(256, 0.9f, 0.9f), 64);
  EXPECT_EQ(fx.getParameter(Fx::kMeterLevel), frozen);
  // Gate and compressor off: their meters read the decay factor.
  EXPECT_EQ(fx.getParameter(Fx::kMeterGateGain), (float)decay(44100));
  EXPECT_EQ(fx.getParameter(Fx::kMeterCompGain), (float)decay(44100));
}

TEST(KSepiaEffect, GateAndCompressorAct) {
  Fx fx(nullptr);
  fx.setProgram(1);  // gate, compressor, tone and limiter on
  const Stereo loud = sine(44100, 440.0, 0.9, 44100);
  run(fx, loud, 512);
  EXPECT_LT(fx.getParameter(Fx::kMeterCompGain), 0.9f);  // reducing
  EXPECT_GT(fx.getParameter(Fx::kMeterGateGain), 0.5f);  // open
  // The same instance goes on without a reset, so the gate has to close from its open state within
  // this second.
  run(fx, sine(44100, 440.0, 0.0005, 44100), 512);
  EXPECT_LT(fx.getParameter(Fx::kMeterGateGain), 0.01f);  // -66 dB, under 0.8 * 0.029^2 (-63.4 dB): closed
}

TEST(KSepiaEffect, SampleRatesAndTheirFloor) {
  for (float rate : {0.f, 22050.f, 44100.f, 48000.f, 96000.f, 192000.f}) {
    Fx fx(nullptr);
    fx.setSampleRate(rate);
    // Rates under 44100 Hz, including 0, are raised to it, so the meter's fall and the filters are
    // computed for the raised rate.
    const double expected = rate < 44100.f ? 44100.0 : rate;
    EXPECT_EQ(fx.getInternalRate(), (VstInt32)expected) << rate;
    EXPECT_DOUBLE_EQ(fx.getMeterFall(), decay(expected)) << rate;
    EXPECT_EQ(fx.getFilters().sampleRate(), (int32_t)expected);
    fx.setProgram(4);
    const Stereo out = run(fx, noise(8192, 0.8f), 512);
    EXPECT_TRUE(allFiniteAndNormal(out)) << rate;
  }
}

TEST(KSepiaEffect, BlockSplitsGiveTheSameOutput) {
  const Stereo in = noise(20000, 0.7f);
  std::vector<Stereo> outs;
  // Block length 1 comes first and serves as the reference for the longer ones.
  for (size_t block : {1, 64, 512, 4096}) {
    // The pulse generator's state is shared by the whole process. Without the same start value for
    // each run the crackle would differ and the outputs could not be equal.
    DISCTONER::setSharedState(23u);
    Fx fx(nullptr);
    fx.setProgram(4);  // every stage and the pulse stream running
    fx.setParameter(Fx::kMix, 0.7f);
    outs.push_back(run(fx, in, block));
  }
  for (size_t k = 1; k < outs.size(); ++k) {
    EXPECT_EQ(outs[k].left, outs[0].left) << k;
    EXPECT_EQ(outs[k].right, outs[0].right) << k;
  }
}

// The stretch path over uneven host blocks against the sample loop over the
// whole signal: outputs and meters bit for bit at two rates, for a table of
// settings that switches each stage and meter source.
TEST(KSepiaEffect, StretchesAreTheSampleLoopBitForBit) {
  using Settings = std::vector<std::pair<int, float>>;
  // Overrides on top of program 4; the empty entry runs the program with just the common settings.
  // Meter Switch takes 0, 0.7 and 1 here, which select the input, the frozen meter and off.
  const Settings cases[] = {
      {},
      {{Fx::kGateActive, 0}},
      {{Fx::kCompActive, 0}, {Fx::kMeterSwitch, 0}},
      {{Fx::kGramophone, 0}, {Fx::kLimiter, 0}},
      {{Fx::kGateActive, 0}, {Fx::kCompActive, 0}, {Fx::kMeterSwitch, 1}},
      {{Fx::kBass, 0.5f}, {Fx::kMeterSwitch, 0.7f}, {Fx::kDrive, 1}},
      {{Fx::kBass, 0.5f}, {Fx::kTreble, 0.5f}, {Fx::kInputLevel, 1}},
      {{Fx::kTone, 0}},
      {{Fx::kTone, 0}, {Fx::kGramophone, 0}, {Fx::kGateActive, 0}, {Fx::kMeterSwitch, 0}},
      {{Fx::kTone, 0}, {Fx::kCompActive, 0}, {Fx::kLimiter, 0}, {Fx::kMeterSwitch, 1}},
  };
  // The lengths add up to 6096, the length of the signal. Changing one calls for a change of the
  // other, which the assertion after the loop checks.
  const int blocks[] = {1, 300, 13, 512, 2, 1024, 7, 4096, 141};
  // Loud and quiet passages, so the gate opens and closes.
  Stereo in = noise(6096, 0.7f);
  for (size_t n = 0; n < in.size(); ++n)
    if (n % 3000 >= 1500) {
      // The last 1500 samples of each 3000 are scaled far down, by different factors left and
      // right, so the channels do not behave alike.
      in.left[n] *= 2e-4f;
      in.right[n] *= 4e-4f;
    }
  for (double rate : {44100.0, 96000.0})
    for (size_t k = 0; k < std::size(cases); ++k) {
      Fx stretched(nullptr), reference(nullptr);
      for (Fx* fx : {&stretched, &reference}) {
        fx->setSampleRate((float)rate);
        // The order matters: loading the program replaces the parameters, so the common settings
        // come after it and the case's own values last, where they win.
        fx->setProgram(4);  // every stage and the pulse stream running
        fx->setParameter(Fx::kMix, 0.7f);
        fx->setParameter(Fx::kVinylAmount, 0.6f);
        fx->setParameter(Fx::kCrackleSpeed, 1.f);
        for (const auto& [index, value] : cases[k]) fx->setParameter(index, value);
        fx->resume();
      }
      Stereo want(in.size()), got(in.size());
      float* src[2] = {in.left.data(), in.right.data()};
      float* dst[2] = {want.left.data(), want.right.data()};
      DISCTONER::setSharedState(23u);
      // Reference run: one call over the whole signal, from frame 0, without the division into
      // stretches that processReplacing makes.
      reference.processFrames(src, dst, 0, (VstInt32)in.size(), 2);
      // The reference run has advanced the shared state, so it is put back for the second run to
      // draw the same pulses.
      DISCTONER::setSharedState(23u);
      size_t start = 0;
      for (int block : blocks) {
        float* i2[2] = {src[0] + start, src[1] + start};
        float* o2[2] = {&got.left[start], &got.right[start]};
        stretched.processReplacing(i2, o2, block);
        start += (size_t)block;
      }
      ASSERT_EQ(start, in.size());
      EXPECT_EQ(0, std::memcmp(got.left.data(), want.left.data(), in.size() * sizeof(float))) << rate << " " << k;
      EXPECT_EQ(0, std::memcmp(got.right.data(), want.right.data(), in.size() * sizeof(float))) << rate << " " << k;
      // Equal meters show that the levels carried from block to block agree, even where the audio
      // alone would not reveal it.
      for (int m : {Fx::kMeterGateGain, Fx::kMeterCompGain, Fx::kMeterLevel})
        EXPECT_EQ(stretched.getParameter(m), reference.getParameter(m)) << rate << " " << k << " meter " << m;
    }
}

TEST(KSepiaEffect, SilenceAfterLoudStaysFiniteAndNormal) {
  for (int program = 0; program < 7; ++program) {
    Fx fx(nullptr);
    fx.setProgram(program);
    // The vinyl pulses are turned off because they would keep sounding after the input has gone
    // silent.
    fx.setParameter(Fx::kVinylAmount, 0.f);
    // One second of noise at four times full scale, extended below by two seconds of zeros. In
    // that tail the filters and envelopes die away, which is where denormal numbers could appear.
    Stereo in = noise(44100, 4.f);
    in.left.resize(44100 * 3, 0.f);
    in.right.resize(44100 * 3, 0.f);
    const Stereo out = run(fx, in, 512);
    EXPECT_TRUE(allFiniteAndNormal(out)) << program;
    EXPECT_LT(std::fabs(out.left.back()), 1e-3f) << program;
  }
}

TEST(KSepiaEffect, ChunksRoundTripAndOddChunksAreRefused) {
  Fx a(nullptr), b(nullptr);
  a.setProgram(3);
  a.setParameter(Fx::kMix, 0.4f);
  void* data = nullptr;
  // The pointer refers to memory held by a, so a must stay alive and unchanged until b has read
  // the chunk.
  const VstInt32 size = a.getChunk(&data);
  ASSERT_EQ(size, 104);
  ASSERT_EQ(b.setChunk(data, size), 1);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(b.getParameter(i), a.getParameter(i)) << i;
  // A chunk longer than one record is refused and changes nothing.
  std::vector<char> big(300, 0);
  // A marker value that differs from the zeros in the chunk, so even a partial load would be
  // visible.
  b.setParameter(Fx::kMix, 0.9f);
  EXPECT_EQ(b.setChunk(big.data(), (VstInt32)big.size()), 0);
  EXPECT_EQ(b.getParameter(Fx::kMix), 0.9f);
  // NaN values in a chunk leave their settings.
  std::vector<float> garbled(26, std::numeric_limits<float>::quiet_NaN());
  b.setChunk(garbled.data(), 104);
  EXPECT_EQ(b.getParameter(Fx::kMix), 0.9f);
  // Audio is run as well, since a NaN that had slipped into a coefficient would not show in the
  // parameter read above.
  const Stereo out = run(b, noise(2048, 0.5f), 256);
  EXPECT_TRUE(allFiniteAndNormal(out));
}
