// The remembering pow is std::pow bit for bit: over runs of repeated and
// changing arguments, signed zeros, NaNs, infinities and negative bases.
#include "RememberedPow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(RememberedPow, AnswersAsStdPowBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::pair<double, double>> calls = {
      {1.0, 1.0},  {1.0, 1.0},  {0.0, -3.0}, {-0.0, -3.0}, {-0.0, -3.0}, {0.0, -3.0},  {-2.0, 3.0}, {-2.0, 0.5},
      {nan, 0.0},  {nan, 2.0},  {inf, -1.0}, {-inf, 3.0},  {2.0, 1.53}, {2.0, 1.53},  {2.0, 0.65}, {1.0000001, 1.53}};
  std::mt19937 random(5);
  std::uniform_real_distribution<double> base(0.0, 4.0), exponent(-3.0, 3.0);
  // Runs of one argument pair, as a held envelope gives them.
  for (int run = 0; run < 200; ++run) {
    const double x = base(random), y = run % 3 ? 1.53 : exponent(random);
    for (int k = 0; k < 1 + run % 4; ++k) calls.push_back({x, y});
    calls.push_back({std::nextafter(x, 5.0), y});
  }
  RememberedPow remembered;
  for (const auto& c : calls) {
    const double expected = std::pow(c.first, c.second), got = remembered(c.first, c.second);
    ASSERT_EQ(0, std::memcmp(&expected, &got, sizeof got)) << c.first << " ^ " << c.second;
  }
}

}  // namespace
