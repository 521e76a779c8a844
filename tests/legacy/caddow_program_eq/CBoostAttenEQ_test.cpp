// The boost and attenuate equaliser against the cookbook: each band's
// magnitude at a few frequencies, measured from its impulse response,
// against the filter its settings stand for, written out here from the
// published formulas; the steps, the switches, the mid bands' Q held above
// 0, and the state kept or cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "CBoostAttenEQ.h"
#include "FilterResponse.h"

namespace {

using EQ = CBoostAttenEQ;
using filter_response::Cookbook;
using filter_response::kPi;
using filter_response::toDb;

// Cookbook shelves of slope S: 2 sqrt(A) alpha = sin w sqrt((A^2 + 1)(1/S - 1) + 2A).
Cookbook lowShelf(double f0, double gainDb, double slope, double rate) {
  const double A = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * f0 / rate, c = std::cos(w);
  const double k = std::sin(w) * std::sqrt((A * A + 1) * (1 / slope - 1) + 2 * A);
  return {A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
          (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k};
}
Cookbook highShelf(double f0, double gainDb, double slope, double rate) {
  const double A = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * f0 / rate, c = std::cos(w);
  const double k = std::sin(w) * std::sqrt((A * A + 1) * (1 / slope - 1) + 2 * A);
  return {A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
          (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k};
}

// Every setting at a neutral value: inserts off, gains flat, filters off,
// shelf modes, the frequencies of step 6.
void neutral(EQ& eq) {
  const float values[EQ::kTypeCount] = {0,   0,   0, 0, 0.5f, 0, 0, 0, 0,    0.5f, 0, 0,
                                        0.5f, 0.5f, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, 0, 1, 1};
  for (int t = EQ::kLowBoost; t < EQ::kTypeCount; ++t) eq.setParam(t, values[t]);
}

struct Setting {
  int type;
  float value;
};

// A section of the equaliser and the cookbook filter it must hold.
struct Designed {
  int section;
  Cookbook filter;
};

struct BandCase {
  const char* what;
  std::vector<Setting> settings;
  std::function<std::vector<Designed>(double rate)> expected;
};

// The equaliser's response at hz, measured on channel 1 from a unit impulse.
double measuredDb(EQ& eq, double hz) {
  eq.reset();
  return toDb(std::abs(filter_response::measured(
      [&eq](float x) {
        float y;
        eq.process(1, x, &y);
        return static_cast<double>(y);
      },
      hz, eq.getSampleRate(), 1 << 17)));
}

double expectedDb(const std::vector<Cookbook>& sections, double hz, double rate) {
  std::complex<double> h = 1.0;
  for (const Cookbook& s : sections) h *= s.at(hz, rate);
  return toDb(std::abs(h));
}

// Each section's normalised coefficients against its filter's, and the
// equaliser's measured magnitude against theirs. The sections step in single
// precision, which shows near the lowest frequencies at high rates.
void expectBands(EQ& eq, const std::vector<Designed>& expected, double rate) {
  std::vector<Cookbook> filters;
  for (const Designed& d : expected) {
    const BiquadSection& s = eq.section(d.section);
    const Cookbook& f = d.filter;
    // The settings and the gains they give are single-precision values.
    const double tolerance = 1e-6;
    EXPECT_NEAR(s.nb0, f.b0 / f.a0, tolerance * std::fabs(f.b0 / f.a0) + 1e-8) << "section " << d.section;
    EXPECT_NEAR(s.nb1, f.b1 / f.a0, tolerance * std::fabs(f.b1 / f.a0) + 1e-8) << "section " << d.section;
    EXPECT_NEAR(s.nb2, f.b2 / f.a0, tolerance * std::fabs(f.b2 / f.a0) + 1e-8) << "section " << d.section;
    EXPECT_NEAR(s.na1, f.a1 / f.a0, tolerance * std::fabs(f.a1 / f.a0) + 1e-8) << "section " << d.section;
    EXPECT_NEAR(s.na2, f.a2 / f.a0, tolerance * std::fabs(f.a2 / f.a0) + 1e-8) << "section " << d.section;
    filters.push_back(f);
  }
  for (double hz : {15.0, 30.0, 100.0, 400.0, 1000.0, 2500.0, 6000.0, 12000.0, 17000.0}) {
    const double want = expectedDb(filters, hz, rate);
    // Below 100 Hz the single-precision steps of a shelf of up to 56 dB
    // leave about a decibel at 96 kHz.
    const double tolerance = hz >= 400 ? 0.02 + 1e-3 * std::fabs(want)
                                       : (hz >= 100 ? 0.1 + 0.01 * std::fabs(want) : 0.25 + 0.04 * std::fabs(want));
    EXPECT_NEAR(measuredDb(eq, hz), want, tolerance) << hz << " Hz";
  }
}

}  // namespace

TEST(CBoostAttenEQ, EachBandAgainstItsCookbookFilter) {
  const std::vector<BandCase> cases = {
      {"low shelf, 20 Hz, boost 1: a 56 dB shelf",
       {{EQ::kLowInsert, 1}, {EQ::kLowFrequency, 0}, {EQ::kLowBoost, 1}},
       [](double r) { return std::vector<Designed>{{EQ::kLowBoostSection, lowShelf(20, 56, 1.0, r)}}; }},
      {"low shelf, 60 Hz, boost 1: 13 dB",
       {{EQ::kLowInsert, 1}, {EQ::kLowFrequency, 4.5f / 12}, {EQ::kLowBoost, 1}},
       [](double r) { return std::vector<Designed>{{EQ::kLowBoostSection, lowShelf(60, 13, 1.0, r)}}; }},
      {"low shelf, 40 Hz, atten 0.5: a -10 dB peak at q 0.55 beside a 16 dB shelf",
       {{EQ::kLowInsert, 1}, {EQ::kLowFrequency, 2.5f / 12}, {EQ::kLowBoost, 0.5f}, {EQ::kLowAtten, 0.5f}},
       [](double r) {
         return std::vector<Designed>{{EQ::kLowBoostSection, lowShelf(40, 16, 1.0, r)},
                                      {EQ::kLowAttenSection, Cookbook::peaking(40, -10, 0.55, r)}};
       }},
      {"low peak mode, 100 Hz: 13 dB peak at q 0.4, -17 dB shelf",
       {{EQ::kLowInsert, 1}, {EQ::kLowMode, 1}, {EQ::kLowFrequency, 8.5f / 12}, {EQ::kLowBoost, 1},
        {EQ::kLowAtten, 1}},
       [](double r) {
         return std::vector<Designed>{{EQ::kLowBoostSection, Cookbook::peaking(100, 13, 0.4, r)},
                                      {EQ::kLowAttenSection, lowShelf(100, -17, 1.0, r)}};
       }},
      {"high shelf, 16 kHz, atten 1: a -32 dB shelf of slope 0.1",
       {{EQ::kHighInsert, 1}, {EQ::kHighFrequency, 1}, {EQ::kHighAtten, 1}},
       [](double r) { return std::vector<Designed>{{EQ::kHighAttenSection, highShelf(16000, -32, 0.1, r)}}; }},
      {"high shelf, 10 kHz, boost 0.5: 12 dB of slope 0.9",
       {{EQ::kHighInsert, 1}, {EQ::kHighFrequency, 9.5f / 12}, {EQ::kHighBoost, 0.5f}},
       [](double r) { return std::vector<Designed>{{EQ::kHighBoostSection, highShelf(10000, 12, 0.9, r)}}; }},
      {"high peak mode, 5 kHz: 18 dB at q 0.4, -8 dB at q 0.1",
       {{EQ::kHighInsert, 1}, {EQ::kHighMode, 1}, {EQ::kHighFrequency, 4.5f / 12}, {EQ::kHighBoost, 1},
        {EQ::kHighAtten, 0.5f}},
       [](double r) {
         return std::vector<Designed>{{EQ::kHighBoostSection, Cookbook::peaking(5000, 18, 0.4, r)},
                                      {EQ::kHighAttenSection, Cookbook::peaking(5000, -8, 0.1, r)}};
       }},
      {"lo-mid gain 1, bandwidth 0: +18 dB at Q 0.95, 200 Hz",
       {{EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 1}, {EQ::kLoMidBandwidth, 0}},
       [](double r) { return std::vector<Designed>{{EQ::kLoMidSection, Cookbook::peaking(200, 18, 0.95, r)}}; }},
      {"lo-mid gain 1, bandwidth 1: +10 dB at Q 0.025",
       {{EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 1}, {EQ::kLoMidBandwidth, 1}},
       [](double r) { return std::vector<Designed>{{EQ::kLoMidSection, Cookbook::peaking(200, 10, 0.025, r)}}; }},
      {"lo-mid x10 moves step 6 to 2 kHz",
       {{EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 0.25f}, {EQ::kLoMidTimesTen, 1}},
       [](double r) { return std::vector<Designed>{{EQ::kLoMidSection, Cookbook::peaking(2000, -7, 0.4875, r)}}; }},
      {"hi-mid gain 0 at 960 Hz x10",
       {{EQ::kHiMidInsert, 1}, {EQ::kHiMidGain, 0}, {EQ::kHiMidBandwidth, 0.2f}, {EQ::kHiMidFrequency, 1},
        {EQ::kHiMidTimesTen, 1}},
       [](double r) {
         return std::vector<Designed>{{EQ::kHiMidSection, Cookbook::peaking(9600, -16.4, 0.95 - 0.925 * 0.2, r)}};
       }},
      {"high-pass step 4 runs at 22 Hz, low-pass step 0 at 18 kHz, both at q 0.2",
       {{EQ::kHighPass, 0.85f}, {EQ::kLowPass, 0}},
       [](double r) {
         return std::vector<Designed>{{EQ::kHighPassSection, Cookbook::highPass(22, 0.2, r)},
                                      {EQ::kLowPassSection, Cookbook::lowPass(18000, 0.2, r)}};
       }},
      {"every band at once",
       {{EQ::kHighPass, 0.3f}, {EQ::kLowPass, 0.5f}, {EQ::kLowInsert, 1}, {EQ::kLowFrequency, 1.5f / 12},
        {EQ::kLowBoost, 0.5f}, {EQ::kLowAtten, 0.5f}, {EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 0.7f},
        {EQ::kLoMidFrequency, 0}, {EQ::kHiMidInsert, 1}, {EQ::kHiMidGain, 0.3f}, {EQ::kHiMidBandwidth, 0.8f},
        {EQ::kHighInsert, 1}, {EQ::kHighFrequency, 7.5f / 12}, {EQ::kHighBoost, 0.5f}, {EQ::kHighAtten, 0.25f}},
       [](double r) {
         return std::vector<Designed>{{EQ::kHighPassSection, Cookbook::highPass(60, 0.2, r)},
                                      {EQ::kLowBoostSection, lowShelf(30, 24, 1.0, r)},
                                      {EQ::kLowAttenSection, Cookbook::peaking(30, -19, 0.55, r)},
                                      {EQ::kLoMidSection, Cookbook::peaking(35, 14 * 0.4, 0.4875, r)},
                                      {EQ::kHiMidSection, Cookbook::peaking(520, (18 - 6.4) * -0.4, 0.95 - 0.74, r)},
                                      {EQ::kHighBoostSection, highShelf(7000, 9, 0.9, r)},
                                      {EQ::kHighAttenSection, highShelf(7000, -4, 0.1, r)},
                                      {EQ::kLowPassSection, Cookbook::lowPass(14000, 0.2, r)}};
       }},
  };
  for (double rate : {44100.0, 96000.0}) {
    for (const BandCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << rate);
      EQ eq(static_cast<int32_t>(rate));
      neutral(eq);
      for (const Setting& s : c.settings) eq.setParam(s.type, s.value);
      expectBands(eq, c.expected(rate), rate);
    }
  }
}

// Bandwidths beyond 1 would make the mid bands' Q 0 or negative (from
// about 1.03 on): Q is held at its full-bandwidth value, and the band
// stays a stable peak of the range the bandwidth gives.
TEST(CBoostAttenEQ, MidBandQIsHeldAboveZero) {
  for (float bandwidth : {1.f, 1.0271f, 1.03f, 1.5f, 3.f, 1e6f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bandwidth);
    EQ eq(44100);
    neutral(eq);
    eq.setParam(EQ::kLoMidInsert, 1);
    eq.setParam(EQ::kHiMidInsert, 1);
    eq.setParam(EQ::kLoMidGain, 0.8f);
    eq.setParam(EQ::kHiMidGain, 0.8f);
    eq.setParam(EQ::kLoMidBandwidth, bandwidth);
    eq.setParam(EQ::kHiMidBandwidth, bandwidth);
    EXPECT_EQ(eq.getLoMidQ(), EQ::kMinimumQ);
    EXPECT_EQ(eq.getHiMidQ(), EQ::kMinimumQ);
    EXPECT_EQ(eq.getSetting(EQ::kLoMidBandwidth), bandwidth);  // stored as it came
    // (Past a bandwidth of about 2 the gain range itself grows without bound.)
    if (bandwidth > 100.f) continue;
    for (int s : {EQ::kLoMidSection, EQ::kHiMidSection}) {
      const BiquadSection& section = eq.section(s);
      EXPECT_TRUE(std::isfinite(section.nb0) && std::isfinite(section.na1) && std::isfinite(section.na2)) << s;
      // Poles inside the unit circle: a2 below 1 and |a1| below 1 + a2.
      EXPECT_LT(std::fabs(section.na2), 1.0) << s;
      EXPECT_LT(std::fabs(section.na1), 1.0 + section.na2) << s;
    }
    const double gain = (18.0 - 8.0 * bandwidth) * 0.6;
    const std::vector<Cookbook> expected = {Cookbook::peaking(200, gain, 0.025, 44100),
                                            Cookbook::peaking(520, gain, 0.025, 44100)};
    for (double hz : {100.0, 200.0, 520.0, 3000.0})
      EXPECT_NEAR(measuredDb(eq, hz), expectedDb(expected, hz, 44100), 0.02 + 1e-3 * std::fabs(gain)) << hz;
    // A design asked for with no Q at all uses the held one.
    BiquadSection direct{};
    eq.designSection(EQ::kPeakingDesign, 1000, 6, 0.0, &direct);
    BiquadSection held{};
    eq.designSection(EQ::kPeakingDesign, 1000, 6, EQ::kMinimumQ, &held);
    EXPECT_EQ(direct.nb0, held.nb0);
    EXPECT_EQ(direct.na2, held.na2);
  }
}

// Which sections run, by the conditions of each step.
TEST(CBoostAttenEQ, SectionsRunOnlyWhenEngaged) {
  EQ eq(44100);
  neutral(eq);
  // Everything off: the input passes as it came (the offset is far below a float's step here).
  for (float x : {0.5f, -0.25f, 1e-3f}) {
    float y;
    eq.process(0, x, &y);
    EXPECT_EQ(y, x);
  }
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    bool changes;
  };
  const Case cases[] = {
      {"lo-mid gain 0.5 with insert on", {{EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 0.5f}}, false},
      {"lo-mid gain 0.6 with insert off", {{EQ::kLoMidGain, 0.6f}}, false},
      {"low boost with insert off", {{EQ::kLowBoost, 1}}, false},
      {"high atten with insert off", {{EQ::kHighAtten, 1}}, false},
      {"low insert with no boost or atten", {{EQ::kLowInsert, 1}}, false},
      {"high-pass step 5", {{EQ::kHighPass, 1}}, false},
      {"hi-mid gain 1 with insert on", {{EQ::kHiMidInsert, 1}, {EQ::kHiMidGain, 1}}, true},
      {"low atten with insert on", {{EQ::kLowInsert, 1}, {EQ::kLowAtten, 0.2f}}, true},
      {"high boost with insert on", {{EQ::kHighInsert, 1}, {EQ::kHighBoost, 0.2f}}, true},
      {"high-pass step 0", {{EQ::kHighPass, 0}}, true},
      {"low-pass step 4", {{EQ::kLowPass, 0.8f}}, true},
  };
  for (const Case& c : cases) {
    EQ one(44100);
    neutral(one);
    for (const Setting& s : c.settings) one.setParam(s.type, s.value);
    EXPECT_EQ(std::fabs(measuredDb(one, 20.0)) + std::fabs(measuredDb(one, 15000.0)) > 0.01, c.changes) << c.what;
  }
}

// The block forms run the same sections over a stretch: bit for bit what
// process gives, with every section engaged and with some left out.
TEST(CBoostAttenEQ, BlockFormsGiveTheSampleFormsBits) {
  const std::vector<Setting> engaged[] = {
      {{EQ::kLowInsert, 1}, {EQ::kLowBoost, 0.6f}, {EQ::kLowAtten, 0.3f}, {EQ::kHighInsert, 1},
       {EQ::kHighBoost, 0.4f}, {EQ::kHighAtten, 0.2f}, {EQ::kLoMidInsert, 1}, {EQ::kLoMidGain, 0.7f},
       {EQ::kHiMidInsert, 1}, {EQ::kHiMidGain, 0.3f}, {EQ::kHighPass, 0.2f}, {EQ::kLowPass, 0.6f}},
      {{EQ::kHiMidInsert, 1}, {EQ::kHiMidGain, 0.9f}, {EQ::kLowPass, 0.4f}},
  };
  for (double rate : {44100.0, 96000.0}) {
    for (const auto& settings : engaged) {
      EQ reference((int)rate), mono((int)rate), stereo((int)rate);
      for (EQ* eq : {&reference, &mono, &stereo}) {
        neutral(*eq);
        for (const Setting& st : settings) eq->setParam(st.type, st.value);
      }
      std::vector<float> left(900), right(900);
      for (size_t i = 0; i < left.size(); ++i) {
        left[i] = (float)(0.7 * std::sin(0.05 * (double)i) + (i % 101 == 0 ? 0.8 : 0.0));
        right[i] = (float)(0.4 * std::cos(0.011 * (double)i));
      }
      std::vector<float> wantLeft(left.size()), wantRight(right.size());
      for (size_t i = 0; i < left.size(); ++i) {
        reference.process(0, left[i], &wantLeft[i]);
        reference.process(1, right[i], &wantRight[i]);
      }
      std::vector<float> monoLeft = left, monoRight = right;
      mono.processBlock(0, monoLeft.data(), 512);
      mono.processBlock(0, monoLeft.data() + 512, 388);
      mono.processBlock(1, monoRight.data(), 900);
      stereo.processBlockStereo(left.data(), right.data(), 37);
      stereo.processBlockStereo(left.data() + 37, right.data() + 37, 863);
      const size_t bytes = left.size() * sizeof(float);
      EXPECT_EQ(0, std::memcmp(monoLeft.data(), wantLeft.data(), bytes)) << rate;
      EXPECT_EQ(0, std::memcmp(monoRight.data(), wantRight.data(), bytes)) << rate;
      EXPECT_EQ(0, std::memcmp(left.data(), wantLeft.data(), bytes)) << rate;
      EXPECT_EQ(0, std::memcmp(right.data(), wantRight.data(), bytes)) << rate;
    }
  }
}

TEST(CBoostAttenEQ, StepsAndTheirLimits) {
  EQ eq(44100);
  neutral(eq);
  struct Case {
    int type;
    float x;
    std::function<float(const EQ&)> read;
    float expected;
  };
  const Case cases[] = {
      {EQ::kLowFrequency, 0.f, &EQ::getLowHz, 20},         {EQ::kLowFrequency, 1.f, &EQ::getLowHz, 180},
      {EQ::kLowFrequency, 13.f / 12 - 1e-3f, &EQ::getLowHz, 180},
      // A setting past the table keeps the frequency.
      {EQ::kLowFrequency, 1.2f, &EQ::getLowHz, 180},        {EQ::kHighFrequency, 0.999f, &EQ::getHighHz, 14000},
      {EQ::kHighFrequency, 1.f, &EQ::getHighHz, 16000},     {EQ::kHighFrequency, 5.f, &EQ::getHighHz, 16000},
      {EQ::kLoMidFrequency, 3.5f / 12, &EQ::getLoMidHz, 75}, {EQ::kHiMidFrequency, 0.f, &EQ::getHiMidHz, 220},
      {EQ::kHiMidFrequency, -1.f, &EQ::getHiMidHz, 220},    {EQ::kHighPass, 0.f, &EQ::getHighPassHz, 80},
      {EQ::kHighPass, 0.85f, &EQ::getHighPassHz, 22},        {EQ::kHighPass, 1.f, &EQ::getHighPassHz, 0},
      {EQ::kLowPass, 0.5f, &EQ::getLowPassHz, 14000},       {EQ::kLowPass, 0.99f, &EQ::getLowPassHz, 10000},
      // Step 6 and beyond keeps the filter as it was.
      {EQ::kLowPass, 1.3f, &EQ::getLowPassHz, 10000},
  };
  for (const Case& c : cases) {
    eq.setParam(c.type, c.x);
    EXPECT_EQ(c.read(eq), c.expected) << c.type << " at " << c.x;
  }
  // A negative or NaN setting is stored as 0; a large one as it came.
  eq.setParam(EQ::kLowBoost, -0.3f);
  EXPECT_EQ(eq.getSetting(EQ::kLowBoost), 0.f);
  eq.setParam(EQ::kHighBoost, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(eq.getSetting(EQ::kHighBoost), 0.f);
  eq.setParam(EQ::kHighAtten, 1.7f);
  EXPECT_EQ(eq.getSetting(EQ::kHighAtten), 1.7f);

  // The largest shelf gain of a frequency setting past the table is that of
  // the last step, at the frequency the setting kept.
  EQ held(44100);
  neutral(held);
  held.setParam(EQ::kLowInsert, 1);
  held.setParam(EQ::kLowFrequency, 4.f / 12);
  held.setParam(EQ::kLowFrequency, 2.f);
  held.setParam(EQ::kLowBoost, 1);
  EXPECT_EQ(held.getLowHz(), 60.f);
  for (double hz : {20.0, 60.0, 500.0})
    EXPECT_NEAR(measuredDb(held, hz), expectedDb({lowShelf(60, 13, 1.0, 44100)}, hz, 44100), 0.03) << hz;
}

// Turning a filter off clears its state; a redesign keeps every state; a
// low or high mode of exactly 0.5 keeps the band's sections; reset clears
// the states and keeps the coefficients.
TEST(CBoostAttenEQ, StateAndCoefficientsKeptOrCleared) {
  EQ eq(44100);
  neutral(eq);
  eq.setParam(EQ::kHighPass, 0.f);
  eq.setParam(EQ::kLowInsert, 1);
  eq.setParam(EQ::kLowBoost, 0.6f);
  float y;
  for (int i = 0; i < 64; ++i) eq.process(0, 0.7f, &y);
  const BiquadSection& hp = eq.section(EQ::kHighPassSection);
  EXPECT_NE(hp.x1[0], 0.0);
  const double lowState = eq.section(EQ::kLowBoostSection).y1[0];
  EXPECT_NE(lowState, 0.0);
  eq.setParam(EQ::kLowBoost, 0.9f);
  EXPECT_EQ(eq.section(EQ::kLowBoostSection).y1[0], lowState);
  eq.setParam(EQ::kHighPass, 1.f);
  EXPECT_EQ(hp.x1[0], 0.0);
  EXPECT_EQ(hp.y1[0], 0.0);
  EXPECT_FALSE(eq.isHighPassOn());

  const double boostB0 = eq.section(EQ::kLowBoostSection).nb0;
  eq.setParam(EQ::kLowMode, 0.5f);
  eq.setParam(EQ::kLowBoost, 0.1f);
  EXPECT_EQ(eq.section(EQ::kLowBoostSection).nb0, boostB0);
  eq.setParam(EQ::kHighInsert, 1);
  eq.setParam(EQ::kHighBoost, 1);
  const double highB0 = eq.section(EQ::kHighBoostSection).nb0;
  eq.setParam(EQ::kHighMode, 0.5f);
  eq.setParam(EQ::kHighFrequency, 0.f);
  EXPECT_EQ(eq.section(EQ::kHighBoostSection).nb0, highB0);

  eq.reset();
  for (int s = 0; s < EQ::kSectionCount; ++s)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(eq.section(s).y1[c] + eq.section(s).x1[c] + eq.section(s).y2[c], 0.0);
  EXPECT_EQ(eq.section(EQ::kHighBoostSection).nb0, highB0);

  // A state that stopped being a number is seen, and reset brings it back.
  eq.setParam(EQ::kHighMode, 0.f);
  eq.process(1, std::numeric_limits<float>::quiet_NaN(), &y);
  EXPECT_FALSE(eq.isFinite());
  eq.reset();
  EXPECT_TRUE(eq.isFinite());
  eq.process(1, 0.5f, &y);
  EXPECT_TRUE(std::isfinite(y));
}

// The rate is held at 44100 and below that; a new rate is used by the next
// designs only.
TEST(CBoostAttenEQ, SampleRate) {
  EXPECT_EQ(EQ(0).getSampleRate(), 44100);
  EXPECT_EQ(EQ(22050).getSampleRate(), 44100);
  EQ eq(48000);
  EXPECT_EQ(eq.getSampleRate(), 48000);
  neutral(eq);
  eq.setParam(EQ::kLoMidInsert, 1);
  eq.setParam(EQ::kLoMidGain, 1);
  const double at48 = eq.section(EQ::kLoMidSection).na1;
  eq.setSampleRate(192000);
  EXPECT_EQ(eq.getSampleRate(), 192000);
  EXPECT_EQ(eq.section(EQ::kLoMidSection).na1, at48);
  eq.setParam(EQ::kLoMidFrequency, 0.5f);
  for (double hz : {50.0, 200.0, 900.0})
    EXPECT_NEAR(measuredDb(eq, hz), expectedDb({Cookbook::peaking(200, 14, 0.4875, 192000)}, hz, 192000), 0.03);
  eq.setSampleRate(1000);
  EXPECT_EQ(eq.getSampleRate(), 44100);
}
