// Skarn Phaser's deliverable through the project's host: what the info
// table shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostCommands.h"

namespace {

const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/SkarnPhaser.so";

}  // namespace

TEST(SkarnPhaserHost, InfoShowsTheTable) {
  int status = 0;
  // The quotes keep a bundle path with spaces together as one argument.
  const std::string info = runHostCommand("info '" + kPlugin + "'", status);
  ASSERT_EQ(status, 0) << info;
  // The blank after 2.0 stops the text from also matching a longer number such as 2.05.
  const char* lines[] = {"parameters: 13", "param 4: Wave = Triangle",
                         "param 5: Stage = Stage : 8", "param 2: Rate = 2.0 "};
  // A failure prints the missing text with the whole output, and the remaining texts are still
  // checked.
  for (const char* line : lines) EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}
