// The three K dynamics deliverables loaded from the bundle as a host loads
// them: identifiers, programs, chunks through the host, and the editor
// rendered from the built skin.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// Checks the three K plugins as built libraries. One table of expected values feeds both tests:
// the first loads a library through Rig and queries it as a VST host would, and both also start
// the separate host program and judge its exit status and output. A failing row is named by
// SCOPED_TRACE.
struct KProduct {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams, numPrograms;
  const char* firstFactoryProgram;
};

// The order matters: the editor test pairs these rows by index with its own list of widths.
const KProduct kKProducts[] = {
    {"K-Compressor", "K-Compressor", "Kcm8", 11, 16, "Ac Guitar 1"},
    {"K-GateExpander", "K-Gate Expander", "Kgx8", 9, 5, "Gentle Vocal Gate"},
    {"K-VintageCompressor", "K-Vintage Compressor", "Kvc8", 33, 7, "Final Master"},
};

}  // namespace

TEST(KHost, IdentifiersProgramsAndChunks) {
  for (const KProduct& p : kKProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    VstHost& h = rig.vst();
    EXPECT_EQ(h.getEffectName(), p.name);
    EXPECT_EQ(h.getProductString(), p.name);
    EXPECT_EQ(h.getVendorString(), "Tarnwell");
    EXPECT_EQ(h.getUniqueIdText(), p.uniqueId);
    EXPECT_EQ(h.getNumParams(), p.numParams);
    EXPECT_EQ(h.getNumPrograms(), p.numPrograms);
    EXPECT_EQ(h.getProgramNameIndexed(0), "Welcome...");
    EXPECT_EQ(h.getProgramNameIndexed(1), p.firstFactoryProgram);
    const std::vector<uint8_t> chunk = h.getChunk();
    // One four-byte float per parameter plus 28 further bytes, so 11, 9 and 33 parameters give 72,
    // 64 and 160 bytes.
    EXPECT_EQ(chunk.size(), (size_t)(4 * p.numParams + 28));
    EXPECT_TRUE(h.setChunk(chunk));
    EXPECT_EQ(h.getChunk(), chunk);
    int status = 0;
    const std::string out =
        runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + libraryPath(p.file) + "' roundtrip", status);
    EXPECT_EQ(status, 0) << out;
  }
}

TEST(KHost, EditorRendersFromTheBuiltSkin) {
  const int widths[] = {628, 628, 726};
  for (size_t k = 0; k < 3; ++k) {
    const KProduct& p = kKProducts[k];
    SCOPED_TRACE(p.name);
    const std::string png = testing::TempDir() + "/" + p.file + ".png";
    int status = 0;
    const std::string output = runCommand(
        std::string(TARNWELL_HOST_PATH) + " editor '" + libraryPath(p.file) + "' --png '" + png + "' --idle 100",
        status);
    EXPECT_EQ(status, 0) << output;
    // Only the width is checked, and the opening parenthesis anchors it: "(628x" cannot match
    // inside a longer number such as 1628x.
    EXPECT_NE(output.find("(" + std::to_string(widths[k]) + "x"), std::string::npos) << output;
  }
}
