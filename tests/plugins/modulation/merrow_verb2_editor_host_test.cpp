// The Merrow Verb 2 editor through the host's headless editor command:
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
  return runBundleEditor("MerrowVerb2", documents, events, status);
}

}  // namespace

TEST(MerrowVerb2EditorHost, ClicksAndDragsReachTheHost) {
  const struct {
    const char* events;
    const char* line;
  } rows[] = {
      {"--click 576,405", "parameter 1 Bypass: 0.000000 -> 1.000000 (On)"},
      {"--click 58,96", "parameter 2 EQ-OnOff: 1.000000 -> 0.000000 (Off)"},
      {"--click 419,107", "parameter 6 EQ-Post: 0.000000 -> 1.000000 (On)"},
      {"--click 58,306", "parameter 12 Filters-OnOff: 1.000000 -> 0.000000 (Off)"},
      {"--drag 255,210:0,-20", "parameter 9 Reverb Time: "},
      {"--drag 112,329:0,-20", "parameter 13 HPF: "},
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

TEST(MerrowVerb2EditorHost, PresetSavedThroughTheDialogLoadsBack) {
  const TempFolder folderFolder;
  const std::string& folder = folderFolder.path();
  ASSERT_FALSE(folder.empty());
  int status = 0;
  const std::string saved = runHostEditor(folder, "--dialog ok:Alpha --drag 255,210:0,-20 --menu 22:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string time = parameterLine(saved, 9);
  ASSERT_FALSE(time.empty()) << saved;

  const std::string path = folder + "/Tarnwell/Plug-In Settings/Merrow Verb 2/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  ASSERT_EQ(bytes.size(), 116u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 4), "Alpha");

  const std::string loaded = runHostEditor(folder, "--menu 21:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 9), time);
}
