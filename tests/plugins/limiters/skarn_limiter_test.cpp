// Skarn Limiter's effect: what the parameters hand the compressor, the
// equaliser and the maximiser, the ceiling, the look-ahead, the equaliser's
// place before or after the compressor, the output pins and status texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CSkarnLimiterEffect.h"

namespace {

using E = CSkarnLimiterEffect;

float linear(float plain, float minimum, float maximum) { return (plain - minimum) / (maximum - minimum); }
float logarithmic(float plain, float minimum, float maximum) {
  return (float)(std::log(plain / minimum) / std::log(maximum / minimum));
}

struct Buffers {
  std::vector<float> inL, inR, outL, outR;
  explicit Buffers(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
};

// Runs the effect over the buffers in blocks of block frames.
void run(CSkarnDynamicsEffect& effect, Buffers& b, size_t block = 512) {
  for (size_t start = 0; start < b.inL.size(); start += block) {
    const VstInt32 frames = (VstInt32)std::min(block, b.inL.size() - start);
    float* in[2] = {&b.inL[start], &b.inR[start]};
    float* out[2] = {&b.outL[start], &b.outR[start]};
    effect.processBlock(in, out, frames, 2, 2);
  }
}

double rms(const std::vector<float>& v, size_t from, size_t to) {
  double s = 0;
  for (size_t n = from; n < to; ++n) s += (double)v[n] * v[n];
  return std::sqrt(s / (double)(to - from));
}

}  // namespace

TEST(SkarnLimiter, ParametersReachTheDsp) {
  E effect(nullptr);
  effect.setParameter(E::kAttack, logarithmic(10.f, 1.f, 1000.f));
  effect.setParameter(E::kRelease, logarithmic(1000.f, 50.f, 5000.f));
  effect.setParameter(E::kThreshold, linear(24.f, 0.f, 60.f));
  effect.setParameter(E::kBand300, linear(6.f, -12.f, 12.f));
  effect.setParameter(E::kBand10k, linear(-9.f, -12.f, 12.f));
  EXPECT_NEAR(effect.compressor().getParam(1), 10.0, 1e-3);
  EXPECT_NEAR(effect.compressor().getParam(2), 1000.0, 0.1);
  EXPECT_NEAR(effect.compressor().getParam(3), -24.0, 1e-4);
  // Ratio 10^0.5 from the compressor's construction, never changed.
  EXPECT_NEAR(effect.compressor().getParam(4), std::sqrt(10.0), 1e-6);
  const float expectedDb[] = {0.f, 6.f, 0.f, 0.f, -9.f};
  const float expectedHz[] = {100.f, 300.f, 1000.f, 3000.f, 10000.f};
  for (int b = 0; b < 5; ++b) {
    EXPECT_NEAR(effect.equaliser().bands().gainDb[b], expectedDb[b], 1e-5) << b;
    EXPECT_EQ(effect.equaliser().bands().sections[b].frequency, expectedHz[b]) << b;
  }
  // The maximiser's release is 100^0.8 * 0.01 s whatever the parameters.
  EXPECT_NEAR(effect.maximizer().getParam(2), std::pow(100.0, 0.8) * 0.01 * 0.01, 1e-7);
  EXPECT_FALSE(effect.equaliserBeforeCompressor());
  effect.setParameter(E::kEqPre, 1.f);
  EXPECT_TRUE(effect.equaliserBeforeCompressor());
}

// A rate change reaches every object and redesigns the bands at once.
TEST(SkarnLimiter, SampleRateRedesignsTheBands) {
  const struct {
    float rate, expected;
  } kRates[] = {{96000.f, 96000.f}, {22050.f, 44100.f}, {192000.f, 192000.f}};
  for (const auto& r : kRates) {
    E effect(nullptr);
    effect.setParameter(E::kBand1k, 0.8f);
    effect.setSampleRate(r.rate);
    EXPECT_EQ(effect.equaliser().sampleRate(), (int)r.expected);
    CFiveBandEQ fresh(r.expected);
    fresh.setPeak2(1000.f, effect.getParameter(E::kBand1k));
    const CFiveBandEQ::Section& got = effect.equaliser().bands().sections[2];
    const CFiveBandEQ::Section& want = fresh.bands().sections[2];
    EXPECT_EQ(got.nb0, want.nb0);
    EXPECT_EQ(got.nb1, want.nb1);
    EXPECT_EQ(got.na2, want.na2);
  }
}

// Whatever the drive, nothing leaves beyond +-0.95.
TEST(SkarnLimiter, OutputStaysWithinTheClamp) {
  const struct {
    float outputGain, threshold, band;
    bool pre;
    float amplitude;
  } kCases[] = {{1.f, 0.f, 0.5f, false, 1.f}, {1.f, 0.5f, 1.f, true, 2.f}, {0.75f, 0.f, 1.f, false, 0.9f},
                {0.5f, 1.f, 0.f, true, 4.f}};
  for (const auto& c : kCases) {
    E effect(nullptr);
    effect.setParameter(E::kOutputGain, c.outputGain);
    effect.setParameter(E::kThreshold, c.threshold);
    effect.setParameter(E::kBand100, c.band);
    effect.setParameter(E::kBand3k, c.band);
    effect.setParameter(E::kEqPre, c.pre ? 1.f : 0.f);
    effect.setParameter(E::kAttack, 1.f);  // slow: the maximiser does the work
    Buffers b(44100);
    for (size_t n = 0; n < b.inL.size(); ++n) {
      const double t = n / 44100.0;
      b.inL[n] = (float)(c.amplitude * (n % 5000 < 30 ? 1.0 : 0.5) * std::sin(2 * M_PI * 90 * t));
      b.inR[n] = (float)(c.amplitude * std::sin(2 * M_PI * 3100 * t));
    }
    run(effect, b);
    float peak = 0.f;
    for (size_t n = 0; n < b.outL.size(); ++n) peak = std::max(peak, std::max(std::fabs(b.outL[n]), std::fabs(b.outR[n])));
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.5f);
  }
  // +20 dB drives the maximiser ten times harder: its gain falls to about
  // 1/5 for a sine of 0.5.
  E driven(nullptr);
  driven.setParameter(E::kOutputGain, 1.f);
  Buffers b(20000);
  for (size_t n = 0; n < b.inL.size(); ++n) b.inL[n] = b.inR[n] = (float)(0.5 * std::sin(2 * M_PI * 200 * n / 44100.0));
  run(driven, b);
  float l = 0.f, r = 0.f;
  const float g = driven.maximizer().processStereo(0.5f, 0.5f, &l, &r);
  EXPECT_LT(g, 0.2f * 1.001f);
  EXPECT_GT(g, 0.15f);
}

// The output lags by the maximiser's look-ahead, 220 samples from a
// construction at 44100 Hz, while the host is told of no delay. The first
// samples come out silent: the compressor's gain starts at 0.
TEST(SkarnLimiter, LookAheadAndSilentStart) {
  for (float rate : {44100.f, 96000.f}) {
    SCOPED_TRACE(rate);
    E effect(nullptr);
    effect.setSampleRate(rate);
    effect.resume();
    EXPECT_EQ(effect.getAeffect()->initialDelay, 0);
    EXPECT_EQ(effect.maximizer().lookAhead(), 220);
    Buffers b(6000);
    for (size_t n = 0; n < b.inL.size(); ++n) b.inL[n] = b.inR[n] = n < 4000 ? 0.1f : 0.2f;
    run(effect, b, 64);
    for (size_t n = 0; n < 223; ++n) ASSERT_EQ(b.outL[n], 0.f) << n;
    EXPECT_GT(b.outL[240], 0.f);
    EXPECT_NEAR(b.outL[4219], 0.1f, 1e-5);
    EXPECT_NEAR(b.outL[4220], 0.2f, 1e-5);
  }
}

// With a band boosted before the compressor, the compressor works on the
// boosted level; after it, on the plain one. The steady gains follow the
// static law (T - L)(R - 1)/R dB with L the level of the detector's
// sqrt(mean 0.25 x^2), that is 6 dB below the sine's RMS level.
TEST(SkarnLimiter, EqualiserBeforeOrAfterTheCompressor) {
  const double thresholdDb = -40.0, slope = 1.0 - 1.0 / std::sqrt(10.0), boost = std::pow(10.0, 12.0 / 20.0);
  const double amplitude = 0.1;
  auto gainDb = [&](double sineAmplitude) {
    const double level = 20 * std::log10(0.5 * sineAmplitude / std::sqrt(2.0));
    return (thresholdDb - level) * slope;
  };
  const struct {
    bool pre;
    double expectedRms;
  } kCases[] = {
      {false, boost * amplitude / std::sqrt(2.0) * std::pow(10.0, gainDb(amplitude) / 20.0)},
      {true, boost * amplitude / std::sqrt(2.0) * std::pow(10.0, gainDb(boost * amplitude) / 20.0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pre);
    E effect(nullptr);
    effect.setParameter(E::kThreshold, (float)(-thresholdDb / 60.0));
    effect.setParameter(E::kAttack, 0.f);
    effect.setParameter(E::kRelease, 0.f);
    effect.setParameter(E::kBand1k, 1.f);
    effect.setParameter(E::kEqPre, c.pre ? 1.f : 0.f);
    Buffers b(88200);
    for (size_t n = 0; n < b.inL.size(); ++n) b.inL[n] = b.inR[n] = (float)(amplitude * std::sin(2 * M_PI * 1000 * n / 44100.0));
    run(effect, b);
    EXPECT_NEAR(20 * std::log10(rms(b.outL, 44100, 88200) / c.expectedRms), 0.0, 0.3);
    EXPECT_EQ(b.outL, b.outR);
  }
  // All bands at 0 dB: the equaliser's place changes nothing.
  Buffers post(20000), pre(20000);
  for (Buffers* b : {&post, &pre})
    for (size_t n = 0; n < b->inL.size(); ++n) {
      b->inL[n] = (float)(0.7 * std::sin(0.01 * n));
      b->inR[n] = (float)(0.4 * std::sin(0.23 * n));
    }
  E a(nullptr), z(nullptr);
  for (E* e : {&a, &z}) e->setParameter(E::kThreshold, 0.5f);
  z.setParameter(E::kEqPre, 1.f);
  run(a, post);
  run(z, pre);
  EXPECT_EQ(post.outL, pre.outL);
  EXPECT_EQ(post.outR, pre.outR);
}

// The needle in reduction mode shows the compressor's reduction only.
TEST(SkarnLimiter, NeedleShowsTheCompressorReduction) {
  E effect(nullptr);
  effect.setParameter(E::kOutputGain, 1.f);  // the maximiser reduces hard
  Buffers b(44100);
  for (size_t n = 0; n < b.inL.size(); ++n) b.inL[n] = b.inR[n] = (float)(0.5 * std::sin(2 * M_PI * 300 * n / 44100.0));
  run(effect, b);
  // Threshold 0 dB: the compressor reduces nothing once its gain has risen
  // from 0, and the reduction meter has fallen from 1 for a second.
  const float reduction = effect.reductionLevel();
  EXPECT_LT(reduction, 0.11f);
  EXPECT_NEAR(effect.getParameter(E::kNumParams + 6), 0.75f - 0.75f * std::pow(reduction, 0.54f), 1e-6);
}

TEST(SkarnLimiter, OutputPins) {
  E effect(nullptr);
  for (VstInt32 index : {0, 1}) {
    VstPinProperties p;
    std::memset(&p, 0, sizeof p);
    ASSERT_TRUE(effect.getOutputProperties(index, &p));
    EXPECT_STREQ(p.label, index == 0 ? "1 Out" : "2 Out");
    EXPECT_EQ(p.flags, kVstPinIsActive | kVstPinIsStereo);
  }
  for (VstInt32 index : {2, -1, 100}) {
    VstPinProperties p;
    std::memset(&p, 0x5A, sizeof p);
    VstPinProperties untouched = p;
    EXPECT_FALSE(effect.getOutputProperties(index, &p));
    EXPECT_EQ(std::memcmp(&p, &untouched, sizeof p), 0);
  }
  VstPinProperties in;
  EXPECT_FALSE(effect.getInputProperties(0, &in));
}

TEST(SkarnLimiter, StatusTexts) {
  const struct {
    VstInt32 index;
    float x;
    const char* text;
  } kRows[] = {
      {1, 0.f, "Bypass : Off"},          {1, 0.5f, "Bypass : On"},
      {2, 0.5f, "Threshold : -30.0 dB"}, {2, 1.f, "Threshold : -60.0 dB"},
      {3, 0.f, "Attack Time : 1.0 ms"},  {3, 0.5f, "Attack Time : 31.6 ms"},
      {4, 0.5f, "Release Time : 500.0 ms"}, {4, 1.f, "Release Time : 5000.0 ms"},
      {5, 0.f, "Output Gain : -20.0 dB"}, {5, 0.75f, "Output Gain : 10.0 dB"},
      {6, 0.f, "Equalizer : Post"},      {6, 1.f, "Equalizer : Pre"},
      {7, 0.f, "Equalizer : -12.0 dB"},  {9, 0.75f, "Equalizer : 6.0 dB"},
      {11, 1.f, "Equalizer : 12.0 dB"},  {12, 0.f, "Meters : IN"},
      {12, 0.5001f, "Meters : OUT"},     {12, 1.f, "Meters : GR"},
      {0, 0.3f, ""},                     {13, 0.3f, ""},
  };
  E effect(nullptr);
  for (const auto& row : kRows) {
    char text[kSkarnStatusTextSize] = "junk";
    effect.getStatusText(row.index, row.x, text);
    EXPECT_STREQ(text, row.text) << row.index << " " << row.x;
  }
}
