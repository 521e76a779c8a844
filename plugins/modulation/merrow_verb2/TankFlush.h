// Zero for a value whose exponent bits are all zero (zero or denormal), so
// the tank's recirculating states never run on denormals.
#pragma once

#include <cstdint>
#include <cstring>

inline float flushTankValue(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x7f800000u) == 0 ? 0.f : v;
}
