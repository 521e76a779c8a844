// Skarn Tempo Delay's editor through the project's host: a click on the Sync
// button, and a preset saved through the editor's dialog that a new session
// lists and loads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnTempoDelay.so";

std::string editor(const std::string& folder, const std::string& events, int& status) {
  return runBundleEditor("SkarnTempoDelay", folder, events, status);
}

}  // namespace

TEST(SkarnTempoDelayEditorHost, SyncClickAndPresetRoundTrip) {
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string& folder = temp.path();
  int status = 0;
  const std::string click = editor(folder, "--click 94,72 --idle 100", status);
  EXPECT_EQ(status, 0) << click;
  EXPECT_NE(click.find("parameter 3 Sync: 0.000000 -> 1.000000 (On)"), std::string::npos) << click;

  // Drag the Feedback knob, then "Save New Preset As..." with the name typed.
  const std::string saved = editor(folder, "--dialog ok:Alpha --drag 566,90:0,-40 --menu 30:0", status);
  ASSERT_EQ(status, 0) << saved;
  EXPECT_NE(saved.find("program \"Alpha\""), std::string::npos) << saved;
  const std::string feedback = parameterLine(saved, 23);
  ASSERT_FALSE(feedback.empty()) << saved;
  const std::string path = std::string(folder) + "/Tarnwell/Plug-In Settings/Skarn Tempo Delay/Alpha.prg";
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  std::vector<unsigned char> bytes(1024);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  EXPECT_EQ(bytes.size(), 148u);

  const std::string loaded = editor(folder, "--menu 29:1", status);
  ASSERT_EQ(status, 0) << loaded;
  EXPECT_NE(loaded.find("program \"Alpha\""), std::string::npos) << loaded;
  EXPECT_EQ(parameterLine(loaded, 23), feedback);
}
