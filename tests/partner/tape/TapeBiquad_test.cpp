// The tape biquad designer against the audio-EQ cookbook, measured through
// the filter's own step.
#include "TapeBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

#include "FilterResponse.h"

using filter_response::Cookbook;
using filter_response::kPi;
using filter_response::toDb;

namespace {

// Half of this rate, 22050 Hz, bounds each probe frequency below; the highest one used is 21000
// Hz.
constexpr double kRate = 44100.0;

// The cookbook terms for the forms the library helper lacks: band-passes,
// notch, all-pass and shelves of any Q.
Cookbook reference(int type, double f0, double q, double gainDb) {
  // Each row returned below lists b0, b1, b2, a0, a1, a2 before division by a0. The local a is the
  // cookbook's alpha, sin(w) / 2Q.
  const double w = 2.0 * kPi * f0 / kRate, c = std::cos(w), s = std::sin(w), a = s / (2.0 * q);
  // A is the square root of the linear gain, hence 40 and not 20: -12 dB gives A = 0.501, and a
  // shelf's plateau is A squared, 0.251. beta equals the cookbook's 2 sqrt(A) alpha, as alpha
  // already holds the 1 / 2Q.
  const double A = std::pow(10.0, gainDb / 40.0), beta = std::sqrt(A) / q * s;
  switch (type) {
    case kTapeLowPass: return Cookbook::lowPass(f0, q, kRate);
    case kTapeHighPass: return Cookbook::highPass(f0, q, kRate);
    // At f0 the gain is (s / 2) / a = Q, so Q 2 peaks at about +6 dB. The other band-pass has a on
    // top instead and peaks at 0 dB.
    case kTapeBandPassPeakQ: return {s / 2, 0, -s / 2, 1 + a, -2 * c, 1 - a};
    case kTapeBandPass: return {a, 0, -a, 1 + a, -2 * c, 1 - a};
    case kTapeNotch: return {1, -2 * c, 1, 1 + a, -2 * c, 1 - a};
    case kTapeAllPass: return {1 - a, -2 * c, 1 + a, 1 + a, -2 * c, 1 - a};
    case kTapePeaking: return Cookbook::peaking(f0, gainDb, q, kRate);
    case kTapeLowShelf:
      return {A * ((A + 1) - (A - 1) * c + beta), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - beta),
              (A + 1) + (A - 1) * c + beta,       -2 * ((A - 1) + (A + 1) * c),    (A + 1) + (A - 1) * c - beta};
    // Stands for the high shelf, the low shelf with the signs of its cosine terms turned. An
    // unknown type would land here too, so callers pass known types.
    default:
      return {A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - beta),
              (A + 1) - (A - 1) * c + beta,       2 * ((A - 1) - (A + 1) * c),      (A + 1) - (A - 1) * c - beta};
  }
}

// Takes the filter by value: clearing and running it touch a copy, so one design can be measured
// at many frequencies, each from rest, and keeps its own state.
double measuredDb(TapeBiquad filter, double hz) {
  clearTapeBiquad(filter);
  return toDb(std::abs(filter_response::measured([&](float x) { return tickTapeBiquad(filter, x); }, hz, kRate)));
}

}  // namespace

TEST(TapeBiquad, EveryTypeMatchesTheCookbookAtSeveralFrequencies) {
  struct Case {
    int type;
    double f0, q, gainDb;
  } cases[] = {
      {kTapeLowPass, 1000, 0.7071, 0},   {kTapeHighPass, 300, 1.3, 0},     {kTapeBandPassPeakQ, 2000, 2, 0},
      {kTapeBandPass, 2000, 2, 0},       {kTapeNotch, 5000, 4, 0},         {kTapeAllPass, 800, 0.5, 0},
      {kTapePeaking, 3150, 1.5, 6},      {kTapeLowShelf, 600, 1, -12},     {kTapeHighShelf, 4000, 1, -12},
      {kTapeLowShelf, 300, 1.3, -12},    {kTapeHighShelf, 6000, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.f0 << " Hz");
    TapeBiquad filter;
    // With false as the last argument the fifth one is read as Q; with true it is a bandwidth in
    // octaves.
    designCookbookBiquad(filter, c.type, c.f0, kRate, c.q, c.gainDb, false);
    const Cookbook ref = reference(c.type, c.f0, c.q, c.gainDb);
    // The three middle probes follow the corner, the outer two are fixed. A case with f0 above
    // 11025 Hz would push 2 f0 past half the rate.
    for (double hz : {50.0, 0.5 * c.f0, c.f0, 2.0 * c.f0, 15000.0}) {
      const double expected = toDb(std::abs(ref.at(hz, kRate)));
      // A notch's depth at its own frequency is only as deep as single
      // precision allows.
      if (c.type == kTapeNotch && hz == c.f0) {
        // The ideal response is zero here, so its level in dB has no usable finite value to
        // compare with; a bound takes its place. The exact test on hz works because the list holds
        // c.f0 itself.
        EXPECT_LT(measuredDb(filter, hz), -60.0);
        continue;
      }
      EXPECT_NEAR(measuredDb(filter, hz), expected, 0.01) << hz << " Hz";
    }
  }
}

TEST(TapeBiquad, BandwidthFormTakesAlphaFromOctaves) {
  // One octave is the Q the cookbook's bandwidth relation gives.
  const double f0 = 1000.0;
  // Comes to a Q of about 1.41 at 1000 Hz.
  const double q = Cookbook::qFromBandwidth(1.0, f0, kRate);
  for (int type : {kTapeLowPass, kTapeBandPass, kTapePeaking}) {
    TapeBiquad byBandwidth, byQ;
    // Both designs get the same 6 dB, so the source of alpha is the one difference between them.
    designCookbookBiquad(byBandwidth, type, f0, kRate, 1.0, 6.0, true);
    designCookbookBiquad(byQ, type, f0, kRate, q, 6.0, false);
    for (double hz : {200.0, 1000.0, 4000.0}) EXPECT_NEAR(measuredDb(byBandwidth, hz), measuredDb(byQ, hz), 1e-3);
  }
}

TEST(TapeBiquad, ReelShelfIsFlatAtDcAndDownTwelveDecibelsNearNyquist) {
  TapeBiquad shelf;
  designCookbookBiquad(shelf, kTapeHighShelf, 4000.0, kRate, 1.0, -12.0, false);
  // At 0 Hz z is 1, so the response is the plain sum of the numerator over that of the
  // denominator, whose a0 is 1 in the record.
  const double dc = (shelf.b0 + shelf.b1 + shelf.b2) / (1.0 + shelf.a1 + shelf.a2);
  EXPECT_NEAR(dc, 1.0, 1e-6);
  EXPECT_NEAR(measuredDb(shelf, 21000.0), -12.0, 0.1);
}

TEST(TapeBiquad, DenormalResultsAndBadInputsLeaveNothingBehind) {
  TapeBiquad filter;
  designCookbookBiquad(filter, kTapeLowPass, 1000.0, kRate, 0.7071, 0.0, false);
  // A result below the smallest normal float is returned and stored as 0.
  const float tiny = std::numeric_limits<float>::denorm_min() * 8.f;
  const float y = tickTapeBiquad(filter, tiny);
  EXPECT_EQ(y, 0.f);
  // The stored value matters as much as the answer, because the next step feeds it back.
  EXPECT_EQ(filter.y1, 0.f);

  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Both copies share one design and are cleared, so nothing the tiny sample left in the record
    // counts.
    TapeBiquad poisoned = filter, clean = filter;
    clearTapeBiquad(poisoned);
    clearTapeBiquad(clean);
    EXPECT_EQ(tickTapeBiquad(poisoned, bad), tickTapeBiquad(clean, 0.f));
    // Exact equality over 64 steps shows that the bad sample left no trace in the state, not
    // merely that its own answer was right.
    for (int n = 0; n < 64; ++n) ASSERT_EQ(tickTapeBiquad(poisoned, 0.5f), tickTapeBiquad(clean, 0.5f));
  }
}

TEST(TapeBiquad, AnOverflowRestartsFromRest) {
  // A +12 dB shelf lifts a sample near the float limit past it: the step
  // answers 0 and the filter goes on as if freshly cleared.
  TapeBiquad filter;
  designCookbookBiquad(filter, kTapeHighShelf, 4000.0, kRate, 1.0, 12.0, false);
  TapeBiquad fresh = filter;
  EXPECT_EQ(tickTapeBiquad(filter, 0.3f), tickTapeBiquad(fresh, 0.3f));
  // b0 of this shelf is about 3.14, so the largest float, 3.4e38, would come out above 1e39 and
  // does not fit.
  EXPECT_EQ(tickTapeBiquad(filter, std::numeric_limits<float>::max()), 0.f);
  EXPECT_EQ(filter.x1, 0.f);
  EXPECT_EQ(filter.y1, 0.f);
  // fresh has the same coefficients and has run too, so it is cleared to be the model of a
  // restarted filter.
  clearTapeBiquad(fresh);
  for (int n = 0; n < 64; ++n) {
    const float x = 0.5f * std::sin(0.3f * float(n));
    ASSERT_EQ(tickTapeBiquad(filter, x), tickTapeBiquad(fresh, x)) << n;
  }
}

TEST(TapeBiquad, UnknownTypesAndUnusableDesignsLeaveTheRecord) {
  TapeBiquad filter;
  designCookbookBiquad(filter, kTapePeaking, 1000.0, kRate, 1.0, 3.0, false);
  // A full copy of a usable design; the byte comparison at the end covers coefficients and state
  // together.
  TapeBiquad before = filter;
  designCookbookBiquad(filter, 9, 1000.0, kRate, 1.0, 3.0, false);
  designCookbookBiquad(filter, -1, 1000.0, kRate, 1.0, 3.0, false);
  // Q divides in alpha, so 0 gives no finite design. In the next call the bandwidth relation's w /
  // sin(w) becomes 0 / 0.
  designCookbookBiquad(filter, kTapePeaking, 1000.0, kRate, 0.0, 3.0, false);  // Q 0
  designCookbookBiquad(filter, kTapeLowPass, 0.0, kRate, 1.0, 0.0, true);      // 0 Hz by bandwidth
  EXPECT_EQ(std::memcmp(&before, &filter, sizeof filter), 0);
}
