// VESSARY's deliverable loaded from the bundle as hosts load it: what
// tarnwell-host info reads and the chunk round trip, block splits at every
// rate, wild values, garbled chunks and bad samples, the editor through the
// host (a knob drag automating, a preset saved through the dialog listed in
// its group and loaded back, the PNG), and the stand-in AAX host's chunks
// (the reversed chunk id and the 'All ' chunk).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AAX_CParameterChunk.h"
#include "AaxHostInstance.h"
#include "AaxPluginLibrary.h"
#include "ProcessRunner.h"
#include "TestFolder.h"
#include "VstHost.h"

namespace {

const std::string kLibrary = std::string(TARNWELL_BUNDLE_DIR) + "/VESSARY.so";
constexpr VstInt32 kParams = 10;

using Stereo = std::vector<std::vector<float>>;

struct Loaded {
  explicit Loaded(double rate = 44100.0, VstInt32 block = 4096) {
    std::string error;
    ok = host.load(kLibrary, error);
    EXPECT_TRUE(ok) << error;
    if (!ok) return;
    host.open();
    host.setSampleRate(rate);
    host.setBlockSize(block);
    host.resume();
  }
  Stereo run(const Stereo& in, size_t block) {
    Stereo out(2, std::vector<float>(in[0].size()));
    for (size_t at = 0; at < in[0].size(); at += block) {
      const VstInt32 frames = VstInt32(std::min(block, in[0].size() - at));
      float* i[2] = {const_cast<float*>(&in[0][at]), const_cast<float*>(&in[1][at])};
      float* o[2] = {&out[0][at], &out[1][at]};
      host.process(i, o, frames);
    }
    return out;
  }
  VstHost host;
  bool ok = false;
};

Stereo music(size_t n, double rate) {
  Stereo s(2, std::vector<float>(n));
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate, swell = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
    s[0][i] = float(swell * (0.9 * std::sin(2 * M_PI * 70 * t) + 0.4 * std::sin(2 * M_PI * 5000 * t)));
    s[1][i] = float((1 - swell) * 0.8 * std::sin(2 * M_PI * 230 * t));
  }
  return s;
}

bool finiteAndNormal(const std::vector<float>& x, size_t from = 0) {
  for (size_t i = from; i < x.size(); ++i)
    if (!std::isfinite(x[i]) || (x[i] != 0.f && std::fabs(x[i]) < std::numeric_limits<float>::min())) return false;
  return true;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

ProcessResult editor(const std::vector<std::string>& events, const std::string& documents) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH,      "editor",      kLibrary, "--png",
                                   documents + "/shot.png", "--documents", documents};
  argv.insert(argv.end(), events.begin(), events.end());
  return runProcess(argv);
}

// Every stage engaged: input +6 dB, limiter with drive, 150 %, all drives.
void engage(VstHost& host) {
  const float values[kParams] = {1.f, 0.67f, 0.5f, 1.f, 0.4f, 0.5f, 0.5f, 0.6f, 0.7f, 0.8f};
  for (VstInt32 i = 0; i < kParams; ++i) host.setParameter(i, values[i]);
}

}  // namespace

TEST(VessaryDeliverable, InfoShowsWhatTheHostReads) {
  const ProcessResult run = runProcess({TARNWELL_HOST_PATH, "info", kLibrary});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* line :
       {"effect name: VESSARY",
        "vendor: Tarnwell",
        "product: VESSARY",
        "vendor version: 5010",
        "unique ID: Vsry (0x56737279)",
        "inputs: 2",
        "outputs: 2",
        "programs: 1 (current 0)",
        "  program 0: Factory Setting",
        "parameters: 10",
        "  param 0: Power = On  (1.000000)",
        "  param 1: Input = 0.00 dB  (0.500000)",
        "  param 2: Output = 0.00 dB  (0.500000)",
        "  param 3: Limiter = On  (1.000000)",
        "  param 4: Sub-Bass Tuning = 50.0 Hz  (0.214619)",
        "  param 5: Limiter Gain = 0.00  (0.000000)",
        "  param 6: Stereo Imaging = 100 %  (0.000000)",
        "  param 7: Sub-Bass Drive = 0.00  (0.000000)",
        "  param 8: Bottom Drive = 0.00  (0.000000)",
        "  param 9: Exciter Drive = 0.00  (0.000000)",
        "chunk size: 76",
        "canDo: receiveVstTimeInfo=1 plugAsChannelInsert=1 plugAsSend=1 1in1out=1 1in2out=1 2in2out=1 "})
    EXPECT_TRUE(contains(run.out, line)) << line << "\n" << run.out;
  const ProcessResult chunk = runProcess({TARNWELL_HOST_PATH, "chunk", kLibrary, "roundtrip"});
  EXPECT_EQ(chunk.exitCode, 0) << chunk.out << chunk.err;
  EXPECT_TRUE(contains(chunk.out, "round trip OK: 76 bytes")) << chunk.out;
}

// Settings are taken at block starts; set before the run, every split of
// the same input gives the same output, at every rate.
TEST(VessaryDeliverable, BlockSplitsAndRates) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    const Stereo in = music(size_t(rate / 2), rate);
    Stereo reference;
    for (size_t block : {1, 64, 512, 4096}) {
      Loaded l(rate);
      ASSERT_TRUE(l.ok);
      engage(l.host);
      const Stereo out = l.run(in, block);
      EXPECT_TRUE(finiteAndNormal(out[0]) && finiteAndNormal(out[1])) << block;
      for (const auto& c : out)
        for (float x : c) ASSERT_LE(std::fabs(x), 0.9999f);
      if (reference.empty())
        reference = out;
      else
        EXPECT_EQ(out, reference) << block;
    }
  }
}

TEST(VessaryDeliverable, WildValuesGarbledChunksAndBadSamples) {
  for (double rate : {44100.0, 96000.0, 8000.0}) {
    SCOPED_TRACE(rate);
    Loaded l(rate, 512);
    ASSERT_TRUE(l.ok);
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                          0.9f};
    for (VstInt32 i = 0; i < kParams; ++i)
      for (float v : wild) l.host.setParameter(i, v);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t size : {size_t(1), size_t(35), size_t(76), size_t(77), size_t(300)}) {
      std::vector<uint8_t> garbage(size);
      for (uint8_t& b : garbage) b = uint8_t(byte(random));
      l.host.setChunk(garbage);
      for (VstInt32 i = 0; i < kParams; ++i) {
        const float v = l.host.getParameter(i);
        ASSERT_TRUE(v >= 0.f && v <= 1.f) << i;
      }
    }
    engage(l.host);
    Stereo in = music(16384, rate);
    in[0][1000] = std::numeric_limits<float>::quiet_NaN();
    in[1][3000] = std::numeric_limits<float>::infinity();
    in[0][6000] = 1e30f;
    const Stereo out = l.run(in, 512);
    for (const auto& c : out) EXPECT_TRUE(finiteAndNormal(c));
    // Silence after the loud passage settles to normal values.
    const Stereo quiet = l.run(Stereo(2, std::vector<float>(size_t(rate))), 512);
    for (const auto& c : quiet) EXPECT_TRUE(finiteAndNormal(c));
  }
}

// A drag on the Exciter Drive knob reaches the host as automation, and the
// editor renders its skin.
TEST(VessaryDeliverable, EditorThroughTheHost) {
  TestFolder folder;
  const ProcessResult r = editor({"--drag", "471,412:0,-60", "--idle", "300"}, folder.path());
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(contains(r.out, "wrote " + folder.path() + "/shot.png (660x480)")) << r.out;
  EXPECT_TRUE(contains(r.out, "parameter 9 Exciter Drive: 0.000000 -> ")) << r.out;
  EXPECT_GT(std::filesystem::file_size(folder.path() + "/shot.png"), 1000u);
}

// "Save New Preset As..." through the host's dialog writes the preset into
// "00-User Presets", the first group of the preset menu, and a second run
// loads it back from there.
TEST(VessaryDeliverable, PresetSavedThroughTheDialogIsListedInItsGroupAndLoads) {
  TestFolder folder;
  const std::string user = folder.path() + "/Tarnwell/Plug-In Settings/VESSARY/00-User Presets/";
  const ProcessResult save =
      editor({"--drag", "471,412:0,-60", "--menu", "24:0", "--dialog", "ok:Wide Bass"}, folder.path());
  ASSERT_EQ(save.exitCode, 0) << save.out << save.err;
  EXPECT_TRUE(contains(save.out, "dialog \"Save Preset As\" Enter preset name: -> OK \"Wide Bass\"")) << save.out;
  EXPECT_TRUE(contains(save.out, "program \"Wide Bass\"")) << save.out;
  ASSERT_TRUE(std::filesystem::exists(user + "Wide Bass.brelkprg"));
  EXPECT_EQ(std::filesystem::file_size(user + "Wide Bass.brelkprg"), 76u);
  const ProcessResult load = editor({"--menu", "6000:0"}, folder.path());
  ASSERT_EQ(load.exitCode, 0) << load.out << load.err;
  EXPECT_TRUE(contains(load.out, "program \"Wide Bass\"")) << load.out;
  EXPECT_TRUE(contains(load.out, "parameter 9 Exciter Drive: 0.000000 -> ")) << load.out;
}

// The effect chunk carries the identifier reversed, and an 'All ' chunk with
// that product identifier restores the state like it.
TEST(VessaryDeliverable, AaxChunksUseTheReversedIdentifier) {
  const AAX_CTypeID reversed = AAX_FOURCC('y', 'r', 's', 'V');
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(kLibrary, error)) << error;
  AaxHostInstance source(library), target(library);
  ASSERT_TRUE(source.create(error)) << error;
  ASSERT_TRUE(target.create(error)) << error;
  ASSERT_EQ(source.setParameter("ctl9", 0.8), AAX_SUCCESS);
  ASSERT_EQ(source.setParameter("ctl6", 0.3), AAX_SUCCESS);
  AaxHostInstance::SavedChunk saved;
  ASSERT_EQ(source.saveChunk(reversed, saved), AAX_SUCCESS);
  EXPECT_EQ(saved.get()->fSize, 76);
  AaxHostInstance::SavedChunk all = saved;
  all.chunkId = AAX_FOURCC('A', 'l', 'l', ' ');
  reinterpret_cast<AAX_ChunkRecord*>(all.record.data())->fChunkID = (int32_t)all.chunkId;
  reinterpret_cast<AAX_ChunkRecord*>(all.record.data())->fProductID = (int32_t)reversed;
  ASSERT_EQ(target.restoreChunk(all), AAX_SUCCESS);
  EXPECT_NEAR(target.normalizedValue("ctl9"), 0.8, 1e-6);
  EXPECT_NEAR(target.normalizedValue("ctl6"), 0.3, 1e-6);
}
