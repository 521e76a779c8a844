// FERRIN's deliverable loaded from the bundle as hosts load it: what
// tarnwell-host info reads, the chunk through the host's command, the
// editor's PNG and a preset saved through the host's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestFolder.h"

namespace {

const std::string kLibrary = std::string(TARNWELL_BUNDLE_DIR) + "/FERRIN.so";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the host's editor command in a process of its own. The PNG lands in the same folder that
// serves as the documents folder, so two calls with one folder share what the first left on disk
// and nothing held in memory. The events follow the fixed options in the order given.
ProcessResult editor(const std::vector<std::string>& events, const std::string& documents) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH, "editor",      kLibrary, "--png", documents + "/shot.png",
                                   "--documents",      documents};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

}  // namespace

TEST(FerrinHost, WhatAHostReads) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", kLibrary});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // Compares whole lines, so a changed value or stray space fails, whereas contains() accepts a
  // match anywhere in the output.
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  // The ID is the four ASCII codes of "Frn1": 46 72 6e 31. The flags are the VST 2 bits 0x01
  // editor, 0x10 replacing and 0x20 chunks, together 0x31. The chunk size follows from 36 bytes
  // ahead of the 19 parameters at 4 bytes each: 36 + 76 = 112. Adding a parameter changes both
  // counts.
  const char* const expected[] = {
      "effect name: FERRIN", "vendor: Tarnwell", "product: FERRIN", "vendor version: 5010",
      "unique ID: Frn1 (0x46726e31)", "category: 0", "inputs: 2", "outputs: 2",
      "flags: 0x31 editor replacing chunks", "initial delay: 64", "programs: 1 (current 0)",
      "  program 0: Factory Setting", "parameters: 19", "chunk size: 112",
      "  param 0: Power = On  (1.000000)", "  param 1: Gain = 0.00 dB  (0.000000)",
      "  param 2: Ceiling = 0.00 dB  (1.000000)", "  param 3: Boost = On  (1.000000)",
      "  param 4: Lows On/Off = On  (1.000000)", "  param 5: Highs On/Off = On  (1.000000)",
      "  param 6: Internal Use = Off  (0.000000)", "  param 7: Saturation On/Off = On  (1.000000)",
      "  param 8: TapeColor On/Off = On  (1.000000)", "  param 9: Lows = 50 %  (0.500000)",
      "  param 10: Highs = 50 %  (0.500000)", "  param 11: Reel Speed = 6.00  (1.000000)",
      "  param 12: Saturation = 0 %  (0.000000)", "  param 13: TapeColor = 0 %  (0.000000)",
      "  param 14: Lows-Model = 1.00  (0.500000)", "  param 15: Highs-Model = 1.00  (0.500000)",
      "  param 16: Internal Use = Off  (0.000000)", "  param 17: Saturation-Model = 0.00  (0.000000)",
      "  param 18: TapeColor-Model = 1.00  (0.500000)"};
  for (const char* line : expected) EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  // In VST 2 a can-do answer of 1 means yes and -1 means no.
  for (const char* yes : {"receiveVstTimeInfo=1", "plugAsChannelInsert=1", "plugAsSend=1", "1in1out=1", "1in2out=1",
                          "2in2out=1", "receiveVstEvents=-1", "bypass=-1", "offline=-1"})
    EXPECT_TRUE(contains(run.out, yes)) << yes;

  // The verdict is the command's exit code; its output is printed just to explain a failure.
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", kLibrary, "roundtrip"});
  EXPECT_EQ(chunk.exitCode, 0) << chunk.out << chunk.err;
}

TEST(FerrinHost, EditorShotAndAPresetSavedThroughTheHostsDialog) {
  TestFolder folder;
  // The test creates none of these folders itself, so finding the preset here also shows that
  // saving made the path.
  const std::string user = folder.path() + "/Tarnwell/Plug-In Settings/FERRIN/00-User Presets/";
  // Turn the Saturation knob up, save it as a new preset, then a second run
  // loads it from the menu.
  const ProcessResult save =
      editor({"--drag", "471,376:0,-40", "--menu", "32:0", "--dialog", "ok:Hot Tape"}, folder.path());
  ASSERT_EQ(save.exitCode, 0) << save.out << save.err;
  EXPECT_TRUE(contains(save.out, "wrote ")) << save.out;
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/shot.png"));
  EXPECT_TRUE(contains(save.out, "program \"Hot Tape\"")) << save.out;
  ASSERT_TRUE(std::filesystem::exists(user + "Hot Tape.brelkprg"));
  // As large as the chunk that the info command reports.
  EXPECT_EQ(std::filesystem::file_size(user + "Hot Tape.brelkprg"), 112u);
  // A new process, so the preset can reach it through the shared folder alone.
  const ProcessResult load = editor({"--menu", "6000:0"}, folder.path());
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;
  EXPECT_TRUE(contains(load.out, "program \"Hot Tape\"")) << load.out;
  // The left side is the default of 0. The value after the arrow is left open because it depends
  // on how far the drag turned the knob.
  EXPECT_TRUE(contains(load.out, "parameter 12 Saturation: 0.000000 -> ")) << load.out;
}
