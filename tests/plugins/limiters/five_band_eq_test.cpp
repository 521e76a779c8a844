// The five-band equaliser: bands measured against the cookbook law (sin in
// the peaking bandwidth term), bypass of 0 dB bands, state kept through a
// band switched off, independent channels.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "CFiveBandEQ.h"

namespace {

const double kRate = 44100.0;

enum Band { kLow, kPeak1, kPeak2, kPeak3, kHigh };
const double kNominal[] = {100, 300, 1000, 3000, 10000};

void setBand(CFiveBandEQ& eq, Band band, float x) {
  switch (band) {
    case kLow: eq.setLowShelf(100.f, x); break;
    case kPeak1: eq.setPeak1(300.f, x); break;
    case kPeak2: eq.setPeak2(1000.f, x); break;
    case kPeak3: eq.setPeak3(3000.f, x); break;
    case kHigh: eq.setHighShelf(10000.f, x); break;
  }
}

// |H| in dB at hertz of the band's design, worked out in double precision.
double designGainDb(Band band, double gainDb, double hertz, double rate = kRate) {
  const double A = std::pow(10.0, gainDb / 40.0);
  const double w = 2 * M_PI * kNominal[band] / rate, sn = std::sin(w), cs = std::cos(w);
  double b0, b1, b2, a0, a1, a2;
  if (band == kLow || band == kHigh) {
    const double beta = sn * std::sqrt(2 * A);
    const double s = band == kLow ? 1 : -1;
    b0 = A * ((A + 1) - s * (A - 1) * cs + beta);
    b1 = s * 2 * A * ((A - 1) - s * (A + 1) * cs);
    b2 = A * ((A + 1) - s * (A - 1) * cs - beta);
    a0 = (A + 1) + s * (A - 1) * cs + beta;
    a1 = -s * 2 * ((A - 1) + s * (A + 1) * cs);
    a2 = (A + 1) + s * (A - 1) * cs - beta;
  } else {
    const double alpha = sn * std::sin(std::log(2.0) / 2 * w / sn);
    b0 = 1 + alpha * A;
    b1 = -2 * cs;
    b2 = 1 - alpha * A;
    a0 = 1 + alpha / A;
    a1 = -2 * cs;
    a2 = 1 - alpha / A;
  }
  const std::complex<double> z = std::polar(1.0, -2 * M_PI * hertz / rate);
  const std::complex<double> h = (b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z);
  return 20 * std::log10(std::abs(h));
}

// The gain in dB of channel 0 for a sine of whole hertz, over one second
// after one second of settling.
double measuredGainDb(CFiveBandEQ& eq, double hertz) {
  const int n = (int)kRate;
  double s = 0, c = 0;
  for (int k = 0; k < 2 * n; ++k) {
    const double phase = 2 * M_PI * hertz * k / kRate;
    const float y = eq.process(0, (float)(0.25 * std::sin(phase)));
    if (k >= n) {
      s += y * std::sin(phase);
      c += y * std::cos(phase);
    }
  }
  return 20 * std::log10(2.0 * std::hypot(s, c) / n / 0.25);
}

}  // namespace

TEST(FiveBandEQ, BandResponsesFollowTheDesignLaw) {
  const struct {
    Band band;
    float x;  // 24x - 12 dB
    double hertz;
  } kCases[] = {
      {kPeak2, 1.f, 1000},   {kPeak2, 1.f, 500},    {kPeak2, 1.f, 2000},  {kPeak2, 0.f, 1000}, {kPeak1, 0.75f, 300},
      {kPeak1, 0.75f, 150},  {kPeak3, 0.25f, 3000}, {kPeak3, 0.25f, 9000}, {kLow, 1.f, 20},    {kLow, 1.f, 5000},
      {kLow, 0.f, 50},       {kHigh, 1.f, 18000},   {kHigh, 1.f, 200},    {kHigh, 0.125f, 12000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "band " << c.band << " x " << c.x << " at " << c.hertz);
    CFiveBandEQ eq((float)kRate);
    setBand(eq, c.band, c.x);
    const double gainDb = 24.0 * c.x - 12.0;
    EXPECT_FLOAT_EQ(eq.bands().gainDb[c.band], (float)gainDb);
    EXPECT_NEAR(measuredGainDb(eq, c.hertz), designGainDb(c.band, gainDb, c.hertz), 0.01);
  }
}

// At its centre a peaking band gives its gain exactly; a shelf gives its
// gain at DC (low) or Nyquist (high) and little far from its corner.
TEST(FiveBandEQ, PeaksAndShelvesReachTheirGain) {
  CFiveBandEQ peak((float)kRate);
  peak.setPeak2(1000.f, 1.f);
  EXPECT_NEAR(measuredGainDb(peak, 1000), 12.0, 0.01);
  // The sin form is narrower than the cookbook's sinh form: less lift an
  // octave away.
  const double w = 2 * M_PI * 1000 / kRate;
  const double sinhAlpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * w / std::sin(w));
  const double A = std::pow(10.0, 12.0 / 40.0);
  const std::complex<double> z = std::polar(1.0, -2 * M_PI * 2000 / kRate);
  const std::complex<double> wide = (1 + sinhAlpha * A - 2 * std::cos(w) * z + (1 - sinhAlpha * A) * z * z) /
                                    (1 + sinhAlpha / A - 2 * std::cos(w) * z + (1 - sinhAlpha / A) * z * z);
  CFiveBandEQ again((float)kRate);
  again.setPeak2(1000.f, 1.f);
  EXPECT_LT(measuredGainDb(again, 2000), 20 * std::log10(std::abs(wide)) - 0.01);

  CFiveBandEQ low((float)kRate);
  low.setLowShelf(100.f, 1.f);
  float y = 0.f;
  for (int k = 0; k < 20000; ++k) y = low.process(0, 0.1f);
  // Single-precision coefficients of a corner this low move DC by ~0.003 dB.
  EXPECT_NEAR(20 * std::log10(y / 0.1), 12.0, 0.01);
  EXPECT_NEAR(measuredGainDb(low, 15000), 0.0, 0.05);

  CFiveBandEQ high((float)kRate);
  high.setHighShelf(10000.f, 1.f);
  float last = 0.f;
  for (int k = 0; k < 20000; ++k) last = high.process(0, k % 2 ? -0.1f : 0.1f);  // Nyquist
  EXPECT_NEAR(20 * std::log10(std::fabs(last) / 0.1), 12.0, 0.01);
  EXPECT_NEAR(measuredGainDb(high, 40), 0.0, 0.05);
}

TEST(FiveBandEQ, AllBandsAtZeroPassBitForBit) {
  CFiveBandEQ eq((float)kRate);
  for (Band b : {kLow, kPeak1, kPeak2, kPeak3, kHigh}) setBand(eq, b, 0.5f);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  for (int k = 0; k < 5000; ++k) {
    const float x = k % 100 == 7 ? 1e-30f : u(random);  // tiny values are not flushed either
    ASSERT_EQ(eq.process(k & 1, x), x) << k;
  }
}

// A band set to 0 dB is skipped and keeps its state; set back, it goes on
// from there, as if the stretch in between had never reached it.
TEST(FiveBandEQ, BandSwitchedOffResumesFromItsState) {
  CFiveBandEQ toggled((float)kRate), reference((float)kRate);
  toggled.setPeak2(1000.f, 0.75f);
  reference.setPeak2(1000.f, 0.75f);
  auto input = [](int k) { return (float)(0.3 * std::sin(0.13 * k) + 0.1 * std::sin(1.7 * k)); };
  for (int k = 0; k < 300; ++k) ASSERT_EQ(toggled.process(0, input(k)), reference.process(0, input(k)));
  toggled.setPeak2(1000.f, 0.5f);
  for (int k = 300; k < 500; ++k) ASSERT_EQ(toggled.process(0, input(k)), input(k));
  toggled.setPeak2(1000.f, 0.75f);
  for (int k = 500; k < 800; ++k) ASSERT_EQ(toggled.process(0, input(k)), reference.process(0, input(k))) << k;
}

TEST(FiveBandEQ, ChannelsKeepIndependentStates) {
  CFiveBandEQ both((float)kRate), alone((float)kRate);
  for (CFiveBandEQ* eq : {&both, &alone}) {
    eq->setLowShelf(100.f, 0.9f);
    eq->setPeak3(3000.f, 0.2f);
    eq->setHighShelf(10000.f, 0.7f);
  }
  for (int k = 0; k < 4000; ++k) {
    const float x = (float)std::sin(0.05 * k);
    both.process(1, k % 3 ? 0.8f : -0.8f);
    both.process(5, 0.4f);
    ASSERT_EQ(both.process(0, x), alone.process(0, x)) << k;
  }
}

// The states are never cleared, so a non-finite sample must not stay in
// them: it is taken as silence, and an overflowing band starts from rest.
TEST(FiveBandEQ, NonFiniteSampleDoesNotStayInTheStates) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  for (float bad : kBad) {
    CFiveBandEQ dirty((float)kRate), clean((float)kRate);
    for (CFiveBandEQ* eq : {&dirty, &clean}) {
      eq->setPeak1(300.f, 1.f);
      eq->setHighShelf(10000.f, 0.f);
    }
    for (int k = 0; k < 2000; ++k) {
      const float x = (float)(0.5 * std::sin(0.02 * k));
      const float got = dirty.process(0, k == 100 ? bad : x);
      const float expected = clean.process(0, k == 100 ? 0.f : x);
      ASSERT_EQ(got, expected) << k;
    }
  }
  CFiveBandEQ loud((float)kRate);
  loud.setLowShelf(100.f, 1.f);
  for (int k = 0; k < 50; ++k) EXPECT_TRUE(std::isfinite(loud.process(0, k % 2 ? 3e38f : -3e38f)));
  for (int k = 0; k < 200; ++k) loud.process(0, 0.f);
  EXPECT_EQ(loud.process(0, 0.f), 0.f);
}
