// The three Skarn equaliser effects in-process: status texts, level and
// meter laws, bypass, the limiter and its reset, plain-value steps, rate
// changes redesigning every filter, and whole-chain responses against the
// cookbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CSkarnEqualizerType1Effect.h"
#include "CSkarnEqualizerType2Effect.h"
#include "CSkarnEqualizerType3Effect.h"
#include "SkarnEqTestSupport.h"
#include "TarnwellVendorCodes.h"

using namespace skarn_eq_test;

namespace {

const double kRate = 44100.0;

using Type1 = CSkarnEqualizerType1Effect;
using Type2 = CSkarnEqualizerType2Effect;
using Type3 = CSkarnEqualizerType3Effect;

struct Stereo {
  std::vector<float> left, right;
};

Stereo process(CTarnwellVST& effect, const Stereo& in) {
  Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
  float* inputs[2] = {const_cast<float*>(in.left.data()), const_cast<float*>(in.right.data())};
  float* outputs[2] = {out.left.data(), out.right.data()};
  effect.processBlock(inputs, outputs, (VstInt32)in.left.size(), 2, 2);
  return out;
}

Stereo constant(size_t n, float left, float right) { return {std::vector<float>(n, left), std::vector<float>(n, right)}; }

Stereo noise(size_t n, unsigned seed, float amplitude = 0.8f) {
  Stereo s{std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    s.left[i] = (float)((seed >> 8) / 16777216.0 - 0.5) * amplitude;
    seed = seed * 1664525u + 1013904223u;
    s.right[i] = (float)((seed >> 8) / 16777216.0 - 0.5) * amplitude;
  }
  return s;
}

Stereo sine(size_t n, double hertz, double amplitude, double rate = kRate) {
  Stereo s{std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) s.left[i] = s.right[i] = (float)(amplitude * std::sin(2 * M_PI * hertz * i / rate));
  return s;
}

double rms(const std::vector<float>& v, size_t from) {
  double sum = 0;
  for (size_t i = from; i < v.size(); ++i) sum += (double)v[i] * v[i];
  return std::sqrt(sum / (double)(v.size() - from));
}

// The left channel's impulse response through the whole effect.
std::vector<float> effectResponse(CTarnwellVST& effect, size_t n = 65536) {
  Stereo in = constant(n, 0.f, 0.f);
  in.left[0] = in.right[0] = 1.f;
  return process(effect, in).left;
}

struct Maker {
  const char* name;
  std::function<CSkarnEqualizerEffect*()> make;
};

const Maker kMakers[] = {
    {"Type 1", [] { return (CSkarnEqualizerEffect*)new Type1(nullptr); }},
    {"Type 2", [] { return (CSkarnEqualizerEffect*)new Type2(nullptr); }},
    {"Type 3", [] { return (CSkarnEqualizerEffect*)new Type3(nullptr); }},
};

std::string status(CSkarnEqualizerEffect& effect, VstInt32 index, float v) {
  char text[CSkarnEqualizerEffect::kStatusTextSize];
  std::memset(text, 'x', sizeof text);
  effect.getStatusText(index, v, text);
  return text;
}

}  // namespace

TEST(SkarnEqEffect, StatusTexts) {
  const struct {
    int type;
    VstInt32 index;
    float v;
    const char* text;
  } kRows[] = {
      {1, 1, 0.f, "Bypass : Off"},
      {1, 1, 0.5f, "Bypass : On"},
      {1, 2, 1.f, "Input Level : 24.0 dB"},
      {1, 3, 0.25f, "Output Level : -12.0 dB"},
      {1, 4, 0.f, "LF Gain : -17.0 dB"},
      {1, 5, 0.5f, "LF Freq : 240.00 Hz"},
      {1, 6, 1.f, "LF Slope : 0.10"},
      {1, 7, 1.f, "LF : IN"},
      {1, 8, 1.f, "LMF Gain : 15.0 dB"},
      {1, 9, 0.f, "LMF Freq : 200.00 Hz"},
      {1, 9, 1.f, "LMF Freq : 2.50 KHz"},
      {1, 10, 0.f, "LMF Slope : 3.50"},
      {1, 11, 0.f, "LMF : Off"},
      {1, 13, 1.f, "MF Freq : 5.50 KHz"},
      {1, 13, 0.1f, "MF Freq : 910.00 Hz"},
      {1, 14, 0.5f, "MF Slope : 1.80"},
      {1, 17, 0.5f, "HMF Freq : 4.05 KHz"},
      {1, 19, 0.7f, "HMF : IN"},
      {1, 20, 0.f, "HF Gain : -15.0 dB"},
      {1, 21, 1.f, "HF Freq : 16.00 KHz"},
      {1, 22, 0.f, "HF Slope : 1.50"},
      {1, 24, 0.f, "HPF : 80 Hz"},
      {1, 24, 0.5f, "HPF : 40 Hz"},
      {1, 24, 1.f, "HPF : oo"},
      {1, 24, 7.f, "HPF : oo"},  // a stored value beyond 1 shows the last step
      {1, 25, 0.8f, "LPF : 10 KHz"},
      {1, 25, -1.f, "LPF : 18 KHz"},
      {1, 26, 1.f, "Limiter : On"},
      {1, 27, 1.f, "Meter Mode : OUT"},
      {1, 27, 0.f, "Meter Mode : IN"},
      {1, 0, 0.f, ""},
      {1, 28, 0.f, ""},
      {2, 1, 1.f, "Bypass : On"},
      {2, 2, 0.5f, "Low Boost : 5.00"},
      {2, 3, 1.f, "Low Atten : 10.00"},
      {2, 4, 0.5f, "Low Freq : 80.00 Hz"},
      {2, 5, 1.f, "Low In : IN"},
      {2, 6, 0.25f, "LMF Bandwidth : 2.50"},
      {2, 7, 0.f, "LMF Freq : 20.00 Hz"},
      {2, 7, 1.f, "LMF Freq : 16.00 KHz"},
      {2, 8, 0.f, "LMF Boost/Atten : -15.00 dB"},
      {2, 9, 0.f, "LMF In : Off"},
      {2, 12, 1.f, "MF Boost/Atten : 15.00 dB"},
      {2, 15, 0.5f, "HMF Freq : 565.69 Hz"},
      {2, 17, 1.f, "HMF In : IN"},
      {2, 18, 1.f, "High Boost : 10.00"},
      {2, 19, 0.f, "High Atten : 0.00"},
      {2, 20, 1.f, "High Freq : 16.00 KHz"},
      {2, 21, 0.f, "High In : Off"},
      {2, 22, 0.f, "Output Level : -20.00 dB"},
      {2, 23, 0.f, "Limiter : Off"},
      {2, 24, 0.f, ""},
      {3, 1, 0.f, "Bypass : Off"},
      {3, 2, 1.f, "Bass : 15.0 dB"},
      {3, 3, 1.f, "Bass Freq : 220 Hz"},
      {3, 3, 0.5f, "Bass Freq : 90 Hz"},
      {3, 3, 2.f, ""},  // beyond the four steps
      {3, 4, 1.f, "Bass Slope : 2.00"},
      {3, 5, 0.f, "Middle : -15.0 dB"},
      {3, 6, 0.f, "Middle Freq : 300.00 Hz"},
      {3, 6, 0.5f, "Middle Freq : 2.65 KHz"},
      {3, 7, 1.f, "Middle Band : 4.00"},
      {3, 8, 0.5f, "Treble : 0.0 dB"},
      {3, 9, 0.f, "Treble Freq : 6 KHz"},
      {3, 9, 0.7f, "Treble Freq : 10 KHz"},
      {3, 10, 0.f, "Treble Slope : 0.05"},
      {3, 11, 1.f, "Output Level : 10.0 dB"},
      {3, 12, 1.f, "Limiter : On"},
      {3, 13, 1.f, ""},
  };
  std::unique_ptr<CSkarnEqualizerEffect> effects[3];
  for (int i = 0; i < 3; ++i) effects[i].reset(kMakers[i].make());
  for (const auto& row : kRows)
    EXPECT_EQ(status(*effects[row.type - 1], row.index, row.v), row.text) << row.type << " " << row.index << " " << row.v;
}

// Fresh effects pass audio unchanged but for the denormal guard; Type 3's
// limiter starts on, so its output is the limiter's of that signal.
TEST(SkarnEqEffect, FreshEffectsPassAudio) {
  const Stereo in = noise(8192, 3);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kMakers[i].name);
    std::unique_ptr<CSkarnEqualizerEffect> e(kMakers[i].make());
    const Stereo out = process(*e, in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
  }
  Type3 limited(nullptr), open(nullptr);
  open.setParameter(Type3::kLimiter, 0.f);
  const Stereo flat = process(open, in), out = process(limited, in);
  for (size_t n = 0; n < in.left.size(); ++n) ASSERT_NEAR(flat.left[n], in.left[n], 1e-4);
  CSimplePeakLimiter reference(44100);
  for (size_t n = 0; n < in.left.size(); ++n) {
    float l = flat.left[n], r = flat.right[n];
    reference.process(l, &l);
    reference.process(r, &r);
    ASSERT_EQ(out.left[n], l) << n;
    ASSERT_EQ(out.right[n], r) << n;
  }
}

TEST(SkarnEqEffect, LevelLaws) {
  const struct {
    int type;
    VstInt32 index;
    float v;
    double db;
  } kRows[] = {
      {1, Type1::kInputLevel, 1.f, 24},   {1, Type1::kInputLevel, 0.f, -24}, {1, Type1::kOutputLevel, 0.75f, 12},
      {2, Type2::kOutputLevel, 1.f, 20},  {2, Type2::kOutputLevel, 0.25f, -10},
      {3, Type3::kOutputLevel, 0.f, -10}, {3, Type3::kOutputLevel, 1.f, 10},
  };
  const Stereo in = sine(8192, 1000, 0.01);
  for (const auto& row : kRows) {
    std::unique_ptr<CSkarnEqualizerEffect> e(kMakers[row.type - 1].make());
    if (row.type == 3) e->setParameter(Type3::kLimiter, 0.f);
    e->setParameter(row.index, row.v);
    const Stereo out = process(*e, in);
    EXPECT_NEAR(20 * std::log10(rms(out.left, 1024) / rms(in.left, 1024)), row.db, 0.01) << row.type << " " << row.index;
  }
}

// Bypass copies the input bit for bit, lets the meters fall and leaves the
// DSP states where they were.
TEST(SkarnEqEffect, BypassCopiesAndMetersFall) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.name);
    std::unique_ptr<CSkarnEqualizerEffect> e(m.make()), twin(m.make());
    for (CSkarnEqualizerEffect* x : {e.get(), twin.get()}) {
      x->setParameter(4, 0.9f);  // a band gain (Type 1, 2: a boost or gain; Type 3: bass slope)
      x->setParameter(2, 0.8f);
    }
    const Stereo first = noise(2048, 1), middle = noise(1000, 2), last = noise(2048, 3);
    process(*e, first);
    process(*twin, first);
    const float before = e->meter(CSkarnEqualizerEffect::kOutputLeft);
    ASSERT_GT(before, 0.f);
    e->setParameter(1, 1.f);
    const Stereo bypassed = process(*e, middle);
    EXPECT_EQ(bypassed.left, middle.left);
    EXPECT_EQ(bypassed.right, middle.right);
    EXPECT_NEAR(e->meter(CSkarnEqualizerEffect::kOutputLeft), before * std::pow(e->meterFallFactor(), 1000.0),
                before * 1e-4);
    e->setParameter(1, 0.f);
    EXPECT_EQ(process(*e, last).left, process(*twin, last).left);
  }
  // The fall is 20 dB per second at the construction rate.
  Type1 e(nullptr);
  EXPECT_NEAR(std::pow(e.meterFallFactor(), 44100.0), 0.1, 1e-9);
}

TEST(SkarnEqEffect, MeterLaws) {
  // Type 1: input meter after the input gain, output meter after everything.
  {
    Type1 e(nullptr);
    e.setParameter(Type1::kInputLevel, 0.75f);    // +12 dB
    e.setParameter(Type1::kOutputLevel, 0.25f);   // -12 dB
    const double in = 0.5 * std::pow(10.0, 12.0 / 20.0);
    e.setParameter(Type1::kMeterMode, 0.f);
    process(e, constant(64, 0.5f, 0.25f));
    EXPECT_NEAR(e.getParameter(34), 0.75 * std::pow(in, 0.54), 1e-4);
    EXPECT_NEAR(e.getParameter(35), 0.75 * std::pow(in / 2, 0.54), 1e-4);
    e.setParameter(Type1::kMeterMode, 1.f);
    EXPECT_NEAR(e.getParameter(34), 0.75 * std::pow(0.5, 0.54), 1e-4);
    EXPECT_NEAR(e.getParameter(35), 0.75 * std::pow(0.25, 0.54), 1e-4);
  }
  // Type 2: one meter, the louder channel, the right one alone too.
  {
    Type2 e(nullptr);
    process(e, constant(64, 0.f, 0.5f));
    EXPECT_NEAR(e.getParameter(Type2::kMeterIndex), 0.75 * std::pow(0.5, 0.54), 1e-5);
  }
  // Type 3: two meters, m^0.485.
  {
    Type3 e(nullptr);
    e.setParameter(Type3::kLimiter, 0.f);
    process(e, constant(4096, 0.3f, 0.6f));
    EXPECT_NEAR(e.getParameter(19), std::pow(0.3, 0.485), 2e-4);
    EXPECT_NEAR(e.getParameter(20), std::pow(0.6, 0.485), 2e-4);
  }
  // A purely negative signal raises no meter.
  for (const Maker& m : kMakers) {
    std::unique_ptr<CSkarnEqualizerEffect> e(m.make());
    process(*e, constant(4096, -0.7f, -0.4f));
    for (int k = 0; k < CSkarnEqualizerEffect::kMeterCount; ++k)
      EXPECT_EQ(e->meter((CSkarnEqualizerEffect::Meter)k), 0.f) << m.name << " " << k;
  }
}

// Four meters stepped side by side keep the bits of each stepped alone
// (the law, then the predicted flush): rising and falling, decaying below
// the flush's threshold into the denormal range, negative, non-finite.
TEST(SkarnEqEffect, MeterQuadGivesTheSingleMeterBits) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float start;
    std::vector<float> samples;
  } lanes[4] = {
      {0.f, {0.5f, 0.2f, 0.7f, 0.1f, 0.f, 0.9f}},
      {1e-30f, {0.f, 0.f, 0.f, 1e-35f, 0.f, 0.f}},
      {0.3f, {-0.5f, nan, 0.2f, 0.4f, -inf, 0.1f}},
      {2e-10f, {0.f, 3e-11f, 0.f, inf, 0.f, 0.f}},
  };
  for (double d : {0.99995, 0.5, 1e-12}) {
    float single[4], packed[4];
    for (int k = 0; k < 4; ++k) single[k] = packed[k] = lanes[k].start;
    SkarnMeterQuad quad(packed, d);
    for (size_t i = 0; i < lanes[0].samples.size(); ++i)
      for (int repeat = 0; repeat < 40; ++repeat) {
        const float v[4] = {lanes[0].samples[i], lanes[1].samples[i], lanes[2].samples[i], lanes[3].samples[i]};
        for (int k = 0; k < 4; ++k) {
          skarnMeterStep(single[k], v[k], d);
          single[k] = flushDenormal(single[k]);
        }
        quad.step(v[0], v[1], v[2], v[3]);
        quad.store(packed);
        ASSERT_EQ(0, std::memcmp(single, packed, sizeof single)) << "fall " << d << ", sample " << i << ", step " << repeat;
      }
  }
}

TEST(SkarnEqEffect, IndexesWithoutAParameterOrMeterGiveZero) {
  const struct {
    int type;
    std::vector<VstInt32> indexes;
  } kRows[] = {
      {1, {-1, 28, 29, 30, 31, 32, 33, 36, 100}},
      {2, {-1, 24, 25, 26, 27, 28, 29, 31, 100}},
      {3, {-1, 13, 14, 15, 16, 17, 18, 21, 100}},
  };
  for (const auto& row : kRows) {
    std::unique_ptr<CSkarnEqualizerEffect> e(kMakers[row.type - 1].make());
    process(*e, constant(256, 0.9f, 0.9f));
    for (VstInt32 i : row.indexes) EXPECT_EQ(e->getParameter(i), 0.f) << row.type << " " << i;
  }
}

TEST(SkarnEqEffect, PlainValueModeClampsSteps) {
  const struct {
    int type;
    VstInt32 index;
    float value, stored;
  } kRows[] = {
      {1, Type1::kHighPass, 7.f, 5.f}, {1, Type1::kLowPass, -1.f, 0.f}, {1, Type1::kHighPass, 2.f, 2.f},
      {3, Type3::kBassFreq, 4.f, 3.f}, {3, Type3::kTrebleFreq, -2.f, 0.f},
  };
  for (const auto& row : kRows) {
    std::unique_ptr<CSkarnEqualizerEffect> e(kMakers[row.type - 1].make());
    EXPECT_EQ(e->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
    e->setParameter(row.index, row.value);
    EXPECT_EQ(e->getDefinition(row.index)->value, row.stored) << row.type << " " << row.index;
  }
  Type3 e(nullptr);
  e.vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  e.setParameter(Type3::kBassFreq, 4.f);
  EXPECT_EQ(e.tone(0).frequency(CBritishTone::kBass), 220.f);
  EXPECT_EQ(e.tone(1).frequency(CBritishTone::kBass), 220.f);
  EXPECT_EQ(status(e, Type3::kBassFreq, e.getParameter(Type3::kBassFreq)), "Bass Freq : 220 Hz");
}

// The limiter switch: off passes the level, on gives the shaped sample at
// the limiter's resting gain (the shaper holds every level below the table's
// knee, so that gain never falls).
TEST(SkarnEqEffect, LimiterSwitch) {
  const struct {
    int type;
    VstInt32 limiter;
  } kRows[] = {{1, Type1::kLimiter}, {2, Type2::kLimiter}, {3, Type3::kLimiter}};
  const double t = CSimplePeakLimiter::ceiling();
  for (const auto& row : kRows) {
    for (float x : {0.25f, 0.9f, 1.3f, 3.f}) {
      const double knee = std::min<double>(x, 1.41421354);
      const double shaped = knee - knee * knee * knee / 6.0;
      for (float on : {0.f, 1.f}) {
        std::unique_ptr<CSkarnEqualizerEffect> e(kMakers[row.type - 1].make());
        e->setParameter(row.limiter, on);
        const Stereo out = process(*e, constant(4096, x, x));
        const double expected = on != 0.f ? shaped * t : x;
        EXPECT_NEAR(out.left[4095], expected, 1e-4 * x) << row.type << " " << x << " " << on;
        EXPECT_FLOAT_EQ(e->peakLimiter().gain(), (float)t);
      }
    }
  }
}

// Type 1's whole chain: the 80 Hz high-pass (Q 0.5), the 10 kHz low-pass
// and two boosted bands.
TEST(SkarnEqEffect, Type1ChainResponse) {
  Type1 e(nullptr);
  e.setParameter(Type1::kHighPass, 0.f);
  e.setParameter(Type1::kLowPass, 0.8f);
  e.setParameter(8, 1.f);     // Band 2 gain
  e.setParameter(9, 0.5f);    // Band 2 freq: 1350 Hz
  e.setParameter(10, 0.5f);   // Band 2 Q: range 17.5 dB, 2.05 octaves
  e.setParameter(4, 0.25f);   // Band 1 gain, at the default Q (v = 0.5): range 16 dB, S 1.025
  auto pass = [](double f, bool high) {
    const double w = 2 * M_PI * f / kRate, alpha = std::sin(w) / (2 * 0.5), c = std::cos(w);
    const double b1 = high ? -(1 + c) : 1 - c;
    return Section{-b1 / 2 * (high ? 1 : 1), b1, -b1 / 2, 1 + alpha, -2 * c, 1 - alpha};
  };
  Section hp = pass(80, true), lp = pass(10000, false);
  hp.b0 = hp.b2 = (1 + std::cos(2 * M_PI * 80 / kRate)) / 2;
  lp.b0 = lp.b2 = (1 - std::cos(2 * M_PI * 10000 / kRate)) / 2;
  const std::vector<Section> chain = {hp, lp, lowShelf(245, -8, 1.025, kRate), peak(245, 2.5, 2, kRate),
                                      peak(1350, 17.5, 2.05, kRate)};
  const std::vector<float> h = effectResponse(e);
  for (double f : kProbeHz)
    if (f < 18000) {
      EXPECT_NEAR(responseDb(h, f, kRate), chainDb(chain, f, kRate), 0.1) << f;
    }
}

// A rate change hands every setting over again, so the filters follow it;
// the meters' fall stays as constructed.
TEST(SkarnEqEffect, RateChangeRedesignsEveryFilter) {
  for (double rate : {48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    Type3 e(nullptr);
    const double fall = e.meterFallFactor();
    e.setParameter(Type3::kLimiter, 0.f);
    e.setParameter(Type3::kBass, 1.f);      // +range at the default slope (v 0.841: 16.68 dB, S 1.69)
    e.setParameter(Type3::kMiddle, 0.25f);  // default band v 0.504: -(15 + 4.536) / 2 dB, 2.236 octaves
    e.setSampleRate((float)rate);
    EXPECT_EQ(e.tone(0).sampleRate(), rate);
    EXPECT_EQ(e.meterFallFactor(), fall);
    const double bassV = (1.69 - 0.05) / 1.95, bandV = (2.14 - 0.25) / 3.75;
    const std::vector<Section> chain = {
        lowShelf(90, 15 + 2 * bassV, 0.05 + 1.95 * bassV, rate), highShelf(8000, 0, 0.39, rate),
        peak(2650, -(15 + 9 * bandV) / 2, 4 - 3.5 * bandV, rate)};
    const std::vector<float> h = effectResponse(e, 131072);
    for (double f : kProbeHz) EXPECT_NEAR(responseDb(h, f, rate), chainDb(chain, f, rate), 0.1) << f;
  }
  for (const Maker& m : kMakers) {
    std::unique_ptr<CSkarnEqualizerEffect> e(m.make());
    e->setSampleRate(8000.f);
    EXPECT_EQ(e->getSampleRate(), 44100.f) << m.name;
  }
  Type1 one(nullptr);
  one.setSampleRate(96000.f);
  EXPECT_EQ(one.tone(1).sampleRate(), 96000.0);
  Type2 two(nullptr);
  two.setSampleRate(48000.f);
  EXPECT_EQ(two.tone(1).sampleRate(), 48000.0);
}

TEST(SkarnEqEffect, ResumeClearsTheFilterStates) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.name);
    std::unique_ptr<CSkarnEqualizerEffect> used(m.make()), fresh(m.make());
    for (CSkarnEqualizerEffect* x : {used.get(), fresh.get()}) {
      x->setParameter(4, 1.f);
      x->setParameter(6, 0.9f);
      x->setParameter(2, 0.9f);
    }
    process(*used, noise(4096, 9));
    used->resume();
    const Stereo in = noise(1024, 4);
    EXPECT_EQ(process(*used, in).left, process(*fresh, in).left);
  }
}

// Type 2's high shelves sit at 2000 + 9050 v while the host reads up to 16 kHz.
TEST(SkarnEqEffect, Type2HighFrequencyLawDiffersFromItsDisplay) {
  Type2 e(nullptr);
  EXPECT_FLOAT_EQ(e.tone(0).highFrequencyHz(), 2000.f + 9050.f * (7000.f / 14000.f));
  e.setParameter(20, 1.f);
  EXPECT_EQ(e.tone(0).highFrequencyHz(), 11050.f);
  EXPECT_EQ(e.tone(1).highFrequencyHz(), 11050.f);
  EXPECT_EQ(status(e, 20, 1.f), "High Freq : 16.00 KHz");
}
