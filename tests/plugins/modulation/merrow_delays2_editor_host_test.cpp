// The Merrow Delays 2 editor through the host's headless editor command:
// clicks, drags and the chain-order menu reaching the host as parameters,
// and a preset saved through the dialog listed and loaded in the next session.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

std::string runHostEditor(const std::string& documents, const std::string& events, int& status) {
  return runBundleEditor("MerrowDelays2", documents, events, status);
}

}  // namespace

TEST(MerrowDelays2EditorHost, ClicksDragsAndMenuReachTheHost) {
  const struct {
    const char* events;
    const char* line;
  } rows[] = {
      {"--click 600,463", "parameter 1 Bypass: 0.000000 -> 1.000000 (On)"},
      {"--click 72,97", "parameter 2 Filter: 1.000000 -> 0.000000 (Off)"},
      {"--click 400,69", "parameter 25 InLoop: 0.000000 -> 1.000000 (On)"},
      {"--click 268,370", "parameter 19 DLY L-Tri: 0.000000 -> 1.000000 (On)"},
      {"--menu 29:5", "parameter 29 FX Mode: 0.000000 -> 1.000000 (5.0)"},
      {"--drag 358,370:0,-20", "parameter 24 DLY Feedback: "},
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

TEST(MerrowDelays2EditorHost, PresetSavedThroughTheDialogLoadsBack) {
  const TempFolder folderFolder;
  const std::string& folder = folderFolder.path();
  ASSERT_FALSE(folder.empty());
  int status = 0;
  const std::string saved = runHostEditor(folder, "--dialog ok:Alpha --drag 358,370:0,-20 --menu 32:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string feedback = parameterLine(saved, 24);
  ASSERT_FALSE(feedback.empty()) << saved;

  const std::string path = folder + "/Tarnwell/Plug-In Settings/Merrow Delays 2/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  ASSERT_EQ(bytes.size(), 156u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 4), "Alpha");

  const std::string loaded = runHostEditor(folder, "--menu 31:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 24), feedback);
}
