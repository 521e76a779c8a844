// Caddow Console's deliverable loaded from the bundle as hosts load it:
// what tarnwell-host info reads, processing at every rate and block size
// with wild values, and the editor in a host's window (a knob drag automates
// its parameter, the file dialogs answered by the host, the PNG of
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

// The number of parameters, so valid indices run from 0 to 34. It also places the program menu in
// the editor tests, where P + 1 = 36 is the number passed for it.
const VstInt32 P = 35;
// The size in bytes of one stored program: 56 fixed bytes and four for each parameter, 56 + 4 * 35
// = 196. A change of P moves the expected file sizes with it.
const size_t kRecordSize = 56 + 4 * P;

std::string pluginPath() { return std::string(TARNWELL_BUNDLE_DIR) + "/CaddowConsole.so"; }

using namespace legacydeliverable;

// Ties the shared fixture to this plug-in. The path comes from the same function the command-line
// tests use, so both name one .so.
class ConsoleDeliverable : public Deliverable {
 protected:
  std::string path() const override { return pluginPath(); }
};

}  // namespace

TEST_F(ConsoleDeliverable, InfoShowsWhatTheHostReads) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", pluginPath()}, {});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // Matches whole lines, so the spacing and the digits in the expected texts below count too.
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  for (const char* line : {"effect name: Caddow Console", "vendor: Tarnwell", "product: Caddow Console",
                           "vendor version: 0", "unique ID: Ccn6 (0x43636e36)", "inputs: 2", "outputs: 2",
                           "programs: 1 (current 0)", "  program 0: Welcome...", "parameters: 35",
                           "chunk size: none (no chunks)"})
    EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  // The plug-in's own text comes first, padding included, and the host's 0 to 1 value stands in
  // brackets. These are the starting values other tests lean on: Threshold begins at 0.2, Attack
  // at 0.5.
  const char* const params[] = {
      "  param 2: HPF = Off   (1.000000)",           "  param 3: EQ-CP = OFF   (0.000000)",
      "  param 6: Input Level = 5.00   (0.500000)",  "  param 8: Threshold = -14.00   (0.200000)",
      "  param 9: Compression = 3.25:1   (0.500000)", "  param 10: Attack = 125.8 ms   (0.500000)",
      "  param 11: Release = 1538 ms   (0.500000)",  "  param 15: Tube-Drive = 20.0   (0.200000)",
      "  param 16: Power = ON   (1.000000)",         "  param 17: Bass = 0.00 dB   (0.500000)",
      "  param 18: Bass Freq = 230 Hz   (0.500000)", "  param 22: Low Mid Freq = 800 Hz   (0.500000)",
      "  param 26: High Mid Freq = 3.8 Khz   (0.500000)", "  param 30: Treble Freq = 8 Khz   (0.500000)",
      "  param 33: Meter Mode = GR   (1.000000)",    "  param 34: Programs = 0   (0.000000)"};
  for (const char* line : params) EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  for (const std::string& line : lines)
    if (line.rfind("canDo:", 0) == 0) {
      // Checked both ways: the three channel layouts must be answered with 1, and every other
      // canDo listed must not be.
      const bool yes = line.find("=1") != std::string::npos;
      const bool channels = line.find("1in1out") != std::string::npos || line.find("1in2out") != std::string::npos ||
                            line.find("2in2out") != std::string::npos;
      EXPECT_EQ(yes, channels) << line;
    }
  // The counterpart of the "no chunks" line above: asking for a chunk anyway has to end in a
  // message on the error stream.
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", pluginPath(), "roundtrip"}, {});
  EXPECT_NE(chunk.err.find("gives no chunk"), std::string::npos) << chunk.err;
}

// At every rate and block size, with every stage engaged and wild values
// from the host, the output is finite, normal and the same for any split.
TEST_F(ConsoleDeliverable, EveryRateAndBlockSizeThroughTheHost) {
  // Pairs of parameter index and value. HPF (2) is Off at 1, hence 0.1 here, and Bass (17) is flat
  // at 0.5, hence 0.8.
  const std::pair<VstInt32, float> engaged[] = {{2, 0.1f}, {4, 1}, {12, 1}, {14, 1}, {17, 0.8f}, {20, 1},
                                                {21, 0.3f}, {23, 1}, {25, 0.7f}, {27, 1}, {29, 0.6f}, {32, 1}};
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    // A quarter of a second, 11025 samples at 44100 Hz.
    const Stereo input = tone(static_cast<size_t>(rate / 4), rate);
    std::vector<Stereo> outs;
    for (size_t block : {1, 64, 512, 4096}) {
      // A fresh host for each block size, started with the same arguments, so no filter or
      // envelope state carries over and only the split differs.
      VstHost host;
      start(host, rate, 4096);
      for (const auto& p : engaged) host.setParameter(p.first, p.second);
      outs.push_back(runBlocks(host, input, block));
      EXPECT_TRUE(finiteAndNormal(outs.back())) << block;
    }
    // Exact equality against the run in blocks of one sample, with no tolerance: anything updated
    // once per block instead of per sample would show here.
    for (size_t k = 1; k < outs.size(); ++k) {
      EXPECT_EQ(outs[k].left, outs[0].left) << k;
      EXPECT_EQ(outs[k].right, outs[0].right) << k;
    }
    VstHost host;
    start(host, rate, 512);
    // Each pass overwrites all parameters and nothing is processed in between, so the audio below
    // runs on what the plug-in is left with after infinity, the last value.
    for (float wild : {std::numeric_limits<float>::quiet_NaN(), -3.f, 9.f, std::numeric_limits<float>::infinity()})
      for (VstInt32 i = 0; i < P; ++i) host.setParameter(i, wild);
    Stereo loud = tone(static_cast<size_t>(rate), rate);
    // Growing the buffers appends zeros: one second of tone, then one of silence, in which
    // decaying states could sink into denormal numbers.
    loud.left.resize(static_cast<size_t>(rate * 2));
    loud.right.resize(loud.left.size());
    EXPECT_TRUE(finiteAndNormal(runBlocks(host, loud, 512)));
  }
}

// In a host's window: a drag on Threshold automates it, and the file menu's
// dialogs are the host's.
TEST_F(ConsoleDeliverable, EditorInTheHostsWindow) {
  HostUser user;
  VstHost host;
  start(host);
  EditorWindow window;
  // Zeroed first, so a field that nobody fills reads as 0 or null in the checks after the open.
  std::memset(&window, 0, sizeof window);
  declareEditorWindow(window);
  ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, &window), 1);
  ASSERT_NE(window.frame, nullptr);
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 494);

  // Drops what starting and opening recorded, so the automation found below comes from the drag.
  host.clearRecords();
  window.mouseDown(window.frame, 359, 96, 2);
  // Eight steps of 5 pixels take y from 96 to 56. A smaller y turns the knob up, so the value must
  // rise above its initial 0.2.
  for (int step = 1; step <= 8; ++step) window.mouseMoved(window.frame, 359, 96 - 5 * step, 2);
  window.mouseUp(window.frame, 359, 56, 0);
  EXPECT_GT(host.getParameter(8), 0.2f);
  bool automated = false;
  for (const auto& a : host.getAutomation()) automated = automated || a.index == 8;
  EXPECT_TRUE(automated);

  const std::string program = folder.path() + "/Live.tnp", bank = folder.path() + "/Set.tnb";
  // The answers to the three dialogs in the order the menu asks for them: save program, save bank,
  // load program.
  user.files = {program, bank, program};
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 1), 1);  // "Save Program..."
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 2), 1);  // "Save Bank..."
  EXPECT_EQ(readFile(program).size(), kRecordSize);
  // A bank is 22 records with nothing around them, 22 * 196 = 4312 bytes.
  EXPECT_EQ(readFile(bank).size(), 22 * kRecordSize);
  // Saving renames the current program after the chosen file, without its extension.
  EXPECT_EQ(host.getProgramName(), "Live");
  const float threshold = host.getParameter(8);
  // Moves Threshold away from the saved value, so the equality below can only come from the load.
  host.setParameter(8, 0.9f);
  ASSERT_EQ(window.chooseMenuEntry(window.frame, P + 1, 3), 1);  // "Load Program..."
  EXPECT_EQ(host.getParameter(8), threshold);
  // The first dialog still proposes "Welcome...", the name before the save renamed the program;
  // the load proposes the folder alone.
  const std::string settings = folder.path() + "/Common Files/Tarnwell/Plug-In Settings/Caddow Console/";
  EXPECT_EQ(user.dialogs, (std::vector<std::string>{"save Save Program .tnp at " + settings + "Welcome...",
                                                    "save Save Bank .tnb at " + settings + "TN-513 Bank 1",
                                                    "open Load Program .tnp at " + settings}));
  EXPECT_TRUE(user.boxes.empty());
  host.dispatch(effEditClose);
  // Taken back only after the editor has closed, and before the local window goes out of scope.
  retractEditorWindow(window);
}

// tarnwell-host editor renders the skin and scripts the program dialogs.
TEST_F(ConsoleDeliverable, HostEditorCommandRendersAndScriptsTheDialogs) {
  const std::string png = folder.path() + "/console.png", saved = folder.path() + "/Room.tnp";
  // The drag starts at 492,103 and moves 30 pixels up. The menu argument becomes "36:1", the entry
  // the test above uses for "Save Program...", and both XDG folders point into the test's own
  // folder.
  const ProcessResult run =
      runProcess({TARNWELL_HOST_PATH, "editor", pluginPath(), "--png", png, "--drag", "492,103:0,-30", "--menu",
                  std::to_string(P + 1) + ":1", "--file", saved, "--idle", "100"},
                 {{"XDG_DATA_HOME", folder.path()}, {"XDG_DOCUMENTS_DIR", folder.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // Compares only the start of a line, so the Attack check can leave the value after the arrow
  // open.
  auto has = [&](const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("wrote " + png + " (800x494)")) << run.out;
  EXPECT_TRUE(has("file dialog save \"Save Program\" (tnp)")) << run.out;
  EXPECT_TRUE(has("program \"Room\"")) << run.out;
  EXPECT_TRUE(has("parameter 10 Attack: 0.500000 -> ")) << run.out;
  EXPECT_EQ(readFile(saved).size(), kRecordSize);
  EXPECT_GT(readFile(png).size(), 1000u);
}
