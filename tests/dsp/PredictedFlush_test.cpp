// The predicted flush against the flush pair, bit for bit: every float of
// the binades around the threshold exhaustively, and a stride through all
// the others, NaN and the infinities included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PredictedFlush.h"

namespace {

uint32_t bitsOf(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

float floatOf(uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Counts the patterns in [from, to) stepped by stride whose two forms differ.
uint64_t differences(uint32_t from, uint32_t to, uint32_t stride) {
  uint64_t count = 0;
  for (uint64_t b = from; b < to; b += stride) {
    const float v = floatOf((uint32_t)b);
    if (bitsOf(flushDenormalPredicted(v)) != bitsOf(flushDenormal(v))) ++count;
  }
  return count;
}

}  // namespace

TEST(PredictedFlush, GivesTheFlushPairsBitsNearTheThreshold) {
  // Exponents 2^-40 .. 2^-28 of both signs, every mantissa.
  const uint32_t low = (uint32_t)(127 - 40) << 23, high = (uint32_t)(127 - 28) << 23;
  EXPECT_EQ(differences(low, high, 1), 0u);
  EXPECT_EQ(differences(low | 0x80000000u, high | 0x80000000u, 1), 0u);
  // The threshold itself is a value the pair gives back unchanged.
  EXPECT_EQ(flushDenormal(kFlushUnchangedFrom), kFlushUnchangedFrom);
  EXPECT_EQ(flushDenormal(-kFlushUnchangedFrom), -kFlushUnchangedFrom);
  // Far below, the pair rounds to zero, and so does the predicted form.
  EXPECT_EQ(flushDenormalPredicted(1e-30f), 0.f);
  EXPECT_EQ(flushDenormalPredicted(-1e-30f), 0.f);
}

TEST(PredictedFlush, GivesTheFlushPairsBitsEverywhere) {
  // A prime stride reaches every exponent and many mantissas; the patterns
  // of NaN, the infinities, zeros and denormals are checked one by one.
  EXPECT_EQ(differences(0, 0xffffffffu, 4099), 0u);
  for (uint32_t b : {0u, 0x80000000u, 1u, 0x807fffffu, 0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00001u,
                     0x7f7fffffu, 0x00800000u}) {
    const float v = floatOf(b);
    EXPECT_EQ(bitsOf(flushDenormalPredicted(v)), bitsOf(flushDenormal(v))) << std::hex << b;
  }
}
