// FERRIN II's deliverable loaded from the bundle as hosts load it: what
// tarnwell-host info reads, the chunk through the host's command, the same
// output for any block split at every rate, wild values and garbled chunks,
// the editor through the host (a preset saved through the dialog is listed
// in its group and loads back, the PNG).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PartnerHostSupport.h"
#include "ProcessRunner.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace {

const std::string kLibrary = std::string(TARNWELL_BUNDLE_DIR) + "/FERRINII.so";
const VstInt32 N = 21;

struct Loaded : partnerhost::Loaded {
  explicit Loaded(double rate = 44100.0) : partnerhost::Loaded(kLibrary, rate) {}
};

std::vector<std::vector<float>> music(size_t n, double rate) {
  std::vector<std::vector<float>> s(2, std::vector<float>(n));
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate, swell = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
    s[0][i] = float(1.2 * swell * std::sin(2 * M_PI * 110 * t) + 0.2 * std::sin(2 * M_PI * 5300 * t));
    s[1][i] = float(0.8 * (1 - swell) * std::sin(2 * M_PI * 440 * t));
  }
  return s;
}

bool finiteAndNormal(const std::vector<std::vector<float>>& s) {
  for (const auto& c : s)
    for (float v : c)
      if (!std::isfinite(v) || (v != 0.f && std::fabs(v) < std::numeric_limits<float>::min())) return false;
  return true;
}

ProcessResult editor(const std::vector<std::string>& events, const std::string& documents) {
  return partnerhost::editor(kLibrary, events, documents);
}

using partnerhost::contains;

// Every stage engaged.
const std::pair<VstInt32, float> kEngaged[] = {{1, 0.4f},  {2, 0.8f},  {9, 0.7f},  {10, 0.3f}, {11, 0.2f},
                                               {12, 0.6f}, {13, 0.7f}, {17, 0.5f}, {19, 0.5f}, {20, 0.8f}};

}  // namespace

TEST(Ferrin2Host, InfoShowsWhatTheHostReads) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", kLibrary});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  for (const char* line :
       {"effect name: FERRIN II", "vendor: Tarnwell", "product: FERRIN II", "vendor version: 5010",
        "unique ID: Frn2 (0x46726e32)", "inputs: 2", "outputs: 2", "parameters: 21", "programs: 1 (current 0)",
        "  program 0: Factory Setting", "chunk size: 120", "initial delay: 64", "flags: 0x31 editor replacing chunks"})
    EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  const char* const params[] = {"  param 0: Power = On  (1.000000)",
                                "  param 1: Gain = 0.00 dB  (0.000000)",
                                "  param 2: Ceiling = 0.00 dB  (1.000000)",
                                "  param 3: Boost = On  (1.000000)",
                                "  param 4: Lows On/Off = On  (1.000000)",
                                "  param 5: Highs On/Off = On  (1.000000)",
                                "  param 6: Internal Use = Off  (0.000000)",
                                "  param 7: Saturation On/Off = On  (1.000000)",
                                "  param 8: TapeColor On/Off = On  (1.000000)",
                                "  param 9: Lows = 50 %  (0.500000)",
                                "  param 10: Highs = 50 %  (0.500000)",
                                "  param 11: Reel Speed = 5.00  (0.800000)",
                                "  param 12: Saturation = 0 %  (0.000000)",
                                "  param 13: TapeColor = 0 %  (0.000000)",
                                "  param 14: Lows-Model = 1.00  (0.500000)",
                                "  param 15: Highs-Model = 1.00  (0.500000)",
                                "  param 16: Internal Use = Off  (0.000000)",
                                "  param 17: Saturation-Model = 0.00  (0.000000)",
                                "  param 18: TapeColor-Model = 1.00  (0.500000)",
                                "  param 19: Models = 1.00  (0.000000)",
                                "  param 20: Wow & Flutter = 5.00  (0.500000)"};
  for (const char* line : params) EXPECT_TRUE(has(line)) << line << "\n" << run.out;
  for (const char* yes : {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend", "1in1out", "1in2out", "2in2out"})
    EXPECT_TRUE(contains(run.out, std::string(" ") + yes + "=1")) << yes << "\n" << run.out;
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", kLibrary, "roundtrip"});
  EXPECT_EQ(chunk.exitCode, 0) << chunk.out << chunk.err;
}

// At every rate, blocks of 1, 64, 512 and 4096 frames give the same output
// with every stage engaged.
TEST(Ferrin2Host, BlockSplitsGiveTheSameOutputAtEveryRate) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    const auto in = music(size_t(rate / 3), rate);
    std::vector<std::vector<float>> reference;
    for (size_t block : {1, 64, 512, 4096}) {
      Loaded l(rate);
      ASSERT_TRUE(l.ok);
      for (const auto& p : kEngaged) l.host.setParameter(p.first, p.second);
      const auto out = l.run(in, block);
      EXPECT_TRUE(finiteAndNormal(out)) << block;
      if (reference.empty())
        reference = out;
      else
        EXPECT_EQ(out, reference) << block;
    }
  }
}

TEST(Ferrin2Host, WildValuesAndGarbledChunksNeverBreakIt) {
  for (double rate : {44100.0, 96000.0, 192000.0, 8000.0}) {
    SCOPED_TRACE(rate);
    Loaded l(rate);
    ASSERT_TRUE(l.ok);
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                          0.6f};
    for (VstInt32 i = 0; i < N; ++i)
      for (float v : wild) l.host.setParameter(i, v);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t size : {size_t(1), size_t(37), size_t(112), size_t(120), size_t(121), size_t(400)}) {
      std::vector<uint8_t> garbage(size);
      for (uint8_t& b : garbage) b = uint8_t(byte(random));
      l.host.setChunk(garbage);
      for (VstInt32 i = 0; i < N; ++i) {
        const float v = l.host.getParameter(i);
        ASSERT_TRUE(v >= 0.f && v <= 1.f) << i;
      }
      std::vector<std::vector<float>> in = music(4096, rate);
      in[0][100] = std::numeric_limits<float>::quiet_NaN();
      in[1][200] = 1e30f;
      in[0][300] = -std::numeric_limits<float>::infinity();
      EXPECT_TRUE(finiteAndNormal(l.run(in, 512))) << size;
    }
  }
}

// The dialog's name becomes a file in the user group, which the preset menu
// lists and loads back in a later run.
TEST(Ferrin2Host, PresetSavedThroughTheDialogIsListedAndLoads) {
  TestFolder folder;
  const std::string user = folder.path() + "/Tarnwell/Plug-In Settings/FERRIN II/00-User Presets/";
  // The Gain knob dragged up, then "Save New Preset As...".
  const ProcessResult save =
      editor({"--drag", "288,119:0,-40", "--menu", "34:0", "--dialog", "ok:Hot Reels"}, folder.path());
  ASSERT_EQ(save.exitCode, 0) << save.out << save.err;
  EXPECT_TRUE(contains(save.out, "dialog \"Save Preset As\" Enter preset name: -> OK \"Hot Reels\"")) << save.out;
  EXPECT_TRUE(contains(save.out, "program \"Hot Reels\"")) << save.out;
  ASSERT_TRUE(std::filesystem::exists(user + "Hot Reels.brelkprg"));
  EXPECT_EQ(std::filesystem::file_size(user + "Hot Reels.brelkprg"), 120u);
  const ProcessResult load = editor({"--menu", "6000:0"}, folder.path());
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;
  EXPECT_TRUE(contains(load.out, "program \"Hot Reels\"")) << load.out;
  EXPECT_TRUE(contains(load.out, "parameter 1 Gain: 0.000000 -> ")) << load.out;
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/shot.png"));
}

// A drag on the Gain knob automates it through the host; a quick double
// click returns it to its value at open, two slow clicks do not.
TEST(Ferrin2Host, EditorKnobDragAndDoubleClickThroughTheHost) {
  TestFolder folder;
  const std::vector<std::string> drag = {"--drag", "288,119:0,-60", "--idle", "1000"};
  std::vector<std::string> quick = drag, slow = drag;
  for (const char* e : {"--click", "288,119", "--click", "288,119"}) quick.push_back(e);
  for (const char* e : {"--click", "288,119", "--idle", "1000", "--click", "288,119"}) slow.push_back(e);
  const ProcessResult q = editor(quick, folder.path());
  ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
  EXPECT_FALSE(contains(q.out, "parameter 1 Gain")) << q.out;
  const ProcessResult s = editor(slow, folder.path());
  ASSERT_EQ(s.exitCode, 0) << s.out << s.err;
  EXPECT_TRUE(contains(s.out, "parameter 1 Gain: 0.000000 -> ")) << s.out;
  EXPECT_TRUE(contains(s.out, "(810x520)")) << s.out;
}
