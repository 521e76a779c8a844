// The two K maximiser deliverables loaded from the bundle and driven as a
// host drives them: answers and programs, chunks through the host command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// What one library must answer. The chunk is four bytes per parameter plus a 28-byte name, so
// chunkSize has to change along with numParams.
struct Deliverable {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams;
  VstInt32 numPrograms;
  VstInt32 chunkSize;
  const char* lastProgram;
};

// Seven parameters give 28 + 28 = 56 bytes, nine give 36 + 28 = 64.
const Deliverable kDeliverables[] = {
    {"K-Maximizer", "K-Maximizer", "Kmx8", 7, 7, 56, "VoiceOver"},
    {"K-VintageMaximizer", "K-Vintage Maximizer", "Kvm8", 9, 4, 64, "Hot Mastering"},
};

}  // namespace

TEST(KMaximizersHost, AnswersProgramsAndChunks) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    Rig rig(d.file);
    // Stops here if loading failed, since the calls below need a live effect.
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), d.name);
    EXPECT_EQ(rig.vst().getProductString(), d.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getUniqueIdText(), d.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), d.numParams);
    EXPECT_EQ(rig.effect()->numPrograms, d.numPrograms);
    EXPECT_EQ(rig.vst().getProgramName(), "Welcome...");
    int status = 0;
    // The host program loads the library again in its own process, so edits in the rig cannot
    // affect it. The quotes keep a path with spaces in one piece.
    const std::string info = runCommand(std::string(TARNWELL_HOST_PATH) + " info '" + libraryPath(d.file) + "'", status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("chunk size: " + std::to_string(d.chunkSize)), std::string::npos) << info;
    // Programs are numbered from 0, so the last of seven is "program 6: VoiceOver".
    EXPECT_NE(info.find("program " + std::to_string(d.numPrograms - 1) + ": " + d.lastProgram), std::string::npos)
        << info;
    const std::string trip =
        runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + libraryPath(d.file) + "' roundtrip", status);
    EXPECT_EQ(status, 0) << trip;
    EXPECT_NE(trip.find("round trip OK: " + std::to_string(d.chunkSize) + " bytes"), std::string::npos) << trip;
  }
}
