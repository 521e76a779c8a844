// The Crustifier's convolver: its impulse table, the delayed, scaled
// convolution it performs, the constant-input level, the block schedule
// across impulse changes and the tail across transform-size changes,
// against a direct convolution in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CConvolver.h"
#include "ChannelTestSupport.h"
#include "ImpulseTable.h"

namespace {

struct Character {
  int length, size;
  float gain;
  double sum, peak;
  int peakIndex;
};

const Character kCharacters[kImpulseCount] = {
    {41, 64, 0.8f, 1.000, 0.562, 20},      {48, 64, 0.5f, 2.855, 0.199, 7},      {41, 64, 0.7f, 1.000, 0.594, 20},
    {41, 64, 0.5f, 1.936, 0.562, 20},      {47, 64, 0.5f, 1.692, 0.260, 7},      {48, 64, 0.5f, 2.542, 0.260, 7},
    {316, 512, 0.8f, -0.440, -0.172, 66},  {216, 256, 0.8f, 0.024, 0.196, 67},   {312, 512, 0.9f, -0.007, -0.183, 105},
    {308, 512, 1.0f, -0.968, -0.183, 137}, {280, 512, 0.7f, -0.131, 0.239, 278}, {215, 256, 0.7f, -0.693, 0.196, 67},
};

// Overlap-add of exact convolutions in double: block b (input samples 16b ..
// 16b + 15) goes through the response selected at its last sample, at that
// response's gain, and is added to the carried tail; of the result the
// first 16 values are played from sample 16b + 31 on and the rest, as far as
// the block's transform size less 16 reaches, is carried on.
std::vector<double> reference(const std::vector<float>& x, const std::vector<int>& selectionAt) {
  std::vector<double> y(x.size(), 0.0), tail(16384, 0.0);
  for (size_t b = 0; (b + 1) * 16 <= x.size(); ++b) {
    const int index = selectionAt[b * 16 + 15];
    const ImpulseEntry& e = kImpulseTable[index < kImpulseCount ? index : kImpulseCount - 1];
    const int n = CConvolver::transformSize(e.length);
    const double g = 1.1220185 * CConvolver::outputFactor(index);
    std::vector<double> out(n, 0.0);
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < e.length; ++k) out[j + k] += g * x[b * 16 + j] * e.samples[k];
    for (int i = 0; i < n - 16; ++i) out[i] += tail[i];
    std::fill(tail.begin(), tail.end(), 0.0);
    for (int i = 16; i < n; ++i) tail[i - 16] = out[i];
    for (int i = 0; i < 16; ++i)
      if (b * 16 + 31 + i < y.size()) y[b * 16 + 31 + i] = out[i];
  }
  return y;
}

}  // namespace

TEST(SkarnConvolver, ImpulseTableHasTheListedCharacters) {
  CConvolver c(44100);
  for (int k = 0; k < kImpulseCount; ++k) {
    SCOPED_TRACE(k);
    const ImpulseEntry& e = kImpulseTable[k];
    const Character& want = kCharacters[k];
    EXPECT_EQ(e.length, want.length);
    EXPECT_EQ(CConvolver::transformSize(e.length), want.size);
    EXPECT_EQ(c.size(k), want.size);
    EXPECT_FLOAT_EQ(e.gain, want.gain);
    double sum = 0.0;
    int peak = 0;
    for (int i = 0; i < e.length; ++i) {
      sum += e.samples[i];
      if (std::fabs(e.samples[i]) > std::fabs(e.samples[peak])) peak = i;
    }
    EXPECT_NEAR(sum, want.sum, 5e-4);
    EXPECT_EQ(peak, want.peakIndex);
    EXPECT_NEAR(e.samples[peak], want.peak, 5e-4);
  }
  EXPECT_FLOAT_EQ(CConvolver::outputFactor(9), 1.f);
  EXPECT_FLOAT_EQ(CConvolver::outputFactor(12), 1.f);
  EXPECT_FLOAT_EQ(CConvolver::outputFactor(40), 1.f);
}

// A unit impulse comes out 31 samples late, scaled by 1.1220185 g, followed
// by the rest of the response; indexes past the table use its last entry
// with a factor of 1.
TEST(SkarnConvolver, UnitImpulseGivesTheDelayedScaledResponse) {
  for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99}) {
    SCOPED_TRACE(index);
    CConvolver c(44100);
    c.selectImpulse(index);
    EXPECT_EQ(c.getRequestedIndex(), index);
    EXPECT_EQ(c.getSelectedIndex(), index < 12 ? index : 11);
    const ImpulseEntry& e = kImpulseTable[index < 12 ? index : 11];
    const double g = 1.1220185 * (index < 12 ? kCharacters[index].gain : 1.0);
    const int n = 31 + e.length + 40;
    for (int t = 0; t < n; ++t) {
      const float y = c.process(t == 0 ? 1.f : 0.f);
      const double want = t >= 31 && t - 31 < e.length ? g * e.samples[t - 31] : 0.0;
      ASSERT_NEAR(y, want, 2e-6) << t;
    }
  }
}

TEST(SkarnConvolver, ConstantInputSettlesAtTheScaledSumOfTaps) {
  CConvolver c(44100);
  c.selectImpulse(1);
  std::vector<float> y;
  for (int t = 0; t < 200; ++t) y.push_back(c.process(1.f));
  const double settled = 1.1220185 * 0.5 * 2.855;
  EXPECT_NEAR(y[31 + 47], settled, 1e-3);
  for (int t = 31 + 48; t < 200; ++t) EXPECT_NEAR(y[t], settled, 1e-3) << t;
  EXPECT_LT(y[31 + 20], settled * 0.9);  // still rising before the response is covered
}

// Selection changes in mid-stream (long to short, short to long, back) keep
// the block schedule, and each block is heard through its own response at
// its own gain; no old tail comes back after a shorter transform.
TEST(SkarnConvolver, SelectionChangesFollowTheBlockSchedule) {
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, int>> changes;  // before sample, index
  };
  const Case cases[] = {
      {"F to A mid-block", {{0, 6}, {805, 1}}},
      {"A to F", {{0, 1}, {640, 6}}},
      {"F, A, then G", {{0, 6}, {1003, 1}, {1600, 7}}},
      {"F, A on silence, F again", {{0, 6}, {512, 1}, {1200, 6}}},
      {"Off to 12 and back", {{0, 0}, {300, 12}, {700, 0}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const size_t n = 2400;
    std::vector<float> x = channel_test::noise(n, 0.5f, 7);
    if (std::string(cs.name).find("silence") != std::string::npos)
      for (size_t t = 512; t < n; ++t) x[t] = 0.f;
    std::vector<int> selection(n, 0);
    size_t next = 0;
    int current = 0;
    CConvolver c(44100);
    std::vector<float> y(n);
    for (size_t t = 0; t < n; ++t) {
      while (next < cs.changes.size() && cs.changes[next].first == t) {
        current = cs.changes[next++].second;
        c.selectImpulse(current);
      }
      selection[t] = current;
      y[t] = c.process(x[t]);
    }
    const std::vector<double> want = reference(x, selection);
    for (size_t t = 0; t < n; ++t) ASSERT_NEAR(y[t], want[t], 2e-5) << t;
  }
}

// processBlock against process sample by sample, bit for bit, over uneven
// splits that start and end anywhere in a 16-sample block, with the
// selection changed between splits across transform sizes and gains.
TEST(SkarnConvolver, BlockFormGivesThePerSampleBits) {
  const size_t n = 3000;
  const std::vector<float> x = channel_test::noise(n, 0.6f, 11);
  const int splits[] = {1, 15, 16, 17, 256, 3, 40, 255};
  const int selections[] = {3, 3, 9, 1, 11, 12, 0, 6};
  CConvolver ref(44100), run(44100);
  std::vector<float> want(x), got(x);
  size_t at = 0;
  for (int k = 0; at < n; ++k) {
    const size_t take = std::min<size_t>(splits[k % 8], n - at);
    ref.selectImpulse(selections[k % 8]);
    run.selectImpulse(selections[k % 8]);
    for (size_t t = at; t < at + take; ++t) want[t] = ref.process(want[t]);
    run.processBlock(&got[at], (int)take);
    at += take;
  }
  ASSERT_EQ(0, std::memcmp(got.data(), want.data(), n * sizeof(float)));
  EXPECT_EQ(run.blockGain(), ref.blockGain());
}

// The steps between the transforms against their plain loops, bit for bit,
// at every transform size, over values spread across many octaves.
TEST(SkarnConvolver, SpectrumAndTailStepsGiveThePlainLoopsBits) {
  // Long enough for the tail's values, read at every third index.
  std::vector<float> noise = channel_test::noise(3 * CConvolver::kMaxSize, 1.f, 5);
  auto value = [&](size_t i) { return (double)noise[i] * std::pow(2.0, (double)(i % 29) - 14.0); };
  for (int n = 32; n <= CConvolver::kMaxSize; n *= 2) {
    std::vector<double> s(n), h(n), want(n);
    for (int i = 0; i < n; ++i) {
      s[i] = value((size_t)i);
      h[i] = value((size_t)(i + 16384));
    }
    want = s;
    for (int k = 1; k < n / 2; ++k) {
      const double xr = want[k], xi = want[n - k];
      want[k] = xr * h[k] - xi * h[n - k];
      want[n - k] = xr * h[n - k] + xi * h[k];
    }
    want[0] *= h[0];
    want[n / 2] *= h[n / 2];
    CConvolver::multiplySpectra(s.data(), h.data(), n);
    ASSERT_EQ(0, std::memcmp(s.data(), want.data(), n * sizeof(double))) << n;

    const int count = n - CConvolver::kBlockSize;
    std::vector<float> tail(count), wantTail(count);
    for (int i = 0; i < count; ++i) tail[i] = (float)value((size_t)(3 * i + 1));
    std::vector<double> out(s), wantOut(s);
    for (int i = 0; i < count; ++i) wantOut[i] += (double)tail[i] + 1e-18;
    CConvolver::addTail(out.data(), tail.data(), count);
    ASSERT_EQ(0, std::memcmp(out.data(), wantOut.data(), n * sizeof(double))) << n;
    for (int i = 0; i < count; ++i) wantTail[i] = (float)(wantOut[i + CConvolver::kBlockSize] + 1e-18);
    CConvolver::keepTail(tail.data(), out.data() + CConvolver::kBlockSize, count);
    ASSERT_EQ(0, std::memcmp(tail.data(), wantTail.data(), count * sizeof(float))) << n;
  }
}
