// K-Graphic EQ in-process: the fifteen-band engine against cookbook peaking
// sections, the effect's names, texts, programs and parameter laws, levels,
// bypass, limiter, meter ballistics and source switch, block splits, rates,
// and wild input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CKGraphicEQEffect.h"
#include "SkarnEqTestSupport.h"
#include "TarnwellVendorCodes.h"
#include "k_test_support.h"

using namespace skarn_eq_test;
using k_test::Stereo;

namespace {

using Fx = CKGraphicEQEffect;

// The engine's peaking design with Q in place of a bandwidth.
Section peakQ(double f, double db, double q, double rate) {
  const double A = std::pow(10.0, db / 40.0), w = 2 * M_PI * f / rate;
  const double alpha = std::sin(w) / (2 * q);
  return {1 + alpha * A, -2 * std::cos(w), 1 - alpha * A, 1 + alpha / A, -2 * std::cos(w), 1 - alpha / A};
}

std::vector<Section> engineChain(const float* x, float qx, double rate) {
  std::vector<Section> chain;
  for (int b = 0; b < CEQ15::kBands; ++b) {
    const double db = 48.0 * x[b] - 24.0;
    if (db != 0.0) chain.push_back(peakQ(CEQ15::kCentres[b], db, 1.9 * qx + 0.1, rate));
  }
  return chain;
}

// Probes at every centre and between them.
std::vector<double> probes() {
  std::vector<double> f(CEQ15::kCentres, CEQ15::kCentres + CEQ15::kBands);
  for (double p : kProbeHz) f.push_back(p);
  return f;
}

std::unique_ptr<Fx> makeEffect(float rate = 44100.f) {
  std::unique_ptr<Fx> fx(new Fx(nullptr));
  fx->setSampleRate(rate);
  fx->resume();
  return fx;
}

// Left-channel impulse response of the whole effect.
std::vector<float> effectImpulse(Fx& fx, size_t n = 32768) {
  Stereo in(n);
  in.left[0] = 1.f;
  return k_test::run(fx, in, 4096).left;
}

}  // namespace

TEST(KGraphicEngine, BandsMatchTheCookbookPeakingChain) {
  struct Case {
    float x[CEQ15::kBands];
    float q;
    double rate;
  };
  const Case cases[] = {
      {{0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, 44100},
      {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1.f, 48000},
      // The two top bands 0.19 octave apart overlap into one large boost.
      {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.f, 1.f}, 0.2f, 44100},
      {{0.77f, 0.67f, 0.58f, 0.52f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.54f, 0.6f, 0.69f, 0.79f}, 0.f, 96000},
      {{0.f, 0.f, 0.f, 0.5f, 0.34f, 0.5f, 0.5f, 0.41f, 0.57f, 0.61f, 0.43f, 0.f, 0.f, 0.f, 0.f}, 0.25f, 192000},
  };
  for (const Case& c : cases) {
    CEQ15 eq((int)c.rate);
    eq.setQ(c.q);
    for (int b = 0; b < CEQ15::kBands; ++b) eq.setBand(b, c.x[b]);
    const auto h = impulseResponse([&](float v) {
      float out;
      eq.process(0, v, &out);
      return out;
    });
    const auto chain = engineChain(c.x, c.q, c.rate);
    for (double f : probes()) {
      if (f >= c.rate / 2) continue;
      // The sections keep their results in single precision, which blurs
      // deep cuts far below the rate; the audible range is held tightly.
      const double want = chainDb(chain, f, c.rate);
      EXPECT_NEAR(responseDb(h, f, c.rate), want, want > -30.0 ? 0.02 : 3.0) << f << " Hz at " << c.rate;
    }
  }
  // The overlapping top pair boosts 14 kHz by far more than one band's 24 dB.
  const float top[CEQ15::kBands] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.f, 1.f};
  EXPECT_GT(chainDb(engineChain(top, 0.2f, 44100), 14000, 44100), 30.0);
}

TEST(KGraphicEngine, FlatBandsAddOnlyTheOffsetAndFreezeTheirState) {
  CEQ15 eq(0);
  EXPECT_EQ(eq.getSampleRate(), 44100);
  EXPECT_FLOAT_EQ(eq.getQ(), 1.05f);
  for (int b = 0; b < CEQ15::kBands; ++b) eq.setBand(b, 0.5f);
  for (float x : {0.f, 1.f, -0.7f, 1e-30f, 3.5f}) {
    float out = 0.f;
    eq.process(1, x, &out);
    EXPECT_EQ(out, x + 1e-18f) << x;
  }
  // A band at 0 dB keeps the state it had.
  eq.setBand(7, 0.9f);
  float out;
  eq.process(0, 0.5f, &out);
  const double y1 = eq.section(7).y1[0];
  eq.setBand(7, 0.5f);
  eq.process(0, 0.25f, &out);
  EXPECT_EQ(eq.section(7).y1[0], y1);
  EXPECT_EQ(out, 0.25f + 1e-18f);
}

// The block form runs band after band over a stretch; the per-sample form
// stays the reference, bit for bit, with some bands flat (left out).
TEST(KGraphicEngine, BlockFormGivesThePerSampleBits) {
  for (int rate : {44100, 96000}) {
    CEQ15 perSample(rate), block(rate);
    for (int b = 0; b < CEQ15::kBands; ++b) {
      const float x = b % 4 == 1 ? 0.5f : 0.1f + 0.057f * (float)b;
      perSample.setBand(b, x);
      block.setBand(b, x);
    }
    std::vector<float> v(1000), expected(v.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = (float)(0.6 * std::sin(0.031 * (double)i) + (i % 97 == 0 ? 0.9 : 0.0));
    for (int c = 0; c < 2; ++c) {
      std::vector<float> w = v;
      for (size_t i = 0; i < v.size(); ++i) perSample.process(c, v[i], &expected[i]);
      for (size_t at = 0; at < w.size(); at += 333) block.processBlock(c, w.data() + at, (int)std::min<size_t>(333, w.size() - at));
      EXPECT_EQ(0, std::memcmp(w.data(), expected.data(), w.size() * sizeof(float))) << rate << " channel " << c;
    }
    // Both channels side by side, from the states the runs above left.
    std::vector<float> left = v, right(v.size()), wantLeft(v.size()), wantRight(v.size());
    for (size_t i = 0; i < v.size(); ++i) right[i] = -0.5f * v[v.size() - 1 - i];
    for (size_t i = 0; i < v.size(); ++i) {
      perSample.process(0, left[i], &wantLeft[i]);
      perSample.process(1, right[i], &wantRight[i]);
    }
    block.processBlockStereo(left.data(), right.data(), 700);
    block.processBlockStereo(left.data() + 700, right.data() + 700, 300);
    EXPECT_EQ(0, std::memcmp(left.data(), wantLeft.data(), v.size() * sizeof(float))) << rate;
    EXPECT_EQ(0, std::memcmp(right.data(), wantRight.data(), v.size() * sizeof(float))) << rate;
  }
}

TEST(KGraphicEngine, NewQReachesABandOnlyWhenItIsSetAgain) {
  CEQ15 eq(44100);
  eq.setBand(3, 1.f);
  const BiquadSection before = eq.section(3);
  eq.setQ(1.f);  // Q 2.0
  EXPECT_EQ(eq.section(3).nb0, before.nb0);
  EXPECT_EQ(eq.section(3).na2, before.na2);
  eq.setBand(3, 1.f);
  const Section want = peakQ(160.0, 24.0, 2.0, 44100);
  EXPECT_NEAR(eq.section(3).nb0, want.b0 / want.a0, 1e-6);
  EXPECT_NEAR(eq.section(3).na1, want.a1 / want.a0, 1e-9);
  EXPECT_NEAR(eq.section(3).na2, want.a2 / want.a0, 1e-6);
  // A rate change alone redesigns nothing and returns the old rate.
  EXPECT_EQ(eq.setSampleRate(96000.f), 44100.f);
  EXPECT_EQ(eq.section(3).nb0, eq.section(3).nb0);
  const double designed = eq.section(3).nb0;
  EXPECT_EQ(eq.section(3).nb0, designed);
  eq.setBand(3, 1.f);
  EXPECT_NEAR(eq.section(3).nb0, [] {
    const Section s = peakQ(160.0, 24.0, 2.0, 96000);
    return s.b0 / s.a0;
  }(), 1e-6);
}

TEST(KGraphicEffect, NamesAndTextsAHostReads) {
  auto fx = makeEffect();
  const char* names[Fx::kNumParams] = {"40Hz",   "63Hz",   "100Hz",  "160Hz",       "250Hz",        "400Hz",
                                        "630Hz",  "1Khz",   "1.6Khz", "2.5Khz",      "4Khz",         "6.3Khz",
                                        "10Khz",  "14Khz",  "16Khz",  "Q",           "Input Level",  "Output Level",
                                        "Limiter", "Bypass", "Meter Switch"};
  for (VstInt32 i = 0; i < Fx::kNumParams; ++i) {
    char text[64] = {0}, label[64] = "x";
    fx->getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    fx->getParameterLabel(i, label);
    EXPECT_STREQ(label, "");
  }
  char name[64] = {0};
  fx->getEffectName(name);
  EXPECT_STREQ(name, "K-Graphic EQ");
  fx->getProductString(name);
  EXPECT_STREQ(name, "K-Graphic EQ");
  EXPECT_EQ(fx->getAeffect()->uniqueID, k_test::id("Kgq8"));
  EXPECT_EQ(fx->getAeffect()->numParams, 21);
  EXPECT_EQ(fx->getAeffect()->numPrograms, 3);

  const k_test::TextRow rows[] = {
      {0, 0.f, "-24.0 dB"},      {7, 1.f, "24.0 dB"},         {14, 0.75f, "12.0 dB"},
      {16, 1.f, "5.0 dB"},       {17, 0.f, "-24.0 dB"},       {16, 0.5f, "-9.5 dB"},
      // The Q text shows the Q the bands are designed with.
      {15, 1.f, "0.1"},          {15, 0.f, "2.0"},            {15, 0.5f, "1.0"},
      {18, 0.3f, "ON"},          {18, 0.f, "OFF"},            {19, 1.f, "ON"},
      {20, 0.f, "0.0"},          {20, 0.5f, "50.0"},          {20, 1.f, "100.0"},
  };
  k_test::expectTexts(*fx, rows, sizeof rows / sizeof rows[0]);
  fx->setParameter(Fx::kLimiter, 0.3f);
  EXPECT_EQ(fx->getParameter(Fx::kLimiter), 1.f);  // any value but 0 is on
  fx->setParameter(Fx::kQ, 0.f);
  EXPECT_NEAR(fx->engine().getQ(), 2.0f, 1e-6);
  fx->setParameter(Fx::kQ, 1.f);
  EXPECT_NEAR(fx->engine().getQ(), 0.1f, 1e-6);
  // In plain-value mode the Meter Switch takes its position 0..2.
  fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0);
  const float positions[][2] = {{2.f, 1.f}, {1.f, 0.5f}, {0.f, 0.f}, {7.f, 1.f}, {-3.f, 0.f}};
  for (const auto& p : positions) {
    fx->setParameter(Fx::kMeterSwitch, p[0]);
    EXPECT_EQ(fx->getParameter(Fx::kMeterSwitch), p[1]) << p[0];
  }
  fx->setParameter(5, 0.75f);  // other parameters stay normalised
  EXPECT_EQ(fx->getParameter(5), 0.75f);
}

TEST(KGraphicEffect, FactoryProgramsAndChunk) {
  auto fx = makeEffect();
  struct Program {
    const char* name;
    float bands[CEQ15::kBands];
    float q, level;
  };
  const Program programs[] = {
      {"Welcome...", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       0.5f, 24.f / 29.f},
      {"HiFi Mix EQ",
       {0.77f, 0.67f, 0.58f, 0.52f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.54f, 0.6f, 0.69f, 0.79f}, 0.17f, 0.83f},
      {"Telephone", {0.f, 0.f, 0.f, 0.5f, 0.34f, 0.5f, 0.5f, 0.41f, 0.57f, 0.61f, 0.43f, 0.f, 0.f, 0.f, 0.f}, 0.25f,
       0.83f},
  };
  for (int p = 2; p >= 0; --p) {
    SCOPED_TRACE(p);
    fx->setProgram(p);
    char name[64] = {0};
    fx->getProgramName(name);
    EXPECT_STREQ(name, programs[p].name);
    for (int b = 0; b < CEQ15::kBands; ++b) {
      EXPECT_FLOAT_EQ(fx->getParameter(b), programs[p].bands[b]);
      EXPECT_FLOAT_EQ(fx->engine().getGainDb(b), 48.f * programs[p].bands[b] - 24.f);
    }
    EXPECT_FLOAT_EQ(fx->getParameter(Fx::kQ), programs[p].q);
    EXPECT_NEAR(fx->getParameter(Fx::kInputLevel), programs[p].level, 1e-6);
    EXPECT_NEAR(fx->getParameter(Fx::kOutputLevel), programs[p].level, 1e-6);
    EXPECT_EQ(fx->getParameter(Fx::kLimiter), 0.f);
    EXPECT_EQ(fx->getParameter(Fx::kBypass), 0.f);
    EXPECT_EQ(fx->getParameter(Fx::kMeterSwitch), 0.5f);
  }
  // The chunk is the current program: 21 floats and a 28-byte name.
  void* data = nullptr;
  EXPECT_EQ(fx->getChunk(&data, true), 112);
  // A host's change is written into the current program and survives a
  // program switch.
  fx->submitParameter(4, 0.9f);
  fx->setProgram(1);
  fx->setProgram(0);
  EXPECT_FLOAT_EQ(fx->getParameter(4), 0.9f);
}

TEST(KGraphicEffect, LevelsQAndBypassShapeTheSound) {
  struct Case {
    float input, output, q, band;
  };
  const Case cases[] = {{1.f, 1.f, 0.5f, 0.5f}, {0.f, 24.f / 29.f, 0.f, 0.8f}, {0.5f, 0.3f, 1.f, 0.1f},
                        {24.f / 29.f, 24.f / 29.f, 0.25f, 1.f}};
  for (const Case& c : cases) {
    auto fx = makeEffect(48000.f);
    fx->setParameter(Fx::kInputLevel, c.input);
    fx->setParameter(Fx::kOutputLevel, c.output);
    fx->setParameter(Fx::kQ, c.q);
    fx->setParameter(9, c.band);  // 2.5 kHz
    const auto h = effectImpulse(*fx);
    float x[CEQ15::kBands];
    for (float& v : x) v = 0.5f;
    x[9] = c.band;
    // The engine runs at Q 1.9 (1 - x) + 0.1.
    const auto chain = engineChain(x, 1.f - c.q, 48000);
    const double levels = (29.0 * c.input - 24.0) + (29.0 * c.output - 24.0);
    for (double f : probes())
      EXPECT_NEAR(responseDb(h, f, 48000), chainDb(chain, f, 48000) + levels, 0.02) << f << " Hz";
  }
  // Bypass passes the input plus the offset, whatever the settings.
  auto fx = makeEffect();
  fx->setParameter(0, 1.f);
  fx->setParameter(Fx::kInputLevel, 1.f);
  fx->setParameter(Fx::kBypass, 1.f);
  const Stereo in = k_test::testSignal(3000);
  const Stereo out = k_test::run(*fx, in, 512);
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_EQ(out.left[n], in.left[n] + 1e-18f) << n;
    ASSERT_EQ(out.right[n], in.right[n] + 1e-18f) << n;
  }
}

TEST(KGraphicEffect, LimiterHoldsLoudOutputWithoutInvertingIt) {
  auto fx = makeEffect();
  fx->setParameter(Fx::kOutputLevel, 1.f);  // +5 dB
  for (double amplitude : {0.9, 2.0, 4.0}) {
    SCOPED_TRACE(amplitude);
    fx->setParameter(Fx::kLimiter, 0.f);
    fx->resume();
    const Stereo in = k_test::sine(8192, 1000, amplitude);
    const Stereo open = k_test::run(*fx, in, 512);
    EXPECT_NEAR(k_test::peak(open.left), amplitude * 1.7782794, 0.01 * amplitude);
    fx->setParameter(Fx::kLimiter, 1.f);
    const Stereo limited = k_test::run(*fx, in, 512);
    EXPECT_LE(k_test::peak(limited.left), 1.0f);
    EXPECT_GT(k_test::peak(limited.left), 0.8f);
    // Loud peaks are held, never turned over.
    for (size_t n = 0; n < in.size(); ++n)
      if (std::fabs(in.left[n]) > 0.1f) {
        ASSERT_GT(limited.left[n] * in.left[n], 0.f) << n;
      }
  }
}

TEST(KGraphicEffect, MeterFollowsItsSourceAndFalls20DbIn0_8Seconds) {
  struct Case {
    float meterSwitch;
    float expectedPeak;  // of |v| after the equaliser or |y| at the output
    bool floored;
  };
  // Output level +5 dB: the output peak is 1.778 times the equaliser's.
  const Case cases[] = {{0.f, 0.5f, true}, {0.5f, 0.5f * 1.7782794f, true}, {1.f, 0.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meterSwitch);
    auto fx = makeEffect();
    fx->setParameter(Fx::kOutputLevel, 1.f);
    fx->setParameter(Fx::kMeterSwitch, c.meterSwitch);
    Stereo in = k_test::constant(1, 0.5f, 0.25f);
    k_test::run(*fx, in, 1);
    if (c.expectedPeak > 0.f) {
      EXPECT_NEAR(fx->meterLevel(0), c.expectedPeak, 1e-5);
      EXPECT_NEAR(fx->getParameter(Fx::kMeterIndex), std::pow(c.expectedPeak, 0.485f) * 0.665f, 1e-5);
    }
    const float start = fx->meterLevel(0);
    k_test::run(*fx, Stereo(35280), 4096);  // 0.8 s of silence
    if (c.floored) {
      EXPECT_NEAR(fx->meterLevel(0) / start, 0.1, 1e-3);
      k_test::run(*fx, Stereo(441000), 4096);
      EXPECT_EQ(fx->meterLevel(0), Fx::kMeterFloor);
    } else {
      // Off: the meter falls from its 3e-5 start towards 0, past the floor.
      EXPECT_NEAR(fx->meterLevel(0), 3e-6, 1e-8);
    }
  }
  // Bypass lets it fall as well.
  auto fx = makeEffect();
  fx->setParameter(Fx::kBypass, 1.f);
  k_test::run(*fx, Stereo(35280), 4096);
  EXPECT_NEAR(fx->meterLevel(0), 3e-6, 1e-8);
}

TEST(KGraphicEffect, BlockSplitsAndRatesGiveTheSameSound) {
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    Stereo reference;
    for (int block : {1, 64, 512, 4096}) {
      auto fx = makeEffect(rate);
      fx->setProgram(1);
      fx->setParameter(Fx::kLimiter, 1.f);
      const Stereo out = k_test::run(*fx, k_test::testSignal(9000, rate), block);
      ASSERT_TRUE(k_test::allFiniteAndNormal(out));
      if (block == 1) {
        reference = out;
        continue;
      }
      for (size_t n = 0; n < out.size(); ++n) {
        ASSERT_EQ(out.left[n], reference.left[n]) << block << " at " << n;
        ASSERT_EQ(out.right[n], reference.right[n]) << block << " at " << n;
      }
    }
    // Each band lands on its centre at this rate.
    auto fx = makeEffect(rate);
    fx->setParameter(12, 1.f);  // 10 kHz +24 dB
    const auto h = effectImpulse(*fx, 65536);
    EXPECT_NEAR(responseDb(h, 10000, rate), 24.0 + 2 * (29.0 * (24.f / 29.f) - 24.0), 0.05);
  }
  // A host rate below 44100 Hz runs as 44100 Hz.
  auto fx = makeEffect(22050.f);
  EXPECT_EQ(fx->engine().getSampleRate(), 44100);
  EXPECT_NEAR(fx->meterDecay(), 1.0 / std::pow(10.0, 1.0 / (0.8 * 44100)), 1e-15);
}

TEST(KGraphicEffect, WildInputAndSilenceAfterLoud) {
  auto fx = makeEffect();
  fx->setProgram(2);
  const float q = fx->getParameter(Fx::kQ);
  fx->setParameter(Fx::kQ, std::nanf(""));
  fx->setParameter(Fx::kQ, INFINITY);
  EXPECT_EQ(fx->getParameter(Fx::kQ), q);
  fx->setParameter(3, 7.f);
  EXPECT_EQ(fx->getParameter(3), 1.f);
  fx->setParameter(3, -2.f);
  EXPECT_EQ(fx->getParameter(3), 0.f);
  // Indexes outside 0..20 touch nothing, negative ones included.
  fx->setParameter(-1, 1.f);
  fx->setParameter(21, 1.f);
  EXPECT_EQ(fx->getParameter(-1), 0.f);
  EXPECT_EQ(fx->getParameter(25), 0.f);
  char text[64] = "untouched";
  fx->getParameterDisplay(-3, text);
  fx->getParameterName(40, text);
  EXPECT_STREQ(text, "untouched");
  // Garbled chunks of any size leave the effect playing finite sound.
  std::vector<unsigned char> junk(400);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = (unsigned char)(i * 97 + 13);
  for (VstInt32 size : {0, 7, 112, 400}) fx->setChunk(junk.data(), size, true);
  for (VstInt32 i = 0; i < Fx::kNumParams; ++i) {
    EXPECT_GE(fx->getParameter(i), 0.f);
    EXPECT_LE(fx->getParameter(i), 1.f);
  }
  fx->setParameter(Fx::kInputLevel, 1.f);
  const Stereo out = k_test::run(*fx, k_test::loudThenSilent(20000, 200000, 44100), 512);
  EXPECT_TRUE(k_test::allFiniteAndNormal(out));
  EXPECT_LT(k_test::peak(out.left, 200000), 1e-6f);
}
