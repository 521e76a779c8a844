// K-Channel as hosts load it: what the VST host reads at the defaults and
// the chunk round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ProcessRunner.h"

namespace {

// The single quotes belong to the returned text, so a bundle path with spaces stays one argument
// on the command line that the tests build.
std::string library() { return std::string("'") + TARNWELL_BUNDLE_DIR + "/K-Channel.so'"; }

}  // namespace

TEST(KChannelHost, WhatAHostReads) {
  int status = 0;
  const std::string info = runCommand(std::string(TARNWELL_HOST_PATH) + " info " + library(), status);
  // Stops here on a failed run, because the searches below would otherwise report a miss for each
  // line of an absent report.
  ASSERT_EQ(status, 0) << info;
  // Entries are looked up as substrings of the whole report, so their order is not checked, but
  // the spacing inside an entry is.
  for (const char* line :
       {"effect name: K-Channel", "vendor: Tarnwell", "product: K-Channel", "unique ID: Kch8", "inputs: 2",
        "outputs: 2", "programs: 6 (current 0)", "program 0: Welcome...", "program 3: Compressed and Bright",
        "program 5: Warm Vocal", "parameters: 47", "param 0: HPF Freq = Off  (0.000000)",
        "param 5: LoShelf Freq = 63.1  (0.113421)", "param 22: CP PreEQ = Post EQ", "param 24: CP Ratio = 2.0:1",
        "param 31: DS Freq = 2.5 Khz", "param 38: Gate Release = 100 ms", "param 42: Swap = L/R",
        "param 44: Mode = Clean", "param 46: Bypass = OFF", "chunk size: 216"})
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
  // Overwrites the status of the first run; the byte count expected here is the same 216 that the
  // info report gives as chunk size.
  const std::string trip = runCommand(std::string(TARNWELL_HOST_PATH) + " chunk " + library() + " roundtrip", status);
  EXPECT_EQ(status, 0) << trip;
  EXPECT_NE(trip.find("round trip OK: 216 bytes"), std::string::npos) << trip;
}
