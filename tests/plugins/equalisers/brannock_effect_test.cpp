// Brannock Console EQ effect: the step tables and level law, value texts,
// the filter chain against cookbook sections, the bypass position, the clip,
// rates, chunks of any size and indexes outside the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "CBrannockConsoleEQEffect.h"
#include "SkarnEqTestSupport.h"
#include "TarnwellVendorCodes.h"

using namespace skarn_eq_test;
using E = CBrannockConsoleEQEffect;

namespace {

std::unique_ptr<E> makeEffect() { return std::unique_ptr<E>(new E(nullptr)); }

// The normalised value a host reads back for step k of an integer parameter.
float stepValue(int k, int minimum, int maximum) {
  // The ends are exactly 0 and 1. Steps between them sit 0.0001 above the plain fraction, far more
  // than the rounding error of the float division: step 9 of 1 to 15 gives 8/14 + 0.0001, about
  // 0.5715.
  if (k == minimum) return 0.f;
  if (k == maximum) return 1.f;
  return (float)(k - minimum) / (float)(maximum - minimum) + 0.0001f;
}

// The buffer starts with a known word, so a call that writes nothing is told apart from one that
// writes an empty text.
std::string display(E& e, VstInt32 index) {
  char text[64];
  std::strcpy(text, "untouched");
  e.getParameterDisplay(index, text);
  return text;
}

// Runs both channels of one block.
void run(E& e, std::vector<float>& left, std::vector<float>& right, std::vector<float>& outLeft,
         std::vector<float>& outRight) {
  // The outputs are sized before their pointers are taken, since assign may reallocate. The sample
  // count comes from left alone, so right must be at least as long.
  outLeft.assign(left.size(), 0.f);
  outRight.assign(right.size(), 0.f);
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outLeft.data(), outRight.data()};
  e.processBlock(in, out, (VstInt32)left.size(), 2, 2);
}

// The left channel's response to a small impulse, scaled back to unit size.
std::vector<float> leftImpulseResponse(E& e, size_t n = 32768) {
  // Small enough that even +12 dB and +14.4 dB together, about 21 times, peak far below the 0.9999
  // clip. The path stays linear and dividing by the same size gives the true response. Nothing
  // here resets e, so a repeated call starts from whatever state the effect holds.
  const float size = 0.01f;
  std::vector<float> left(n, 0.f), right(n, 0.f), outLeft, outRight;
  left[0] = size;
  run(e, left, right, outLeft, outRight);
  for (float& v : outLeft) v /= size;
  return outLeft;
}

// Both tables are indexed by step - 1 and agree up to step 9, which is 0 dB. Above that the high
// side rises by 2.4 dB a step instead of 2, so step 15 is 12 dB on the low side and 14.4 dB on the
// high side.
const float kLowGains[15] = {-16, -14, -12, -10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12};
const float kHighGains[15] = {-16, -14, -12, -10, -8, -6, -4, -2, 0, 2.4f, 4.8f, 7.2f, 9.6f, 12, 14.4f};

}  // namespace

TEST(BrannockEffect, DefaultsAreFlatAndClipJustBelowFullScale) {
  auto e = makeEffect();
  EXPECT_EQ(e->lowCorner(), 100.f);
  EXPECT_EQ(e->lowGain(), 0.f);
  EXPECT_EQ(e->highFrequency(), 10000.f);
  EXPECT_EQ(e->highGain(), 0.f);
  EXPECT_FLOAT_EQ(e->outputGain(), 1.f);
  EXPECT_EQ(e->getCurrentProgramIndex(), 0);
  char name[32];
  e->getProgramName(name);
  EXPECT_STREQ(name, "Factory Setting");

  // The values fall on both sides of the clip level. 0.99995 is below full scale yet above 0.9999,
  // so it tells a clip at 0.9999 from one at 1.
  std::vector<float> left = {0.5f, -0.25f, 1.5f, -2.f, 0.9999f, 0.99995f, 0.1f, 0.f};
  std::vector<float> right = {-1.f, 3.f, 0.3f, 0.f, -0.7f, 0.2f, -0.99995f, 0.f};
  std::vector<float> outLeft, outRight;
  run(*e, left, right, outLeft, outRight);
  for (size_t i = 0; i < left.size(); ++i) {
    // The small tolerance allows for rounding in the flat filters, while the ceiling below is
    // checked without any.
    EXPECT_NEAR(outLeft[i], std::fmax(-0.9999f, std::fmin(0.9999f, left[i])), 2e-6) << i;
    EXPECT_NEAR(outRight[i], std::fmax(-0.9999f, std::fmin(0.9999f, right[i])), 2e-6) << i;
    EXPECT_LE(std::fabs(outLeft[i]), 0.9999f);
    EXPECT_LE(std::fabs(outRight[i]), 0.9999f);
  }
}

TEST(BrannockEffect, StepTablesAndTheirTexts) {
  auto e = makeEffect();
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    // Both equalize parameters have 15 steps, so one normalised value selects the same step on
    // each.
    const float n = stepValue(k, 1, 15);
    e->setParameter(E::kLoEqualize, n);
    e->setParameter(E::kHiEqualize, n);
    EXPECT_EQ(e->lowGain(), kLowGains[k - 1]);
    EXPECT_EQ(e->highGain(), kHighGains[k - 1]);
    // The texts follow the 2 dB panel scale on both sides.
    const std::string expected = std::to_string(2 * (k - 1) - 16) + " dB";
    // Step 15 reads 2 * 14 - 16 = 12 dB on both sides, although the high gain applied there is
    // 14.4 dB.
    EXPECT_EQ(display(*e, E::kLoEqualize), expected);
    EXPECT_EQ(display(*e, E::kHiEqualize), expected);
  }
  const struct {
    int step;
    float hertz;
    const char* text;
  } high[] = {{1, 3000, "HI 3KC"}, {2, 5000, "HI 5KC"}, {3, 10000, "HI 10KC"}, {4, 15000, "HI 15KC"}};
  for (const auto& row : high) {
    e->setParameter(E::kHiFreq, stepValue(row.step, 1, 4));
    EXPECT_EQ(e->highFrequency(), row.hertz) << row.step;
    EXPECT_EQ(display(*e, E::kHiFreq), row.text) << row.step;
  }
  // The off position keeps the corner chosen before it.
  const struct {
    float n;
    float corner;
    const char* text;
  } low[] = {{0.f, 40.f, "LO 40 Hz"}, {0.5f, 40.f, "OFF Bypassed"}, {1.f, 100.f, "LO 100 Hz"},
             {0.5001f, 100.f, "OFF Bypassed"}};
  // The rows depend on their order, because they share one effect: the first sets 40 Hz, which 0.5
  // then keeps, and the third sets 100 Hz, which 0.5001 keeps.
  for (const auto& row : low) {
    e->setParameter(E::kLoFreq, row.n);
    EXPECT_EQ(e->lowCorner(), row.corner) << row.n;
    EXPECT_EQ(display(*e, E::kLoFreq), row.text) << row.n;
  }
}

TEST(BrannockEffect, OutputLevelLawAndText) {
  auto e = makeEffect();
  const struct {
    float n;
    const char* text;
  } rows[] = {{0.f, "-18 dB"}, {0.25f, "-9 dB"}, {0.5f, "0 dB"}, {0.75f, "9 dB"}, {1.f, "18 dB"}};
  for (const auto& row : rows) {
    e->setParameter(E::kOutLevel, row.n);
    // The level is linear in dB over 36 dB: 0.25 gives 9 - 18 = -9 dB, a factor of about 0.355.
    EXPECT_NEAR(e->outputGain(), std::pow(10.0, (36.0 * row.n - 18.0) / 20.0), 1e-5) << row.n;
    EXPECT_EQ(display(*e, E::kOutLevel), row.text) << row.n;
  }
  // Through the chain at defaults otherwise: a small DC sample scaled.
  e->setParameter(E::kOutLevel, 0.25f);
  std::vector<float> in(4, 0.2f), outLeft, outRight;
  std::vector<float> right = in;
  run(*e, in, right, outLeft, outRight);
  EXPECT_NEAR(outLeft[0], 0.2 * std::pow(10.0, -9.0 / 20.0), 1e-5);
}

TEST(BrannockEffect, ChainMatchesCookbookSections) {
  // One setting of the four filter parameters and a sample rate. loFreq is 1 or 3 in each case,
  // because step 2 is the off position and would leave no filters to compare.
  struct Case {
    int loFreq, loEq, hiFreq, hiEq;  // plain steps
    double rate;
  };
  const Case cases[] = {
      {3, 15, 3, 9, 44100},  {1, 1, 1, 1, 44100},  {3, 12, 4, 15, 44100}, {1, 4, 2, 10, 44100},
      {3, 9, 3, 9, 44100},   {1, 15, 4, 6, 96000},  {3, 2, 1, 13, 48000},  {3, 11, 4, 15, 192000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loFreq << " " << c.loEq << " " << c.hiFreq << " " << c.hiEq << " @"
                                    << c.rate);
    auto e = makeEffect();
    e->setSampleRate((float)c.rate);
    e->setParameter(E::kLoFreq, stepValue(c.loFreq, 1, 3));
    e->setParameter(E::kLoEqualize, stepValue(c.loEq, 1, 15));
    e->setParameter(E::kHiFreq, stepValue(c.hiFreq, 1, 4));
    e->setParameter(E::kHiEqualize, stepValue(c.hiEq, 1, 15));
    const double corner = c.loFreq == 1 ? 40.0 : 100.0;
    const double hf = (double[]){3000, 5000, 10000, 15000}[c.hiFreq - 1];
    const double lowDb = kLowGains[c.loEq - 1], highDb = kHighGains[c.hiEq - 1];
    // The low shelf is centred at four times the chosen corner, so 40 Hz designs at 160 Hz and 100
    // Hz at 400 Hz.
    std::vector<Section> chain = {lowShelf(4 * corner, lowDb, 0.38, c.rate)};
    // A boost is a wide bell plus a one-octave cut of a fifth of its gain at the same frequency:
    // 14.4 dB is paired with -2.88 dB. Only the 15000 Hz position uses the narrower 2.0 octaves. A
    // gain of exactly 0 takes the shelf branch.
    if (highDb > 0) {
      chain.push_back(peak(hf, highDb, hf > 12000 ? 2.0 : 2.8, c.rate));
      chain.push_back(peak(hf, -0.2 * highDb, 1.0, c.rate));
    } else {
      chain.push_back(highShelf(hf, highDb, 0.38, c.rate));
    }
    const std::vector<float> h = leftImpulseResponse(*e);
    for (double f : kProbeHz) {
      // A probe at or above half the rate has no meaning. With the rates listed the highest probe,
      // 18000 Hz, is below even 22050, so this matters only if a lower rate is added.
      if (f >= c.rate / 2) continue;
      EXPECT_NEAR(responseDb(h, f, c.rate), chainDb(chain, f, c.rate), 0.05) << f;
    }
  }
}

TEST(BrannockEffect, TopHighStepIsAWideBellAfterANarrowCut) {
  // The low gain stays at its default of 0 dB, where the shelf is flat, so the expected values
  // contain only the two bells. The 44100 used below is the rate the effect starts with.
  auto e = makeEffect();
  e->setParameter(E::kHiFreq, 1.f);
  e->setParameter(E::kHiEqualize, 1.f);
  const std::vector<float> h = leftImpulseResponse(*e);
  // At the centre both bells meet: +14.4 dB and -2.88 dB.
  EXPECT_NEAR(responseDb(h, 15000, 44100), 14.4 - 2.88, 0.05);
  // An octave below, the 2-octave bell's edge against the 1-octave cut's.
  const double expected = chainDb({peak(15000, 14.4, 2, 44100), peak(15000, -2.88, 1, 44100)}, 7500, 44100);
  EXPECT_NEAR(responseDb(h, 7500, 44100), expected, 0.05);
  // Checks the reference itself: the bell must still lift clearly an octave away, otherwise the
  // comparison above would say little about its width.
  EXPECT_GT(expected, 5.0);
}

TEST(BrannockEffect, OffPositionPassesInputExactlyAndClearsTheFilters) {
  // Holds values beyond the clip level and a denormal, 1e-40, so clipping, gain or flushing to
  // zero in the off position would each change a sample.
  const std::vector<float> signal = {0.3f, -1.7f, 2.5f, 1e-40f, -0.2f, 0.f, 0.6f};
  auto e = makeEffect();
  // Strong settings of +12, -16 and +18 dB, so a filter or output gain still at work in the off
  // position could not go unnoticed.
  e->setParameter(E::kLoEqualize, 1.f);
  e->setParameter(E::kHiEqualize, 0.f);
  e->setParameter(E::kOutLevel, 1.f);
  // Every host value that lands on the middle step.
  for (float n : {0.5f, 0.6f, 0.74f}) {
    e->setParameter(E::kLoFreq, n);
    std::vector<float> left = signal, right = signal, outLeft, outRight;
    run(*e, left, right, outLeft, outRight);
    for (size_t i = 0; i < signal.size(); ++i) {
      // Compares bits instead of values, which also tells -0 from 0 and does not depend on how the
      // processor compares denormals.
      EXPECT_EQ(std::memcmp(&outLeft[i], &signal[i], sizeof(float)), 0) << n << " " << i;
      EXPECT_EQ(std::memcmp(&outRight[i], &signal[i], sizeof(float)), 0) << n << " " << i;
    }
  }

  // A run that fills the filters, then the off position, then back: the
  // same as a fresh effect set the same way.
  auto used = makeEffect();
  auto fresh = makeEffect();
  // Both effects get the same calls in the same order, so the noise run and the visit to the off
  // position are the only differences between them.
  for (E* x : {used.get(), fresh.get()}) {
    x->setParameter(E::kLoEqualize, 1.f);
    x->setParameter(E::kHiEqualize, 1.f);
    x->setParameter(E::kLoFreq, 0.f);
  }
  std::vector<float> noise(512), outLeft, outRight;
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = 0.3f * (float)std::sin(0.37 * (double)i * i);
  std::vector<float> copy = noise;
  run(*used, noise, copy, outLeft, outRight);
  // No block is processed while the switch is off, so the filters have to be cleared by the
  // parameter changes themselves.
  used->setParameter(E::kLoFreq, 0.5f);
  used->setParameter(E::kLoFreq, 0.f);
  const std::vector<float> a = leftImpulseResponse(*used, 1024), b = leftImpulseResponse(*fresh, 1024);
  // Exact equality: any leftover of the noise in the filter state would add to the impulse
  // response.
  EXPECT_EQ(a, b);
}

TEST(BrannockEffect, HighBranchFollowsTheSignOfTheGain) {
  // Step 9 (0 dB) runs the cut shelf, which is flat; step 10 the 2.4 dB bell.
  auto e = makeEffect();
  // One effect is kept through all three stages, so the test covers the change from shelf to bells
  // and back, not just each setting from a fresh start.
  e->setParameter(E::kHiFreq, stepValue(2, 1, 4));
  e->setParameter(E::kHiEqualize, stepValue(9, 1, 15));
  EXPECT_NEAR(responseDb(leftImpulseResponse(*e), 5000, 44100), 0.0, 1e-3);
  e->setParameter(E::kHiEqualize, stepValue(10, 1, 15));
  // At the shared centre the gains simply add: 2.4 dB less a fifth of it, 0.48, leaves 1.92 dB.
  EXPECT_NEAR(responseDb(leftImpulseResponse(*e), 5000, 44100), 2.4 - 0.48, 0.02);
  // Back to a cut: the shelf is designed anew, the bells are left alone.
  e->setParameter(E::kHiEqualize, stepValue(5, 1, 15));
  EXPECT_NEAR(responseDb(leftImpulseResponse(*e), 20000, 44100),
              chainDb({highShelf(5000, -8, 0.38, 44100)}, 20000, 44100), 0.05);
}

TEST(BrannockEffect, RatesBelowTheFloorDesignAt44100) {
  // NaN is listed because every ordered comparison with it is false, so a plain test for a rate
  // below the floor would let it through.
  for (float rate : {0.f, 22050.f, std::numeric_limits<float>::quiet_NaN()}) {
    auto e = makeEffect();
    // The gain is set before the rate, so the filters must still be right after a rate change that
    // follows the parameters.
    e->setParameter(E::kHiEqualize, 1.f);
    e->setSampleRate(rate);
    EXPECT_EQ(e->designRate(), 44100) << rate;
    EXPECT_NEAR(responseDb(leftImpulseResponse(*e), 10000, 44100),
                chainDb({peak(10000, 14.4, 2.8, 44100), peak(10000, -2.88, 1, 44100)}, 10000, 44100), 0.05);
  }
}

TEST(BrannockEffect, PlainValueModeIsNotConsulted) {
  auto e = makeEffect();
  // The call is answered with 1, yet the values that follow are still read as normalised.
  EXPECT_EQ(e->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  // 0.5 stays a normalised value: step 8 of 15 (-2 dB), not a clamp to 1.
  e->setParameter(E::kLoEqualize, 0.5f);
  EXPECT_EQ(e->lowGain(), -2.f);
  // Read as a plain step, 1 would select 3000 Hz; as a normalised value it selects the top step,
  // 15000 Hz.
  e->setParameter(E::kHiFreq, 1.f);
  EXPECT_EQ(e->highFrequency(), 15000.f);
}

TEST(BrannockEffect, ChunksOfAnySizeAreTaken) {
  auto source = makeEffect();
  source->setParameter(E::kLoEqualize, 1.f);
  source->setParameter(E::kHiFreq, 0.f);
  source->setParameter(E::kOutLevel, 0.25f);
  void* data = nullptr;
  const VstInt32 size = source->getChunk(&data);
  // 36 bytes come before the values, then five floats of 4 bytes: 36 + 20 = 56.
  ASSERT_EQ(size, 56);
  // Works on a copy, so the edits below do not touch the buffer the effect handed out.
  std::vector<uint8_t> record(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  EXPECT_EQ(std::memcmp(record.data(), "3qcB", 4), 0);

  // A longer chunk: the first record's worth is applied, no refusal.
  std::vector<uint8_t> longer = record;
  // The 40 extra bytes are less than a second record of 56, and their filler would be noticeable
  // if it were read as settings.
  longer.resize(56 + 40, 0xEE);
  // The name starts at offset 4, right after the four tag bytes; strcpy also writes its
  // terminator.
  std::strcpy(reinterpret_cast<char*>(longer.data() + 4), "Longer");
  auto target = makeEffect();
  EXPECT_EQ(target->setChunk(longer.data(), (VstInt32)longer.size()), 1);
  EXPECT_EQ(target->getCurrentProgramIndex(), 1);
  EXPECT_EQ(target->lowGain(), 12.f);
  EXPECT_EQ(target->highFrequency(), 3000.f);
  EXPECT_NEAR(target->outputGain(), std::pow(10.0, -9.0 / 20.0), 1e-5);
  char name[32];
  target->getProgramName(name);
  EXPECT_STREQ(name, "Longer");

  // A shorter one sets what it holds; NaN and huge values stay harmless.
  std::vector<uint8_t> garbled = record;
  const float wild[5] = {std::numeric_limits<float>::quiet_NaN(), 1e30f, -7.f,
                         std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  std::memcpy(garbled.data() + 36, wild, sizeof wild);
  auto bad = makeEffect();
  // 50 bytes hold the 36 leading bytes, three whole floats and half of the fourth. The full 56
  // bytes are then loaded over that result.
  EXPECT_EQ(bad->setChunk(garbled.data(), 50), 1);
  EXPECT_EQ(bad->setChunk(garbled.data(), 56), 1);
  for (VstInt32 i = 0; i < 5; ++i) {
    const float v = bad->getParameter(i);
    // NaN fails both comparisons, so the range check rejects it as well.
    EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
  }
  std::vector<float> in(4096), copy, outLeft, outRight;
  for (size_t i = 0; i < in.size(); ++i) in[i] = 0.8f * (float)std::sin(0.05 * (double)i);
  copy = in;
  run(*bad, in, copy, outLeft, outRight);
  // ASSERT stops at the first bad sample instead of reporting thousands.
  for (float v : outLeft) ASSERT_TRUE(std::isfinite(v));
}

TEST(BrannockEffect, IndexesOutsideTheTableAndWildValues) {
  auto e = makeEffect();
  // -1 and 5 lie directly beside the valid range 0 to 4. The value 0 would move the low corner to
  // 40 Hz and the high frequency to 3000 Hz if it reached a real parameter, which the two checks
  // after the loop would show.
  for (VstInt32 index : {-1, 5, 6, 100}) {
    e->setParameter(index, 0.f);
    EXPECT_EQ(e->getParameter(index), 0.f) << index;
    EXPECT_EQ(display(*e, index), "untouched") << index;
  }
  EXPECT_EQ(e->lowCorner(), 100.f);
  EXPECT_EQ(e->highFrequency(), 10000.f);
  for (VstInt32 i = 0; i < E::kNumParams; ++i) {
    e->setParameter(i, std::numeric_limits<float>::quiet_NaN());
    // Even indexes get -4 and odd ones 9, so both ends of the range are overshot, each time
    // straight after a NaN.
    e->setParameter(i, i % 2 ? 9.f : -4.f);
    const float v = e->getParameter(i);
    EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
  }
  // Non-finite samples come out as silence and leave the filters usable.
  std::vector<float> in = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f,
                           0.25f};
  std::vector<float> copy = in, outLeft, outRight;
  // Puts the low switch on a filtering position. The off position passes input through unchanged,
  // non-finite samples included.
  e->setParameter(E::kLoFreq, 0.f);
  run(*e, in, copy, outLeft, outRight);
  EXPECT_EQ(outLeft[0], 0.f);
  EXPECT_EQ(outLeft[1], 0.f);
  EXPECT_TRUE(std::isfinite(outLeft[2]) && std::isfinite(outLeft[3]));
  // The finite sample after the bad ones must still be heard, so silencing the whole rest of the
  // block would fail here.
  EXPECT_NE(outLeft[2], 0.f);
}
