// The Merrow Delays 2 editor through the host's headless editor command:
// clicks, drags and the chain-order menu reaching the host as parameters.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "TempFolder.h"

namespace {

// Only the bundle name is fixed here; the editor's text output is the return value and its exit
// status comes back through the reference.
std::string runHostEditor(const std::string& documents, const std::string& events, int& status) {
  return runBundleEditor("MerrowDelays2", documents, events, status);
}

}  // namespace

TEST(MerrowDelays2EditorHost, ClicksDragsAndMenuReachTheHost) {
  const struct {
    const char* events;
    // This text is searched for anywhere in the output. The drag row stops at the colon, so it
    // proves that feedback was reported but accepts whatever values follow.
    const char* line;
  } rows[] = {
      {"--click 72,97", "parameter 2 Filter: 1.000000 -> 0.000000 (Off)"},
      {"--click 400,69", "parameter 25 InLoop: 0.000000 -> 1.000000 (On)"},
      {"--click 268,370", "parameter 19 DLY L-Tri: 0.000000 -> 1.000000 (On)"},
      {"--menu 29:5", "parameter 29 FX Mode: 0.000000 -> 1.000000 (5.0)"},
      {"--drag 358,370:0,-20", "parameter 24 DLY Feedback: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.events);
    // Every row gets its own documents folder, so no row starts with files left by the one before.
    const TempFolder documentsFolder;
    const std::string& documents = documentsFolder.path();
    // A failure here ends the whole test, not just this row.
    ASSERT_FALSE(documents.empty());
    int status = 0;
    const std::string output = runHostEditor(documents, row.events, status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(row.line), std::string::npos) << output;
  }
}
