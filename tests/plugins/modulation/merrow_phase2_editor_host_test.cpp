// The Merrow Phase 2 editor through the host's headless editor command:
// clicks and drags reaching the host as parameters, and a preset saved
// through the dialog listed and loaded in the next session.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

std::string runHostEditor(const std::string& documents, const std::string& events, int& status) {
  return runBundleEditor("MerrowPhase2", documents, events, status);
}

}  // namespace

TEST(MerrowPhase2EditorHost, ClicksAndDragsReachTheHost) {
  const struct {
    const char* events;
    const char* line;
  } rows[] = {
      {"--click 577,400", "parameter 1 Bypass: 0.000000 -> 1.000000 (On)"},
      {"--click 346,86", "parameter 2 LFO Sync: 0.000000 -> 1.000000 (On)"},
      {"--click 307,326", "parameter 12 Peak Limit: 0.000000 -> 1.000000 (On)"},
      {"--drag 243,260:0,-20", "parameter 7 Resonance: "},
      {"--drag 442,330:0,-20", "parameter 13 Overdrive: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.events);
    const TempFolder documentsFolder;
    const std::string& documents = documentsFolder.path();
    ASSERT_FALSE(documents.empty());
    int status = 0;
    const std::string output = runHostEditor(documents, row.events, status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(row.line), std::string::npos) << output;
  }
}

TEST(MerrowPhase2EditorHost, PresetSavedThroughTheDialogLoadsBack) {
  const TempFolder folderFolder;
  const std::string& folder = folderFolder.path();
  ASSERT_FALSE(folder.empty());
  int status = 0;
  const std::string saved = runHostEditor(folder, "--dialog ok:Alpha --drag 243,260:0,-20 --menu 19:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string resonance = parameterLine(saved, 7);
  ASSERT_FALSE(resonance.empty()) << saved;

  const std::string path = folder + "/Tarnwell/Plug-In Settings/Merrow Phase 2/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  ASSERT_EQ(bytes.size(), 104u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 4), "Alpha");

  const std::string loaded = runHostEditor(folder, "--menu 18:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 7), resonance);
}
