// Meter laws the Pollard plug-ins share: per-sample fall factors, the peak
// hold-and-fall step and the shapes the editor's meters are fed with.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

// 10^(1/40), the meters' top reserve.
constexpr double kPollardMeterScale = 1.0592537251772889;  // exp(0.05756462732485114)

// Takes a level down by a factor of ten in seconds at rate.
inline double pollardFallFactor(int rate, double seconds) { return 1.0 / std::pow(10.0, 1.0 / (rate * seconds)); }

// A falling level below the smallest normal float becomes 0: the fall
// factor is so close to 1 that a denormal level would otherwise round back
// to itself and stay, slowing every sample after it.
inline float pollardFallen(float level, double fall) {
  const float fallen = (float)(level * fall);
  return std::fabs(fallen) < FLT_MIN ? 0.f : fallen;
}

// The smallest level pollardFallen keeps above 0 at this fall: the fallen
// value grows with the level, so a level of at least +0 falls to 0 exactly
// when it lies below the floor. Found by halving over the float encodings.
inline float pollardFallFloor(double fall) {
  auto kept = [fall](uint32_t bits) {
    float level;
    std::memcpy(&level, &bits, sizeof level);
    return pollardFallen(level, fall) != 0.f;
  };
  uint32_t low = 0, high = 0x7f800000u;  // +inf
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (kept(mid))
      high = mid;
    else
      low = mid + 1;
  }
  float floor;
  std::memcpy(&floor, &low, sizeof floor);
  return floor;
}

// A louder value becomes the level; otherwise the level falls.
inline void pollardMeterStep(float& level, float value, double fall) {
  if (value > level)
    level = value;
  else
    level = pollardFallen(level, fall);
}

// Over lamps: a sample of full scale or more sets the level, anything below
// lets it fall.
inline void pollardOverStep(float& level, float value, double fall) {
  if (value >= 1.0f)
    level = value;
  else
    level = pollardFallen(level, fall);
}

inline float pollardPeakShape(float level) { return (float)(std::pow(level, 0.24f) * kPollardMeterScale); }

inline float pollardReductionShape(float level) {
  return (float)(std::pow(level * 1.025f, 1.85f) * kPollardMeterScale);
}

// The input sample the chains start from: far-below-audible values rounded
// to 0, and a non-finite sample taken as silence so that no filter state
// is poisoned by it.
inline float pollardInput(float x) {
  if (!std::isfinite(x)) return 0.f;
  return (x + 1e-18f) - 1e-18f;
}
