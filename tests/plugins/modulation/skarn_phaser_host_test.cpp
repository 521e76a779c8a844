// Skarn Phaser's deliverable through the project's host: the chunk round
// trip, a click on the wave button and a preset saved through the editor's
// dialog that a new session lists and loads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnPhaser.so";

std::string editor(const std::string& folder, const std::string& events, int& status) {
  return runBundleEditor("SkarnPhaser", folder, events, status);
}

}  // namespace

TEST(SkarnPhaserHost, ChunkRoundTripsAndInfoShowsTheTable) {
  int status = 0;
  const std::string trip = runHostCommand("chunk '" + kPlugin + "' roundtrip", status);
  EXPECT_EQ(status, 0) << trip;
  const std::string info = runHostCommand("info '" + kPlugin + "'", status);
  ASSERT_EQ(status, 0) << info;
  const char* lines[] = {"unique ID: Sfs5", "parameters: 13", "chunk size: 88", "param 4: Wave = Triangle",
                         "param 5: Stage = Stage : 8", "param 2: Rate = 2.0 "};
  for (const char* line : lines) EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}

TEST(SkarnPhaserHost, WaveClickAndPresetRoundTrip) {
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string& folder = temp.path();
  int status = 0;
  const std::string click = editor(folder, "--click 209,224 --idle 100", status);
  EXPECT_EQ(status, 0) << click;
  EXPECT_NE(click.find("parameter 4 Wave: 0.250100 -> 0.500100 (Square)"), std::string::npos) << click;

  // Drag the Mix knob, then "Save New Preset As..." with the name typed.
  const std::string saved = editor(folder, "--dialog ok:Alpha --drag 527,152:0,-40 --menu 15:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string mix = parameterLine(saved, 9);
  ASSERT_FALSE(mix.empty()) << saved;
  const std::string path = std::string(folder) + "/Tarnwell/Plug-In Settings/Skarn Phaser/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  EXPECT_EQ(bytes.size(), 88u);

  const std::string loaded = editor(folder, "--menu 14:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 9), mix);
}
