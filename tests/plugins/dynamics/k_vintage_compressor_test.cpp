// K-Vintage Compressor in process: what a host reads, the stereo
// preparation, gain stages, solos, band compressors and limiters, the curve
// equaliser's seven settings, meters, bypass, its own chunk handling, rates,
// block splits and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "CKVintageCompressorEffect.h"
#include "KMeters.h"
#include "TarnwellVendorCodes.h"
#include "k_test_support.h"

using namespace k_test;
using Fx = CKVintageCompressorEffect;

namespace {

// Exercises CKVintageCompressorEffect directly in process, without loading a library. A typical
// test builds a fresh effect, sets it through setAll, sends a generated signal through run, and
// compares the output, the meters or the stored record with values worked out independently.
// Settings are applied in list order, so a later entry for the same index replaces an earlier one;
// the last test relies on this. setParameter takes effect at once here, whereas calls made after a
// block has run through the host entry wait for the next block.
void setAll(Fx& fx, const std::vector<std::pair<int, float>>& settings) {
  for (const auto& s : settings) fx.setParameter(s.first, s.second);
}

// Compares RMS levels of the left channel over the second half of the signal only, so filters and
// gain followers have the first half to settle. An output at twice the input level gives about
// 6.02 dB. The input must not be silent there, since its level is the divisor.
double gainDb(const Stereo& in, const Stereo& out) {
  const size_t half = in.size() / 2;
  return 20.0 * std::log10(skarn_test::rms(out.left, half, in.size()) / skarn_test::rms(in.left, half, in.size()));
}

}  // namespace

TEST(KVintageCompressor, HostReadsNamesDefaultsAndPrograms) {
  Fx fx(nullptr);
  EXPECT_EQ(fx.getAeffect()->uniqueID, id("Kvc8"));
  EXPECT_EQ(fx.getAeffect()->numParams, 33);
  EXPECT_EQ(fx.getAeffect()->numPrograms, 7);
  // 4 * 33 + 28 = 160 bytes, the chunk size that the chunk tests below write out as a literal.
  EXPECT_EQ(fx.getRecordSize(), 4 * 33 + 28);
  char text[256];
  fx.getEffectName(text);
  EXPECT_STREQ(text, "K-Vintage Compressor");
  struct Row {
    int index;
    const char* name;
    const char* text;
  };
  // The compressors occupy consecutive groups of six indices from 8, 14 and 20, in the order
  // active, mode, threshold, ratio, attack, release. Index 17 is therefore 14 + 3, the second
  // ratio, and 25 is 20 + 5, the third release.
  const Row rows[] = {
      {0, "Low Mid Freq", "250.0 Hz"},
      {1, "Hi Mid Freq", "4.0 Khz"},
      {2, "Low Freq Gain", "0.0 dB"},
      {3, "Low Freq Solo", "OFF"},
      {6, "Hi Freq Gain", "0.0 dB"},
      {8, "CP1 Active", "OFF"},
      {9, "CP1 Mode", "RMS"},
      {10, "CP1 Threshold", "0.0 dB"},
      {11, "CP1 Ratio", "4.0:1"},
      {12, "CP1 Attack", "50 ms"},
      {13, "CP1 Release", "499 ms"},
      {17, "CP2 Ratio", "4.0:1"},
      {25, "CP3 Release", "499 ms"},
      {26, "Input Gain", "0.0 dB"},
      {27, "Output Gain", "0.0 dB"},
      {28, "Curve Mode", "Linear"},
      {29, "Limit", "OFF"},
      {30, "Swap", "L/R"},
      {31, "Mono", "OFF"},
      {32, "Master Bypass", "OFF"},
  };
  for (const Row& r : rows) {
    fx.getParameterName(r.index, text);
    EXPECT_STREQ(text, r.name);
    fx.getParameterDisplay(r.index, text);
    EXPECT_STREQ(text, r.text) << r.index;
  }
  const char* programs[7] = {"Welcome...",   "Final Master",  "Mastering Class A", "Mastering High curve",
                             "Peak Limiter", "Smile Limiter", "Smile Master"};
  for (int p = 0; p < 7; ++p) {
    ASSERT_TRUE(fx.getProgramNameIndexed(0, p, text));
    EXPECT_STREQ(text, programs[p]);
  }
  // "Final Master" as the host shows it.
  fx.setProgram(1);
  // The name column stays empty because the loop over this table reads only the display texts.
  const Row master[] = {{0, "", "125.0 Hz"}, {1, "", "6.5 Khz"},   {4, "", "6.5 dB"},  {8, "", "ON"},
                        {9, "", "PEAK"},     {10, "", "-21.5 dB"}, {15, "", "RMS"},    {16, "", "-19.8 dB"},
                        {17, "", "4.1:1"},   {22, "", "-27.5 dB"}, {24, "", "188 ms"}, {29, "", "ON"}};
  for (const Row& r : master) {
    fx.getParameterDisplay(r.index, text);
    EXPECT_STREQ(text, r.text) << r.index;
  }
  fx.setProgram(3);
  fx.getParameterDisplay(Fx::kCurveMode, text);
  EXPECT_STREQ(text, "Hi Boost");
  fx.setProgram(5);
  EXPECT_EQ(fx.getCurve(), 5);  // six times the stored 5/6 is exactly 5
}

TEST(KVintageCompressor, DefaultsAreTheirLawsExactly) {
  Fx fx(nullptr);
  const float* v = fx.getBank().values(0);
  // A frequency is stored as its logarithmic position above 63 Hz: 250 / 63 = 3.968 gives about
  // 0.249, and 4000 / 63 = 63.49 gives about 0.750. The comparison is exact, so a default rounded
  // to a few decimals would fail.
  EXPECT_EQ(v[Fx::kLowMidFreq], std::log(3.9682539f) / std::log(253.97f));  // 250 Hz
  EXPECT_EQ(v[Fx::kHiMidFreq], std::log(63.49206f) / std::log(253.97f));    // 4 kHz
  for (int b = 0; b < Fx::kBands; ++b) {
    // Times are stored as the square root of their fraction of the range, about 0.313 for attack
    // and 0.301 for release. The stride of 6 steps from one compressor to the next.
    EXPECT_EQ(v[Fx::kCp1Active + 6 * b + Fx::kAttack], std::sqrt(0.098196395f)) << b;
    EXPECT_EQ(v[Fx::kCp1Active + 6 * b + Fx::kRelease], std::sqrt(0.09070707f)) << b;
  }
}

TEST(KVintageCompressor, CurveModeAndSwitchTexts) {
  Fx fx(nullptr);
  // Curve Mode takes the whole part of six times the value: 0.999 gives 5.994 and so curve 5, and
  // only 1 reaches curve 6. The switches differ: Swap at 0.2 already reads R/L and Low Solo at
  // 0.01 reads ON, while Limit at 0.3 still reads OFF.
  const TextRow rows[] = {
      {Fx::kCurveMode, 0.999f, "Smaile"},  {Fx::kCurveMode, 1.f, "Sad"},
      {Fx::kCurveMode, 0.1f, "Linear"},    {Fx::kCurveMode, 0.5f, "Hi Atten"},
      {Fx::kCurveMode, 0.34f, "Lo Boost"}, {Fx::kCurveMode, 0.7f, "Lo Atten"},
      {Fx::kLimit, 0.3f, "OFF"},           {Fx::kSwap, 0.2f, "R/L"},
      {Fx::kLowSolo, 0.01f, "ON"},         {Fx::kInputGain, 0.f, "-24.0 dB"},
      {Fx::kLowGain, 1.f, "18.0 dB"},      {Fx::kCp2Active + 2, 0.5f, "-40.0 dB"},
      {Fx::kLowMidFreq, 0.f, "63.0 Hz"},   {Fx::kHiMidFreq, 1.f, "16.0 Khz"},
  };
  expectTexts(fx, rows, sizeof rows / sizeof rows[0]);
  EXPECT_EQ(fx.getParameter(Fx::kLimit), 0.3f);  // the value itself, not a flag
  EXPECT_EQ(fx.getParameter(Fx::kSwap), 1.f);

  EXPECT_EQ(fx.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  // In plain-value mode the host sends the curve number itself, but the record keeps a normalised
  // value. Here 3 is stored as 0.5001, and six times that truncates back to 3; the small offset
  // keeps rounding from landing on 2.
  fx.submitParameter(Fx::kCurveMode, 3.f);  // as a host sets it, so the record follows
  EXPECT_EQ(fx.getCurve(), 3);
  EXPECT_EQ(fx.getBank().values(fx.getProgram())[Fx::kCurveMode], 3.f / 6.f + 0.0001f);
  // Curve numbers beyond the last one are held at 6.
  fx.setParameter(Fx::kCurveMode, 9.f);
  EXPECT_EQ(fx.getCurve(), 6);
  fx.setParameter(Fx::kInputGain, 0.25f);  // the others stay normalised
  EXPECT_EQ(fx.getParameter(Fx::kInputGain), 0.25f);
}

// Every compressor inactive, Curve Mode 0, Limit 0: the crossover's bands
// sum back to the input, so the output is the input times both gains, with
// whole decibels trunc(48.99 x) - 24.
TEST(KVintageCompressor, GainStagesAroundTheBandSum) {
  struct Case {
    float input, output;
    double db;
  };
  // For the fourth case, 48.99 * 0.75 = 36.74 becomes 36 - 24 = 12 dB, and 48.99 * 0.2 = 9.80
  // becomes 9 - 24 = -15 dB, so the output lies 3 dB below the input. Rounding instead of
  // truncating would give -14 for the second stage.
  for (const Case c : {Case{0.5f, 0.5f, 0}, Case{0.99f, 0.5f, 24}, Case{0.f, 0.5f, -24}, Case{0.75f, 0.2f, 12 - 15},
                       Case{0.3f, 0.9f, -10 + 20}}) {
    SCOPED_TRACE(c.db);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kInputGain, c.input}, {Fx::kOutputGain, c.output}});
    const Stereo in = testSignal(8000);
    const Stereo out = run(fx, in, 512);
    const double factor = std::pow(10.0, c.db / 20.0);
    for (size_t n = 0; n < in.size(); n += 53) {
      // The tolerance scales with the gain, because the rounding error of the band sum is
      // amplified along with the signal.
      ASSERT_NEAR(out.left[n], factor * in.left[n], 1e-5 * factor) << n;
      ASSERT_NEAR(out.right[n], factor * in.right[n], 1e-5 * factor) << n;
    }
  }
}

TEST(KVintageCompressor, SwapAndMonoPrepareTheChannels) {
  struct Case {
    float swap, mono;
    // From a left-only input of 1; mono takes the new left into the right:
    // b = 0.5 a' + 0.5 b.
    float left, right;
  };
  // Swap comes before mono. With both on, the input (1, 0) becomes (0, 1), the left becomes 0.5,
  // and the right becomes 0.5 * 0.5 + 0.5 * 1 = 0.75. The opposite order would end at 0.25 and
  // 0.5.
  for (const Case c : {Case{0, 0, 1, 0}, Case{1, 0, 0, 1}, Case{0, 1, 0.5f, 0.25f}, Case{1, 1, 0.5f, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << c.swap << " " << c.mono);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kSwap, c.swap}, {Fx::kMono, c.mono}});
    // A constant input with the last sample checked leaves nearly 2000 samples for the crossover
    // filters to settle.
    const Stereo out = run(fx, constant(2000, 1.f, 0.f), 512);
    EXPECT_NEAR(out.left.back(), c.left, 1e-5);
    EXPECT_NEAR(out.right.back(), c.right, 1e-5);
  }
}

TEST(KVintageCompressor, SolosPickTheBands) {
  const Stereo in = testSignal(6000);
  // A separate crossover, set to the default corner frequencies, supplies the expected bands. If
  // the defaults of the effect change, these two frequencies must change with them.
  CXOverFilters reference(44100);
  reference.setLowFreq(Fx::frequencyOf(std::log(3.9682539f) / std::log(253.97f)));
  reference.setHighFreq(Fx::frequencyOf(std::log(63.49206f) / std::log(253.97f)));
  std::vector<float> low(in.size()), mid(in.size()), high(in.size());
  for (size_t n = 0; n < in.size(); ++n) {
    float l, m, h, dummy[3];
    // The tiny offset is the one the bypass test also expects on the output. Only the left bands
    // are kept; the right channel's results go to dummy.
    reference.split(0, in.left[n] + 1e-18f, &l, &m, &h);
    reference.split(1, in.right[n] + 1e-18f, &dummy[0], &dummy[1], &dummy[2]);
    low[n] = l;
    mid[n] = m;
    high[n] = h;
  }
  struct Case {
    float lo, mi, hi;
    float wl, wm, wh;  // weights of the bands in the output
  };
  // With no solo on, all three bands pass, which is the same result as with all three solos on.
  // Otherwise just the soloed bands are summed.
  const Case cases[] = {{0, 0, 0, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 1},
                        {0, 1, 0, 0, 1, 0}, {1, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << c.mi << c.hi);
    Fx fx(nullptr);
    setAll(fx, {{Fx::kLowSolo, c.lo}, {Fx::kMidSolo, c.mi}, {Fx::kHiSolo, c.hi}});
    const Stereo out = run(fx, in, 512);
    for (size_t n = 0; n < in.size(); n += 31)
      ASSERT_NEAR(out.left[n], c.wl * low[n] + c.wm * mid[n] + c.wh * high[n], 1e-5) << n;
  }
}

// The seven curves at frequencies inside and outside their sections.
TEST(KVintageCompressor, CurvesShapeTheSum) {
  struct Case {
    float curve;
    double hertz, lowDb, highDb;
  };
  // The added 0.0001 puts the products just above a whole number: 5 * step * 6 is about 5.003 and
  // truncates to 5. Curve 6 uses 1 directly, since 6 * step would exceed the normalised range.
  const float step = 1.f / 6.f + 0.0001f;
  // Each row bounds the gain at one frequency. Boosting curves must reach 1.5 to 2.2 dB at the
  // affected end, cutting curves must fall by at least 6 or 12 dB there, and frequencies away from
  // the affected ends must stay within a few tenths of a decibel.
  const Case cases[] = {
      {0.f, 1000, -0.05, 0.05}, {0.f, 30, -0.05, 0.05},      {1 * step, 20000, 1.5, 2.2}, {1 * step, 100, -0.2, 0.2},
      {2 * step, 40, 1.5, 2.2}, {2 * step, 5000, -0.2, 0.2}, {3 * step, 1000, -0.3, 0.3}, {3 * step, 20000, -40, -6},
      {4 * step, 20, -40, -12}, {4 * step, 2000, -0.3, 0.3}, {5 * step, 40, 1.5, 2.2},    {5 * step, 20000, 1.5, 2.2},
      {1.f, 20, -40, -12},      {1.f, 20000, -40, -6},       {1.f, 1000, -0.4, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "curve " << Fx::curveOf(c.curve) << " at " << c.hertz);
    Fx fx(nullptr);
    fx.setParameter(Fx::kCurveMode, c.curve);
    const Stereo in = sine(44100, c.hertz, 0.25);
    const double db = gainDb(in, run(fx, in, 512));
    EXPECT_GE(db, c.lowDb);
    EXPECT_LE(db, c.highDb);
  }
}

TEST(KVintageCompressor, SampleRateChangeKeepsTheCurve) {
  Fx before(nullptr), after(nullptr);
  // One effect gets its curve before the rate change and the other after it. Identical output then
  // shows that changing the rate recomputes the curve's filters for 96 kHz instead of leaving the
  // 44.1 kHz ones in place.
  before.setParameter(Fx::kCurveMode, 5.f / 6.f);
  before.setSampleRate(96000);
  after.setSampleRate(96000);
  after.setParameter(Fx::kCurveMode, 5.f / 6.f);
  EXPECT_EQ(before.getCurve(), 5);
  const Stereo in = testSignal(20000, 96000);
  const Stereo a = run(before, in, 512), b = run(after, in, 512);
  EXPECT_EQ(a.left, b.left);
  // Equal outputs alone would also result if both effects had lost the curve, so a 40 Hz tone
  // confirms that the low boost is really audible at the new rate.
  const Stereo low = sine(96000, 40, 0.25, 96000);
  EXPECT_GT(gainDb(low, run(before, low, 512)), 1.5);
  // In plain-value mode too the kept curve survives the change.
  before.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  before.setSampleRate(48000);
  EXPECT_EQ(before.getCurve(), 5);
  char text[64];
  before.getParameterDisplay(Fx::kCurveMode, text);
  EXPECT_STREQ(text, "Smaile");
}

TEST(KVintageCompressor, BandCompressorsAndLimiters) {
  Fx fx(nullptr);
  // Compressor 2 active on a loud mid band: its gain meter falls; the
  // inactive ones read the fall coefficient.
  setAll(fx, {{Fx::kCp2Active, 1}, {Fx::kCp2Active + 2, 0.5f}, {Fx::kCp2Active + 3, 1.f}});
  // 1 kHz lies between the default crossover points of 250 Hz and 4 kHz, so nearly all of the tone
  // reaches compressor 2.
  const Stereo mid = sine(44100, 1000, 0.9);
  const Stereo out = run(fx, mid, 512);
  EXPECT_LT(fx.getParameter(Fx::kMeterGain2), 0.8f);
  const float fall = (float)kmeter::fallCoefficient(44100);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGain1), fall);
  EXPECT_EQ(fx.getParameter(Fx::kMeterGain3), fall);
  EXPECT_LT(gainDb(mid, out), -3.0);

  // Limit at 0.3 must hold the peak at or below 1 just as 1 does, although its text reads OFF at
  // that value; only 0 lets the signal through unlimited.
  for (float limit : {0.f, 0.3f, 1.f}) {
    Fx loud(nullptr);
    // Full input gain is trunc(48.99) - 24 = +24 dB, a factor of about 15.8, which drives the
    // signal far enough over 1 for the unlimited case to exceed 1.5.
    setAll(loud, {{Fx::kInputGain, 1.f}, {Fx::kLimit, limit}, {Fx::kCp1Active, 1}});
    const Stereo o = run(loud, testSignal(20000), 512);
    if (limit != 0)
      EXPECT_LE(std::max(peak(o.left), peak(o.right)), 1.f);
    else
      EXPECT_GT(peak(o.left), 1.5f);
  }
}

TEST(KVintageCompressor, MetersCompareSignedValues) {
  Fx fx(nullptr);
  // The meters compare samples with their sign, not their magnitude, so a signal that never rises
  // above zero leaves them at 0 however large it is.
  run(fx, constant(44100, -0.5f, -0.5f), 512);  // every low-band sample negative
  EXPECT_EQ(fx.getParameter(Fx::kMeterLowBand), 0.f);
  EXPECT_EQ(fx.getParameter(Fx::kMeterSumLeft), 0.f);
  run(fx, constant(4410, 0.5f, 0.5f), 512);
  // The meter reading is the peak raised to 0.485, so a level of 0.5 shows as about 0.715.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterSumLeft), std::pow(0.5f, 0.485f), 1e-3);
  EXPECT_NEAR(fx.getParameter(Fx::kMeterOutputRight), std::pow(0.5f, 0.485f), 1e-3);
  EXPECT_GT(fx.getParameter(Fx::kMeterLowBand), 0.4f);
  // These two indices lie beyond the 33 host parameters and read 0 even after signal has passed.
  EXPECT_EQ(fx.getParameter(37), 0.f);
  EXPECT_EQ(fx.getParameter(48), 0.f);
}

TEST(KVintageCompressor, BypassPassesTheInputUnprepared) {
  Fx fx(nullptr);
  // Fills the meters before bypass, so that the later check can tell a falling meter from one that
  // was never driven or has frozen.
  run(fx, constant(4410, 0.5f, 0.5f), 512);
  const float sum = fx.getParameter(Fx::kMeterSumLeft);
  // Swap, mono, input gain and a compressor are all switched on as well, so the exact comparison
  // below fails if any of them still touches the bypassed signal.
  setAll(fx, {{Fx::kMasterBypass, 1}, {Fx::kSwap, 1}, {Fx::kMono, 1}, {Fx::kInputGain, 1}, {Fx::kCp1Active, 1}});
  const Stereo in = testSignal(4410);
  const Stereo out = run(fx, in, 441);
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f);
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f);
  }
  const float fall = (float)kmeter::fallCoefficient(44100);
  for (int m : {Fx::kMeterGain1, Fx::kMeterGain2, Fx::kMeterGain3}) EXPECT_EQ(fx.getParameter(m), fall);
  // 0.1 s: 2.5 dB down.
  EXPECT_NEAR(fx.getParameter(Fx::kMeterSumLeft), sum * std::pow(std::pow(10.f, -2.5f / 20.f), 0.485f), 1e-3);
}

TEST(KVintageCompressor, AChunkWhileBlocksRunIsPostedAndRecordedAtOnce) {
  Fx source(nullptr);
  source.setProgram(6);
  void* data = nullptr;
  ASSERT_EQ(source.getChunk(&data), 160);
  // Working on a copy lets the test alter the bytes without writing into the buffer that getChunk
  // handed out.
  std::vector<uint8_t> bytes((uint8_t*)data, (uint8_t*)data + 160);
  float values[Fx::kNumParams];
  std::memcpy(values, bytes.data(), sizeof values);
  // Two bad values are planted: 4 must be clamped to 1, and the NaN must leave the target's
  // current input gain as it is.
  values[Fx::kOutputGain] = 4.f;
  values[Fx::kInputGain] = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(bytes.data(), values, sizeof values);

  Fx target(nullptr);
  AEffect* e = target.getAeffect();
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.f);
  // This first block through the host entry is what makes the following chunk wait; without it the
  // chunk would be applied at once and the curve check before the second block would fail.
  hostBlock(target);
  const float inputGain = target.getParameter(Fx::kInputGain);
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 1, 160, bytes.data(), 0.f), 1);
  // The record holds what the chunk sets, before the audio thread applies it.
  EXPECT_EQ(target.getBank().values(0)[Fx::kOutputGain], 1.f);
  EXPECT_EQ(target.getBank().values(0)[Fx::kInputGain], inputGain);
  EXPECT_EQ(target.getBank().values(0)[Fx::kCurveMode], values[Fx::kCurveMode]);
  // The record already holds the new curve while the running effect still uses the old one, until
  // the next block picks up the posted change.
  EXPECT_NE(target.getCurve(), 5);
  hostBlock(target);
  EXPECT_EQ(target.getCurve(), 5);
  EXPECT_EQ(target.getParameter(Fx::kOutputGain), 1.f);
  EXPECT_EQ(target.getParameter(Fx::kInputGain), inputGain);
}

TEST(KVintageCompressor, ChunksGoToProgramZero) {
  Fx source(nullptr);
  source.setProgram(6);
  // submitParameter also updates the stored record, so the chunk carries 0.6 in place of the
  // program's own output gain.
  source.submitParameter(Fx::kOutputGain, 0.6f);
  void* data = nullptr;
  ASSERT_EQ(source.getChunk(&data), 160);
  const std::vector<uint8_t> bytes((uint8_t*)data, (uint8_t*)data + 160);

  Fx target(nullptr);
  target.setProgram(2);
  // The target stands at program 2, yet the chunk lands in program 0 and makes it current. No
  // block has run through the host entry, so the values can be read back immediately.
  EXPECT_EQ(target.setChunk((void*)bytes.data(), 160), 1);
  EXPECT_EQ(target.getProgram(), 0);
  EXPECT_EQ(target.getParameter(Fx::kOutputGain), 0.6f);
  EXPECT_EQ(target.getCurve(), 5);
  char name[64];
  target.getProgramName(name);
  EXPECT_STREQ(name, "Smile Master");
  void* back = nullptr;
  ASSERT_EQ(target.getChunk(&back), 160);
  EXPECT_EQ(std::vector<uint8_t>((uint8_t*)back, (uint8_t*)back + 160), bytes);

  Fx refused(nullptr);
  refused.setProgram(3);
  std::vector<uint8_t> big(200, 0);
  // A chunk of the wrong size returns 0 and leaves the contents of program 0 alone, but the
  // selection still moves from program 3 to 0.
  EXPECT_EQ(refused.setChunk(big.data(), 200), 0);
  EXPECT_EQ(refused.getProgram(), 0);  // current, but as it was
  refused.getProgramName(name);
  EXPECT_STREQ(name, "Welcome...");
  EXPECT_EQ(refused.getBank().values(0)[Fx::kLimit], 0.f);

  // The size is right, so the chunk is accepted. Bytes of 0xFF read as NaN floats; the first 60
  // bytes replace 15 of the 33 values with arbitrary bit patterns, and the other 18 remain NaN.
  std::vector<uint8_t> garbled(160, 0xFF);
  for (size_t k = 0; k < 60; ++k) garbled[k] = (uint8_t)(k * 31);
  Fx g(nullptr);
  EXPECT_EQ(g.setChunk(garbled.data(), 160), 1);
  for (int i = 0; i < 33; ++i) {
    const float v = g.getParameter(i);
    EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
    EXPECT_FALSE(std::isnan(g.getBank().values(0)[i])) << i;
  }
  EXPECT_TRUE(allFiniteAndNormal(run(g, testSignal(8000), 512)));
}

TEST(KVintageCompressor, BlocksRatesSilenceAndBadValues) {
  const Stereo in = testSignal(30000);
  std::vector<Stereo> outs;
  // Block size must not affect a single sample, so the outputs are compared for exact equality
  // with the one-frame run.
  for (int block : {1, 64, 512, 4096}) {
    Fx fx(nullptr);
    fx.setProgram(6);
    outs.push_back(run(fx, in, block));
  }
  for (size_t k = 1; k < outs.size(); ++k) {
    EXPECT_EQ(outs[k].left, outs[0].left);
    EXPECT_EQ(outs[k].right, outs[0].right);
  }
  Fx low(nullptr);
  low.setSampleRate(32000);
  // A host rate below 44.1 kHz leaves the internal rate at 44100.
  EXPECT_EQ(low.getInternalRate(), 44100);
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Fx fx(nullptr);
    fx.setSampleRate((float)rate);
    fx.setProgram(1);
    fx.setParameter(Fx::kInputGain, 1.f);
    // Half a second of loud signal is followed by two seconds of silence, long enough for decaying
    // filter and meter states to sink towards subnormal numbers, which must not appear in the
    // output or the meters.
    EXPECT_TRUE(allFiniteAndNormal(run(fx, loudThenSilent((size_t)rate / 2, (size_t)rate * 2, rate), 512))) << rate;
    for (int m = Fx::kMeterGain1; m <= Fx::kMeterHighBand; ++m) {
      const float v = fx.getParameter(m);
      EXPECT_TRUE(std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL) << m;
    }
  }
  Fx bad(nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Valid indices end at 32, so this call must do no harm. The NaN two lines further down must
  // leave the earlier 0.3 in place.
  bad.setParameter(33, 0.5f);
  bad.setParameter(Fx::kLowMidFreq, 0.3f);
  bad.setParameter(Fx::kLowMidFreq, nan);
  EXPECT_EQ(bad.getParameter(Fx::kLowMidFreq), 0.3f);
  for (int i = 0; i < 33; ++i) bad.setParameter(i, i % 2 ? 1e9f : -1e9f);
  EXPECT_TRUE(allFiniteAndNormal(run(bad, testSignal(8000), 512)));
}

// The stereo path, stage by stage over stretches of uneven host blocks,
// against the sample loop over the whole signal: outputs and meters bit for
// bit at two rates, for a table of settings that reaches every stage.
TEST(KVintageCompressor, StretchesAreTheSampleLoopBitForBit) {
  using Settings = std::vector<std::pair<int, float>>;
  const Settings all = {{Fx::kCp1Active, 1}, {Fx::kCp2Active, 1}, {Fx::kCp3Active, 1},
                        {Fx::kCp1Active + 1, 1}, {Fx::kCp2Active + 2, 0.5f}, {Fx::kCp3Active + 2, 0.6f},
                        {Fx::kCp1Active + 2, 0.7f}, {Fx::kCp2Active + 3, 1.f}, {Fx::kCp3Active + 4, 0.f},
                        {Fx::kInputGain, 0.8f}, {Fx::kLimit, 1}};
  // Appends the extra settings after the common ones. Because setAll applies them in order, an
  // entry such as Limit 0 overrides the Limit 1 from the base list.
  auto with = [&](Settings s, Settings more) {
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  const Settings cases[] = {
      {},
      all,
      with(all, {{Fx::kCurveMode, 5.f / 6.f + 1e-4f}, {Fx::kMidSolo, 1}}),
      with(all, {{Fx::kCurveMode, 1.f}, {Fx::kLowSolo, 1}, {Fx::kHiSolo, 1}, {Fx::kSwap, 1}}),
      with(all, {{Fx::kMono, 1}, {Fx::kLimit, 0}, {Fx::kCp2Active, 0}, {Fx::kOutputGain, 1.f}}),
      with(all, {{Fx::kMasterBypass, 1}}),
  };
  // The sizes add up to exactly 6096, the length of the test signal. They mix very short and long
  // blocks so that stretch boundaries fall at uneven places; changing one means changing the
  // signal length too, which the ASSERT on start enforces.
  const int blocks[] = {1, 300, 13, 512, 2, 1024, 7, 4096, 141};
  for (double rate : {44100.0, 96000.0})
    for (size_t k = 0; k < std::size(cases); ++k) {
      Fx stretched(nullptr), reference(nullptr);
      // Both effects get the same rate, settings and resume in the same order, so any difference
      // in the output can come only from the processing path.
      for (Fx* fx : {&stretched, &reference}) {
        fx->setSampleRate((float)rate);
        setAll(*fx, cases[k]);
        fx->resume();
      }
      const Stereo in = testSignal(6096, rate);
      Stereo want(in.size()), got(in.size());
      float* src[2] = {const_cast<float*>(in.left.data()), const_cast<float*>(in.right.data())};
      float* dst[2] = {want.left.data(), want.right.data()};
      // The reference takes the whole signal in one call to the sample loop, while the other
      // effect goes through processReplacing block by block.
      reference.processFrames(src, dst, 0, (VstInt32)in.size(), 2);
      size_t start = 0;
      for (int block : blocks) {
        float* i2[2] = {src[0] + start, src[1] + start};
        float* o2[2] = {&got.left[start], &got.right[start]};
        stretched.processReplacing(i2, o2, block);
        start += (size_t)block;
      }
      ASSERT_EQ(start, in.size());
      // memcmp compares bit patterns, so it is stricter than float equality: it also tells 0 from
      // -0.
      EXPECT_EQ(0, std::memcmp(got.left.data(), want.left.data(), in.size() * sizeof(float))) << rate << " " << k;
      EXPECT_EQ(0, std::memcmp(got.right.data(), want.right.data(), in.size() * sizeof(float))) << rate << " " << k;
      for (int m = Fx::kMeterGain1; m <= Fx::kMeterHighBand; ++m)
        EXPECT_EQ(stretched.getParameter(m), reference.getParameter(m)) << rate << " " << k << " meter " << m;
    }
}
