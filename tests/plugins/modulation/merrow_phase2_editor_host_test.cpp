// The Merrow Phase 2 editor through the host's headless editor command:
// clicks and drags reaching the host as parameters.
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
    // Click rows fix the old value, the new value and the text. Drag rows stop after the colon, so
    // any change of the right parameter passes, whatever its size or direction.
    const char* line;
  } rows[] = {
      {"--click 346,86", "parameter 2 LFO Sync: 0.000000 -> 1.000000 (On)"},
      {"--click 307,326", "parameter 12 Peak Limit: 0.000000 -> 1.000000 (On)"},
      {"--drag 243,260:0,-20", "parameter 7 Resonance: "},
      {"--drag 442,330:0,-20", "parameter 13 Overdrive: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.events);
    // Declared inside the loop so that each row runs with its own folder, and nothing written for
    // one row reaches the next.
    const TempFolder documentsFolder;
    const std::string& documents = documentsFolder.path();
    ASSERT_FALSE(documents.empty());
    int status = 0;
    const std::string output = runHostEditor(documents, row.events, status);
    // A bad status does not end the row, so the output is still searched.
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(row.line), std::string::npos) << output;
  }
}
