// The two K maximiser deliverables loaded from the bundle and driven as a
// host drives them: answers and programs, chunks through the host command,
// a non-finite input sample, and the stand-in AAX host's description.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

struct Deliverable {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams;
  VstInt32 numPrograms;
  VstInt32 chunkSize;
  const char* lastProgram;
};

const Deliverable kDeliverables[] = {
    {"K-Maximizer", "K-Maximizer", "Kmx8", 7, 7, 56, "VoiceOver"},
    {"K-VintageMaximizer", "K-Vintage Maximizer", "Kvm8", 9, 4, 64, "Hot Mastering"},
};

}  // namespace

TEST(KMaximizersHost, AnswersProgramsAndChunks) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    Rig rig(d.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), d.name);
    EXPECT_EQ(rig.vst().getProductString(), d.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getUniqueIdText(), d.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), d.numParams);
    EXPECT_EQ(rig.effect()->numPrograms, d.numPrograms);
    EXPECT_EQ(rig.vst().getProgramName(), "Welcome...");
    int status = 0;
    const std::string info = runCommand(std::string(TARNWELL_HOST_PATH) + " info '" + libraryPath(d.file) + "'", status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("chunk size: " + std::to_string(d.chunkSize)), std::string::npos) << info;
    EXPECT_NE(info.find("program " + std::to_string(d.numPrograms - 1) + ": " + d.lastProgram), std::string::npos)
        << info;
    const std::string trip =
        runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + libraryPath(d.file) + "' roundtrip", status);
    EXPECT_EQ(status, 0) << trip;
    EXPECT_NE(trip.find("round trip OK: " + std::to_string(d.chunkSize) + " bytes"), std::string::npos) << trip;
  }
}

// One NaN or infinite input sample leaves the output as if it had been
// silence: nothing of it stays in the filters, the delay or the meters.
TEST(KMaximizersHost, NonFiniteSampleDoesNotLatch) {
  for (const Deliverable& d : kDeliverables) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(testing::Message() << d.name << " " << bad);
      Stereo in = sine(22050, 300.0, 0.3);
      Stereo zeroed = in;
      in.left[1000] = in.right[1000] = bad;
      zeroed.left[1000] = zeroed.right[1000] = 0.f;
      Rig withBad(d.file), withZero(d.file);
      ASSERT_TRUE(withBad.ok() && withZero.ok());
      const Stereo got = withBad.run(in, 512);
      const Stereo expected = withZero.run(zeroed, 512);
      EXPECT_TRUE(allFiniteAndNormal(got));
      for (size_t n = 0; n < got.size(); n += 7) ASSERT_NEAR(got.left[n], expected.left[n], 1e-6) << n;
      EXPECT_GT(rms(got.left, 11025, 22050), 0.1);
    }
  }
}
