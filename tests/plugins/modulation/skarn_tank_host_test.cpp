// Skarn Tank Delay's deliverable through the project's host: the chunk round
// trip, what the info table shows, a click on the Color switch and a preset
// saved through the editor's dialog that a new session lists and loads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnTankDelay.so";

std::string editor(const std::string& folder, const std::string& events, int& status) {
  return runBundleEditor("SkarnTankDelay", folder, events, status);
}

}  // namespace

TEST(SkarnTankHost, ChunkRoundTripsAndInfoShowsTheTable) {
  int status = 0;
  const std::string trip = runHostCommand("chunk '" + kPlugin + "' roundtrip", status);
  EXPECT_EQ(status, 0) << trip;
  const std::string info = runHostCommand("info '" + kPlugin + "'", status);
  ASSERT_EQ(status, 0) << info;
  const char* lines[] = {"unique ID: Stk5",
                         "parameters: 10",
                         "chunk size: 76",
                         "program 0: Factory Setting",
                         "param 2: Echo Mode = Mode : Delay",
                         "param 7: Color = Color : 1977",
                         "param 3: Input Level = 0.00 dB",
                         "param 6: Flutter = 2.00 "};
  for (const char* line : lines) EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}

TEST(SkarnTankHost, ColourClickAndPresetRoundTrip) {
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string& folder = temp.path();
  int status = 0;
  const std::string click = editor(folder, "--click 450,49 --idle 100", status);
  EXPECT_EQ(status, 0) << click;
  EXPECT_NE(click.find("parameter 7 Color: 0.333333 -> 1.000000 (Color : 2007)"), std::string::npos) << click;

  // Drag the Mix knob, then "Save New Preset As..." with the name typed.
  const std::string saved = editor(folder, "--dialog ok:Alpha --drag 535,77:0,-30 --menu 12:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string mix = parameterLine(saved, 8);
  ASSERT_FALSE(mix.empty()) << saved;
  const std::string path = std::string(folder) + "/Tarnwell/Plug-In Settings/Skarn Tank Delay/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  EXPECT_EQ(bytes.size(), 76u);

  const std::string loaded = editor(folder, "--menu 11:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 8), mix);
}
