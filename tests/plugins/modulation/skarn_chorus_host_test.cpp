// The Skarn Chorus deliverable loaded from the bundle and driven as a host
// drives it: answers and texts, chunk round trip, garbled chunks and wild
// values, and rates with an exact bypass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

const char* const kFile = "SkarnChorus";

// Two separate instances are needed: the source is changed and saved, and the target, still at its
// starting values, must take over the state from the bytes alone.
TEST(SkarnChorusHost, AnswersTextsAndChunkRoundTrip) {
  Rig source(kFile), target(kFile);
  ASSERT_TRUE(source.ok() && target.ok());
  EXPECT_EQ(source.vst().getEffectName(), "Skarn Chorus");
  EXPECT_EQ(source.vst().getUniqueIdText(), "Sco5");
  ASSERT_EQ(source.vst().getNumParams(), 33);
  EXPECT_EQ(source.vst().getNumPrograms(), 1);
  EXPECT_EQ(source.vst().getProgramName(), "Factory Setting");
  EXPECT_EQ(source.effect()->initialDelay, 0);
  EXPECT_EQ(source.vst().getParameterName(25), "PannerIn");
  EXPECT_EQ(source.vst().getParameterDisplay(28), "Triangle");
  EXPECT_EQ(source.vst().getParameterDisplay(16), "-63.0 %");
  source.vst().setParameter(11, 0.9f);
  source.vst().setParameter(20, 0.5f);
  const std::vector<uint8_t> saved = source.vst().getChunk();
  // 36 bytes of header followed by one 4-byte float for each of the 33 parameters: 36 + 4 * 33 =
  // 168.
  ASSERT_EQ(saved.size(), 168u);
  // A fresh effect's record was never stamped: tag 0, the bank's own name.
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), std::string(4, '\0'));
  EXPECT_STREQ(reinterpret_cast<const char*>(saved.data() + 4), "Untitled");
  ASSERT_TRUE(target.vst().setChunk(saved));
  // Saving again must give the same bytes, so this covers the header and all 33 values, not just
  // the two parameters read below.
  EXPECT_EQ(target.vst().getChunk(), saved);
  EXPECT_FLOAT_EQ(target.vst().getParameter(11), 0.9f);
  EXPECT_EQ(target.vst().getParameterDisplay(20), "Square");
}

TEST(SkarnChorusHost, GarbledChunksAndWildValuesStayInRange) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  std::vector<uint8_t> garbled = rig.vst().getChunk();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Byte 36 + 4 * 10 = 76 is where the float in slot 10 starts, so one stored value turns NaN
  // while the chunk keeps its valid size.
  std::memcpy(&garbled[36 + 4 * 10], &nan, 4);
  rig.vst().setChunk(garbled);
  // One chunk is cut off inside the header and the next is longer than 168 bytes, with every float
  // a NaN. The return values are left open; what counts is the state left behind.
  rig.vst().setChunk(std::vector<uint8_t>(garbled.begin(), garbled.begin() + 10));
  rig.vst().setChunk(std::vector<uint8_t>(400, 0xff));
  const float wild[] = {nan, -5.f, 7.f, std::numeric_limits<float>::infinity()};
  for (float v : wild)
    for (VstInt32 k : {2, 10, 12, 16, 26}) rig.vst().setParameter(k, v);
  // The valid indices are 0 to 32, so these two calls fall just outside either end.
  rig.vst().setParameter(-1, 0.5f);
  rig.vst().setParameter(33, 0.5f);
  for (VstInt32 k = 0; k < 33; ++k) {
    const float x = rig.vst().getParameter(k);
    // A NaN fails both comparisons, so this also catches values that are not numbers.
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << k;
  }
  const Stereo out = rig.run(testSignal(8192), 512);
  EXPECT_TRUE(skarn_test::allFiniteAndNormal(out));
}

TEST(SkarnChorusHost, RatesRunAndBypassIsExact) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    const Stereo in = testSignal(16384, rate);
    const Stereo wet = rig.run(in, 441);
    EXPECT_TRUE(skarn_test::allFiniteAndNormal(wet)) << rate;
    double diff = 0.0;
    for (size_t n = 0; n < in.size(); ++n) diff += std::fabs(wet.left[n] - in.left[n]);
    // The processed signal must clearly differ from the input, otherwise the bypass comparison
    // below would prove nothing.
    EXPECT_GT(diff, 1.0) << rate;
    rig.vst().setParameter(1, 1.f);
    rig.run(in, 441);  // the crossfade block
    // Compared for exact equality, without a tolerance, and only from the second run after the
    // switch, since the first still holds the fade.
    const Stereo dry = rig.run(in, 441);
    EXPECT_EQ(dry.left, in.left) << rate;
    EXPECT_EQ(dry.right, in.right) << rate;
  }
}

}  // namespace
