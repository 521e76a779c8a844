// The Merrow Verb 2 editor through the host's headless editor command:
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
  return runBundleEditor("MerrowVerb2", documents, events, status);
}

}  // namespace

TEST(MerrowVerb2EditorHost, ClicksAndDragsReachTheHost) {
  // The points lie inside controls of the editor's layout: 58,96 is in the button spanning 48,91
  // to 69,101, 255,210 is on a slider and 112,329 is in a number box, so both kinds that drag are
  // covered.
  const struct {
    const char* events;
    // Searched for as a substring, so the drag rows can stop after the name: they show that the
    // parameter was reported without fixing the value a drag gives.
    const char* line;
  } rows[] = {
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
