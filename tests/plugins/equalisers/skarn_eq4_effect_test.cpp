// Skarn Equalizer Type 4: the tone control against cookbook sections, the
// skip at 0 dB, the master level law, the limiter switch and its reset,
// signed input and output meters with their fall and display law, bypass,
// rates and the status texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CBaxandallTone.h"
#include "CSkarnEqualizerType4Effect.h"
#include "SkarnEqTestSupport.h"

using namespace skarn_eq_test;
using E = CSkarnEqualizerType4Effect;

namespace {

std::unique_ptr<E> makeEffect() { return std::unique_ptr<E>(new E(nullptr)); }

void run(E& e, const std::vector<float>& left, const std::vector<float>& right, std::vector<float>& outLeft,
         std::vector<float>& outRight) {
  outLeft.assign(left.size(), 0.f);
  outRight.assign(right.size(), 0.f);
  float* in[2] = {const_cast<float*>(left.data()), const_cast<float*>(right.data())};
  float* out[2] = {outLeft.data(), outRight.data()};
  e.processBlock(in, out, (VstInt32)left.size(), 2, 2);
}

// The cookbook chain of the tone control at normalised settings.
std::vector<Section> toneChainExact(float bassX, float trebleX, double rate) {
  std::vector<Section> chain;
  const double treble = 30.0 * trebleX - 15.0, bass = 30.0 * bassX - 15.0;
  if (treble != 0.0) {
    chain.push_back(highShelf(5000, treble, 1.3, rate));
    chain.push_back(peak(5000, 5.0 - 10.0 * trebleX, 2, rate));
  }
  if (bass != 0.0) {
    chain.push_back(lowShelf(100, bass, 2, rate));
    chain.push_back(peak(100, 5.0 - 10.0 * bassX, 2, rate));
  }
  return chain;
}

// A section as a single-precision filter holds it: normalised by a0 and each
// coefficient rounded to float. Near 100 Hz at high rates that rounding alone
// moves the response by tenths of a dB.
Section quantised(const Section& s) {
  auto q = [&](double v) { return (double)(float)(v / s.a0); };
  return {q(s.b0), q(s.b1), q(s.b2), 1.0, q(s.a1), q(s.a2)};
}

std::vector<Section> toneChain(float bassX, float trebleX, double rate) {
  std::vector<Section> chain = toneChainExact(bassX, trebleX, rate);
  for (Section& s : chain) s = quantised(s);
  return chain;
}

// The probes of the tone responses. Well below the bass corner the
// single-precision design (cosines within an ulp of 1 at high rates) drifts
// from the double reference by tenths of a dB, so the deep bass is checked
// more loosely.
const double kToneProbeHz[] = {100.0, 150.0, 300.0, 1000.0, 3000.0, 5000.0, 8000.0, 12000.0, 18000.0};
const double kDeepBassHz[] = {30.0, 60.0};

// Long enough for the 100 Hz sections to die away at the rate.
size_t responseLength(double rate) { return (size_t)(65536.0 * rate / 44100.0); }

std::string status(E& e, VstInt32 index, float x) {
  char text[E::kStatusTextSize];
  std::strcpy(text, "untouched");
  e.getStatusText(index, x, text);
  return text;
}

}  // namespace

TEST(SkarnEq4Tone, BlockFormGivesThePerSampleBits) { expectBlockFormBits<CBaxandallTone>(2); }

TEST(SkarnEq4Tone, SettingLawsAndCookbookResponses) {
  const struct {
    float bass, treble;
    double rate;
  } cases[] = {{1.f, 0.f, 44100}, {0.f, 1.f, 44100}, {0.25f, 0.8f, 48000}, {0.9f, 0.35f, 96000},
               {0.6f, 0.1f, 192000}, {0.5f, 0.75f, 44100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bass << " " << c.treble << " @" << c.rate);
    CBaxandallTone tone(c.rate);
    tone.setSampleRate(c.rate);
    tone.setParam(CBaxandallTone::kBass, c.bass);
    tone.setParam(CBaxandallTone::kTreble, c.treble);
    EXPECT_FLOAT_EQ(tone.bassGainDb(), 30.f * c.bass - 15.f);
    EXPECT_FLOAT_EQ(tone.bassBumpDb(), 5.f - 10.f * c.bass);
    EXPECT_FLOAT_EQ(tone.trebleGainDb(), 30.f * c.treble - 15.f);
    EXPECT_FLOAT_EQ(tone.trebleBumpDb(), 5.f - 10.f * c.treble);
    const std::vector<float> h = impulseResponse(
        [&](float x) {
          float y;
          tone.process(x, y);
          return y;
        },
        responseLength(c.rate));
    for (double f : kToneProbeHz)
      EXPECT_NEAR(responseDb(h, f, c.rate), chainDb(toneChain(c.bass, c.treble, c.rate), f, c.rate), 0.1) << f;
    for (double f : kDeepBassHz)
      EXPECT_NEAR(responseDb(h, f, c.rate), chainDb(toneChain(c.bass, c.treble, c.rate), f, c.rate), 0.6) << f;
  }
  // Full boost meets a -5 dB bump at the shelf's own frequency.
  EXPECT_NEAR(chainDb(toneChainExact(1.f, 0.5f, 44100), 100, 44100), 15.0 / 2 - 5.0, 0.3);
}

TEST(SkarnEq4Effect, FlatDefaultsPassTheInputAndFlushDenormals) {
  auto e = makeEffect();
  e->setParameter(E::kLimiter, 0.f);
  const std::vector<float> left = {0.25f, -0.5f, 1.5f, 1e-40f, -3.f, 0.f};
  const std::vector<float> right = {-0.125f, 0.75f, -1e-39f, 2.f, 0.1f, 0.f};
  std::vector<float> outLeft, outRight;
  run(*e, left, right, outLeft, outRight);
  const std::vector<float> expectedLeft = {0.25f, -0.5f, 1.5f, 0.f, -3.f, 0.f};
  const std::vector<float> expectedRight = {-0.125f, 0.75f, 0.f, 2.f, 0.1f, 0.f};
  EXPECT_EQ(outLeft, expectedLeft);
  EXPECT_EQ(outRight, expectedRight);
}

TEST(SkarnEq4Effect, MasterLevelLaw) {
  for (float x : {0.f, 0.2f, 0.5f, 0.65f, 1.f}) {
    auto e = makeEffect();
    e->setParameter(E::kLimiter, 0.f);
    e->setParameter(E::kMasterLevel, x);
    const std::vector<float> in(8, 0.01f);
    std::vector<float> outLeft, outRight;
    run(*e, in, in, outLeft, outRight);
    EXPECT_NEAR(outLeft[7] / 0.01, std::pow(10.0, (40.0 * x - 20.0) / 20.0), 1e-4 * std::pow(10.0, 2.0 * x)) << x;
    EXPECT_EQ(outLeft, outRight);
  }
}

TEST(SkarnEq4Effect, LimiterOnByDefaultShapesAndHoldsBelowFullScale) {
  auto e = makeEffect();
  EXPECT_EQ(e->getParameter(E::kLimiter), 1.f);
  const std::vector<float> left(512, 1.2f), right(512, -0.9f);
  std::vector<float> outLeft, outRight;
  run(*e, left, right, outLeft, outRight);
  const double ceiling = CSimplePeakLimiter::ceiling();
  EXPECT_NEAR(outLeft.back(), (1.2 - 1.2 * 1.2 * 1.2 / 6.0) * ceiling, 1e-5);
  EXPECT_NEAR(outRight.back(), (-0.9 + 0.9 * 0.9 * 0.9 / 6.0) * ceiling, 1e-5);
  // Far beyond full scale the output still stays below it.
  const std::vector<float> huge(512, 40.f);
  run(*e, huge, huge, outLeft, outRight);
  for (float v : outLeft) ASSERT_LE(std::fabs(v), 1.f);
  // Off (its normalised value exactly 0): the input comes out unchanged.
  e->setParameter(E::kLimiter, 0.f);
  run(*e, left, right, outLeft, outRight);
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
  e->setParameter(E::kLimiter, 1.f);
  run(*e, left, right, outLeft, outRight);
  EXPECT_NE(outLeft, left);
}

TEST(SkarnEq4Effect, MetersTakePositivePeaksAndFallTwentyDbPerSecond) {
  auto e = makeEffect();
  e->setParameter(E::kLimiter, 0.f);
  e->setParameter(E::kMasterLevel, 0.75f);  // +10 dB
  const size_t n = 64;
  std::vector<float> left(n, 0.05f), right(n, -0.3f), outLeft, outRight;
  run(*e, left, right, outLeft, outRight);
  EXPECT_NEAR(e->meter(E::kInputLeft), 0.05, 1e-5);
  EXPECT_EQ(e->meter(E::kInputRight), 0.f);  // negative peaks never register
  EXPECT_NEAR(e->meter(E::kOutputLeft), 0.05 * std::sqrt(10.0), 1e-5);
  EXPECT_EQ(e->meter(E::kOutputRight), 0.f);
  EXPECT_NEAR(e->getParameter(E::kInputLeftMeterIndex), std::pow(e->meter(E::kInputLeft), 0.485), 1e-6);
  EXPECT_NEAR(e->getParameter(E::kOutputLeftMeterIndex), std::pow(e->meter(E::kOutputLeft), 0.485), 1e-6);
  EXPECT_NEAR(e->getParameter(E::kOutputLeftMeterIndex), std::pow(0.05 * std::sqrt(10.0), 0.485), 3e-5);
  EXPECT_EQ(e->getParameter(E::kInputRightMeterIndex), 0.f);

  // One second of silence: a tenth of the peak, at the construction rate
  // even after a rate change.
  e->setSampleRate(96000.f);
  std::vector<float> silence(44100, 0.f);
  run(*e, silence, silence, outLeft, outRight);
  EXPECT_NEAR(e->meter(E::kInputLeft), 0.005, 2e-5);
  EXPECT_NEAR(e->meterFallFactor(), std::pow(10.0, -1.0 / 44100.0), 1e-12);
  for (VstInt32 index : {-1, 6, 7, 8, 9, 10, 11, 16, 40}) EXPECT_EQ(e->getParameter(index), 0.f) << index;
}

TEST(SkarnEq4Effect, BypassPassesTheInputAndLetsTheMetersFall) {
  auto e = makeEffect();
  e->setParameter(E::kBass, 1.f);
  e->setParameter(E::kMasterLevel, 1.f);
  std::vector<float> left(32, 0.4f), right(32, 0.2f), outLeft, outRight;
  run(*e, left, right, outLeft, outRight);
  const float before = e->meter(E::kInputLeft);
  e->setParameter(E::kBypass, 1.f);
  const std::vector<float> signal = {3.f, -0.7f, 1e-40f, 0.1f};
  run(*e, signal, signal, outLeft, outRight);
  for (size_t i = 0; i < signal.size(); ++i) EXPECT_EQ(std::memcmp(&outLeft[i], &signal[i], 4), 0) << i;
  EXPECT_NEAR(e->meter(E::kInputLeft), before * std::pow(e->meterFallFactor(), 4.0), 1e-7);
}

TEST(SkarnEq4Effect, ToneFollowsTheRateThroughTheEffect) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    auto e = makeEffect();
    e->setParameter(E::kLimiter, 0.f);
    e->setParameter(E::kBass, 0.2f);
    e->setParameter(E::kTreble, 0.9f);
    e->setSampleRate((float)rate);
    const size_t count = responseLength(rate);
    std::vector<float> in(count, 0.f), outLeft, outRight;
    in[0] = 0.01f;
    run(*e, in, in, outLeft, outRight);
    for (float& v : outLeft) v /= 0.01f;
    for (double f : {150.0, 400.0, 5000.0, 11000.0})
      EXPECT_NEAR(responseDb(outLeft, f, rate), chainDb(toneChain(0.2f, 0.9f, rate), f, rate), 0.1) << rate << " " << f;
  }
  auto e = makeEffect();
  e->setSampleRate(8000.f);
  EXPECT_EQ(e->tone(0).sampleRate(), 44100.0);
  EXPECT_EQ(e->tone(1).sampleRate(), 44100.0);
}

TEST(SkarnEq4Effect, StatusTexts) {
  auto e = makeEffect();
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } rows[] = {
      {1, 0.5f, "Bypass : On"},        {1, 0.49f, "Bypass : Off"},        {2, 1.f, "Bass : 15.0 dB"},
      {2, 0.25f, "Bass : -7.5 dB"},    {3, 0.6f, "Treble : 3.0 dB"},      {4, 0.f, "Mater Level : -20.0 dB"},
      {4, 0.5625f, "Mater Level : 2.5 dB"}, {5, 1.f, "Limiter : On"},     {5, 0.f, "Limiter : Off"},
      {0, 1.f, ""},                    {6, 1.f, ""},                      {-3, 1.f, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(status(*e, r.index, r.x), r.text) << r.index << " " << r.x;
}

TEST(SkarnEq4Effect, WildValuesAndSamplesStayHarmless) {
  auto e = makeEffect();
  for (VstInt32 i = 0; i < E::kNumParams; ++i) {
    e->setParameter(i, std::numeric_limits<float>::quiet_NaN());
    e->setParameter(i, i % 2 ? 8.f : -5.f);
  }
  e->setParameter(E::kBypass, 0.f);
  e->setParameter(E::kBass, 0.9f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> in = {nan, std::numeric_limits<float>::infinity(), 0.5f, 0.25f, 0.f, 0.1f};
  std::vector<float> outLeft, outRight;
  run(*e, in, in, outLeft, outRight);
  for (float v : outLeft) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NE(outLeft[2], 0.f);
}
