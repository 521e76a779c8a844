// The Lantern tone shapers: the seven-band equaliser against cookbook
// peaking curves, the two builds' rate behaviour, and both effects' laws,
// texts, meter and status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "CLanternCinemaToneEffect.h"
#include "CLanternStudioToneEffect.h"
#include "CLanternToneEditor.h"
#include "hoven_lantern_test_support.h"

using namespace eq_test;

namespace {

const float kStudio[] = {50, 130, 320, 800, 2000, 5000, 12500};
const float kCinema[] = {80, 200, 500, 1250, 3200, 8000, 16000};

// The bandwidth law, written from the stated pieces.
double octavesFor(int band, double value) {
  const double gain = 16 * value - 8, b = 2 * (value - 0.5);
  if (band == 6) return gain >= 0 ? 4 - 3.05 * b : 5.4 * value + 1.3;
  return gain >= 0 ? 4 - 2.5 * b : 5 * value + 1.5;
}

double bandEqGainDb(CBandEQ& eq, double hertz, double rate) {
  return gainDb(
      [&](float x) {
        float y;
        eq.process(x, &y);
        return y;
      },
      hertz, rate);
}

template <class Effect>
std::unique_ptr<CLanternToneEffect> make() {
  return std::unique_ptr<CLanternToneEffect>(new Effect(nullptr));
}

float tick(CLanternToneEffect& e, float left, float right, float* rightOut = nullptr) {
  float in[2] = {left, right}, out[2] = {0.f, 0.f};
  float* ins[2] = {&in[0], &in[1]};
  float* outs[2] = {&out[0], &out[1]};
  e.processBlock(ins, outs, 1, 2, 2);
  if (rightOut) *rightOut = out[1];
  return out[0];
}

}  // namespace

// The stereo block form gives the per-sample bits, both builds, the two
// channels set apart, across block splits and rates.
TEST(LanternBandEQ, BlockFormGivesThePerSampleBits) {
  std::vector<float> signal(2000);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = (float)(0.6 * std::sin(0.011 * (double)i * (1.0 + (double)i / 700.0))) + (i % 151 == 0 ? 0.9f : 0.f);
  for (CBandEQ::Build build : {CBandEQ::Build::kCinema, CBandEQ::Build::kStudio})
    for (double rate : {44100.0, 96000.0})
      for (int split : {2000, 37}) {
        CBandEQ ref[2] = {CBandEQ(build, rate), CBandEQ(build, rate)};
        CBandEQ run[2] = {CBandEQ(build, rate), CBandEQ(build, rate)};
        for (int c = 0; c < 2; ++c)
          for (int b = 0; b < CBandEQ::kBands; ++b) {
            const float v = (float)((b * 37 + c * 11) % 10) / 9.f;
            ref[c].setBand(b, v);
            run[c].setBand(b, v);
          }
        std::vector<float> expected[2] = {signal, signal}, got[2];
        for (float& x : expected[1]) x *= -0.8f;
        got[0] = expected[0];
        got[1] = expected[1];
        for (int c = 0; c < 2; ++c)
          for (float& x : expected[c]) ref[c].process(x, &x);
        for (size_t at = 0; at < signal.size(); at += split) {
          const int n = (int)std::min<size_t>(split, signal.size() - at);
          CBandEQ::processBlockStereo(run[0], run[1], got[0].data() + at, got[1].data() + at, n);
        }
        for (int c = 0; c < 2; ++c)
          EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
              << rate << " Hz, split " << split << ", channel " << c;
      }
}

TEST(LanternBandEQ, EveryBandMatchesTheCookbookCurve) {
  struct Build {
    CBandEQ::Build build;
    const float* centres;
  } builds[] = {{CBandEQ::Build::kStudio, kStudio}, {CBandEQ::Build::kCinema, kCinema}};
  const double rate = 44100.0;
  for (const Build& b : builds) {
    for (int band = 0; band < 7; ++band) {
      for (float value : {0.f, 0.3f, 0.8f, 1.f}) {
        SCOPED_TRACE(testing::Message() << "centre " << b.centres[band] << " value " << value);
        CBandEQ eq(b.build, rate);
        for (int other = 0; other < 7; ++other) eq.setBand(other, 0.5f);
        eq.setBand(band, value);
        const Biquad ref = cookbookPeaking(b.centres[band], 16.0 * value - 8.0, octavesFor(band, value), rate);
        const double f0 = b.centres[band];
        for (double f : {f0 / 2.7, f0, std::min(f0 * 1.6, 20000.0)})
          EXPECT_NEAR(bandEqGainDb(eq, f, rate), ref.magnitudeDb(f, rate), 0.05) << f << " Hz";
      }
    }
  }
}

TEST(LanternBandEQ, BandwidthLawAndIgnoredBands) {
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(6, 1.f), 0.95f);
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(6, 0.f), 1.3f);
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(6, 0.5f), 4.f);
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(0, 1.f), 1.5f);
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(3, 0.f), 1.5f);
  EXPECT_FLOAT_EQ(CBandEQ::bandwidthFor(3, 0.499f), 5.f * 0.499f + 1.5f);

  CBandEQ eq(CBandEQ::Build::kStudio, 44100.0);
  for (int band = 0; band < 7; ++band) eq.setBand(band, 0.5f);
  std::vector<float> before(7);
  for (int band = 0; band < 7; ++band) before[band] = eq.filter(band).b0;
  for (int bad : {-1, 7, 100}) eq.setBand(bad, 1.f);
  for (int band = 0; band < 7; ++band) EXPECT_EQ(eq.filter(band).b0, before[band]);
  // 0 dB on every band passes the signal through.
  for (int i = 0; i < 64; ++i) {
    const float x = (float)std::sin(i * 0.37);
    float y;
    eq.process(x, &y);
    EXPECT_NEAR(y, x, 1e-4);
  }
}

TEST(LanternBandEQ, RateChangeKeepsCoefficientsAndOnlyCinemaClearsStates) {
  for (CBandEQ::Build build : {CBandEQ::Build::kStudio, CBandEQ::Build::kCinema}) {
    CBandEQ eq(build, 44100.0);
    for (int band = 0; band < 7; ++band) eq.setBand(band, 0.9f);
    float y;
    for (int i = 0; i < 10; ++i) eq.process(i == 0 ? 1.f : 0.f, &y);
    const BiquadFilterWithRate before = eq.filter(3);
    eq.setSampleRate(96000.0);
    EXPECT_EQ(eq.getSampleRate(), 96000.0);
    const BiquadFilterWithRate& after = eq.filter(3);
    EXPECT_EQ(after.b0, before.b0);
    EXPECT_EQ(after.a1, before.a1);
    if (build == CBandEQ::Build::kCinema) {
      EXPECT_EQ(after.y1, 0.f);
      EXPECT_EQ(after.x1, 0.f);
      EXPECT_EQ(after.sampleRate, 96000.f);
    } else {
      EXPECT_NE(after.y1, 0.f);
    }
    // A redesign at the new rate puts the band's gain at its centre.
    for (int band = 0; band < 7; ++band) eq.setBand(band, band == 3 ? 1.f : 0.5f);
    const double centre = CBandEQ::centres(build)[3];
    EXPECT_NEAR(bandEqGainDb(eq, centre, 96000.0), 8.0, 0.02);
    eq.setSampleRate(1000.0);
    EXPECT_EQ(eq.getSampleRate(), 44100.0);
    eq.reset();
    EXPECT_EQ(eq.filter(0).y1, 0.f);
  }
}

TEST(LanternTone, IdentitiesAndFactoryEntries) {
  struct Case {
    std::unique_ptr<CLanternToneEffect> effect;
    const char* product;
    const char* firstBand;
    const char* lastBand;
    VstInt32 entry;
  };
  Case cases[] = {{make<CLanternCinemaToneEffect>(), "Lantern Cinema Tone", "80 Hz", "16000 Hz", 0},
                  {make<CLanternStudioToneEffect>(), "Lantern Studio Tone", "50 Hz", "12500 Hz", 1}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.product);
    CLanternToneEffect& e = *c.effect;
    char text[64];
    e.getProductString(text);
    EXPECT_STREQ(text, c.product);
    e.getParameterName(2, text);
    EXPECT_STREQ(text, c.firstBand);
    e.getParameterName(8, text);
    EXPECT_STREQ(text, c.lastBand);
    EXPECT_EQ(e.getCurrentProgramIndex(), c.entry);
    EXPECT_EQ(e.getRecordSize(), 80);
    EXPECT_EQ(e.getBank().values(c.entry)[2], 0.5f);
    EXPECT_FLOAT_EQ(e.outputGain(), 1.f);
    e.getProgramName(text);
    EXPECT_STREQ(text, "Factory Setting");
  }
}

TEST(LanternTone, OutputPhaseAndPowerLaws) {
  for (int product = 0; product < 2; ++product) {
    auto e = product == 0 ? make<CLanternCinemaToneEffect>() : make<CLanternStudioToneEffect>();
    // Defaults: the signal passes unchanged.
    for (int i = 0; i < 200; ++i) {
      const float x = 0.5f * (float)std::sin(i * 0.21), r = 0.3f * (float)std::cos(i * 0.05);
      float right;
      EXPECT_NEAR(tick(*e, x, r, &right), x, 1e-4);
      EXPECT_NEAR(right, r, 1e-4);
    }
    struct Case {
      float output, phase;
      double gain;
    } cases[] = {{1.f, 0.f, std::pow(10.0, 8.0 / 20)},
                 {0.f, 0.f, std::pow(10.0, -8.0 / 20)},
                 {0.75f, 1.f, -std::pow(10.0, 4.0 / 20)},
                 {0.5f, 1.f, -1.0}};
    for (const Case& c : cases) {
      e->setParameter(CLanternToneEffect::kOutputIndex, c.output);
      e->setParameter(CLanternToneEffect::kPhaseIndex, c.phase);
      float y = 0.f;
      for (int i = 0; i < 20000; ++i) y = tick(*e, 0.1f, 0.1f);
      // The single-precision bands round a constant by up to a few parts in 10^3.
      EXPECT_NEAR(y, 0.1 * c.gain, 3e-3 * std::fabs(0.1 * c.gain)) << c.output << " " << c.phase;
    }
    // Output and every band at +8 dB: nothing limits a full-scale input.
    e->setParameter(CLanternToneEffect::kPhaseIndex, 0.f);
    e->setParameter(CLanternToneEffect::kOutputIndex, 1.f);
    for (VstInt32 i = 2; i <= 8; ++i) e->setParameter(i, 1.f);
    float peak = 0.f;
    for (int i = 0; i < 4410; ++i) peak = std::fmax(peak, std::fabs(tick(*e, (float)std::sin(i * 0.05), 0.f)));
    EXPECT_GT(peak, 2.5f);
    // Power at 1 copies the input exactly; the meters fall.
    e->setParameter(CLanternToneEffect::kPowerIndex, 1.f);
    EXPECT_EQ(e->meterLevel(0), 0.f);  // the switch clears them
    for (float x : {0.25f, -3.f, 1e-32f}) {
      float right;
      EXPECT_EQ(tick(*e, x, -x, &right), x);
      EXPECT_EQ(right, -x);
    }
  }
}

TEST(LanternTone, MeterFollowsOutputPeakAndFalls) {
  auto e = make<CLanternStudioToneEffect>();
  for (int i = 0; i < 10; ++i) tick(*e, 0.2f, -0.6f);
  EXPECT_NEAR(e->meterLevel(1), 0.6f, 1e-4);
  EXPECT_NEAR(e->getParameter(17), 0.66 * std::pow(0.6, 1.3), 1e-4);
  for (int i = 0; i < 44100; ++i) tick(*e, 0.f, 0.f);
  EXPECT_NEAR(20 * std::log10(e->meterLevel(1) / 0.6), -8.0, 0.01);
  EXPECT_EQ(e->getParameter(12), 0.f);
  e->suspend();
  EXPECT_EQ(e->meterLevel(0), 0.f);
  EXPECT_NEAR(e->getParameter(17), 0.66 * std::pow(1e-30, 1.3), 1e-40);
}

TEST(LanternTone, TextsAndIgnoredIndexes) {
  auto e = make<CLanternCinemaToneEffect>();
  struct Case {
    VstInt32 index;
    float n;
    const char* text;
    const char* label;
  } cases[] = {{1, 0.f, "ON", ""},        {1, 1.f, "OFF", ""},        {10, 1.f, "Inverted", ""},
               {10, 0.f, "ON", ""},       {0, 0.f, "Off", ""},        {2, 0.75f, "4.00", "dB"},
               {8, 0.f, "-8.00", "dB"},   {9, 0.5f, "0.00", "dB"}};
  for (const Case& c : cases) {
    e->setParameter(c.index, c.n);
    char text[64], label[16];
    std::memset(text, 'x', sizeof text);
    e->getParameterDisplay(c.index, text);
    e->getParameterLabel(c.index, label);
    EXPECT_STREQ(text, c.text) << c.index;
    EXPECT_STREQ(label, c.label) << c.index;
  }
  const float output = e->getParameter(9);
  for (VstInt32 bad : {11, 17, -1, -50}) e->setParameter(bad, 0.9f);
  EXPECT_EQ(e->getParameter(9), output);
  e->setParameter(3, std::nanf(""));
  e->setParameter(4, 12.f);
  EXPECT_TRUE(std::isfinite(tick(*e, 0.5f, 0.5f)));
}

TEST(LanternTone, RateChangeRedesignsBands) {
  for (float rate : {48000.f, 96000.f, 192000.f}) {
    auto e = make<CLanternCinemaToneEffect>();
    e->setParameter(5, 1.f);  // 1250 Hz at +8 dB
    e->setSampleRate(rate);
    EXPECT_EQ(e->equaliser(0).getSampleRate(), rate);
    EXPECT_NEAR(gainDb([&](float x) { return tick(*e, x, x); }, 1250.0, rate), 8.0, 0.02) << rate;
  }
}

TEST(LanternToneEditor, StatusTexts) {
  struct Case {
    VstInt32 tag;
    float value;
    const char* text;
  } cases[] = {{1, 0.f, "On"},
               {1, 1.f, "Off"},
               {2, 0.71875f, "Gain : +3.5 dB"},
               {9, 0.5f, "Gain : 0.0 dB"},
               {5, 0.375f, "Gain : -2.0 dB"},
               {8, 1.f, "Gain : +8.0 dB"},
               {10, 0.f, "Normal"},
               {10, 1.f, "Inverted"},
               {0, 0.7f, ""},
               {11, 0.7f, ""},
               {17, 0.7f, ""}};
  for (const Case& c : cases) {
    char text[CLanternToneEditor::kStatusTextSize];
    std::memset(text, 'x', sizeof text);
    CLanternToneEditor::statusDisplayText(c.value, text, c.tag);
    EXPECT_STREQ(text, c.text) << c.tag << " " << c.value;
  }
}
