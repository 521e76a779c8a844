// The console's equaliser against its formulas: each band's response from
// the cookbook designs at the step tables' frequencies, the gain laws, the
// shelf/bell and Q switches, the high-pass steps, the 0 dB bypass and the
// rate rules.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "CEQTone.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
using filter_response::toDb;

// The equaliser's channel as a per-sample step, for the impulse response.
std::complex<double> response(CEQTone& eq, double hz, double rate, int channel = 0) {
  eq.reset();
  return filter_response::measured(
      [&](float x) {
        float y;
        eq.process(channel, x, &y);
        return static_cast<double>(y);
      },
      hz, rate, 1 << 17);
}

struct Band {
  int on, gain, frequency, shape;
  double spanDb;
  const float* table;
};
const Band kBands[] = {
    {CEQTone::kBassOn, CEQTone::kBassGain, CEQTone::kBassFrequency, CEQTone::kBassType, 48, CEQTone::kBassHz},
    {CEQTone::kLowMidOn, CEQTone::kLowMidGain, CEQTone::kLowMidFrequency, CEQTone::kLowMidQ, 32, CEQTone::kLowMidHz},
    {CEQTone::kHighMidOn, CEQTone::kHighMidGain, CEQTone::kHighMidFrequency, CEQTone::kHighMidQ, 32,
     CEQTone::kHighMidHz},
    {CEQTone::kTrebleOn, CEQTone::kTrebleGain, CEQTone::kTrebleFrequency, CEQTone::kTrebleType, 40,
     CEQTone::kTrebleHz},
};

// The band's design as the formulas give it: shelves for bass and treble
// below 0.5 of their shape switch, bells otherwise (Q 0.4, or 1.0 for the
// mids' Q switch on).
Cookbook designFor(int band, float gain, float shape, double hz, double rate) {
  const double db = static_cast<double>(static_cast<float>(gain * kBands[band].spanDb - kBands[band].spanDb / 2));
  if (band == 0 && shape < 0.5f) return Cookbook::lowShelf(hz, db, rate);
  if (band == 3 && shape < 0.5f) return Cookbook::highShelf(hz, db, rate);
  const double q = (band == 1 || band == 2) && shape >= 0.5f ? 1.0 : 0.4;
  return Cookbook::peaking(hz, db, q, rate);
}

}  // namespace

TEST(CEQTone, NewEqualiserPassesTheInputPlusTheGuard) {
  CEQTone eq(44100);
  for (float x : {0.f, 0.25f, -0.7f}) {
    float y;
    eq.process(1, x, &y);
    EXPECT_EQ(y, x + 1e-18f);
  }
}

// Every band, at a few of its steps, gains and shapes, both channels: the
// measured response equals the cookbook design at the table's frequency.
TEST(CEQTone, EachBandMatchesItsCookbookDesign) {
  const struct {
    int band;
    float gain, frequency, shape;
  } kCases[] = {
      {0, 0.8f, 0.5f, 0.f},  {0, 0.1f, 0.f, 0.f},   {0, 0.75f, 1.f, 1.f},  {1, 0.9f, 0.5f, 0.f},
      {1, 0.2f, 0.75f, 1.f}, {2, 0.7f, 0.25f, 0.f}, {2, 0.0f, 1.f, 1.f},   {3, 0.9f, 0.5f, 0.f},
      {3, 0.3f, 0.1f, 1.f},  {3, 1.0f, 1.f, 0.f},
  };
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(testing::Message() << "rate " << rate << " band " << c.band << " gain " << c.gain << " freq "
                                      << c.frequency << " shape " << c.shape);
      const Band& b = kBands[c.band];
      CEQTone eq(static_cast<int32_t>(rate));
      eq.setParam(b.on, 1.f);
      eq.setParam(b.gain, c.gain);
      eq.setParam(b.frequency, c.frequency);
      eq.setParam(b.shape, c.shape);
      const double hz = b.table[static_cast<int>(c.frequency * 12.f)];
      EXPECT_EQ(eq.frequency(c.band), static_cast<float>(hz));
      const Cookbook design = designFor(c.band, c.gain, c.shape, hz, rate);
      // Single-precision rounding of each output weighs more at the lowest
      // frequencies.
      for (double probe : {hz / 4, hz, hz * 2.5}) {
        if (probe >= rate / 2 || probe < 20) continue;
        const double tolerance = probe < 100 ? 0.1 : 0.01;
        for (int channel : {0, 1})
          EXPECT_NEAR(toDb(std::abs(response(eq, probe, rate, channel))), toDb(std::abs(design.at(probe, rate))),
                      tolerance)
              << probe << " Hz, channel " << channel;
      }
    }
  }
}

// The four bands and the high-pass in series give the product of their
// designs; each band's gain law spans its decibel range.
TEST(CEQTone, ChainIsTheProductOfItsSections) {
  const double rate = 48000;
  CEQTone eq(48000);
  const float gains[] = {1.f, 0.f, 0.75f, 0.625f};
  for (int band = 0; band < 4; ++band) {
    eq.setParam(kBands[band].on, 1.f);
    eq.setParam(kBands[band].gain, gains[band]);
    eq.setParam(kBands[band].frequency, 0.5f);
  }
  eq.setParam(CEQTone::kHighPassStep, 0.f);  // 80 Hz
  EXPECT_TRUE(eq.highPassActive());
  const double bandDb[] = {24, -16, 8, 5};
  const Cookbook designs[] = {Cookbook::lowShelf(230, bandDb[0], rate), Cookbook::peaking(800, bandDb[1], 0.4, rate),
                              Cookbook::peaking(3800, bandDb[2], 0.4, rate),
                              Cookbook::highShelf(8000, bandDb[3], rate), Cookbook::highPass(80, 0.2, rate)};
  for (double probe : {30.0, 120.0, 800.0, 3800.0, 15000.0}) {
    std::complex<double> expected = 1.0;
    for (const Cookbook& d : designs) expected *= d.at(probe, rate);
    EXPECT_NEAR(toDb(std::abs(response(eq, probe, rate))), toDb(std::abs(expected)), 0.02) << probe;
  }
  // The shelf and the bell reach their gain law at DC and at the centre.
  EXPECT_NEAR(toDb(std::abs(designs[0].at(1.0, rate))), 24.0, 0.01);
  EXPECT_NEAR(toDb(std::abs(designs[1].at(800.0, rate))), -16.0, 1e-9);
}

// 0.5 is exactly 0 dB and skips the band even when it is on; a band that is
// off is skipped whatever its gain.
TEST(CEQTone, FlatOrSwitchedOffBandsAreSkipped) {
  const struct {
    float on, gain;
    bool runs;
  } kCases[] = {{1.f, 0.5f, false}, {1.f, 0.5001f, true}, {0.f, 0.9f, false}, {0.3f, 0.9f, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " gain " << c.gain);
    CEQTone eq(44100);
    eq.setParam(CEQTone::kBassFrequency, 0.5f);
    eq.setParam(CEQTone::kBassOn, c.on);
    eq.setParam(CEQTone::kBassGain, c.gain);
    float y = 0.f;
    bool changed = false;
    for (int n = 0; n < 200; ++n) {
      const float x = static_cast<float>(std::sin(n * 0.03));
      eq.process(0, x, &y);
      changed = changed || y != x + 1e-18f;
    }
    EXPECT_EQ(changed, c.runs);
  }
}

TEST(CEQTone, HighPassSteps) {
  const struct {
    float x;
    float hz;
    bool active;
  } kCases[] = {{0.f, 80, true},    {0.2f, 60, true},   {0.4f, 40, true}, {0.6f, 30, true},
                {0.8f, 22, true},   {0.999f, 22, true}, {1.f, 0, false},  {-0.5f, 80, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.x);
    CEQTone eq(44100);
    eq.setParam(CEQTone::kHighPassStep, c.x);
    EXPECT_EQ(eq.frequency(CEQTone::kHighPass), c.hz);
    EXPECT_EQ(eq.highPassActive(), c.active);
    if (c.active) {
      const Cookbook hp = Cookbook::highPass(c.hz, 0.2, 44100);
      EXPECT_NEAR(toDb(std::abs(response(eq, c.hz, 44100))), toDb(std::abs(hp.at(c.hz, 44100))), 0.05);
    }
  }
  // Past the table the step keeps the frequency; 1.0 switches off and clears.
  CEQTone eq(44100);
  eq.setParam(CEQTone::kHighPassStep, 0.6f);
  eq.setParam(CEQTone::kHighPassStep, 1.2f);
  EXPECT_EQ(eq.frequency(CEQTone::kHighPass), 30.f);
  EXPECT_TRUE(eq.highPassActive());
  float y;
  for (int n = 0; n < 50; ++n) eq.process(0, 0.5f, &y);
  EXPECT_NE(eq.section(CEQTone::kHighPass).x1[0], 0.0);
  eq.setParam(CEQTone::kHighPassStep, 1.f);
  EXPECT_FALSE(eq.highPassActive());
  EXPECT_EQ(eq.section(CEQTone::kHighPass).x1[0], 0.0);
  EXPECT_EQ(eq.section(CEQTone::kHighPass).y1[0], 0.0);
}

TEST(CEQTone, FrequencyStepsAndRedesigns) {
  CEQTone eq(44100);
  eq.setParam(CEQTone::kBassFrequency, 1.f);
  EXPECT_EQ(eq.frequency(CEQTone::kBass), 820.f);
  eq.setParam(CEQTone::kBassFrequency, 1.1f);
  EXPECT_EQ(eq.frequency(CEQTone::kBass), 820.f);
  eq.setParam(CEQTone::kTrebleFrequency, 0.75f);
  EXPECT_EQ(eq.frequency(CEQTone::kTreble), 12000.f);
  // Any setting redesigns the four bands; the high-pass only by its step.
  eq.setParam(CEQTone::kHighPassStep, 0.f);
  const double highPassB0 = eq.section(CEQTone::kHighPass).nb0;
  eq.setParam(CEQTone::kBassGain, 0.9f);
  const double bassB0 = eq.section(CEQTone::kBass).nb0;
  eq.setSampleRate(96000);
  eq.setParam(CEQTone::kUnused, 0.f);
  EXPECT_NE(eq.section(CEQTone::kBass).nb0, bassB0);
  EXPECT_EQ(eq.section(CEQTone::kHighPass).nb0, highPassB0);
}

TEST(CEQTone, RateRules) {
  EXPECT_EQ(CEQTone(0).sampleRate(), 44100);
  EXPECT_EQ(CEQTone(22050).sampleRate(), 22050);
  CEQTone eq(48000);
  eq.setSampleRate(22050);
  EXPECT_EQ(eq.sampleRate(), 44100);
  eq.setSampleRate(192000);
  EXPECT_EQ(eq.sampleRate(), 192000);
}
