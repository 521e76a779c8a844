// The partner test effect built as a deliverable and loaded as hosts load
// it: what a host reads, the chunk through the host's command, block
// splits, wild values and garbled chunks, the editor worked through the
// host (double click, slow clicks, a preset saved through the dialog), and
// the stand-in AAX host.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AaxHostTestSupport.h"
#include "PartnerHostSupport.h"
#include "ProcessRunner.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace {

const std::string kLibrary = std::string(TEST_EFFECTS_DIR) + "/PARTNERTEST.so";

struct Loaded : partnerhost::Loaded {
  explicit Loaded(double rate = 44100.0) : partnerhost::Loaded(kLibrary, rate) {}
};

ProcessResult editor(const std::vector<std::string>& events, const std::string& documents) {
  return partnerhost::editor(kLibrary, events, documents);
}

using partnerhost::contains;

}  // namespace

TEST(PartnerHost, WhatAHostReads) {
  Loaded l;
  ASSERT_TRUE(l.ok);
  VstHost& h = l.host;
  EXPECT_EQ(h.getEffectName(), "PARTNER TEST");
  EXPECT_EQ(h.getProductString(), "PARTNER TEST");
  EXPECT_EQ(h.getVendorString(), "Tarnwell");
  EXPECT_EQ(h.getVendorVersion(), 5010);
  EXPECT_EQ(h.getUniqueIdText(), "Ptst");
  EXPECT_EQ(h.getNumParams(), 11);
  EXPECT_EQ(h.getNumPrograms(), 1);
  EXPECT_EQ(h.getProgramName(), "Factory Setting");
  EXPECT_EQ(h.getParameterName(0), "Power");
  EXPECT_EQ(h.getParameterDisplay(1), "0.00 dB");
  EXPECT_EQ(h.getParameterLabel(1), "");
  EXPECT_EQ(h.canDo("receiveVstTimeInfo"), 1);
  EXPECT_EQ(h.canDo("bypass"), -1);
  EXPECT_EQ(h.getChunk().size(), 80u);
  EXPECT_TRUE(h.getEffect()->flags & effFlagsHasEditor);
  const ProcessResult r = runProcess({TARNWELL_HOST_PATH, "chunk", kLibrary, "roundtrip"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(PartnerHost, BlockSplitsGiveTheSameOutput) {
  std::vector<std::vector<float>> in(2, std::vector<float>(20000));
  for (size_t i = 0; i < in[0].size(); ++i) {
    in[0][i] = 1.5f * std::sin(0.01f * float(i));
    in[1][i] = 0.4f * std::sin(0.033f * float(i));
  }
  std::vector<std::vector<float>> reference;
  for (size_t block : {1, 64, 512, 4096}) {
    Loaded l;
    ASSERT_TRUE(l.ok);
    l.host.setParameter(1, 0.75f);   // +6 dB
    l.host.setParameter(10, 0.8f);   // ceiling -6.4 dB
    const auto out = l.run(in, block);
    if (reference.empty())
      reference = out;
    else
      EXPECT_EQ(out, reference) << block;
  }
}

TEST(PartnerHost, WildValuesAndGarbledChunksNeverBreakIt) {
  for (double rate : {44100.0, 96000.0, 192000.0, 8000.0}) {
    SCOPED_TRACE(rate);
    Loaded l(rate);
    ASSERT_TRUE(l.ok);
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                          0.6f};
    for (VstInt32 i = 0; i < l.host.getNumParams(); ++i)
      for (float v : wild) l.host.setParameter(i, v);
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t size : {size_t(1), size_t(37), size_t(80), size_t(81), size_t(160)}) {
      std::vector<uint8_t> garbage(size);
      for (uint8_t& b : garbage) b = uint8_t(byte(random));
      l.host.setChunk(garbage);
      for (VstInt32 i = 0; i < l.host.getNumParams(); ++i) {
        const float v = l.host.getParameter(i);
        ASSERT_TRUE(v >= 0.f && v <= 1.f) << i;
      }
    }
    std::vector<std::vector<float>> in(2, std::vector<float>(8192, 0.f));
    for (size_t i = 0; i < 4096; ++i) in[0][i] = in[1][i] = 3.f * std::sin(0.05f * float(i));
    in[0][100] = std::numeric_limits<float>::quiet_NaN();
    in[1][200] = 1e30f;
    const auto out = l.run(in, 512);
    for (const auto& channel : out)
      for (size_t i = 0; i < channel.size(); ++i)
        if (i != 100 && i != 200) {
          ASSERT_TRUE(std::isfinite(channel[i])) << i;
        }
  }
}

TEST(PartnerHost, EditorDoubleClickThroughTheHostResetsAndSlowClicksDoNot) {
  TestFolder folder;
  // A drag moves the gain knob up by 60 of its 200 pixels; then two clicks.
  const std::vector<std::string> drag = {"--drag", "74,70:0,-60", "--idle", "1000"};
  std::vector<std::string> quick = drag, slow = drag;
  for (const char* e : {"--click", "74,70", "--click", "74,70"}) quick.push_back(e);
  for (const char* e : {"--click", "74,70", "--idle", "1000", "--click", "74,70"}) slow.push_back(e);
  const ProcessResult q = editor(quick, folder.path());
  ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
  EXPECT_FALSE(contains(q.out, "parameter 1 Gain")) << q.out;
  const ProcessResult s = editor(slow, folder.path());
  ASSERT_EQ(s.exitCode, 0) << s.out << s.err;
  EXPECT_TRUE(contains(s.out, "parameter 1 Gain: 0.500000 -> 0.800000 (+7.20 dB)")) << s.out;
  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/shot.png"));
}

TEST(PartnerHost, PresetSavedThroughTheHostsDialogIsListedAndLoads) {
  TestFolder folder;
  const std::string user = folder.path() + "/Tarnwell/Plug-In Settings/PARTNER TEST/00-User Presets/";
  // Save with the gain moved, then a second run loads it from the menu.
  const ProcessResult save =
      editor({"--drag", "74,70:0,-40", "--menu", "12:0", "--dialog", "ok:Through Host"}, folder.path());
  ASSERT_EQ(save.exitCode, 0) << save.out << save.err;
  EXPECT_TRUE(contains(save.out, "dialog \"Save Preset As\" Enter preset name: -> OK \"Through Host\"")) << save.out;
  EXPECT_TRUE(contains(save.out, "program \"Through Host\"")) << save.out;
  EXPECT_TRUE(std::filesystem::exists(user + "Through Host.brelkprg"));
  const ProcessResult load = editor({"--menu", "6000:0"}, folder.path());
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;
  EXPECT_TRUE(contains(load.out, "program \"Through Host\"")) << load.out;
  EXPECT_TRUE(contains(load.out, "parameter 1 Gain: 0.500000 -> 0.700000")) << load.out;
  // A name that climbs out is refused; nothing is written.
  const ProcessResult refused = editor({"--menu", "12:0", "--dialog", "ok:../../Out"}, folder.path());
  ASSERT_EQ(refused.exitCode, 0) << refused.out;
  EXPECT_TRUE(contains(refused.out, "message box \"Saving Error\"")) << refused.out;
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/Tarnwell/Plug-In Settings/Out.brelkprg"));
}

TEST(PartnerHost, StandInAaxHostSeesTheSameEffect) {
  const ProcessResult r = runProcess({TARNWELL_AAX_HOST_PATH, "describe", kLibrary});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  for (const char* line : {"describe result: 0", "  name: PARTNER TEST", "  category: 66", "property 12: 'Ptst'"})
    EXPECT_TRUE(contains(r.out, line)) << line << "\n" << r.out;
  expectParametersMatchVstEntry(kLibrary);
  expectBlocksMatchVstEntry(kLibrary, {1, 64, 512, 700, 4096});
  expectEffectChunkRoundTrip(kLibrary);
}
