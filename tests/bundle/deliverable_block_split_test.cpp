// Every deliverable gives the same output, to the bit, however a host splits
// the signal into blocks: at its defaults and with every stage engaged, or,
// where settings move once a block, with them held still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "VstHost.h"

using deliverables::Row;

namespace {

// Renders one fixed test signal through a plug-in at several block sizes and demands bit-identical
// output. The run at the largest block is the reference, and each smaller size is compared with it
// under the same settings. Each render loads and opens its own host, so no filter, delay or
// parameter state carries over from one run to the next. The signal is computed without any
// outside source of randomness, so a mismatch can be reproduced.
constexpr double kRate = 44100.0;
// Serves as both the block size announced to the plug-in and the reference block, so no tested
// block may be larger.
constexpr VstInt32 kLargest = 4096;

struct Stereo {
  std::vector<float> left, right;
};

// Two tones swelling from near silence to loud, with a little noise, so that
// gates close and open and every detector works.
Stereo program(size_t frames) {
  Stereo s{std::vector<float>(frames), std::vector<float>(frames)};
  uint32_t noise = 12345;
  for (size_t n = 0; n < frames; ++n) {
    const double t = n / kRate;
    // The bracket runs from 0 to 1 and cubing it lengthens the quiet part: the signal starts at
    // 0.9 * 0.125 = 0.1125 and peaks at 0.9.
    const double swell = 0.9 * std::pow(0.5 + 0.5 * std::sin(2 * M_PI * 2.1 * t), 3);
    // Unsigned arithmetic wraps at 32 bits, giving the same noise sequence on every call. The top
    // 24 bits scale to 0..1, so hiss stays within +-0.002.
    noise = noise * 1664525u + 1013904223u;
    const double hiss = 0.004 * ((noise >> 8) / double(1 << 24) - 0.5);
    s.left[n] = (float)(swell * std::sin(2 * M_PI * 220 * t) + hiss);
    s.right[n] = (float)(swell * 0.7 * std::sin(2 * M_PI * 5300 * t + 0.5) - hiss);
  }
  return s;
}

enum class Settings { kDefaults, kEngaged, kStill };

Stereo run(const Row& r, Settings settings, const Stereo& input, VstInt32 block) {
  VstHost host;
  std::string error;
  EXPECT_TRUE(host.load(deliverables::libraryPath(r), error)) << error;
  // EXPECT_TRUE does not end the function, so a failed load returns empty channels here, which the
  // caller's size check turns into a stop.
  if (!host.getEffect()) return {};
  host.open();
  host.setSampleRate(kRate);
  host.setBlockSize(kLargest);
  host.resume();
  const auto values = settings == Settings::kEngaged ? deliverables::engagedSettings(r)
                      : settings == Settings::kStill ? deliverables::stillSettings(r)
                                                     : std::vector<std::pair<int, float>>{};
  // Settings go in after resume and before the first block, at the same point for every block
  // size, so any smoothing starts from the same frame.
  for (const auto& [index, value] : values) host.setParameter(index, value);
  Stereo out{std::vector<float>(input.left.size()), std::vector<float>(input.left.size())};
  for (size_t at = 0; at < input.left.size(); at += block) {
    // The last block may be short: 30000 frames in blocks of 4096 make seven full blocks and one
    // of 1328.
    const VstInt32 frames = (VstInt32)std::min<size_t>(block, input.left.size() - at);
    float* in[2] = {const_cast<float*>(&input.left[at]), const_cast<float*>(&input.right[at])};
    float* o[2] = {&out.left[at], &out.right[at]};
    host.process(in, o, frames);
  }
  return out;
}

class BlockSplit : public ::testing::TestWithParam<Row> {};

TEST_P(BlockSplit, EveryBlockSizeGivesTheSameOutput) {
  const Row& r = GetParam();
  const Stereo input = program(30000);
  // A row flagged for still settings is run only that way, since its moving settings would depend
  // on where blocks begin.
  const std::vector<Settings> runs = r.stillSettings ? std::vector<Settings>{Settings::kStill}
                                                     : std::vector<Settings>{Settings::kDefaults, Settings::kEngaged};
  for (Settings settings : runs) {
    const bool engaged = settings != Settings::kDefaults;
    SCOPED_TRACE(settings == Settings::kDefaults ? "defaults" : engaged ? "engaged" : "still");
    const Stereo reference = run(r, settings, input, kLargest);
    ASSERT_EQ(reference.left.size(), input.left.size());
    // The settings change the signal.
    if (engaged) {
      // A plug-in that merely passed its input through would match at every block size and prove
      // nothing; a change in either channel is enough.
      EXPECT_TRUE(reference.left != input.left || reference.right != input.right);
    }
    // 64 and 512 divide 4096, so their boundaries include the reference's; 3, 7, 37, 333 and 1000
    // drift against them, and 1 puts a boundary at every frame.
    for (VstInt32 block : {1, 3, 7, 37, 64, 333, 512, 1000}) {
      const Stereo out = run(r, settings, input, block);
      EXPECT_EQ(out.left, reference.left) << block;
      EXPECT_EQ(out.right, reference.right) << block;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, BlockSplit, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
