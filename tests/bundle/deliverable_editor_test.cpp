// Every deliverable's editor through the host's headless editor command: a
// click on the table's control reaches the host as automation, and a preset
// saved through the dialog after a drag lands in the product's settings
// folder as one record, which the next session lists and loads back with the
// dragged value.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Deliverables.h"
#include "ProcessRunner.h"
#include "TempFolder.h"

using deliverables::Row;

namespace {

ProcessResult editor(const Row& r, const std::string& documents, const std::vector<std::string>& events) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH, "editor",  deliverables::libraryPath(r), "--documents",
                                   documents,          "--png",   documents + "/shot.png"};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

// The last line the host printed for a change of the parameter at index.
std::string lastChange(const std::string& output, int index) {
  const std::string prefix = "parameter " + std::to_string(index) + " ";
  std::string last;
  for (const std::string& line : splitLines(output))
    if (line.rfind(prefix, 0) == 0) last = line;
  return last;
}

// What a change line says the value became.
std::string becomes(const std::string& line) {
  const size_t arrow = line.find("-> ");
  return arrow == std::string::npos ? "" : line.substr(arrow + 3);
}

template <typename Keep>
std::vector<Row> rowsWith(Keep keep) {
  std::vector<Row> kept;
  for (const Row& r : deliverables::rows())
    if (keep(r)) kept.push_back(r);
  return kept;
}

std::string nameOf(const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); }

class EditorClick : public ::testing::TestWithParam<Row> {};

TEST_P(EditorClick, ReachesTheHost) {
  const Row& r = GetParam();
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const ProcessResult run =
      editor(r, temp.path(), {"--click", std::to_string(r.click.x) + "," + std::to_string(r.click.y), "--idle", "100"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string line = "parameter " + std::to_string(r.click.index) + " " + r.click.change;
  EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

// The first-generation plug-ins have no preset menu (their host keeps their
// programs), and the legacy ones save program files through a file dialog.
class EditorPreset : public ::testing::TestWithParam<Row> {};

TEST_P(EditorPreset, SavedThroughTheDialogLoadsBack) {
  const Row& r = GetParam();
  ASSERT_NE(r.drag.gesture, nullptr);
  const TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const std::string& folder = temp.path();
  const ProcessResult saved =
      editor(r, folder, {"--dialog", "ok:Alpha", "--drag", r.drag.gesture, "--menu", r.menus.save});
  ASSERT_EQ(saved.exitCode, 0) << saved.out << saved.err;
  EXPECT_NE(saved.out.find("program \"Alpha\""), std::string::npos) << saved.out;
  const std::string dragged = lastChange(saved.out, r.drag.index);
  ASSERT_FALSE(becomes(dragged).empty()) << saved.out;

  const std::string path = folder + "/Tarnwell/Plug-In Settings/" + r.product + "/" + r.menus.folder + "Alpha" +
                           r.menus.extension;
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), r.recordSize);
  // A .prg record carries the preset's name after its four-byte tag.
  if (std::string(r.menus.extension) == ".prg") {
    EXPECT_STREQ(bytes.data() + 4, "Alpha");
  }

  const ProcessResult loaded = editor(r, folder, {"--menu", r.menus.load});
  ASSERT_EQ(loaded.exitCode, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("program \"Alpha\""), std::string::npos) << loaded.out;
  EXPECT_EQ(becomes(lastChange(loaded.out, r.drag.index)), becomes(dragged)) << loaded.out;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EditorClick, ::testing::ValuesIn(rowsWith([](const Row& r) {
                           return r.click.x >= 0;
                         })),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Deliverables, EditorPreset, ::testing::ValuesIn(rowsWith([](const Row& r) {
                           return r.menus.save != nullptr;
                         })),
                         nameOf);

}  // namespace
