// Caddow Amplifier's deliverable loaded from the bundle as hosts load it:
// what tarnwell-host info reads, processing at every rate and block size
// with wild values, and the editor in a host's window (a drag automates both
// linked channels, the file dialogs answered by the host, the PNG of
// tarnwell-host editor).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "EditorWindow.h"
#include "ProcessRunner.h"
#include "SystemFolders.h"
#include "TestFolder.h"
#include "LegacyDeliverableTest.h"
#include "VstHost.h"

namespace {

// Exercises the built plug-in in two ways: tarnwell-host runs as a separate process and its
// printed lines are searched, while VstHost is driven directly from the tests. Both get their file
// from pluginPath(). Parameters are addressed by index, and channel B's controls sit eight above
// channel A's, so Threshold A is 4 and Threshold B is 12. Saved files go under the fixture's
// folder and are checked by size and by loading them back.
const VstInt32 P = 20;
// A 56-byte header and one 4-byte value per parameter: 56 + 4 * 20 = 136 bytes.
const size_t kRecordSize = 56 + 4 * P;

std::string pluginPath() { return std::string(TARNWELL_BUNDLE_DIR) + "/CaddowAmplifier.so"; }

using namespace legacydeliverable;

class AmplifierDeliverable : public Deliverable {
 protected:
  std::string path() const override { return pluginPath(); }
};

}  // namespace

TEST_F(AmplifierDeliverable, InfoShowsWhatTheHostReads) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", pluginPath()}, {});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // Compares whole lines, so spacing, units and the number of decimals all have to match exactly.
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  for (const char* line : {"effect name: Caddow Amplifier", "vendor: Tarnwell", "product: Caddow Amplifier",
                           "vendor version: 4000", "unique ID: Cam6 (0x43616d36)", "inputs: 2", "outputs: 2",
                           "flags: 0x11 editor replacing", "programs: 1 (current 0)", "  program 0: Welcome...",
                           "parameters: 20", "chunk size: none (no chunks)"})
    EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  const char* const params[] = {
      "  param 0: Internal use =   (0.000000)",       "  param 1: Internal use =   (0.000000)",
      "  param 2: Link = ON   (1.000000)",            "  param 3: Input Level A = 0.0 dB   (0.500000)",
      "  param 4: Threshold A = -30.15   (0.430714)", "  param 5: Attack/Release A = 20 - 300   (0.500000)",
      "  param 6: DC Adjust A = 3.25:1   (0.500000)", "  param 7: GR Adjust A = 5.9 dB   (0.600000)",
      "  param 8: Tube-Drive A = 0.0   (0.000000)",   "  param 9: Meter Mode A = GR   (1.000000)",
      "  param 10: Power A = ON   (1.000000)",        "  param 11: Input Level B = 0.0 dB   (0.500000)",
      "  param 12: Threshold B = -30.15   (0.430714)", "  param 13: Attack/Release B = 20 - 300   (0.500000)",
      "  param 14: DC Adjust B = 3.25:1   (0.500000)", "  param 15: GR Adjust B = 5.9 dB   (0.600000)",
      "  param 16: Tube-Drive B = 0.0   (0.000000)",  "  param 17: Meter Mode B = GR   (1.000000)",
      "  param 18: Power B = ON   (1.000000)",        "  param 19: Programs = 0   (0.000000)"};
  for (const char* line : params) EXPECT_TRUE(has(line)) << line;
  // Every capability query answers 0.
  for (const std::string& line : lines)
    if (line.rfind("canDo:", 0) == 0) {
      EXPECT_EQ(line.find("=1"), std::string::npos) << line;
    }
  // No chunk to hand over: the host keeps the parameter values instead.
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", pluginPath(), "roundtrip"}, {});
  // Only the message on the error stream is checked here; the exit code is left open.
  EXPECT_NE(chunk.err.find("gives no chunk"), std::string::npos) << chunk.err;
}

// At every rate and block size, with every factory program and wild values
// from the host, the output is finite, normal and the same for any split.
TEST_F(AmplifierDeliverable, EveryRateAndBlockSizeThroughTheHost) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    // A quarter of a second, which is 11025 samples at 44100 Hz. That is no multiple of 64, 512 or
    // 4096, so those runs also end on a shorter block.
    const Stereo input = tone(static_cast<size_t>(rate / 4), rate);
    std::vector<Stereo> outs;
    for (size_t block : {1, 64, 512, 4096}) {
      // A new host for each block size keeps filter and envelope state of one run out of the next,
      // which the comparison below depends on.
      VstHost host;
      start(host, rate, 4096);
      // Indices 8 and 16 are the Tube-Drive controls, which start at 0, so the drive has to be
      // raised to take part in the comparison.
      host.setParameter(8, 0.5f);
      host.setParameter(16, 0.7f);
      outs.push_back(runBlocks(host, input, block));
      EXPECT_TRUE(finiteAndNormal(outs.back())) << block;
    }
    for (size_t k = 1; k < outs.size(); ++k) {
      // Exact equality with the run of one-sample blocks, without tolerance: state advanced once
      // per block instead of once per sample would show up here.
      EXPECT_EQ(outs[k].left, outs[0].left) << k;
      EXPECT_EQ(outs[k].right, outs[0].right) << k;
    }
    VstHost host;
    start(host, rate, 512);
    // All 20 parameters get NaN, then -3, then 9, then infinity. Audio runs after the last round,
    // on whatever state the four rounds left behind.
    for (float wild : {std::numeric_limits<float>::quiet_NaN(), -3.f, 9.f, std::numeric_limits<float>::infinity()})
      for (VstInt32 i = 0; i < P; ++i) host.setParameter(i, wild);
    Stereo loud = tone(static_cast<size_t>(rate), rate);
    // Growing the buffers to two seconds appends zeros, so a second of tone is followed by a
    // second of silence in which decaying state could sink into subnormal numbers.
    loud.left.resize(static_cast<size_t>(rate * 2));
    loud.right.resize(loud.left.size());
    EXPECT_TRUE(finiteAndNormal(runBlocks(host, loud, 512)));
  }
}

// In a host's window: a drag on Threshold A with Link on automates both
// thresholds, and the file menu's dialogs are the host's.
TEST_F(AmplifierDeliverable, EditorInTheHostsWindow) {
  HostUser user;
  VstHost host;
  start(host);
  EditorWindow window;
  // Zeroed first, so that a non-null frame after effEditOpen proves that the editor filled it in.
  std::memset(&window, 0, sizeof window);
  declareEditorWindow(window);
  ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, &window), 1);
  ASSERT_NE(window.frame, nullptr);
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 494);

  // Drops what was recorded while opening, so the automation examined below comes from the drag.
  host.clearRecords();
  // The drag climbs in eight steps of 5 pixels, from y = 123 to y = 83, and upward movement raises
  // the value.
  window.mouseDown(window.frame, 424, 123, 2);
  for (int step = 1; step <= 8; ++step) window.mouseMoved(window.frame, 424, 123 - 5 * step, 2);
  window.mouseUp(window.frame, 424, 83, 0);
  EXPECT_GT(host.getParameter(4), 0.430714f);
  EXPECT_EQ(host.getParameter(12), host.getParameter(4));
  bool automatedA = false, automatedB = false;
  for (const auto& a : host.getAutomation()) {
    automatedA = automatedA || a.index == 4;
    automatedB = automatedB || a.index == 12;
  }
  EXPECT_TRUE(automatedA && automatedB);

  const std::string program = folder.path() + "/Live.rxp", bank = folder.path() + "/Set.rxb";
  // Answers are used in the order the dialogs appear: save program, save bank, then load the first
  // file again.
  user.files = {program, bank, program};
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 1), 1);  // "Save Program..."
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 2), 1);  // "Save Bank..."
  EXPECT_EQ(readFile(program).size(), kRecordSize);
  // The bank holds 22 records, 22 * 136 = 2992 bytes, although the host is told of a single
  // program.
  EXPECT_EQ(readFile(bank).size(), 22 * kRecordSize);
  // Saving renames the current program after the chosen file, without folder or extension.
  EXPECT_EQ(host.getProgramName(), "Live");
  // Moves Threshold A below its default of 0.430714, so the check after loading passes only if the
  // file brought the dragged value back.
  host.setParameter(4, 0.1f);
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 3), 1);  // "Load Program..."
  EXPECT_EQ(host.getParameter(4), host.getParameter(12));
  EXPECT_GT(host.getParameter(4), 0.430714f);
  EXPECT_EQ(user.dialogs, (std::vector<std::string>{"save Save Program .rxp at Welcome...",
                                                    "save Save Bank .rxb at RX-418 Bank 1",
                                                    "open Load Program .rxp at "}));
  EXPECT_TRUE(user.boxes.empty());
  // The editor closes while its window is still declared; retracting comes last.
  host.dispatch(effEditClose);
  retractEditorWindow(window);
}

// tarnwell-host editor renders the skin and scripts the program dialogs.
TEST_F(AmplifierDeliverable, HostEditorCommandRendersAndScriptsTheDialogs) {
  const std::string png = folder.path() + "/amplifier.png", saved = folder.path() + "/Room.rxp";
  // The drag is given as a start point and a distance, so this one goes 30 pixels up from (547,
  // 130). Both XDG variables point into the test folder, which keeps the child process away from
  // the user's own directories.
  const ProcessResult run =
      runProcess({TARNWELL_HOST_PATH, "editor", pluginPath(), "--png", png, "--drag", "547,130:0,-30", "--menu",
                  std::to_string(P + 1) + ":1", "--file", saved, "--idle", "100"},
                 {{"XDG_DATA_HOME", folder.path()}, {"XDG_DOCUMENTS_DIR", folder.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // Matches only the start of a line, because the value a drag ends on is printed after the arrow
  // and is not fixed here.
  auto has = [&](const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("wrote " + png + " (800x494)")) << run.out;
  EXPECT_TRUE(has("file dialog save \"Save Program\" (rxp) at \"Welcome...\" -> \"" + saved + "\"")) << run.out;
  EXPECT_TRUE(has("program \"Room\"")) << run.out;
  // The Attack/Release knob of A, mirrored to B.
  EXPECT_TRUE(has("parameter 5 Attack/Release A: 0.500000 -> ")) << run.out;
  EXPECT_TRUE(has("parameter 13 Attack/Release B: 0.500000 -> ")) << run.out;
  EXPECT_EQ(readFile(saved).size(), kRecordSize);
  // A lower bound on the file size only; the pixels are not compared.
  EXPECT_GT(readFile(png).size(), 1000u);
}
