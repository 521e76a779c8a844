// std::pow that remembers its last answer: a call with the same two
// arguments, bit for bit, returns the stored result without computing it
// again. For stages whose base holds still for many samples at a time.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

struct RememberedPow {
  double operator()(double x, double y) {
    std::uint64_t xb, yb;
    std::memcpy(&xb, &x, sizeof xb);
    std::memcpy(&yb, &y, sizeof yb);
    if (xb != lastX || yb != lastY) {
      lastX = xb;
      lastY = yb;
      result = std::pow(x, y);
    }
    return result;
  }

  // pow(1, 1) = 1: a valid entry from the start.
  std::uint64_t lastX = 0x3FF0000000000000u;
  std::uint64_t lastY = 0x3FF0000000000000u;
  double result = 1.0;
};
