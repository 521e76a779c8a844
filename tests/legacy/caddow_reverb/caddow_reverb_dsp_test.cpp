// Caddow Reverb's DSP classes against their laws: the ambience network's
// geometry and impulse response, the comb tail's lengths per count and its
// impulse response, the tone shelves' magnitude responses, and the guards
// (positions inside shortened combs, lengths bounded at high rates, samples
// that are not numbers entering as silence).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CBaxandall.h"
#include "CReverbTank.h"
#include "CTarnwellVerb.h"
#include "CaddowReverbReference.h"
#include "FilterResponse.h"

namespace {

using caddow_ref::AmbienceChannel;
using caddow_ref::Signal;

// The expected taps and all-pass lengths of both channels at one rate. The tests pick entries of
// kGeometries by position, 0 for 44.1 kHz, 2 for 96 kHz and 3 for 192 kHz, so the order of that
// table must stay.
struct TankGeometry {
  int rate;
  AmbienceChannel left, right;
};

// Worked out from B = trunc(rate x 35 x 0.00294) and the tap shares.
const TankGeometry kGeometries[] = {
    {44100, {2880, {453, 744, 1224, 2100}, {5087, 8935, 9786}}, {2880, {394, 676, 1161, 1996}, {4699, 8394, 10715}}},
    {48000, {2880, {493, 809, 1333, 2286}, {5087, 8935, 9786}}, {2880, {429, 735, 1264, 2173}, {4699, 8394, 10715}}},
    {96000, {2880, {987, 1619, 2667, 4573}, {5087, 8935, 9786}}, {2880, {859, 1471, 2528, 4346}, {4699, 8394, 10715}}},
    {192000,
     {2880, {1975, 3239, 5334, 9147}, {5087, 8935, 9786}},
     {2880, {1718, 2943, 5057, 8692}, {4699, 8394, 10715}}},
};

// Compares with EXPECT throughout, so one wrong rate lists all its wrong lengths and taps instead
// of stopping at the first.
void expectGeometry(const CReverbTank& tank, const TankGeometry& g) {
  for (int c = 0; c < 2; ++c) {
    const AmbienceChannel& want = c == 0 ? g.left : g.right;
    EXPECT_EQ(tank.inputDiffuser(c).getLength(), (uint32_t)want.inputLength);
    // The line keeps the length of the capacity given to the constructor at each rate; only the
    // taps move.
    EXPECT_EQ(tank.line(c).getLength(), 192000u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(tank.line(c).getTapOffset(k), want.taps[k]) << "channel " << c << " tap " << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(tank.outputDiffuser(c, k).getLength(), (uint32_t)want.outputs[k]);
  }
}

// The position must lie inside the length, as it is written without a check.
Signal impulse(size_t length, size_t at = 0, double height = 1.0) {
  Signal s(length, 0.0);
  s[at] = height;
  return s;
}

// The largest difference between a float response and its reference, as a
// share of the reference's peak.
double relativeError(const std::vector<float>& got, const Signal& want) {
  // The error is scaled by the reference's peak, so one limit serves loud and quiet cases: with a
  // peak of 0.01, a limit of 1e-5 allows a difference of 1e-7. A silent reference has no peak to
  // divide by, and the plain difference is returned. The response must be at least as long as the
  // reference.
  double peak = 0.0, worst = 0.0;
  for (double v : want) peak = std::max(peak, std::fabs(v));
  for (size_t n = 0; n < want.size(); ++n) worst = std::max(worst, std::fabs(got[n] - want[n]));
  return peak > 0.0 ? worst / peak : worst;
}

}  // namespace

TEST(CaddowReverbTank, BuffersComeFromTheCapacityAndTapsFollowTheRate) {
  CReverbTank tank(192000);
  // Until the first rate the taps are those of 192 kHz.
  EXPECT_EQ(tank.getSampleRate(), 192000u);
  EXPECT_FLOAT_EQ(tank.getSize(), 35.f);
  expectGeometry(tank, kGeometries[3]);
  // Until setDiffusion is called the all-passes do not share one gain: the last in the series
  // starts at 0.625, the input one and the first output one at 0.75.
  EXPECT_FLOAT_EQ(tank.inputDiffuser(0).getGain(), 0.75f);
  EXPECT_FLOAT_EQ(tank.outputDiffuser(1, 0).getGain(), 0.75f);
  EXPECT_FLOAT_EQ(tank.outputDiffuser(1, 2).getGain(), 0.625f);
  EXPECT_FLOAT_EQ(tank.getDamping(), 0.5f);
  // The same tank walks up through the rates after starting at the taps of 192 kHz, so the first
  // step also shows that they can shrink again.
  for (const TankGeometry& g : kGeometries) {
    SCOPED_TRACE(g.rate);
    tank.setSampleRate(g.rate);
    expectGeometry(tank, g);
  }

  // The size is held to 35 .. 93; setSize(1) and a new rate give 35.
  const struct {
    float given, kept;
  } sizes[] = {{1.f, 35.f}, {-4.f, 35.f}, {60.f, 60.f}, {93.f, 93.f}, {500.f, 93.f},
               {std::numeric_limits<float>::quiet_NaN(), 35.f}};
  // Values outside the range go to the nearer end, and NaN goes to the lower end.
  for (const auto& s : sizes) {
    tank.setSize(s.given);
    EXPECT_FLOAT_EQ(tank.getSize(), s.kept) << s.given;
  }
  // The size is moved to its upper end first, so that the 35 seen after the new rate can only come
  // from setSampleRate.
  tank.setSize(93.f);
  tank.setSampleRate(44100);
  EXPECT_FLOAT_EQ(tank.getSize(), 35.f);
  // A rate no tap fits: the taps stay inside the line.
  tank.setSampleRate(2.0e9);
  for (int k = 0; k < 4; ++k) EXPECT_LT(tank.line(0).getTapOffset(k), 192000);
}

TEST(CaddowReverbTank, DiffusionAndDampingSettings) {
  CReverbTank tank(192000);
  const struct {
    float x, gain;
  } diffusion[] = {{0.f, 0.25f}, {1.f, 0.85f}, {0.5f, 0.55f}, {-3.f, 0.25f}, {9.f, 0.85f}};
  // The setting is held to 0 .. 1 and then mapped to 0.6 x + 0.25: 0.5 gives 0.55, while -3 counts
  // as 0 and gives 0.25. One call reaches the input all-pass and the three output ones of both
  // channels.
  for (const auto& d : diffusion) {
    tank.setDiffusion(d.x);
    for (int c = 0; c < 2; ++c) {
      EXPECT_FLOAT_EQ(tank.inputDiffuser(c).getGain(), d.gain) << d.x;
      for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(tank.outputDiffuser(c, k).getGain(), d.gain) << d.x;
    }
  }
  const struct {
    float x, kept;
  } damping[] = {{0.f, 0.1f}, {0.05f, 0.1f}, {0.7f, 0.7f}, {1.f, 1.f}, {3.f, 1.f}};
  // Damping has a floor of 0.1, below which the low pass would hardly let anything in, and a
  // ceiling of 1. The tank's own value and those of both lines must agree.
  for (const auto& d : damping) {
    tank.setDamping(d.x);
    EXPECT_FLOAT_EQ(tank.getDamping(), d.kept);
    EXPECT_FLOAT_EQ(tank.line(0).getDamping(), d.kept);
    EXPECT_FLOAT_EQ(tank.line(1).getDamping(), d.kept);
  }
}

TEST(CaddowReverbTank, LineLowPassPassesAtOneAndDecaysByNineTenthsAtTheFloor) {
  CMultiTapDelay line(64);
  line.setDamping(1.f);
  line.process(0.8f);
  EXPECT_FLOAT_EQ(line.getLowPassState(), 0.8f);
  line.clear();
  // Each step moves the state by a tenth of the way to the input: an input of 1 gives 0.1, and the
  // silence after it 0.09, 0.081 and so on, a factor of 0.9 per step.
  line.setDamping(0.1f);
  line.process(1.f);
  float expected = 0.1f;
  for (int n = 0; n < 20; ++n) {
    EXPECT_NEAR(line.getLowPassState(), expected, 1e-6f) << n;
    line.process(0.f);
    expected *= 0.9f;
  }
  // A tap of k reads what was written k steps earlier, before the new
  // sample goes in; a tap of 0 reads the oldest sample, one line back, and
  // a tap beyond the line is held to its end.
  CMultiTapDelay taps(16);
  taps.setTapOffsets({1, 3, 0, 40});
  EXPECT_EQ(taps.getTapOffset(3), 15);
  // The step at which each tap should see the impulse of step 0. The third tap, with offset 0,
  // sees it after the full 16 samples, and the offset 40 has become 15.
  const int expectedStep[4] = {1, 3, 16, 15};
  // A tap that never meets the impulse stays at -1 and fails below. The exact comparison with 1 in
  // the loop relies on the low pass of a new line letting the sample through unchanged.
  int seen[4] = {-1, -1, -1, -1};
  for (int n = 0; n < 20; ++n) {
    taps.process(n == 0 ? 1.f : 0.f);
    for (int k = 0; k < 4; ++k)
      if (taps.tap(k) == 1.f) seen[k] = n;
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(seen[k], expectedStep[k]) << "tap " << k;
}

TEST(CaddowReverbTank, ImpulseResponseIsTheNetworkOfTheRate) {
  const struct {
    int geometry;
    float diffusion, damping, tapLevel;
  } cases[] = {{0, 0.5f, 0.5f, 0.3f}, {0, 1.f, 0.1f, 1.f}, {2, 0.2f, 0.9f, 0.6f}};
  for (const auto& c : cases) {
    const TankGeometry& g = kGeometries[c.geometry];
    SCOPED_TRACE(g.rate);
    CReverbTank tank(192000);
    tank.setSampleRate(g.rate);
    tank.clear();
    tank.setDiffusion(c.diffusion);
    tank.setDamping(c.damping);
    tank.tapLevel = c.tapLevel;
    // Long enough at 44.1 kHz for one trip through every delay of the left channel with its last
    // tap: 2880 + 2100 + 5087 + 8935 + 9786 = 28788 samples.
    const size_t length = 30000;
    std::vector<float> left(length), right(length);
    // The right impulse differs in time, sign and height from the left one, so swapped channels or
    // a leak between them cannot pass for the right answer.
    for (size_t n = 0; n < length; ++n) tank.processStereo(n == 0 ? 1.f : 0.f, n == 100 ? -0.5f : 0.f, &left[n], &right[n]);

    const double gain = 0.6 * c.diffusion + 0.25;
    const Signal wantL = caddow_ref::ambience(impulse(length), g.left, gain, c.damping, c.tapLevel);
    const Signal wantR = caddow_ref::ambience(impulse(length, 100, -0.5), g.right, gain, c.damping, c.tapLevel);
    EXPECT_LT(relativeError(left, wantL), 1e-5);
    EXPECT_LT(relativeError(right, wantR), 1e-5);
    // Nothing before the first tap.
    for (int n = 0; n < g.left.taps[0]; ++n) ASSERT_EQ(left[n], 0.f) << n;
    // Each all-pass lets g times its input through at once, so the first tap is heard without
    // waiting for the all-pass lengths. In the first case that sample is 0.55^4 x 0.5 x 0.3, about
    // 0.0137.
    EXPECT_NE(left[g.left.taps[0]], 0.f);
  }
}

TEST(CaddowReverbTank, ALeftImpulseLeavesTheRightSilent) {
  CReverbTank tank(192000);
  tank.setSampleRate(44100);
  tank.clear();
  float l = 0.f, r = 0.f;
  for (int n = 0; n < 20000; ++n) {
    tank.processStereo(n == 0 ? 1.f : 0.f, 0.f, &l, &r);
    // Compared with exact zero: the channels share no delay, and no small offset may reach an idle
    // one.
    ASSERT_EQ(r, 0.f) << n;
    // 453 is the first left tap at 44.1 kHz, so the output must start on that very frame.
    if (n < 453) {
      ASSERT_EQ(l, 0.f) << n;
    } else if (n == 453) {
      EXPECT_NE(l, 0.f);
    }
  }
}

TEST(CaddowReverbTail, CombLengthsPerCountAndRate) {
  // The left combs at 44.1 kHz with 24 combs.
  const int left24[] = {758, 948, 1115, 1186, 1278, 1353, 1420, 1490, 1556, 1622, 1689, 1755};
  // A new tail starts with 24 combs, the first twelve of them on the left. The shortest is 17.2
  // ms: 44100 x 172 / 10000 = 758.52, cut to 758.
  CTarnwellVerb tail(44100);
  EXPECT_EQ(tail.getCombCount(), 24);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(tail.getCombLength(i), left24[i]) << i;

  for (int rate : {44100, 48000, 88200, 96000, 176400, 192000}) {
    // The rate has to be set before the count, because a new rate puts the tail back to 24 combs.
    tail.setSampleRate(rate);
    for (int count : {4, 6, 8, 12, 16, 24}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << count << " combs");
      tail.setCombCount(count);
      EXPECT_EQ(tail.getCombCount(), count);
      const std::vector<int> want = caddow_ref::combLengths(count, rate);
      ASSERT_EQ(want.size(), (size_t)count);
      for (int i = 0; i < count; ++i) EXPECT_EQ(tail.getCombLength(i), want[i]) << i;
    }
  }
  // Beyond about 204 kHz the longest combs are held to their buffers.
  for (int rate : {250000, 384000, 2000000000}) {
    // The longest comb lasts 40.1 ms and would want 10025 samples at 250 kHz.
    tail.setSampleRate(rate);
    for (int i = 0; i < 24; ++i) EXPECT_LE(tail.getCombLength(i), CTarnwellVerb::kBufferLength) << rate;
  }
  // A rate of 0 falls back to 44100.
  EXPECT_EQ(CTarnwellVerb(0).getSampleRate(), 44100);
}

TEST(CaddowReverbTail, SettingsAndCounts) {
  CTarnwellVerb tail(44100);
  tail.setParam(CTarnwellVerb::kFeedback, 0.5f);
  EXPECT_FLOAT_EQ(tail.getParam(CTarnwellVerb::kFeedback), 0.5f);
  // Feedback reads back as it was set, but damping reads back as the coefficient (1 - x) x 0.4, so
  // a setting of 1 returns 0 and a setting of 0 returns 0.4.
  tail.setParam(CTarnwellVerb::kDamping, 1.f);
  EXPECT_FLOAT_EQ(tail.getParam(CTarnwellVerb::kDamping), 0.f);
  tail.setParam(CTarnwellVerb::kDamping, 0.f);
  EXPECT_FLOAT_EQ(tail.getParam(CTarnwellVerb::kDamping), 0.4f);
  // Feedback is held to 0 .. 1, and NaN becomes 0 instead of entering the loop of the combs.
  tail.setParam(CTarnwellVerb::kFeedback, 3.f);
  EXPECT_FLOAT_EQ(tail.getParam(CTarnwellVerb::kFeedback), 1.f);
  tail.setParam(CTarnwellVerb::kFeedback, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(tail.getParam(CTarnwellVerb::kFeedback), 0.f);
  // An index that names no setting reads as 0.
  EXPECT_EQ(tail.getParam(7), 0.f);

  // A new rate leaves 24 combs whatever the count was.
  tail.setCombCount(16);
  tail.setSampleRate(48000);
  EXPECT_EQ(tail.getCombCount(), 24);
  // A count outside the table keeps the lengths; the count is held to 24.
  const int before = tail.getCombLength(3);
  tail.setCombCount(5);
  EXPECT_EQ(tail.getCombCount(), 5);
  EXPECT_EQ(tail.getCombLength(3), before);
  tail.setCombCount(40);
  EXPECT_EQ(tail.getCombCount(), 24);
  float out = 0.f;
  // Nothing is compared here; the loop steps both channels after the odd counts to show that the
  // combs still run.
  for (int n = 0; n < 100; ++n) tail.process(n % 2, 0.5f, &out);
}

TEST(CaddowReverbTail, ShorterCombsNeverRunPastTheirLength) {
  // Long combs at 96 kHz, run until their positions are far along.
  CTarnwellVerb tail(96000);
  float out = 0.f;
  // Comb 11 shows the risk: at 96 kHz it is 3820 samples long and 3800 steps bring it near its
  // end, but after the two calls below it has only 1380.
  for (int n = 0; n < 3800; ++n) {
    tail.process(0, 0.1f, &out);
    tail.process(1, 0.1f, &out);
  }
  // The rate falls and the count drops: every position starts inside its comb.
  tail.setSampleRate(44100);
  tail.setCombCount(16);
  // The longest comb is now 1640 samples, so 5000 steps take every position around at least three
  // times.
  for (int n = 0; n < 5000; ++n) {
    tail.process(0, 0.1f, &out);
    tail.process(1, 0.1f, &out);
    for (int i = 0; i < 16; ++i) ASSERT_LT(tail.getCombPosition(i), tail.getCombLength(i)) << i;
  }
}

TEST(CaddowReverbTail, ImpulseResponseIsTheCombBank) {
  const struct {
    int rate, count;
    // Both are settings, not coefficients: the feedback 0 .. 1 becomes 0.7 .. 0.98 below, and a
    // damping of 1 becomes d = 0, a comb without low pass.
    float feedback, damping;
  } cases[] = {{44100, 16, 0.74f, 0.5f}, {44100, 24, 1.f, 1.f}, {96000, 16, 0.3f, 0.f}, {96000, 24, 0.9f, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.count << " combs");
    CTarnwellVerb tail(c.rate);
    tail.setCombCount(c.count);
    tail.setParam(CTarnwellVerb::kFeedback, c.feedback);
    tail.setParam(CTarnwellVerb::kDamping, c.damping);
    const size_t length = 20000;
    std::vector<float> left(length), right(length);
    for (size_t n = 0; n < length; ++n) {
      tail.process(0, n == 0 ? 1.f : 0.f, &left[n]);
      tail.process(1, n == 0 ? 1.f : 0.f, &right[n]);
    }
    const std::vector<int> lengths = caddow_ref::combLengths(c.count, c.rate);
    const double feedback = 0.7 + 0.28 * c.feedback;
    const double d = (1.0 - c.damping) * 0.4;
    const Signal x = impulse(length);
    EXPECT_LT(relativeError(left, caddow_ref::combBank(x, lengths, 0, c.count / 2, feedback, d)), 2e-5);
    EXPECT_LT(relativeError(right, caddow_ref::combBank(x, lengths, c.count / 2, c.count, feedback, d)), 2e-5);
    // The first echo is the shortest comb's, at a quarter of the input.
    EXPECT_NEAR(left[lengths[0]], 0.25f, 1e-6f);
  }
}

TEST(CaddowReverbTail, SamplesThatAreNotNumbersEnterAsSilence) {
  CTarnwellVerb tail(44100);
  CReverbTank tank(192000);
  tank.setSampleRate(44100);
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  float out = 0.f, l = 0.f, r = 0.f;
  for (float b : bad) {
    tail.process(0, b, &out);
    tank.processStereo(b, b, &l, &r);
  }
  // Runs past the tank's longest direct path of 28788 samples at this rate, so a bad value stored
  // at the start would have come out by then. The impulse at step 10 keeps real signal in both;
  // step 10 is even, so in the tail it enters the channel that took the bad samples.
  for (int n = 0; n < 40000; ++n) {
    tail.process(n % 2, n == 10 ? 1.f : 0.f, &out);
    tank.processStereo(n == 10 ? 1.f : 0.f, 0.f, &l, &r);
    ASSERT_TRUE(std::isfinite(out) && std::isfinite(l) && std::isfinite(r)) << n;
  }
  EXPECT_TRUE(tail.isFinite());
}

TEST(CaddowReverbShelves, MagnitudesFollowTheShelfFormulas) {
  using filter_response::Cookbook;
  const struct {
    int rate;
    float loGain, loFreq, hiGain, hiFreq;
  } cases[] = {{44100, 1.f, 0.5f, 0.f, 0.5f},
               {44100, 0.2f, 1.f, 0.8f, 0.f},
               {96000, 0.66f, 0.59f, 0.65f, 0.f},
               {48000, 0.5f, 0.3f, 0.1f, 1.f},
               {96000, 0.08f, 0.f, 0.5f, 0.63f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.loGain << " " << c.loFreq << " " << c.hiGain << " "
                                    << c.hiFreq);
    CBaxandall shelves(c.rate);
    shelves.setSampleRate(c.rate);
    shelves.setParam(CBaxandall::kLowGain, c.loGain);
    shelves.setParam(CBaxandall::kLowFrequency, c.loFreq);
    shelves.setParam(CBaxandall::kHighGain, c.hiGain);
    shelves.setParam(CBaxandall::kHighFrequency, c.hiFreq);
    // The gain setting spans -15 to +15 dB with 0.5 as flat. In the first case a low gain of 1 is
    // +15 dB, and a frequency of 0.5 gives 750 x 0.3536 + 50, about 315 Hz.
    const double loDb = 30.0 * c.loGain - 15.0, hiDb = 30.0 * c.hiGain - 15.0;
    const double loHz = 750.0 * std::pow(c.loFreq, 1.5) + 50.0, hiHz = 7000.0 * std::pow(c.hiFreq, 1.5) + 1000.0;
    EXPECT_NEAR(shelves.getLowGainDb(), loDb, 1e-5);
    EXPECT_NEAR(shelves.getLowFrequency(), loHz, 1e-3);
    EXPECT_NEAR(shelves.getHighFrequency(), hiHz, 1e-2);
    const Cookbook low = Cookbook::lowShelf(loHz, loDb, c.rate), high = Cookbook::highShelf(hiHz, hiDb, c.rate);
    for (double hz : {20.0, 60.0, 200.0, 700.0, 1500.0, 4000.0, 9000.0, 16000.0}) {
      const auto step = [&](float x) {
        float y = 0.f;
        shelves.process(1, x, &y);
        // The shelves add 1e-18 to what they put out; it is taken off again so that only the
        // filter's response is measured.
        return (double)y - 1e-18;
      };
      // Clears what the previous frequency left in the filter, which would otherwise leak into
      // this measurement.
      shelves.reset();
      const double got = filter_response::toDb(std::abs(filter_response::measured(step, hz, c.rate, 1 << 15)));
      // The sections run in series, so their responses multiply. A section at 0 dB is passed over
      // and leaves the factor at 1.
      std::complex<double> want = 1.0;
      if (loDb != 0.0) want *= low.at(hz, c.rate);
      if (hiDb != 0.0) want *= high.at(hz, c.rate);
      EXPECT_NEAR(got, filter_response::toDb(std::abs(want)), 0.01) << hz << " Hz";
    }
  }
}

TEST(CaddowReverbShelves, FlatSettingsPassTheInputAndTheRangesEndWhereTheyShould) {
  CBaxandall shelves(44100);
  // All four settings go to 0.5, which makes both gains 0 dB whatever the corner frequencies are.
  for (int type = 0; type < 4; ++type) shelves.setParam(type, 0.5f);
  for (float x : {0.f, 0.75f, -0.3f, 1e-30f}) {
    float y = 0.f;
    shelves.process(0, x, &y);
    // The added 1e-18 is lost in rounding beside 0.75, but it is the whole output for an input of
    // 0 and lifts 1e-30 well clear of the subnormal range.
    EXPECT_EQ(y, x + 1e-18f) << x;
  }
  EXPECT_EQ(shelves.section(CBaxandall::kLowShelf).x1[0], 0.0);  // never stepped
  shelves.setParam(CBaxandall::kLowFrequency, 1.f);
  shelves.setParam(CBaxandall::kHighFrequency, 1.f);
  EXPECT_DOUBLE_EQ(shelves.getLowFrequency(), 800.0);
  EXPECT_DOUBLE_EQ(shelves.getHighFrequency(), 8000.0);
  // Settings outside 0 .. 1 end at the limits of the range, 50 Hz for -2 and 8000 Hz for 40.
  shelves.setParam(CBaxandall::kLowFrequency, -2.f);
  EXPECT_DOUBLE_EQ(shelves.getLowFrequency(), 50.0);
  shelves.setParam(CBaxandall::kHighFrequency, 40.f);
  EXPECT_DOUBLE_EQ(shelves.getHighFrequency(), 8000.0);
  shelves.setParam(CBaxandall::kHighGain, 1.f);
  EXPECT_DOUBLE_EQ(shelves.getHighGainDb(), 15.0);
  // Rates below 44100 are raised to it, which the reference chain repeats with its own maximum.
  shelves.setSampleRate(22050);
  EXPECT_EQ(shelves.getSampleRate(), 44100);
  shelves.setSampleRate(96000);
  EXPECT_EQ(shelves.getSampleRate(), 96000);
}

TEST(CaddowReverbBlocks, BlockStepsEqualTheSampleSteps) {
  // The block forms the effect runs must give the per-sample results exactly.
  for (int count : {6, 16, 24}) {
    SCOPED_TRACE(count);
    CTarnwellVerb bySample(48000), byBlock(48000);
    CReverbTank tankBySample(192000), tankByBlock(192000);
    for (CTarnwellVerb* t : {&bySample, &byBlock}) {
      t->setCombCount(count);
      t->setParam(CTarnwellVerb::kFeedback, 0.8f);
      t->setParam(CTarnwellVerb::kDamping, 0.35f);
    }
    for (CReverbTank* t : {&tankBySample, &tankByBlock}) {
      t->setSampleRate(48000);
      t->setDiffusion(0.7f);
      t->setDamping(0.4f);
      t->tapLevel = 0.8f;
    }
    // Bursts with silence between them, on a different period per channel, so the comparison
    // covers decaying tails as well as driven ones.
    std::vector<float> inL(6000), inR(6000);
    for (size_t n = 0; n < inL.size(); ++n) {
      inL[n] = (float)std::sin(n * 0.05) * (n % 1000 < 300 ? 1.f : 0.f);
      inR[n] = (float)std::cos(n * 0.031) * (n % 700 < 100 ? 0.5f : 0.f);
    }
    std::vector<float> wantL(inL.size()), wantR(inL.size()), ambL(inL.size()), ambR(inL.size());
    for (size_t n = 0; n < inL.size(); ++n) {
      // Here the channels alternate sample by sample, while the block form finishes channel 0
      // before it starts channel 1. The results can only agree if the channels share no state.
      bySample.process(0, inL[n], &wantL[n]);
      bySample.process(1, inR[n], &wantR[n]);
      tankBySample.processStereo(inL[n], inR[n], &ambL[n], &ambR[n]);
    }
    std::vector<float> gotL(inL.size()), gotR(inL.size()), gotAmbL(inL.size()), gotAmbR(inL.size());
    // The blocks run from a single sample to 2000, longer than the shortest of 24 combs at 48 kHz
    // (825 samples), so a comb must also read back what the same block wrote. Two rounds and three
    // more blocks cover 5109 frames, and the next is cut to the 891 left.
    const int sizes[] = {1, 300, 64, 2000, 7};
    size_t at = 0;
    for (int i = 0; at < inL.size(); i = (i + 1) % 5) {
      const int n = (int)std::min<size_t>((size_t)sizes[i], inL.size() - at);
      byBlock.processBlock(0, &inL[at], &gotL[at], n);
      byBlock.processBlock(1, &inR[at], &gotR[at], n);
      tankByBlock.processBlock(&inL[at], &inR[at], &gotAmbL[at], &gotAmbR[at], n);
      at += (size_t)n;
    }
    // Compared exactly, without a tolerance, so even a different order of additions in the block
    // form would show.
    EXPECT_EQ(gotL, wantL);
    EXPECT_EQ(gotR, wantR);
    EXPECT_EQ(gotAmbL, ambL);
    EXPECT_EQ(gotAmbR, ambR);
  }
}
