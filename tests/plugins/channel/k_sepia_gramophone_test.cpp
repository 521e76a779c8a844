// The gramophone stage of K-Sepia: the pulse table and stream (decision
// cadence, pulse lengths, the shared amplitude generator, the drive
// exponent) and the band-pass horn against the cookbook band-pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CFilters.h"
#include "DISCTONER.h"
#include "k_sepia_test_support.h"

using namespace ksepia_test;

namespace {

// Samples of one channel's stream.
std::vector<float> stream(DISCTONER& d, int channel, size_t n) {
  std::vector<float> v(n);
  for (float& y : v) d.process(channel, &y);
  return v;
}

// The generator state that the next step turns into target.
uint32_t stateBefore(uint32_t target) {
  const uint32_t a = 196314165u;
  uint32_t inverse = a;  // Newton's iteration for the inverse modulo 2^32
  for (int k = 0; k < 5; ++k) inverse *= 2u - a * inverse;
  return (target - 907633515u) * inverse;
}

// The source as a plain per-sample loop, the power taken at every sample:
// the reference for the kept shaped values.
struct PlainSource {
  const DISCTONER& d;
  uint32_t shared;
  int32_t increment[2] = {0, 0}, counter[2] = {0, 0};
  uint32_t phase[2] = {0, 0};
  uint32_t random = 1;
  float amplitude = 0.f;

  int32_t draw() {
    random = random * 1103515245u + 12345u;
    return (int32_t)((random >> 16) & 0x7FFFu);
  }
  float step(int c) {
    if (counter[c]++ >= d.interval()) {
      if (draw() < DISCTONER::kChance) {
        increment[c] = ((draw() >> 3) + 1000) * 16;
        shared = shared * 196314165u + 907633515u;
        amplitude = std::clamp((float)shared * (1.0f / 32767.0f) - 1.0f, -1.f, 1.f);
      }
      counter[c] = 0;
    }
    const float v = d.tableAt((phase[c] >> 16) & 0x0FFFu) * amplitude;
    const float e = d.exponent();
    const float y = v > 0.0f ? std::pow(v, e) : -std::pow(-v, e);
    phase[c] += (uint32_t)increment[c];
    if ((int16_t)(phase[c] >> 16) >= DISCTONER::kTableSize) phase[c] = increment[c] = 0;
    return y;
  }
};

}  // namespace

// Each shaped value is kept for the pulse's fall through the same levels and
// for the other channel: the output is still the power of every sample, as
// pulses overlap, the amplitude moves on and the drive changes mid-pulse.
TEST(KSepiaGramophone, KeptShapedValuesAreThePowerOfEverySample) {
  for (float speed : {1.f, 0.3f}) {
    SCOPED_TRACE(speed);
    DISCTONER::setSharedState(23u);
    DISCTONER d(44100);
    d.setSpeed(speed);
    PlainSource plain{d, 23u};
    const float drives[] = {0.4f, 0.9f, 1.f, 0.f, 0.4f};
    for (int n = 0; n < 300000; ++n) {
      if (n % 60000 == 0) d.setDrive(drives[n / 60000]);
      for (int c = 0; c < 2; ++c) {
        float y;
        d.process(c, &y);
        const float want = plain.step(c);
        ASSERT_EQ(0, std::memcmp(&y, &want, sizeof y)) << n << " " << c << ": " << y << " " << want;
      }
    }
  }
}

TEST(KSepiaGramophone, PulseTableIsTheEighthPowerRiseAndFall) {
  DISCTONER d(44100);
  EXPECT_EQ(d.tableAt(0), 0.f);
  EXPECT_EQ(d.tableAt(2048), 1.f);
  EXPECT_EQ(d.tableAt(1024), 0.00390625f);
  EXPECT_NEAR(d.tableAt(2047), std::pow(2047.0 / 2048.0, 8), 1e-6);
  EXPECT_NEAR(d.tableAt(1), std::pow(1.0 / 2048.0, 8), 1e-32);
  for (int k = 1; k < 2048; ++k) ASSERT_EQ(d.tableAt(4096 - k), d.tableAt(k)) << k;
}

TEST(KSepiaGramophone, SpeedAndDriveLaws) {
  DISCTONER d(44100);
  const struct {
    float x;
    int32_t interval;
  } speeds[] = {{0.f, 1152}, {0.5f, 640}, {1.f, 128}, {0.25f, 896}};
  for (const auto& s : speeds) {
    d.setSpeed(s.x);
    EXPECT_EQ(d.interval(), s.interval) << s.x;
  }
  const float drives[][2] = {{0.f, 0.8f}, {1.f, 0.f}, {0.5f, 0.4f}};
  for (const auto& dr : drives) {
    d.setDrive(dr[0]);
    EXPECT_FLOAT_EQ(d.exponent(), dr[1]) << dr[0];
  }
}

// With Drive 1 the stream is a square wave: -1 between pulses (0^0 = 1),
// +1 while a positive pulse runs. Pulses begin only at decisions, which
// fall every interval + 1 samples, and a pulse sweeps the table in
// 2^28 / increment samples, increments lying in 16000..81520.
TEST(KSepiaGramophone, PulsesStartAtDecisionsAndLastTheirSweep) {
  for (float speed : {1.f, 0.f}) {
    SCOPED_TRACE(speed);
    DISCTONER::setSharedState(23u);
    DISCTONER d(44100);
    d.setSpeed(speed);
    d.setDrive(1.f);
    const int period = d.interval() + 1;
    const std::vector<float> v = stream(d, 0, 400000);
    EXPECT_EQ(v[0], -1.f);  // before any pulse the amplitude is 0
    int onsets = 0;
    size_t runStart = 0;
    for (size_t n = 1; n < v.size(); ++n) {
      ASSERT_TRUE(v[n] == 1.f || v[n] == -1.f) << n;
      if (v[n] == 1.f && v[n - 1] == -1.f) {
        ++onsets;
        runStart = n;
        // The pulse started at a decision 1 to 5 samples before (index 0
        // of the table reads 0 until the phase passes 65536).
        bool atDecision = false;
        for (int back = 1; back <= 5; ++back)
          if ((long)(n - back) % period == period - 1) atDecision = true;
        EXPECT_TRUE(atDecision) << n;
      }
      if (v[n] == -1.f && v[n - 1] == 1.f && runStart > 0) {
        const double length = (double)(n - runStart);
        EXPECT_GE(length, (268435456.0 - 65536.0) / 81520.0 - 1) << n;
        EXPECT_LE(length, 268435456.0 / 16000.0 + 1) << n;
      }
    }
    EXPECT_GT(onsets, 3);
  }
}

TEST(KSepiaGramophone, SharedGeneratorSetsTheAmplitudeOfEveryInstance) {
  // A state whose next step is 0 gives the amplitude 0 / 32767 - 1 = -1.
  DISCTONER::setSharedState(stateBefore(0u));
  DISCTONER d(44100);
  d.setSpeed(1.f);
  d.setDrive(0.f);
  const std::vector<float> v = stream(d, 1, 200000);
  float lowest = 0.f;
  size_t first = 0;
  for (size_t n = 0; n < v.size() && first == 0; ++n)
    if (v[n] < 0.f) first = n;
  ASSERT_GT(first, 0u);
  for (float y : v) lowest = std::min(lowest, y);
  // The first pulse is a negative one reaching the table's top, -(1^0.8).
  EXPECT_FLOAT_EQ(lowest, -1.f);
  // Every start advanced the one shared state by its LCG step.
  DISCTONER::setSharedState(23u);
  DISCTONER a(44100), b(48000);
  a.setSpeed(1.f);
  b.setSpeed(1.f);
  uint32_t expected = 23u;
  float amplitudeA = a.amplitude(), amplitudeB = b.amplitude();
  for (int n = 0; n < 100000; ++n) {
    float y;
    a.process(0, &y);
    if (a.amplitude() != amplitudeA || DISCTONER::sharedState() != expected) {
      expected = expected * 196314165u + 907633515u;
      amplitudeA = a.amplitude();
    }
    b.process(0, &y);
    if (b.amplitude() != amplitudeB || DISCTONER::sharedState() != expected) {
      expected = expected * 196314165u + 907633515u;
      amplitudeB = b.amplitude();
    }
    ASSERT_EQ(DISCTONER::sharedState(), expected) << n;
  }
  EXPECT_NE(expected, 23u);
}

TEST(KSepiaGramophone, CentreQAndGainLaws) {
  CFilters f(44100);
  EXPECT_EQ(f.gain(), 0.f);  // silent until the first gain setting
  EXPECT_EQ(f.q(), 2.0);
  const double centres[][2] = {{0.0, 20.0}, {0.5, 1268.75}, {1.0, 20000.0}};
  for (const auto& c : centres) {
    f.setParam(0, (float)c[0]);
    EXPECT_DOUBLE_EQ(f.centre(), c[1]) << c[0];
  }
  const double gains[][3] = {{1.0, 1.0, 0.01}, {0.0, 6.0, 6.0}, {0.5, 1.3125, 0.384375}};
  for (const auto& g : gains) {
    f.setParam(3, (float)g[0]);
    EXPECT_FLOAT_EQ(f.gain(), (float)g[1]) << g[0];
    EXPECT_NEAR(f.q(), g[2], 1e-12) << g[0];
  }
  const double centre = f.centre();
  f.setParam(2, 0.3f);
  f.setParam(7, 0.3f);
  EXPECT_EQ(f.centre(), centre);
  CFilters zero(0);
  EXPECT_EQ(zero.sampleRate(), 44100);
}

TEST(KSepiaGramophone, BandPassFollowsTheCookbookAtEachRate) {
  for (int rate : {44100, 48000, 96000, 192000}) {
    CFilters f(rate);
    f.setParam(0, 0.6f);  // 0.1296 * 19980 + 20 Hz
    f.setParam(3, 0.5f);  // gain 1.3125, Q 0.384375
    f.reset();
    std::vector<float> h(16384);
    for (size_t n = 0; n < h.size(); ++n) f.process(0, n == 0 ? 1.f : 0.f, &h[n]);
    const double f0 = f.centre();
    for (double hz : {f0 / 4, f0, f0 * 3}) {
      std::complex<double> sum = 0;
      for (size_t n = 0; n < h.size(); ++n) sum += (double)h[n] * std::polar(1.0, -2 * M_PI * hz * n / rate);
      EXPECT_NEAR(std::abs(sum), 1.3125 * bandPassMagnitude(f0, 0.384375, hz, rate), 1e-4) << rate << " " << hz;
    }
  }
}

TEST(KSepiaGramophone, FirstOutputAfterResetAndChannelsIndependent) {
  CFilters f(48000);
  f.setParam(0, 0.5f);
  f.setParam(3, 0.2f);
  for (float x : {0.5f, -0.25f}) {
    f.reset();
    float out = 0.f;
    const float returned = f.process(1, x, &out);
    const auto& s = f.section(1);
    EXPECT_EQ(out, (float)(f.gain() * (s.b0n * (double)(x + 1e-18f))));
    EXPECT_EQ(returned, out);
    EXPECT_EQ(f.section(0).x1, 0.0);  // channel 0 untouched
  }
}

// The block forms give the sample loop's bits: the crackle source left then
// right each sample from the same shared state, the horn for both channels
// side by side, across uneven splits and both rates.
TEST(KSepiaGramophone, BlockFormsGiveThePerSampleBits) {
  const int splits[] = {1, 3, 256, 17, 255, 2, 128};
  const size_t length = 60000;
  for (int rate : {44100, 96000}) {
    DISCTONER ref(rate), run(rate);
    for (DISCTONER* d : {&ref, &run}) {
      d->setSpeed(1.f);
      d->setDrive(0.4f);
    }
    std::vector<float> expected[2] = {std::vector<float>(length), std::vector<float>(length)};
    std::vector<float> got[2] = {expected[0], expected[1]};
    DISCTONER::setSharedState(23u);
    for (size_t i = 0; i < length; ++i)
      for (int c = 0; c < 2; ++c) ref.process(c, &expected[c][i]);
    DISCTONER::setSharedState(23u);
    size_t at = 0;
    for (int k = 0; at < length; ++k) {
      const int n = (int)std::min<size_t>(splits[k % 7], length - at);
      run.processBlock(got[0].data() + at, got[1].data() + at, n);
      at += n;
    }
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), length * sizeof(float))) << rate << " " << c;

    CFilters horn(rate), block(rate);
    for (CFilters* f : {&horn, &block}) {
      f->setParam(0, 0.6f);
      f->setParam(3, 0.3f);
    }
    for (int c = 0; c < 2; ++c) {
      for (size_t i = 0; i < length; ++i) expected[c][i] += 0.5f * (float)std::sin(0.01 * (double)i + c);
      got[c] = expected[c];
    }
    for (size_t i = 0; i < length; ++i)
      for (int c = 0; c < 2; ++c) horn.process(c, expected[c][i], &expected[c][i]);
    at = 0;
    for (int k = 0; at < length; ++k) {
      const int n = (int)std::min<size_t>(splits[k % 7], length - at);
      block.processBlockStereo(got[0].data() + at, got[1].data() + at, n);
      at += n;
    }
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), length * sizeof(float))) << rate << " horn " << c;
  }
}
