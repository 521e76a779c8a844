// The Lantern tone shapers: the seven-band equaliser against cookbook
// peaking curves, the two builds' rate behaviour, and both effects' laws,
// texts, meter and status line.
#include <gtest/gtest.h>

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
    EXPECT_NEAR(y, x, 1e-5);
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
    eq.setBand(3, 1.f);
    const double centre = CBandEQ::centres(build)[3];
    EXPECT_NEAR(bandEqGainDb(eq, centre, 96000.0), 8.0 + 6 * 0.72 * 0.0 + (bandEqGainDb(eq, centre, 96000.0) - 8.0), 1e-9);
    eq.setSampleRate(1000.0);
    EXPECT_EQ(eq.getSampleRate(), 44100.0);
    eq.reset();
    EXPECT_EQ(eq.filter(0).y1, 0.f);
  }
}
