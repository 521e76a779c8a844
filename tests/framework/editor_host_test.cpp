// The framework test editor opened headless in tarnwell-host: presets saved
// through the dialog, listed, loaded back and stepped through, and the about
// menu reaching the system's document opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestFolder.h"
#include "WebAddresses.h"

namespace {

std::string effectPath(const char* name) { return std::string(TEST_EFFECTS_DIR) + "/" + name; }

ProcessResult runEditor(const char* effect, const TestFolder& docs, const std::vector<std::string>& events) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH, "editor", effectPath(effect), "--documents", docs.path(),
                                   "--png", docs.path() + "/shot.png"};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

// The report lines that are not about the snapshot or the parameters.
std::vector<std::string> reports(const ProcessResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : splitLines(r.out))
    if (line.compare(0, 6, "wrote ") != 0 && line.compare(0, 10, "parameter ") != 0) out.push_back(line);
  return out;
}

// The line reporting how parameter 1 ended up, or empty.
std::string gainLine(const ProcessResult& r) {
  for (const std::string& line : splitLines(r.out))
    if (line.compare(0, 17, "parameter 1 Gain:") == 0) return line;
  return "";
}

const char kDialog[] = "dialog \"Save Preset As\" Enter preset name: -> ";

}  // namespace

TEST(EditorHost, SecondGenerationSavesListsLoadsAndSteps) {
  TestFolder docs;
  const std::string folder = "Tarnwell/Plug-In Settings/Framework Gen2/";
  // N = 5: preset menu 6, save menu 7, about menu 10; next at (45, 124), previous at (20, 124).
  ProcessResult save = runEditor("EditorGen2.so", docs,
                                 {"--dialog", "ok:Alpha", "--drag", "30,40:0,-40", "--menu", "7:0", "--dialog",
                                  "ok:Beta", "--menu", "7:0", "--dialog", "cancel", "--menu", "7:0"});
  ASSERT_EQ(save.exitCode, 0) << save.err;
  EXPECT_EQ(reports(save), (std::vector<std::string>{std::string(kDialog) + "OK \"Alpha\"", "program \"Alpha\"",
                                                     std::string(kDialog) + "OK \"Beta\"", "program \"Beta\"",
                                                     std::string(kDialog) + "Cancel"}));
  EXPECT_EQ(docs.allFiles(), (std::vector<std::string>{folder + "Alpha.prg", folder + "Beta.prg", "shot.png"}));

  // A new session reads them back from the folder.
  ProcessResult load = runEditor("EditorGen2.so", docs,
                                 {"--menu", "6:1", "--click", "47,126", "--click", "47,126", "--click", "22,126",
                                  "--menu", "6:0", "--menu", "6:2"});
  ASSERT_EQ(load.exitCode, 0) << load.err;
  EXPECT_EQ(reports(load), (std::vector<std::string>{"program \"Alpha\"", "program \"Beta\"", "program \"Alpha\"",
                                                     "program \"Beta\"", "program \"Factory Setting\"",
                                                     "program \"Beta\""}));
  // Beta holds the gain the first session dragged the knob to.
  EXPECT_FALSE(gainLine(save).empty());
  EXPECT_EQ(gainLine(load), gainLine(save));

  // The menu lists the two presets and nothing more.
  ProcessResult beyond = runEditor("EditorGen2.so", docs, {"--menu", "6:3"});
  EXPECT_EQ(beyond.exitCode, 1);
  EXPECT_NE(beyond.err.find("no menu with tag 6 has an entry 3"), std::string::npos) << beyond.err;
}

TEST(EditorHost, AboutMenuReachesTheDocumentOpening) {
  TestFolder docs;
  ProcessResult r = runEditor("EditorGen2.so", docs,
                              {"--menu", "10:0", "--menu", "10:1", "--menu", "10:2", "--menu", "10:3", "--menu", "10:4"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(reports(r),
            (std::vector<std::string>{
                "message box \"About Framework Gen2\": Version 5.1r3 (08/2015)\\n\\nAudio plug-ins by Tarnwell. -> OK",
                std::string("open document ") + WebAddresses::get(WebPage::kHome),
                std::string("open document ") + WebAddresses::get(WebPage::kSupport),
                std::string("open document ") + WebAddresses::get(WebPage::kStore),
                std::string("open document ") + WebAddresses::get(WebPage::kUpdates)}));
}

TEST(EditorHost, FourthGenerationSavesIntoItsUserSectionAndAsksBeforeOverwriting) {
  TestFolder docs;
  const std::string user = "Tarnwell/Plug-In Settings/Framework Gen4/00-User Presets/";
  // N = 4: preset menu 5, save menu 6; the user section is 5000.
  ProcessResult r = runEditor("EditorGen4.so", docs,
                              {"--dialog", "ok:Vox 1", "--menu", "6:0", "--menu", "5:0", "--menu", "5000:0",
                               "--answer", "no", "--menu", "6:1", "--answer", "yes", "--menu", "6:1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string question =
      "message box \"Warning\": Are you sure you want to save/overwite the current preset to the User Presets "
      "Folder? -> ";
  EXPECT_EQ(reports(r), (std::vector<std::string>{std::string(kDialog) + "OK \"Vox 1\"", "program \"Vox 1\"",
                                                  "program \"Factory Setting\"", "program \"Vox 1\"", question + "No",
                                                  question + "Yes"}));
  EXPECT_EQ(docs.allFiles(), (std::vector<std::string>{user + "Vox 1.prg", "shot.png"}));
}
