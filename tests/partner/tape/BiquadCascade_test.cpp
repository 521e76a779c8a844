// The stereo cascade is tickBiquad stage by stage, last stage first, bit
// for bit: same samples out and same state left, for cascades shorter and
// longer than one group, over any split of the run.
#include "BiquadCascade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(BiquadCascade, IsTheSampleStepStageByStageBitForBit) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> sample(-1.2f, 1.2f);
  const float rate = 44100.f;
  for (int stages : {1, 3, 8, 11}) {
    std::vector<BiquadFilter> reference(2 * stages);
    for (int s = 0; s < stages; ++s)
      for (int c = 0; c < 2; ++c) {
        BiquadFilter& f = reference[2 * s + c];
        const float frequency = 40.f * float(s + 1) * (c ? 1.7f : 1.f);
        switch (s % 4) {
          case 0: designHighPass(f, frequency, 2.f, rate); break;
          case 1: designPeaking(f, frequency * 10.f, 6.f - 3.f * s, 1.f, rate); break;
          case 2: designHighShelf(f, 6000.f, -8.f, 1.f, rate); break;
          default: designLowPass(f, 15000.f - 300.f * s, 1.f, rate); break;
        }
      }
    std::vector<BiquadFilter> cascade = reference;
    // Loud noise, then silence long enough for the states to flush to 0.
    std::vector<float> left(3000), right(3000);
    for (size_t i = 0; i < 1000; ++i) left[i] = sample(random), right[i] = sample(random);
    std::vector<float> expectedLeft = left, expectedRight = right;
    for (size_t i = 0; i < left.size(); ++i)
      for (int s = stages - 1; s >= 0; --s) {
        expectedLeft[i] = tickBiquad(reference[2 * s], expectedLeft[i]);
        expectedRight[i] = tickBiquad(reference[2 * s + 1], expectedRight[i]);
      }
    size_t at = 0;
    for (int n : {1, 0, 37, 512, 700, 5000}) {
      const int take = (int)std::min<size_t>(n, left.size() - at);
      tickBiquadCascadeStereo(cascade.data(), stages, &left[at], &right[at], take);
      at += take;
    }
    ASSERT_EQ(at, left.size());
    EXPECT_EQ(0, std::memcmp(left.data(), expectedLeft.data(), left.size() * sizeof(float))) << stages;
    EXPECT_EQ(0, std::memcmp(right.data(), expectedRight.data(), right.size() * sizeof(float))) << stages;
    EXPECT_EQ(0, std::memcmp(cascade.data(), reference.data(), cascade.size() * sizeof(BiquadFilter))) << stages;
  }
}

}  // namespace
