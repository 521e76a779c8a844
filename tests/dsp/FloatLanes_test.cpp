// The lane loops against their plain per-sample forms, bit for bit, over
// lengths around the lane width, with tiny, huge and non-finite samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "DspCommon.h"
#include "FloatLanes.h"

namespace {

using Run = std::function<void(float* v, const float* w, int n)>;

// Both functions get v as input and output and w as a second input, so one driver can run loops
// with different parameter lists. A loop that needs no second input ignores w.
struct Case {
  const char* name;
  Run lanes, plain;
};

}  // namespace

TEST(FloatLanes, EveryLoopIsItsPlainFormBitForBit) {
  const float a = 0.7f, b = 1.3f;
  const Case cases[] = {
      {"guardedScale", [=](float* v, const float* w, int n) { lanes::guardedScale(w, a, v, n); },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i) v[i] = (w[i] + kDenormalGuard) * a;
       }},
      {"scale", [=](float* v, const float* w, int n) { lanes::scale(w, a, v, n); },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i) v[i] = a * w[i];
       }},
      {"scaleAdd", [=](float* v, const float* w, int n) { lanes::scaleAdd(v, a, w, n); },
       [=](float* v, const float* w, int n) {
         // Product and sum are rounded separately here. A fused multiply-add rounds once and can
         // differ in the last bit, so both forms have to be built alike.
         for (int i = 0; i < n; ++i) v[i] = v[i] * a + w[i];
       }},
      {"blend", [=](float* v, const float* w, int n) { lanes::blend(v, a, w, b, n); },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i) v[i] = a * w[i] + b * v[i];
       }},
      {"offset", [=](float* v, const float*, int n) { lanes::offset(v, kDenormalGuard, n); },
       [=](float* v, const float*, int n) {
         for (int i = 0; i < n; ++i) v[i] += kDenormalGuard;
       }},
      {"sum3", [=](float* v, const float* w, int n) { lanes::sum3(w, v, w, v, n); },
       [=](float* v, const float* w, int n) {
         // The grouping matters, since float addition is not associative: with w = 3e38 and v =
         // -3e38, this order gives 3e38, while adding the two w first overflows to infinity.
         for (int i = 0; i < n; ++i) v[i] = (w[i] + v[i]) + w[i];
       }},
      {"clampUnit", [=](float* v, const float*, int n) { lanes::clampUnit(v, n); },
       [=](float* v, const float*, int n) {
         // A NaN fails both comparisons and passes through unchanged, while the infinities end at
         // 1 and -1. A lane version made of min and max must keep that.
         for (int i = 0; i < n; ++i) v[i] = v[i] > 1.0f ? 1.0f : (v[i] < -1.0f ? -1.0f : v[i]);
       }},
      {"finiteOrZero", [=](float* v, const float* w, int n) { lanes::finiteOrZero(w, v, n); },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i) v[i] = std::isfinite(w[i]) ? w[i] : 0.0f;
       }},
      // One generic body as the lane and the scalar form; the lanes take
      // both sides of the branch and select.
      {"forEachQuad",
       [=](float* v, const float* w, int n) {
         // The second argument serves only for its type, which tells the body whether it handles a
         // group of lanes or a single float.
         lanes::forEachQuad(n, [&](int i, auto lane) {
           using T = decltype(lane);
           const T x = lanes::load<T>(v + i), y = lanes::load<T>(w + i);
           // With lanes this is a mask with one decision per sample, with a float a plain bool. A
           // NaN compares false and takes the lower branch in both forms.
           const auto up = x > 0.5f;
           // With y = 1, x = 0.75 gives 0.25 * 2 = 0.5, and x = 0.25 gives 0.25 * 2 + 0.7 * 0.25 =
           // 0.675.
           lanes::store(v + i, up ? (1.f - x) * 2.f * y : (0.5f - x) * 2.f * y + a * x);
         });
       },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i)
           v[i] = v[i] > 0.5f ? (1.f - v[i]) * 2.f * w[i] : (0.5f - v[i]) * 2.f * w[i] + a * v[i];
       }},
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-2.f, 2.f);
  const float odd[] = {0.f, -0.f, 1e-40f, 1e-20f, 3e38f, -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (const Case& c : cases)
    for (int n : {0, 1, 3, 4, 5, 8, 9, 257}) {
      std::vector<float> v(n), w(n);
      for (int i = 0; i < n; ++i) {
        // Steps of 5 and 7 share no factor, so at length 257 all seven odd values turn up in v,
        // and in changing lane positions. The step of 3 for w pairs them with other partners.
        v[i] = i % 5 == 2 ? odd[i % 7] : u(rng);
        w[i] = i % 3 == 1 ? odd[(i + 3) % 7] : u(rng);
      }
      std::vector<float> want(v), got(v);
      c.plain(want.data(), w.data(), n);
      c.lanes(got.data(), w.data(), n);
      // The empty length still runs both loops above. Only the comparison is skipped, because
      // data() of an empty vector may be null and memcmp must not be given that.
      if (n > 0) {
        EXPECT_EQ(0, std::memcmp(want.data(), got.data(), n * sizeof(float))) << c.name << " " << n;
      }
    }
}

namespace {

std::vector<float> probeSamples() {
  std::vector<float> v;
  for (int i = 0; i < 300; ++i) v.push_back((float)(2.0 * std::sin(0.07 * i)) * (i % 17 == 0 ? 1e-30f : 1.f));
  const float specials[] = {0.f,    -0.f,  1e-40f, -1e-40f, 1e-19f, -1e-19f,
                            3e38f,  -3e38f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // Each insertion goes to the same index and pushes the earlier ones on, so the specials stand in
  // reverse order. The two runs start at 3 and 44, which are different positions within a group of
  // four.
  for (int k = 0; k < 2; ++k)
    for (float s : specials) v.insert(v.begin() + 41 * k + 3, s);
  return v;
}

// Compares bits, so 0 and -0 count as different and equal NaNs as the same. With anyNaN set, two
// NaNs match whatever their bits.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b, bool anyNaN = false) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0 && !(anyNaN && std::isnan(a[i]) && std::isnan(b[i])))
      return false;
  return true;
}

}  // namespace

// The flushing and gain loops against their plain rules, sample by sample,
// for lengths that take the lanes, the tail or both, in place and not.
TEST(FloatLanes, FlushAndGainLoopsAreTheirPlainFormsBitForBit) {
  const std::vector<float> in = probeSamples();
  std::vector<double> gains(in.size());
  // The gains swing between about -0.4 and 1, so negative ones occur too. At index 5 the value
  // lies far beyond what a float can hold.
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
      {"flushAll",
       [](const float* x, float* y, int n) {
         // The in-place run passes the same buffer as x and y; memmove permits that overlap and
         // memcpy does not.
         std::memmove(y, x, sizeof(float) * n);
         lanes::flushAll(y, n);
       },
       [](float x) { return flushDenormal(x); }, false},
  };
  for (const Case& c : cases)
    for (int n : {1, 3, 4, 5, 8, 9, (int)in.size()}) {
      std::vector<float> got(in.size()), want(in.size()), inPlace = in;
      for (int at = 0; at < (int)in.size(); at += n) {
        // The last stretch is cut to what remains: 322 samples in steps of 5 end with a stretch of
        // 2.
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
      // The expected values must be taken before the call, which overwrites l and r. The gain is
      // narrowed to float and multiplied in first, then the constant; another order could round
      // differently.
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
