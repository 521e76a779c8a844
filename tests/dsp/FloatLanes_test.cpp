// The lane loops against their plain per-sample forms, bit for bit, over
// lengths around the lane width, with tiny, huge and non-finite samples.
#include <gtest/gtest.h>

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
         for (int i = 0; i < n; ++i) v[i] = (w[i] + v[i]) + w[i];
       }},
      {"clampUnit", [=](float* v, const float*, int n) { lanes::clampUnit(v, n); },
       [=](float* v, const float*, int n) {
         for (int i = 0; i < n; ++i) v[i] = v[i] > 1.0f ? 1.0f : (v[i] < -1.0f ? -1.0f : v[i]);
       }},
      {"finiteOrZero", [=](float* v, const float* w, int n) { lanes::finiteOrZero(w, v, n); },
       [=](float* v, const float* w, int n) {
         for (int i = 0; i < n; ++i) v[i] = std::isfinite(w[i]) ? w[i] : 0.0f;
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
        v[i] = i % 5 == 2 ? odd[i % 7] : u(rng);
        w[i] = i % 3 == 1 ? odd[(i + 3) % 7] : u(rng);
      }
      std::vector<float> want(v), got(v);
      c.plain(want.data(), w.data(), n);
      c.lanes(got.data(), w.data(), n);
      if (n > 0) {
        EXPECT_EQ(0, std::memcmp(want.data(), got.data(), n * sizeof(float))) << c.name << " " << n;
      }
    }
}
