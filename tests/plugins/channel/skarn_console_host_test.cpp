// Skarn Console Strip through the project's host: answers, chunk size and
// round trip, garbled chunks and wild values, every rate with silence
// decaying cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../dynamics/SkarnRig.h"
#include "ProcessRunner.h"

using skarn_test::allFiniteAndNormal;
using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

const char* kFile = "SkarnConsoleStrip";

// Every stage in the path.
void activate(Rig& rig) {
  // These five are switches, which take 1 as on; the values that follow move levels and filters
  // off their defaults.
  for (VstInt32 k : {11, 15, 21, 22, 35}) rig.vst().setParameter(k, 1.f);
  rig.vst().setParameter(4, 0.2f);
  rig.vst().setParameter(5, 0.6f);
  rig.vst().setParameter(12, 0.7f);
  rig.vst().setParameter(16, 0.4f);
  rig.vst().setParameter(25, 0.9f);
  rig.vst().setParameter(31, 0.2f);
}

}  // namespace

TEST(SkarnConsoleHost, AnswersAndChunks) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Skarn Console Strip");
  EXPECT_EQ(rig.vst().getProductString(), "Skarn Console Strip");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Sst5");
  ASSERT_EQ(rig.vst().getNumParams(), 37);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  const char* names[4] = {"Internal Use", "Bypass", "Input Level", "Output Level"};
  for (VstInt32 k = 0; k < 4; ++k) EXPECT_EQ(rig.vst().getParameterName(k), names[k]);
  EXPECT_EQ(rig.vst().getParameterName(36), "Meter Mode");
  for (VstInt32 k = 0; k < 37; ++k) EXPECT_EQ(rig.vst().getParameterLabel(k), "") << k;
  EXPECT_EQ(rig.vst().getParameterDisplay(30), "2.20 KHz");

  activate(rig);
  // Taken after activate, so the chunk carries settings that a new instance does not have and a
  // load that did nothing would show.
  const std::vector<uint8_t> chunk = rig.vst().getChunk();
  ASSERT_EQ(chunk.size(), 184u);
  Rig target(kFile);
  ASSERT_TRUE(target.ok());
  ASSERT_TRUE(target.vst().setChunk(chunk));
  for (VstInt32 k = 0; k < 37; ++k) EXPECT_EQ(target.vst().getParameter(k), rig.vst().getParameter(k)) << k;
  const Stereo input = testSignal(8192);
  // Equal parameters alone would not prove that the loaded values reached the stages; identical
  // audio from two instances, both starting from rest, does.
  const Stereo a = rig.run(input, 512), b = target.run(input, 512);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

TEST(SkarnConsoleHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Stereo input = testSignal(8192);
  std::vector<uint8_t> chunk;
  {
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    chunk = rig.vst().getChunk();
  }
  for (float g : {nan, inf, -inf, 1e30f, -5.f}) {
    std::vector<uint8_t> bad = chunk;
    // Overwrites the bytes from 36 on and keeps the start intact. (184 - 36) / 4 = 37, as many
    // floats as there are parameters.
    for (size_t at = 36; at + 4 <= bad.size(); at += 4) std::memcpy(&bad[at], &g, 4);
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    rig.vst().setChunk(bad);
    for (VstInt32 k = 0; k < 37; ++k) {
      const float v = rig.vst().getParameter(k);
      // A NaN fails both comparisons, so this also catches one that slipped through.
      EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
    }
    // Parameter 1 is the bypass. A garbled value may have turned it on, and the run would then
    // merely copy the input instead of exercising the stages.
    rig.vst().setParameter(1, 0.f);
    EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << g;
  }
  // One chunk is far too short and one is 9 bytes too long. Whether the load is accepted is not
  // checked, just that the output stays finite.
  for (std::vector<uint8_t> bad : {std::vector<uint8_t>(3, 0xff), std::vector<uint8_t>(chunk.size() + 9, 0x7f)}) {
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    rig.vst().setChunk(bad);
    EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
  }
  for (float v : {nan, inf, -inf, 7.f, -3.f}) {
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    for (VstInt32 k = 0; k < 37; ++k) rig.vst().setParameter(k, v);
    for (VstInt32 k = 0; k < 37; ++k) {
      const float x = rig.vst().getParameter(k);
      EXPECT_TRUE(x >= 0.f && x <= 1.f) << k << " " << x;
      EXPECT_FALSE(rig.vst().getParameterDisplay(k).empty() && k != 0) << k;
    }
    rig.vst().setParameter(1, 0.f);
    EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << v;
  }
}

TEST(SkarnConsoleHost, EveryRateRunsAndSilenceDecaysCleanly) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    activate(rig);
    const Stereo loud = skarn_test::sine((size_t)rate / 4, 997.0, 1.0, rate);
    const Stereo a = rig.run(loud, 512);
    EXPECT_TRUE(allFiniteAndNormal(a));
    EXPECT_GT(skarn_test::rms(a.left, 0, a.size()), 0.05);
    // Numbers 43 and 46 lie past the 37 parameters the host knows, so they are read raw; both must
    // have risen after the loud sine.
    EXPECT_GT(rig.rawParameter(43), 0.f);
    EXPECT_GT(rig.rawParameter(46), 0.f);
    // The same instance goes on, so these three seconds hold the decay of whatever the sine left
    // in the stages.
    const Stereo b = rig.run(Stereo((size_t)rate * 3), 512);
    EXPECT_TRUE(allFiniteAndNormal(b));
    EXPECT_LT(std::fabs(b.left.back()), 1e-6f);
    EXPECT_LT(std::fabs(b.right.back()), 1e-6f);
  }
}
