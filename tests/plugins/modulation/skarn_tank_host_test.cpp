// Skarn Tank Delay's deliverable through the project's host: what the info
// table shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"

namespace {

// Runs the host's info command on the built plug-in and searches the printed report for the lines
// a user should see.
const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnTankDelay.so";

}  // namespace

TEST(SkarnTankHost, InfoShowsTheTable) {
  int status = 0;
  const std::string info = runHostCommand("info '" + kPlugin + "'", status);
  ASSERT_EQ(status, 0) << info;
  // Flutter has no unit label, so its line ends with the space that would come before one.
  const char* lines[] = {"parameters: 10",
                         "program 0: Factory Setting",
                         "param 2: Echo Mode = Mode : Delay",
                         "param 7: Color = Color : 1977",
                         "param 3: Input Level = 0.00 dB",
                         "param 6: Flutter = 2.00 "};
  // Each line is searched on its own, so their order does not matter.
  for (const char* line : lines) EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}
