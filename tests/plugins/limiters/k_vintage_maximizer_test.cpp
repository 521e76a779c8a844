// K-Vintage Maximizer in-process: what a host reads (programs, texts,
// chunk), the band levels against their decibel law, the band clamp before
// the maximiser, the ceiling under +20 dBFS with the output level, bypass,
// meters, block-split invariance, rates and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CKVintageMaximizerEffect.h"
#include "TarnwellVendorCodes.h"
#include "k_maximizers_rig.h"

using namespace kmax_test;
using skarn_test::constant;

namespace {

using E = CKVintageMaximizerEffect;

std::unique_ptr<E> make(audioMasterCallback master = nullptr) { return std::unique_ptr<E>(new E(master)); }

std::string display(E& e, VstInt32 index) {
  char text[64] = {0};
  e.getParameterDisplay(index, text);
  return text;
}

// Decibels to an amplitude factor: db(6) is about 1.995, db(-6) about 0.501 and db(0) exactly 1.
double db(double v) { return std::pow(10.0, v / 20.0); }

// A quiet mix of a low, a mid and a high tone, well below every limit.
Stereo quietTones(size_t frames) {
  Stereo s(frames);
  for (size_t n = 0; n < frames; ++n) {
    // The tones are laid out for 44100 Hz, the rate the effect runs at when a test sets none.
    // Their amplitudes add up to 0.01 at most, and the right channel is the left one negated.
    const double t = n / 44100.0;
    const double v = 0.004 * std::sin(2 * M_PI * 80 * t) + 0.003 * std::sin(2 * M_PI * 1000 * t) +
                     0.003 * std::sin(2 * M_PI * 9000 * t);
    s.left[n] = (float)v;
    s.right[n] = (float)(-v);
  }
  return s;
}

}  // namespace

TEST(KVintageMaximizer, HostReadsNamesProgramsAndTexts) {
  auto e = make();
  const char* const names[] = {"Low Mid Freq", "Hi Mid Freq", "L-Level", "M-Level", "H-Level",
                               "Threshold",    "Output Level", "Release", "Bypass"};
  for (VstInt32 i = 0; i < E::kNumParams; ++i) {
    // The label starts as "x", so an empty result shows that the effect wrote the empty text
    // itself; a zeroed buffer would pass even if it were left alone.
    char text[64] = {0}, label[64] = {'x', 0};
    e->getParameterName(i, text);
    e->getParameterLabel(i, label);
    EXPECT_STREQ(text, names[i]);
    EXPECT_STREQ(label, "");
  }
  char name[64];
  EXPECT_TRUE(e->getEffectName(name));
  EXPECT_STREQ(name, "K-Vintage Maximizer");
  EXPECT_EQ(e->getAeffect()->uniqueID, CCONST('K', 'v', 'm', '8'));
  EXPECT_EQ(e->getAeffect()->numPrograms, 4);
  EXPECT_EQ(e->getAeffect()->numParams, 9);

  // Texts stand in parameter index order and are compared whole, so they pin the number format as
  // well as the value: Release has one decimal at 49.0 ms and none at 577 ms.
  const struct {
    const char* name;
    const char* texts[9];
  } kPrograms[] = {
      {"Welcome...", {"250.0 Hz", "4.0 Khz", "0.0 dB", "0.0 dB", "0.0 dB", "0.0", "0.0", "1.0 ms", "OFF"}},
      {"CD Master", {"130.0 Hz", "4.0 Khz", "0.0 dB", "0.0 dB", "0.0 dB", "-6.0", "3.0", "49.0 ms", "OFF"}},
      {"Hot Limit Master", {"191.2 Hz", "5.9 Khz", "0.0 dB", "0.0 dB", "2.2 dB", "-8.0", "4.5", "1020 ms", "OFF"}},
      {"Hot Mastering", {"103.7 Hz", "5.6 Khz", "0.0 dB", "0.0 dB", "2.6 dB", "-9.6", "5.0", "577 ms", "OFF"}},
  };
  for (VstInt32 p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    char indexed[64] = {0};
    EXPECT_TRUE(e->getProgramNameIndexed(0, p, indexed));
    EXPECT_STREQ(indexed, kPrograms[p].name);
    e->setProgram(p);
    for (VstInt32 i = 0; i < 9; ++i) EXPECT_EQ(display(*e, i), kPrograms[p].texts[i]) << i;
  }
  // The default Threshold is a negative zero, shown without a minus sign.
  e->setProgram(0);
  // -0.f and 0.f compare equal, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(e->getParameter(E::kThreshold)));
}

TEST(KVintageMaximizer, TheCrossoverDefaultsAre250HzAnd4kHz) {
  auto e = make();
  // A crossover value v stands for 63 * 253.97^v Hz, so v is ln(f / 63) / ln(253.97): about 0.249
  // for 250 Hz and 0.750 for 4 kHz. The logarithms are float ones and the comparison is exact, so
  // a default computed in another form can fail by one rounding step.
  EXPECT_EQ(e->getBank().values(0)[E::kLowMidFreq], std::log(3.9682539f) / std::log(253.97f));
  EXPECT_EQ(e->getBank().values(0)[E::kHiMidFreq], std::log(63.49206f) / std::log(253.97f));
}

TEST(KVintageMaximizer, ValueTextsAndIgnoredIndexes) {
  auto e = make();
  // The rows fit these laws: a level shows 24x - 12 dB, Threshold -30x, Output Level 9x and
  // Release 1 + 2499x^2 ms. The square shows at x = 0.1, where 1 + 24.99 gives 26.0 ms; a straight
  // line would give about 251 ms.
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {E::kLowLevel, 0.f, "-12.0 dB"}, {E::kLowLevel, 1.f, "12.0 dB"},  {E::kLowMidFreq, 0.f, "63.0 Hz"},
      {E::kHiMidFreq, 1.f, "16.0 Khz"}, {E::kThreshold, 1.f, "-30.0"}, {E::kOutputLevel, 1.f, "9.0"},
      {E::kRelease, 1.f, "2500 ms"},    {E::kRelease, 0.1f, "26.0 ms"}, {E::kBypass, 0.7f, "ON"},
  };
  for (const auto& r : kRows) {
    e->setParameter(r.index, r.x);
    EXPECT_EQ(display(*e, r.index), r.text) << r.index << " " << r.x;
  }
  const float before = e->getParameter(E::kRelease);
  // Index 9 is one past the last parameter. Release still holds 0.1 from the table, so a write of
  // 0.3 that landed there would show.
  e->setParameter(9, 0.3f);
  EXPECT_EQ(e->getParameter(E::kRelease), before);
  for (VstInt32 i : {9, 10, 13, 20}) EXPECT_EQ(e->getParameter(i), 0.f) << i;
  // The SDK's vendorSpecific: no plain-value mode.
  EXPECT_EQ(e->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 0);
  EXPECT_FALSE(e->isPlainValueMode());
  e->setParameter(E::kLowLevel, 1.f);
  EXPECT_EQ(e->getParameter(E::kLowLevel), 1.f);
}

TEST(KVintageMaximizer, ChunkIsTheCurrentRecordAndRoundTrips) {
  auto e = make();
  e->setProgram(2);
  e->setParameter(E::kMidLevel, 0.8f);
  void* data = nullptr;
  const VstInt32 size = e->getChunk(&data);
  // The record is nine 4-byte floats followed by a 28-byte name field, 64 bytes in all, which puts
  // the name at offset 36.
  ASSERT_EQ(size, 4 * 9 + 28);
  std::vector<unsigned char> bytes((unsigned char*)data, (unsigned char*)data + size);
  float values[9];
  std::memcpy(values, bytes.data(), sizeof values);
  EXPECT_EQ(values[E::kMidLevel], 0.8f);
  // The program's own High level, 24 * 0.5916667 - 12 = 2.2 dB: the chunk must carry the edited
  // Mid level beside the untouched values.
  EXPECT_EQ(values[E::kHighLevel], 0.5916667f);
  EXPECT_STREQ((const char*)bytes.data() + 36, "Hot Limit Master");
  auto other = make();
  ASSERT_EQ(other->setChunk(bytes.data(), size), 1);
  for (VstInt32 i = 0; i < 9; ++i) EXPECT_EQ(other->getParameter(i), values[i]) << i;
  void* again = nullptr;
  ASSERT_EQ(other->getChunk(&again), size);
  EXPECT_EQ(std::memcmp(again, bytes.data(), (size_t)size), 0);
  // The first 64 bytes are still a good record; the size of 200 alone gets the chunk refused.
  std::vector<unsigned char> longer(bytes);
  longer.resize(200, 0);
  EXPECT_EQ(other->setChunk(longer.data(), (VstInt32)longer.size()), 0);
}

// With the threshold at 0 dB and a quiet signal the maximiser, the limiter
// and the clip leave the bands alone: setting all three levels to x scales
// the output by 10^((12x - 6)/20) against all three at 0.5 (0 dB).
TEST(KVintageMaximizer, BandLevelsFollowTheirDecibelLaw) {
  const Stereo in = quietTones(8192);
  auto reference = make();
  const Stereo flat = run(*reference, in, 512);
  // The first 4096 frames are left out throughout this test, so start-up transients do not count.
  const double flatRms = skarn_test::rms(flat.left, 4096, 8192);
  // Guards against silence, which would satisfy the scaling check at every level.
  ASSERT_GT(flatRms, 1e-3);
  for (float x : {0.f, 0.25f, 0.75f, 1.f}) {
    SCOPED_TRACE(x);
    auto e = make();
    for (VstInt32 band : {E::kLowLevel, E::kMidLevel, E::kHighLevel}) e->setParameter(band, x);
    // The applied gain is 12x - 6 dB, half the figure the display shows: at x = 1 the text reads
    // 12.0 dB while the band is multiplied by db(6), about 1.995.
    EXPECT_NEAR(e->bandGain(0), db(12.0 * x - 6.0), 1e-6);
    const Stereo out = run(*e, in, 512);
    // The step of 97 spreads the checks over different phases of the tones. The tolerance, 2e-5,
    // is 0.2 % of the 0.01 peak.
    for (size_t n = 4096; n < 8192; n += 97)
      EXPECT_NEAR(out.left[n], flat.left[n] * db(12.0 * x - 6.0), 2e-3 * 0.01) << n;
  }
  // A 9 kHz tone lies mostly in the high band: the low level leaves it, the
  // high level's -6 dB takes most of it.
  Stereo high(8192);
  for (size_t n = 0; n < high.size(); ++n) high.left[n] = high.right[n] = (float)(0.01 * std::sin(2 * M_PI * 9000 * n / 44100.0));
  auto plain = make();
  auto lowCut = make();
  lowCut->setParameter(E::kLowLevel, 0.f);
  auto highCut = make();
  highCut->setParameter(E::kHighLevel, 0.f);
  const double base = skarn_test::rms(run(*plain, high, 512).left, 4096, 8192);
  EXPECT_NEAR(skarn_test::rms(run(*lowCut, high, 512).left, 4096, 8192) / base, 1.0, 0.02);
  const double cut = skarn_test::rms(run(*highCut, high, 512).left, 4096, 8192) / base;
  // With the whole tone in the high band the ratio would be db(-6), about 0.501. The part that
  // falls in the other bands keeps its level and can lift the ratio, hence the wider upper bound
  // of 0.6.
  EXPECT_GT(cut, db(-6.0) - 0.01);
  EXPECT_LT(cut, 0.6);
}

// A steady 0.9 sits in the low band; at +6 dB it is clipped to 1 before the
// sum, so the maximiser, whose ceiling is 1, has nothing to reduce.
TEST(KVintageMaximizer, BandsAreClampedBeforeTheMaximiser) {
  // Without the clamp the band would reach 0.9 * 1.995, about 1.80, and the maximiser would have
  // to cut it. The audio is dropped; only the gain meter left after half a second is read.
  auto e = make();
  e->setParameter(E::kLowLevel, 1.f);
  run(*e, constant(22050, 0.9f, 0.9f), 512);
  EXPECT_GT(e->getParameter(E::kGainLeft), 0.99f);
  // Driven by the threshold instead, the same level is reduced.
  auto driven = make();
  // 0.2 * 30 dB is 6 dB of drive, so 0.9 becomes about 1.80. Bringing that back to 1 takes a gain
  // of about 0.56, under the 0.6 checked here.
  driven->setParameter(E::kThreshold, 0.2f);  // +6 dB
  run(*driven, constant(22050, 0.9f, 0.9f), 512);
  EXPECT_LT(driven->getParameter(E::kGainLeft), 0.6f);
}

TEST(KVintageMaximizer, OutputStaysWithinFullScale) {
  const struct {
    float threshold, output, release;
  } kCases[] = {{1.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, {0.f, 1.f, 0.5f}, {0.5f, 0.f, 0.2f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " " << c.output << " " << c.release);
    auto e = make();
    e->setParameter(E::kThreshold, c.threshold);
    e->setParameter(E::kOutputLevel, c.output);
    e->setParameter(E::kRelease, c.release);
    EXPECT_NEAR(e->outputGain(), db(9.0 * c.output), 1e-6);
    Stereo in = skarn_test::testSignal(44100);
    for (size_t n = 0; n < in.size(); ++n) {
      in.left[n] *= 10.f / 0.9f;
      in.right[n] *= 10.f / 0.9f;
    }
    const Stereo out = run(*e, in, 512);
    EXPECT_LE(peak(out.left), 1.f);
    EXPECT_LE(peak(out.right), 1.f);
    // Silence would pass both ceiling checks; this one rules it out.
    EXPECT_GT(peak(out.left), 0.5f);
  }
}

TEST(KVintageMaximizer, BypassPassesTheInputAndMetersFall) {
  auto e = make();
  run(*e, constant(4410, 0.5f, 0.5f), 512);
  // The fall for one sample. Over 0.8 * 44100 = 35280 samples the factors multiply to 1/10, so a
  // meter drops 20 dB in 0.8 s.
  const double d = e->meterFallFactor();
  EXPECT_DOUBLE_EQ(d, 1.0 / std::pow(10.0, 1.0 / (0.8 * 44100.0)));
  // A steady level equal to the meter lets it fall for that sample.
  EXPECT_NEAR(e->getParameter(E::kInputLeft), std::pow(0.5, 0.485), 1e-4);
  e->setParameter(E::kBypass, 1.f);
  const Stereo in = skarn_test::testSignal(4410);
  const Stereo out = run(*e, in, 333);
  for (size_t n = 0; n < in.size(); ++n) {
    // Bypass still adds 1e-18. In float this vanishes next to an ordinary sample and changes only
    // a zero or a vanishingly small one, so adding it on the expected side allows an exact
    // comparison.
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f) << n;
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f) << n;
  }
  // One fall step below 1, not the 4410 steps of this run, which would read about 0.75.
  EXPECT_EQ(e->getParameter(E::kGainLeft), (float)d);
  EXPECT_EQ(e->getParameter(E::kGainRight), (float)d);
  // Under bypass the input meter falls from 0.5 without following the new input: 4410 of 35280
  // samples is 0.125 of a decade, which leaves about 0.375. The value read is that level to the
  // power 0.485, about 0.62.
  EXPECT_NEAR(e->getParameter(E::kInputLeft), std::pow(0.5 * std::pow(10.0, -0.125), 0.485), 1e-4);
}

TEST(KVintageMaximizer, GarbledChunksAndBadValuesKeepTheOutputFinite) {
  std::mt19937 random(11);
  const Stereo loud = constant(4096, 3.f, -3.f);
  for (int trial = 0; trial < 20; ++trial) {
    auto e = make();
    std::vector<unsigned char> garbage((size_t)(4 * 9 + 28));
    for (auto& b : garbage) b = (unsigned char)random();
    // Even trials keep random bit patterns in the nine values; odd ones put NaN in each, which
    // random bytes seldom give.
    if (trial % 2) {
      const float nan = std::numeric_limits<float>::quiet_NaN();
      for (int i = 0; i < 9; ++i) std::memcpy(garbage.data() + 4 * i, &nan, 4);
    }
    // Sizes run from 1 to 64, so cut-off records are tried too. The result is not checked, because
    // the output has to stay finite whether the chunk is taken or refused.
    e->setChunk(garbage.data(), 1 + (VstInt32)(random() % garbage.size()));
    EXPECT_TRUE(skarn_test::allFiniteAndNormal(run(*e, loud, 512))) << trial;
  }
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), -5.f, 7.f, 1e30f};
  for (VstInt32 index = 0; index < 8; ++index) {
    for (float bad : kBad) {
      auto e = make();
      e->setParameter(index, bad);
      const float kept = e->getParameter(index);
      // NaN fails both comparisons, so this also catches a NaN that was stored.
      EXPECT_TRUE(kept >= 0.f && kept <= 1.f) << index << " " << bad;
      const Stereo out = run(*e, skarn_test::testSignal(4096), 256);
      EXPECT_TRUE(skarn_test::allFiniteAndNormal(out)) << index << " " << bad;
      EXPECT_LE(peak(out.left), 1.f);
    }
  }
}

TEST(KVintageMaximizer, BlockSplitsGiveTheSameOutput) {
  Stereo in = skarn_test::testSignal(30000);
  for (size_t n = 0; n < in.size(); ++n) in.right[n] *= 4.f;
  Stereo reference;
  for (VstInt32 block : {1, 64, 512, 4096}) {
    auto e = make();
    e->setProgram(3);
    const Stereo out = run(*e, in, block);
    // Block size 1 has to stay first in the list, since its output is what the others are compared
    // with, sample for sample and without tolerance.
    if (block == 1) {
      reference = out;
      continue;
    }
    EXPECT_EQ(out.left, reference.left) << block;
    EXPECT_EQ(out.right, reference.right) << block;
  }
}

TEST(KVintageMaximizer, RatesAndSilenceAfterLoud) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f, 0.f}) {
    SCOPED_TRACE(rate);
    auto e = make();
    e->setSampleRate(rate);
    e->resume();
    // Rate 0 has to fall back to 44100; the other rates are used as given.
    const float used = rate < 44100.f ? 44100.f : rate;
    EXPECT_EQ(e->getInternalRate(), (VstInt32)used);
    EXPECT_DOUBLE_EQ(e->meterFallFactor(), 1.0 / std::pow(10.0, 1.0 / (0.8 * used)));
    e->setProgram(2);
    Stereo in = skarn_test::testSignal((size_t)used);
    for (size_t n = 0; n < in.size(); ++n) in.left[n] *= 10.f;
    EXPECT_LE(peak(run(*e, in, 512).left), 1.f);
    // Two seconds of silence after a loud second let the tails decay to where values too small for
    // normal floats could appear. Program 2 has the longest release of the four, 1020 ms.
    EXPECT_TRUE(skarn_test::allFiniteAndNormal(run(*e, constant((size_t)(2 * used), 0.f, 0.f), 512)));
  }
}

// Output Level 1 puts up to +9 dB between the maximiser and the limiter;
// the limiter's shaper holds its peak there, so a loud positive input never
// comes out inverted.
TEST(KVintageMaximizer, FullOutputLevelNeverInverts) {
  for (float output : {0.5f, 0.9f, 1.f}) {
    SCOPED_TRACE(output);
    auto e = make();
    e->setParameter(E::kThreshold, 1.f);
    e->setParameter(E::kOutputLevel, output);
    const Stereo out = run(*e, constant(22050, 2.f, -2.f), 512);
    // The first quarter of a second is skipped so that the gain can settle. The channels carry
    // opposite signs, so both polarities are checked.
    for (size_t n = 11025; n < out.size(); ++n) {
      ASSERT_GT(out.left[n], 0.5f) << n;
      ASSERT_LT(out.right[n], -0.5f) << n;
      ASSERT_LE(std::fabs(out.left[n]), 1.f) << n;
    }
  }
}

// The stereo path, stage by stage over stretches of uneven host blocks,
// against the sample loop over the whole signal: outputs and meters bit for
// bit at two rates, loud bands, the limiter at work, bypass and a mono input.
TEST(KVintageMaximizer, StretchesAreTheSampleLoopBitForBit) {
  using Settings = std::vector<std::pair<VstInt32, float>>;
  const Settings cases[] = {
      {},
      {{E::kLowLevel, 1.f}, {E::kMidLevel, 0.9f}, {E::kHighLevel, 0.8f}, {E::kThreshold, 1.f},
       {E::kOutputLevel, 1.f}, {E::kRelease, 0.3f}},
      {{E::kThreshold, 0.5f}, {E::kLowMidFreq, 0.2f}, {E::kHiMidFreq, 0.9f}, {E::kRelease, 1.f}},
      {{E::kThreshold, 1.f}, {E::kBypass, 1.f}},
  };
  // The sizes add up to exactly 6096, the length of the signal below; change one and the other
  // must follow.
  const int blocks[] = {1, 300, 13, 512, 2, 1024, 7, 4096, 141};
  for (double rate : {44100.0, 96000.0})
    for (size_t k = 0; k < std::size(cases); ++k)
      for (VstInt32 inputs : {2, 1}) {
        auto stretched = make(), reference = make();
        for (E* e : {stretched.get(), reference.get()}) {
          e->setSampleRate((float)rate);
          for (const auto& s : cases[k]) e->setParameter(s.first, s.second);
          e->resume();
        }
        Stereo in = skarn_test::testSignal(6096, rate);
        for (size_t n = 0; n < in.size(); ++n) in.right[n] *= 4.f;
        Stereo want(in.size()), got(in.size());
        // With one input both pointers go to the left channel, so the offsets taken below stay
        // valid for the second pointer too.
        float* src[2] = {in.left.data(), inputs == 2 ? in.right.data() : in.left.data()};
        float* dst[2] = {want.left.data(), want.right.data()};
        reference->runLoop(src, dst, (VstInt32)in.size(), inputs, 2);
        size_t start = 0;
        for (int block : blocks) {
          float* i2[2] = {src[0] + start, src[1] + start};
          float* o2[2] = {&got.left[start], &got.right[start]};
          stretched->processBlock(i2, o2, block, inputs, 2);
          start += (size_t)block;
        }
        ASSERT_EQ(start, in.size());
        // Compares bits, so unlike == it also tells 0 from -0.
        EXPECT_EQ(0, std::memcmp(got.left.data(), want.left.data(), in.size() * sizeof(float))) << rate << " " << k;
        EXPECT_EQ(0, std::memcmp(got.right.data(), want.right.data(), in.size() * sizeof(float))) << rate << " " << k;
        // Relies on the meter indexes being consecutive from kInputLeft to kGainRight. They are
        // read after the whole signal, so they compare the final state.
        for (VstInt32 m = E::kInputLeft; m <= E::kGainRight; ++m)
          EXPECT_EQ(stretched->getParameter(m), reference->getParameter(m)) << rate << " " << k << " meter " << m;
      }
}
