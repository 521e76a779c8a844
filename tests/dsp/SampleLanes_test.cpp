/*
 * Compares the buffer functions in lanes with one-sample formulas, bit for bit. probeSamples
 * supplies a sine with tiny and special values mixed in, each case processes it in pieces of a
 * given length, and sameBits compares the joined pieces with the formula's results. timesGains has
 * its own loop, since it changes two channels in place and takes a double gain for each sample.
 */
#include "SampleLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

std::vector<float> probeSamples() {
  std::vector<float> v;
  // Every 17th sample is scaled down to around 1e-30 or less, so values that flush to zero sit
  // between ordinary ones.
  for (int i = 0; i < 300; ++i) v.push_back((float)(2.0 * std::sin(0.07 * i)) * (i % 17 == 0 ? 1e-30f : 1.f));
  const float specials[] = {0.f,    -0.f,  1e-40f, -1e-40f, 1e-19f, -1e-19f,
                            3e38f,  -3e38f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // Each pass inserts at one fixed index, 3 and then 44, so the eleven specials stand side by side
  // in reverse order at two places. The result has 300 + 22 = 322 samples.
  for (int k = 0; k < 2; ++k)
    for (float s : specials) v.insert(v.begin() + 41 * k + 3, s);
  return v;
}

// memcmp tells 0 from -0 and accepts a NaN only with identical bits; anyNaN also lets two NaNs
// with different bits match.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b, bool anyNaN = false) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0 && !(anyNaN && std::isnan(a[i]) && std::isnan(b[i])))
      return false;
  return true;
}

}  // namespace

// Each run form against its scalar rule, sample by sample, for lengths that
// take the lanes, the tail or both, in place and not.
TEST(SampleLanes, RunsGiveTheScalarBits) {
  const std::vector<float> in = probeSamples();
  std::vector<double> gains(in.size());
  // The gains swing between -0.4 and 1, except at index 5, where 1e300 is beyond the float range
  // and becomes infinity in IEEE conversion.
  for (size_t i = 0; i < gains.size(); ++i) gains[i] = 0.3 + 0.7 * std::cos(0.011 * (double)i) + (i == 5 ? 1e300 : 0.0);
  struct Case {
    const char* name;
    std::function<void(const float*, float*, int)> run;
    std::function<float(float)> rule;
    bool anyNaN;  // a negated NaN's sign is the compiler's choice
  };
  const Case cases[] = {
      {"flushedTimes", [](const float* x, float* y, int n) { lanes::flushedTimes(x, y, n, false, 1.7f); },
       [](float x) { return flushDenormal(x) * 1.7f; }, false},
      {"flushedTimes negated", [](const float* x, float* y, int n) { lanes::flushedTimes(x, y, n, true, 0.3f); },
       [](float x) { return flushDenormal(-x) * 0.3f; }, true},
      {"guardedTimes", [](const float* x, float* y, int n) { lanes::guardedTimes(x, y, n, 2.5f); },
       [](float x) { return (x + kDenormalGuard) * 2.5f; }, false},
      {"times", [](const float* x, float* y, int n) { lanes::times(x, y, n, -0.6f); },
       [](float x) { return x * -0.6f; }, false},
      {"flushAll",
       [](const float* x, float* y, int n) {
         // flushAll has no separate output, so the input is copied first. In the in-place pass x
         // and y are the same buffer, which memmove allows and memcpy does not.
         std::memmove(y, x, sizeof(float) * n);
         lanes::flushAll(y, n);
       },
       [](float x) { return flushDenormal(x); }, false},
  };
  for (const Case& c : cases)
    for (int n : {1, 3, 4, 5, 8, 9, (int)in.size()}) {
      std::vector<float> got(in.size()), want(in.size()), inPlace = in;
      for (int at = 0; at < (int)in.size(); at += n) {
        // The last piece takes the remainder: 322 samples in pieces of 8 leave one of 2.
        const int m = std::min(n, (int)in.size() - at);
        c.run(in.data() + at, got.data() + at, m);
        c.run(inPlace.data() + at, inPlace.data() + at, m);
        for (int i = at; i < at + m; ++i) want[i] = c.rule(in[i]);
      }
      EXPECT_TRUE(sameBits(got, want, c.anyNaN)) << c.name << ", length " << n;
      EXPECT_TRUE(sameBits(inPlace, want, c.anyNaN)) << c.name << " in place, length " << n;
    }
  for (int n : {1, 3, 4, 7, (int)in.size()}) {
    std::vector<float> l = in, r = in, wantL(in.size()), wantR(in.size());
    for (float& x : r) x *= -0.5f;
    for (int at = 0; at < (int)in.size(); at += n) {
      const int m = std::min(n, (int)in.size() - at);
      // The expected values must be formed before timesGains overwrites l and r. Each gain is
      // rounded to float before multiplying, and that order decides the last bits.
      for (int i = at; i < at + m; ++i) {
        wantL[i] = l[i] * (float)gains[i] * 1.3f;
        wantR[i] = r[i] * (float)gains[i] * 1.3f;
      }
      lanes::timesGains(l.data() + at, r.data() + at, gains.data() + at, m, 1.3f);
    }
    EXPECT_TRUE(sameBits(l, wantL)) << "timesGains left, length " << n;
    EXPECT_TRUE(sameBits(r, wantR)) << "timesGains right, length " << n;
  }
}
