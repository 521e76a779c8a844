// The TOLLEN deliverable loaded from the bundle as hosts load it: what
// tarnwell-host info shows, the chunk through the host's command, the echo
// at the host's tempo, the editor worked headless (a preset saved through
// the host's dialog, the picture written).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace {

const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/TOLLEN.so";

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

ProcessResult editor(const std::vector<std::string>& events, const std::string& documents) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH, "editor", kPlugin, "--png", documents + "/shot.png",
                                   "--documents", documents};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

}  // namespace

TEST(TollenHost, InfoShowsWhatTheEffectGives) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", kPlugin});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  const char* const expected[] = {
      "effect name: TOLLEN",
      "vendor: Tarnwell",
      "product: TOLLEN",
      "vendor version: 5100",
      "unique ID: Tlln (0x546c6c6e)",
      "inputs: 2",
      "outputs: 2",
      "programs: 1 (current 0)",
      "  program 0: Factory Setting",
      "parameters: 15",
      "  param 0: Power = On  (1.000000)",
      "  param 1: Input Level = 0.00 dB  (0.500000)",
      "  param 3: Echo Mode = 2.00  (0.500000)",
      "  param 9: Echo Time = 1/4  (0.562500)",
      "  param 11: Repeats = 50 %  (0.500000)",
      "  param 14: Internal Use = On  (1.000000)",
      "category: 0",
      "flags: 0x31 editor replacing chunks",
      "chunk size: 96",
  };
  for (const char* line : expected) EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << run.out;
  EXPECT_TRUE(contains(run.out, "canDo: receiveVstTimeInfo=1 plugAsChannelInsert=1 plugAsSend=1 1in1out=1 1in2out=1 "
                                "2in2out=1 sendVstEvents=-1"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "bypass=-1")) << run.out;
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", kPlugin, "roundtrip"});
  EXPECT_EQ(chunk.exitCode, 0) << chunk.out << chunk.err;
}

TEST(TollenHost, TheEchoComesAQuarterNoteLaterAtTheHostsTempo) {
  for (double bpm : {120.0, 90.0}) {
    SCOPED_TRACE(bpm);
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.load(kPlugin, error)) << error;
    host.open();
    host.setSampleRate(44100);
    host.setBlockSize(512);
    host.setTempo(bpm);
    host.resume();
    host.setParameter(12, 1.f);  // wet only
    host.setParameter(11, 0.f);  // one repeat
    host.setParameter(7, 0.f);   // no wow: the head sits half its 250-sample pull back
    const size_t quarter = (size_t)std::lround(60.0 / bpm * 44100);
    // Let the glide land on the quarter note, then clear and send a click.
    std::vector<float> l(512, 0.f), r(512, 0.f), ol(512), orr(512);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    for (int b = 0; b < 900; ++b) host.process(in, out, 512);
    host.suspend();
    host.resume();
    std::vector<float> heard;
    for (size_t at = 0; at < quarter + 4096; at += 512) {
      l[0] = r[0] = at == 0 ? 1.f : 0.f;
      host.process(in, out, 512);
      heard.insert(heard.end(), ol.begin(), ol.end());
    }
    size_t loudest = 0;
    for (size_t i = 0; i < heard.size(); ++i)
      if (std::fabs(heard[i]) > std::fabs(heard[loudest])) loudest = i;
    // The mode's low-pass puts the peak a few samples after the echo's start.
    const size_t start = quarter + 125;
    EXPECT_GE(loudest, start);
    EXPECT_LT(loudest, start + 40);
    for (size_t i = 0; i < start; ++i) ASSERT_EQ(heard[i], 0.f) << i;
  }
}

TEST(TollenHost, PresetSavedThroughTheHostsDialogIsListedAndLoads) {
  TestFolder folder;
  const std::string user = folder.path() + "/Tarnwell/Plug-In Settings/TOLLEN/00-User Presets/";
  // The Repeats knob dragged up, saved under a name; a second run loads it.
  const ProcessResult save =
      editor({"--drag", "459,367:0,-40", "--menu", "23:0", "--dialog", "ok:Long Tail"}, folder.path());
  ASSERT_EQ(save.exitCode, 0) << save.out << save.err;
  EXPECT_TRUE(contains(save.out, "parameter 11 Repeats")) << save.out;
  EXPECT_TRUE(contains(save.out, "program \"Long Tail\"")) << save.out;
  EXPECT_TRUE(std::filesystem::exists(user + "Long Tail.brelkprg"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/shot.png"));
  const ProcessResult load = editor({"--menu", "6000:0"}, folder.path());
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;
  EXPECT_TRUE(contains(load.out, "program \"Long Tail\"")) << load.out;
  EXPECT_TRUE(contains(load.out, "parameter 11 Repeats: 0.500000 ->")) << load.out;
}
