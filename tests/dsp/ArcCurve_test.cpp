#include "ArcCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Samples that take every path: both signs, both zeros, the root's dead
// zone, subnormals, huge and non-finite values.
std::vector<float> probeSamples() {
  std::vector<float> v;
  for (int i = 0; i < 600; ++i) v.push_back((float)(3.0 * std::sin(0.05 * i) * std::sin(0.0031 * i)));
  const float inf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.f,   -0.f,  1e-40f, -1e-40f, 1e-10f, -1e-10f, 1e30f, -1e30f,
                            inf,   -inf,  std::numeric_limits<float>::quiet_NaN(), 1000.f, -1000.f, 0.5f};
  for (int k = 0; k < 3; ++k)
    for (float s : specials) v.insert(v.begin() + 37 * k + 5, s);
  return v;
}

}  // namespace

// The run form gives the scalar form's bits for every sample, cleaned or
// not, whatever the length (the lanes and the scalar tail).
TEST(ArcCurve, RunGivesTheScalarBits) {
  const ArcCurve curves[] = {
      {0.9f, 0.05f, 1.7f, 0.33f, -0.41f, 0.17f, 0.58f},
      {1.8f, -0.2f, 12.f, 70.f, -3.f, 9.f, 6.f},
      // A dead-zone root at 0 on the positive arc.
      {1.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f},
  };
  const std::vector<float> in = probeSamples();
  for (const ArcCurve& c : curves)
    for (bool clean : {false, true})
      for (int n : {1, 3, 4, 7, 64, (int)in.size()}) {
        std::vector<float> got(in.size(), 7.f), want(in.size(), 7.f);
        for (int at = 0; at + n <= (int)in.size(); at += n) {
          c.run(in.data() + at, got.data() + at, n, clean);
          for (int i = at; i < at + n; ++i) want[i] = c(clean ? ArcCurve::cleaned(in[i]) : in[i]);
        }
        EXPECT_EQ(0, std::memcmp(got.data(), want.data(), got.size() * sizeof(float)))
            << "gain " << c.gain << ", clean " << clean << ", length " << n;
      }
  // In place.
  std::vector<float> v = in, want(in.size());
  curves[0].run(v.data(), v.data(), (int)v.size());
  for (size_t i = 0; i < in.size(); ++i) want[i] = curves[0](in[i]);
  EXPECT_EQ(0, std::memcmp(v.data(), want.data(), v.size() * sizeof(float)));
}

TEST(ArcCurve, RootIsGuarded) {
  EXPECT_EQ(ArcCurve::root(4.f), 2.f);
  EXPECT_EQ(ArcCurve::root(-9.f), 3.f);
  EXPECT_EQ(ArcCurve::root(5e-10f), 0.f);
  EXPECT_EQ(ArcCurve::root(-5e-10f), 0.f);
  EXPECT_EQ(ArcCurve::root(std::numeric_limits<float>::quiet_NaN()), 0.f);
}
