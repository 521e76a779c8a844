// The three Skarn equaliser tone objects against the cookbook: each band's
// magnitude response follows its setting laws, centred or switched-off
// bands are skipped with their states kept, and a rate change takes effect
// at the next setting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CBritishTone.h"
#include "CQuellCTone.h"
#include "CQuellDTone.h"
#include "SkarnEqTestSupport.h"

using namespace skarn_eq_test;

namespace {

// Also the lowest rate the five-band tone accepts, as the rate change test shows.
const double kRate = 44100.0;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One setParam call: the setting's index in the tone class and its normalised value, not hertz or
// decibels.
struct Setting {
  int type;
  float value;
};

template <class Tone>
void apply(Tone& tone, const std::vector<Setting>& settings) {
  // Settings go in one by one in the order listed, and those not listed keep what the tone was
  // constructed with.
  for (const Setting& s : settings) tone.setParam(s.type, s.value);
}

template <class Tone>
std::vector<float> responseOf(Tone& tone, size_t n = 65536) {
  // The tone is captured by reference, so measuring it advances its filter states. The default
  // length is about 1.5 seconds at 44100 Hz, which gives the low, narrow bands time to ring out.
  return impulseResponse([&](float x) {
    float y;
    tone.process(x, y);
    return y;
  }, n);
}

template <class Tone>
void expectChain(Tone& tone, const std::vector<Section>& chain, double rate, double tolerance) {
  // The impulse response is taken once and then evaluated at each probe frequency. An empty chain
  // stands for a flat 0 dB response.
  const std::vector<float> h = responseOf(tone);
  for (double f : kProbeHz) {
    // At and above half the sample rate a digital filter has no response of its own to compare.
    if (f >= rate / 2) continue;
    EXPECT_NEAR(responseDb(h, f, rate), chainDb(chain, f, rate), tolerance) << f << " Hz";
  }
}

std::vector<float> testSignal(size_t n, unsigned seed) {
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which is well defined, so a seed gives the same
    // signal everywhere. The bit-for-bit comparisons below depend on that.
    seed = seed * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator, and scales the remaining 24
    // to about -0.4 to 0.4.
    s[i] = (float)((seed >> 8) / 16777216.0 - 0.5) * 0.8f;
  }
  return s;
}

template <class Tone>
std::vector<float> run(Tone& tone, const std::vector<float>& in) {
  std::vector<float> out(in.size());
  // Feeds the tone sample by sample and leaves its states where the signal ended, so successive
  // calls on one tone act as one continuous signal.
  for (size_t i = 0; i < in.size(); ++i) tone.process(in[i], out[i]);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- five-band

// The stereo block forms give the per-sample bits.
TEST(SkarnEqTones, BlockFormGivesThePerSampleBits) {
  expectBlockFormBits<CQuellDTone>(CQuellDTone::kSettingCount);
  expectBlockFormBits<CQuellCTone>(CQuellCTone::kSettingCount);
  expectBlockFormBits<CBritishTone>(CBritishTone::kSettingCount);
}

// The rows imply these laws for normalised v. Low band: 30 + 420v Hz, slope 0.05 + 1.95q, range 15
// + 2q dB. Peaks: range 20 - 5q dB, width 3.5 - 2.9q octaves. A gain g scales the range by 2g - 1,
// so g = 0.8 with q = 0.5 gives 16 * 0.6 = 9.6 dB on the low shelf. Both shelves add a peak of up
// to 5 dB at the same frequency with the opposite sign, here 5 * -0.6 = -3 dB.
TEST(SkarnEqFiveBandTone, BandsFollowTheirLaws) {
  using T = CQuellDTone;
  const struct {
    const char* name;
    std::vector<Setting> settings;
    // The expected sections in physical units: frequency, decibels, then slope for a shelf or
    // octaves for a peak, and the rate they are designed for.
    std::vector<Section> chain;
  } kRows[] = {
      {"low cut, Q 0: -15 dB shelf, +5 dB bump",
       {{T::kLowSwitch, 1}, {T::kLowGain, 0}, {T::kLowFrequency, 0.5f}, {T::kLowQ, 0}},
       {lowShelf(240, -15, 0.05, kRate), peak(240, 5, 2, kRate)}},
      {"low boost, Q 1: +17 dB shelf, -5 dB bump",
       {{T::kLowSwitch, 1}, {T::kLowGain, 1}, {T::kLowFrequency, 0.f}, {T::kLowQ, 1}},
       {lowShelf(30, 17, 2.0, kRate), peak(30, -5, 2, kRate)}},
      {"peak 2 at three quarters",
       {{T::kPeak2Switch, 1}, {T::kPeak2Gain, 0.75f}, {T::kPeak2Frequency, 0.5f}, {T::kPeak2Q, 0.5f}},
       {peak(2950, 17.5 * 0.5, 3.5 - 1.45, kRate)}},
      {"high cut at 16 kHz, steepest: -35 dB, +5 dB bump",
       {{T::kHighSwitch, 1}, {T::kHighGain, 0}, {T::kHighFrequency, 1}, {T::kHighSlope, 1}},
       {highShelf(16000, -35, 1.2, kRate), peak(16000, 5, 2, kRate)}},
      {"all five bands",
       {{T::kLowSwitch, 1}, {T::kLowGain, 0.8f}, {T::kLowFrequency, 0.25f}, {T::kLowQ, 0.5f},
        {T::kPeak1Switch, 1}, {T::kPeak1Gain, 0.2f}, {T::kPeak1Frequency, 0.1f}, {T::kPeak1Q, 1},
        {T::kPeak2Switch, 1}, {T::kPeak2Gain, 1}, {T::kPeak2Frequency, 0.3f}, {T::kPeak2Q, 0},
        {T::kPeak3Switch, 1}, {T::kPeak3Gain, 0.4f}, {T::kPeak3Frequency, 0.9f}, {T::kPeak3Q, 0.25f},
        {T::kHighSwitch, 1}, {T::kHighGain, 0.6f}, {T::kHighFrequency, 0.5f}, {T::kHighSlope, 0}},
       {lowShelf(135, 16 * 0.6, 1.025, kRate), peak(135, -3, 2, kRate), peak(430, -15 * 0.6, 0.6, kRate),
        peak(1930, 20, 3.5, kRate), peak(6810, 18.75 * -0.2, 3.5 - 0.725, kRate),
        // high range: (17 * 1.882353^0.5 - 17) * 0.05 + 17
        highShelf(8750, ((17 * std::sqrt(1.882353) - 17) * 0.05 + 17) * 0.2, 0.05, kRate),
        peak(8750, -1, 2, kRate)}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // A new tone per row, so neither settings nor filter states carry over from the row before.
    CQuellDTone tone(kRate);
    apply(tone, row.settings);
    expectChain(tone, row.chain, kRate, 0.1);
  }
}

// The range is 17 dB at the lowest frequency and 17 * 1.882353 = 32 dB at the highest, with the
// difference weighted by the shelf slope 0.05 + 1.15s. At frequency 1 and slope 1 that is 17 + 15
// * 1.2 = 35 dB; at frequency 0 the slope has no influence.
TEST(SkarnEqFiveBandTone, HighRangeFollowsFrequencyAndSlope) {
  const struct {
    float frequency, slope;
    double range;
  } kRows[] = {
      {1, 1, 35.0}, {0, 1, 17.0}, {0, 0, 17.0}, {0, 0.5f, 17.0}, {1, 0, 17.0 + 15.0 * 0.05},
      {0.5f, 0.5f, 17.0 + (17.0 * std::sqrt(1.882353) - 17.0) * 0.625},
  };
  for (const auto& row : kRows) {
    CQuellDTone tone(kRate);
    tone.setParam(CQuellDTone::kHighFrequency, row.frequency);
    tone.setParam(CQuellDTone::kHighSlope, row.slope);
    EXPECT_NEAR(tone.highRange(), row.range, 1e-4) << row.frequency << " " << row.slope;
  }
}

TEST(SkarnEqFiveBandTone, FreshOrCentredBandsPassTheSignalUnchanged) {
  const std::vector<float> in = testSignal(4096, 7);
  CQuellDTone fresh(kRate);
  // Exact equality, not a tolerance: an unused band has to be bypassed, since even a unity filter
  // can change the last bits by rounding.
  EXPECT_EQ(run(fresh, in), in);
  // Every switch on, every gain at the centre or not a number.
  for (float centre : {0.5f, kNaN}) {
    CQuellDTone tone(kRate);
    // The settings lie in groups of four per band, with the gain at offset 0 and the switch at
    // offset 3, so the third band's switch is 2 * 4 + 3 = 11. Reordering the setting indices would
    // break this loop.
    for (int band = 0; band < 5; ++band) {
      tone.setParam(band * 4 + 3, 1.f);
      // A NaN gain must count as centred. If it reached a filter the output would turn NaN, which
      // compares unequal even to itself.
      tone.setParam(band * 4 + 0, centre);
      tone.setParam(band * 4 + 1, 0.5f);
      tone.setParam(band * 4 + 2, 0.5f);
    }
    EXPECT_EQ(run(tone, in), in);
  }
  // A boosted band with its switch off.
  CQuellDTone off(kRate);
  off.setParam(CQuellDTone::kPeak1Gain, 1.f);
  off.setParam(CQuellDTone::kPeak1Switch, 0.f);
  EXPECT_EQ(run(off, in), in);
}

// A band skipped for a while takes its states up again where it left them.
TEST(SkarnEqFiveBandTone, SkippedBandKeepsItsStates) {
  const std::vector<float> first = testSignal(512, 1), middle = testSignal(512, 2), last = testSignal(512, 3);
  // Both tones come from the same settings in the same order, so any later difference can only
  // come from what happens between the runs.
  auto make = [] {
    CQuellDTone t(kRate);
    apply(t, {{CQuellDTone::kLowSwitch, 1}, {CQuellDTone::kLowGain, 1}, {CQuellDTone::kLowFrequency, 0.3f},
              {CQuellDTone::kLowQ, 0.6f}});
    return t;
  };
  CQuellDTone skipped = make(), direct = make();
  run(skipped, first);
  run(direct, first);
  // Centring the gain takes the band out of the path although its switch stays on.
  skipped.setParam(CQuellDTone::kLowGain, 0.5f);
  EXPECT_EQ(run(skipped, middle), middle);
  skipped.setParam(CQuellDTone::kLowGain, 1.f);
  // The direct tone never received the middle signal. Equal output therefore means the skipped
  // band neither cleared its states nor fed the middle signal into them, and that restoring the
  // gain gave the same coefficients.
  EXPECT_EQ(run(skipped, last), run(direct, last));
}

TEST(SkarnEqFiveBandTone, RateChangeTakesEffectAtTheNextSetting) {
  CQuellDTone tone(kRate);
  apply(tone, {{CQuellDTone::kPeak1Switch, 1}, {CQuellDTone::kPeak1Gain, 1}, {CQuellDTone::kPeak1Frequency, 0.5f},
               {CQuellDTone::kPeak1Q, 0.5f}});
  const std::vector<Section> at44 = {peak(1350, 17.5, 2.05, kRate)};
  // Stores the new rate but leaves the coefficients alone, so the next check still expects the
  // 44100 Hz design.
  tone.setSampleRate(96000.0);
  expectChain(tone, at44, kRate, 0.05);  // still the old design
  tone.setParam(99, 0.f);                // stores nothing, redesigns
  expectChain(tone, {peak(1350, 17.5, 2.05, 96000.0)}, 96000.0, 0.05);
  // Rates below 44100 are lifted to it, so the getter answers 44100 and not the 22050 passed in.
  tone.setSampleRate(22050.0);  // raised to 44100
  EXPECT_EQ(tone.sampleRate(), kRate);
}

// ------------------------------------------------------ boost and attenuate

TEST(SkarnEqProgramTone, BandsFollowTheirLaws) {
  using T = CQuellCTone;
  // The rows imply these laws. Low frequency is 20 + 120v Hz, and the boost's full scale is 10 +
  // 8a dB for attenuation a. The boost b moves the dip to 1 + 2b times the low frequency and
  // narrows it to 2 - 1.4b octaves. With a = b = 0.5 at 20 Hz that gives a 14 * 0.5 = 7 dB boost
  // at 20 Hz and a -10 dB dip at 40 Hz, 1.3 octaves wide.
  const struct {
    const char* name;
    std::vector<Setting> settings;
    std::vector<Section> chain;
  } kRows[] = {
      {"low boost alone: +10 dB at the low frequency",
       {{T::kLowSwitch, 1}, {T::kLowBoost, 1}, {T::kLowAtten, 0}, {T::kLowFrequency, 0.5f}},
       {peak(80, 10, 2, kRate)}},
      {"full boost and attenuation: +18 dB, -20 dB dip at three times",
       {{T::kLowSwitch, 1}, {T::kLowBoost, 1}, {T::kLowAtten, 1}, {T::kLowFrequency, 0.5f}},
       {peak(80, 18, 2, kRate), peak(240, -20, 0.6, kRate)}},
      {"attenuation alone: -20 dB, 2 octaves on the low frequency",
       {{T::kLowSwitch, 1}, {T::kLowAtten, 1}, {T::kLowFrequency, 1}},
       {peak(140, -20, 2, kRate)}},
      {"half boost, half attenuation",
       {{T::kLowSwitch, 1}, {T::kLowBoost, 0.5f}, {T::kLowAtten, 0.5f}, {T::kLowFrequency, 0.f}},
       {peak(20, 7, 2, kRate), peak(40, -10, 1.3, kRate)}},
      {"narrow mid cut, wide mid boost",
       {{T::kLowMidSwitch, 1}, {T::kLowMidBandwidth, 0}, {T::kLowMidFrequency, 0.5f}, {T::kLowMidGain, 0},
        {T::kHighMidSwitch, 1}, {T::kHighMidBandwidth, 1}, {T::kHighMidFrequency, 0.8f}, {T::kHighMidGain, 1}},
       {peak(20 * std::sqrt(800.0), -24, 0.6, kRate), peak(20 * std::pow(800.0, 0.8), 15, 3.6, kRate)}},
      {"high boost and attenuation at 11050 Hz",
       {{T::kHighSwitch, 1}, {T::kHighBoost, 1}, {T::kHighAtten, 1}, {T::kHighFrequency, 1}},
       {highShelf(11050, 18, 2, kRate), highShelf(11050, -15, 0.1801, kRate)}},
      {"high boost at the lowest frequency",
       {{T::kHighSwitch, 1}, {T::kHighBoost, 0.5f}, {T::kHighFrequency, 0}, {T::kHighAtten, 0}},
       {highShelf(2000, 9, 2, kRate)}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    CQuellCTone tone(kRate);
    apply(tone, row.settings);
    expectChain(tone, row.chain, kRate, 0.1);
  }
}

// A switch that is off or NaN takes its band out, and so does an active switch whose gains come to
// 0 dB. Either way the samples must come through bit for bit.
TEST(SkarnEqProgramTone, SkippedFiltersPassTheSignalUnchanged) {
  using T = CQuellCTone;
  const std::vector<float> in = testSignal(4096, 11);
  const struct {
    const char* name;
    std::vector<Setting> settings;
  } kRows[] = {
      {"fresh", {}},
      {"mid at the centre, switch on", {{T::kMidSwitch, 1}, {T::kMidGain, 0.5f}, {T::kMidFrequency, 0.5f}}},
      {"mid gain NaN", {{T::kMidSwitch, 1}, {T::kMidGain, kNaN}, {T::kMidFrequency, 0.5f}}},
      {"high boost and attenuation 0, switch on", {{T::kHighSwitch, 1}, {T::kHighFrequency, 0.5f}}},
      {"low boost with the switch off", {{T::kLowSwitch, 0}, {T::kLowBoost, 1}, {T::kLowFrequency, 0.5f}}},
      {"low switch NaN", {{T::kLowSwitch, kNaN}, {T::kLowBoost, 1}, {T::kLowFrequency, 0.5f}}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    CQuellCTone tone(kRate);
    apply(tone, row.settings);
    EXPECT_EQ(run(tone, in), in);
  }
}

// The boost's scale comes with the attenuation setting: until that is set
// the boost adds nothing.
TEST(SkarnEqProgramTone, BoostScaleFollowsTheAttenuation) {
  const struct {
    // Tells an attenuation set to 0 from one not set at all: the first gives the boost its 10 dB
    // scale, the second leaves it at 0 dB.
    bool attenSet;
    float atten;
    float boostDb;
  } kRows[] = {{false, 0, 0}, {true, 0, 10}, {true, 0.5f, 14}, {true, 1, 18}};
  for (const auto& row : kRows) {
    CQuellCTone tone(kRate);
    tone.setParam(CQuellCTone::kLowBoost, 1.f);
    // The attenuation comes after the boost here, so setting it has to recompute a boost that is
    // already stored: 0.5 gives 10 + 8 * 0.5 = 14 dB.
    if (row.attenSet) tone.setParam(CQuellCTone::kLowAtten, row.atten);
    EXPECT_FLOAT_EQ(tone.lowBoostDb(), row.boostDb);
  }
}

TEST(SkarnEqProgramTone, DerivedSettings) {
  CQuellCTone tone(kRate);
  const struct {
    float v;
    // One v drives frequency and bandwidth together: 20 * 800^v Hz, 0.6 + 3v octaves and a range
    // of 24 - 9v dB. At 0.5 that is about 566 Hz, 2.1 octaves and 19.5 dB, so a wider band gets
    // less gain.
    double hertz, octaves, rangeAtFull;
  } kRows[] = {{0, 20, 0.6, 24}, {0.5f, 20 * std::sqrt(800.0), 2.1, 19.5}, {1, 16000, 3.6, 15}};
  for (const auto& row : kRows) {
    tone.setParam(CQuellCTone::kMidFrequency, row.v);
    tone.setParam(CQuellCTone::kMidBandwidth, row.v);
    // Full gain makes midGainDb return the whole range, which depends on the bandwidth set just
    // before.
    tone.setParam(CQuellCTone::kMidGain, 1.f);
    // Index 1 is the band behind the kMid settings. The tolerance is relative because the
    // frequencies span a factor of 800.
    EXPECT_NEAR(tone.midFrequency(1), row.hertz, row.hertz * 1e-5);
    EXPECT_NEAR(tone.midBandwidth(1), row.octaves, 1e-5);
    EXPECT_NEAR(tone.midGainDb(1), row.rangeAtFull, 1e-5);
  }
  // The boost shelf's slope 4 - 2v stays above the designer's clamp at 2.
  tone.setParam(CQuellCTone::kHighFrequency, 0.25f);
  EXPECT_FLOAT_EQ(tone.highBoostSlope(), 3.5f);
  EXPECT_FLOAT_EQ(tone.highFrequencyHz(), 2000.f + 9050.f * 0.25f);
}

// ------------------------------------------------------------- tone stack

TEST(SkarnEqToneStack, BandsFollowTheirLaws) {
  using T = CBritishTone;
  // The rows name all three gains, because this tone is set without switches: a band that is not
  // under test sits at 0.5, which means 0 dB. Shelf range is 15 + 2s dB; the middle has 15 + 9b dB
  // over 4 - 3.5b octaves. A middle band of 0.5 with gain 0.25 gives 19.5 * -0.5 = -9.75 dB over
  // 2.25 octaves.
  const struct {
    const char* name;
    std::vector<Setting> settings;
    std::vector<Section> chain;
  } kRows[] = {
      {"steepest bass boost: S 2, +17 dB",
       {{T::kBassSlope, 1}, {T::kBassGain, 1}, {T::kBassFrequency, 0}, {T::kMiddleGain, 0.5f},
        {T::kTrebleGain, 0.5f}},
       {lowShelf(60, 17, 2, kRate)}},
      {"gentlest bass cut: S 0.05, -15 dB",
       {{T::kBassSlope, 0}, {T::kBassGain, 0}, {T::kBassFrequency, 1}, {T::kMiddleGain, 0.5f},
        {T::kTrebleGain, 0.5f}},
       {lowShelf(220, -15, 0.05, kRate)}},
      {"narrowest middle: 0.5 octaves, +24 dB",
       {{T::kMiddleBand, 1}, {T::kMiddleGain, 1}, {T::kMiddleFrequency, 0.5f}, {T::kBassGain, 0.5f},
        {T::kTrebleGain, 0.5f}},
       {peak(2650, 24, 0.5, kRate)}},
      {"widest middle: 4 octaves, -15 dB",
       {{T::kMiddleBand, 0}, {T::kMiddleGain, 0}, {T::kMiddleFrequency, 0}, {T::kBassGain, 0.5f},
        {T::kTrebleGain, 0.5f}},
       {peak(300, -15, 4, kRate)}},
      {"all three",
       {{T::kBassSlope, 0.5f}, {T::kBassGain, 0.75f}, {T::kBassFrequency, 0.5f}, {T::kMiddleBand, 0.5f},
        {T::kMiddleGain, 0.25f}, {T::kMiddleFrequency, 0.2f}, {T::kTrebleSlope, 0.25f}, {T::kTrebleGain, 0.1f},
        {T::kTrebleFrequency, 0.7f}},
       {lowShelf(90, 8, 1.025, kRate), highShelf(10000, -15.5 * 0.8, 0.5375, kRate),
        peak(1240, -19.5 * 0.5, 2.25, kRate)}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    CBritishTone tone(kRate);
    apply(tone, row.settings);
    expectChain(tone, row.chain, kRate, 0.1);
  }
}

// Values below one third choose the first step, below two thirds the second, below 1 the third,
// and only 1 itself the fourth.
TEST(SkarnEqToneStack, FrequencySteps) {
  // The largest float below one third, so the row tests the very edge of the first step and not
  // its middle.
  const float below = [] { return std::nextafter(1.f / 3.f, 0.f); }();
  const struct {
    float v;
    float bass, treble;
  } kRows[] = {
      {0.f, 60, 6000},
      {below, 60, 6000},
      {std::nextafter(2.f / 3.f, 0.f), 90, 8000},
      {std::nextafter(1.f, 0.f), 120, 10000},
      {1.f, 220, 12000},
  };
  for (const auto& row : kRows) {
    CBritishTone tone(kRate);
    tone.setParam(CBritishTone::kBassFrequency, row.v);
    tone.setParam(CBritishTone::kTrebleFrequency, row.v);
    EXPECT_EQ(tone.frequency(CBritishTone::kBass), row.bass) << row.v;
    EXPECT_EQ(tone.frequency(CBritishTone::kTreble), row.treble) << row.v;
    // A step outside the four leaves the frequencies as they were.
    for (float outside : {1.5f, -0.5f, kNaN}) {
      tone.setParam(CBritishTone::kBassFrequency, outside);
      tone.setParam(CBritishTone::kTrebleFrequency, outside);
      EXPECT_EQ(tone.frequency(CBritishTone::kBass), row.bass);
      EXPECT_EQ(tone.frequency(CBritishTone::kTreble), row.treble);
    }
  }
}

TEST(SkarnEqToneStack, FlatStackIsFlatUpToRounding) {
  CBritishTone tone(kRate);
  // 0.5 centres the three gains, while the frequencies, slopes and width take ordinary middle
  // values. The sections still run here, so a decibel tolerance replaces the exact comparison used
  // for skipped bands.
  for (int type = 0; type < CBritishTone::kSettingCount; ++type) tone.setParam(type, 0.5f);
  // Three unity sections in single precision: flat within a few thousandths
  // of a decibel at every probe.
  expectChain(tone, {}, kRate, 0.005);
}
