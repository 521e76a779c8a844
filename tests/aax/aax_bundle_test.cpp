// Every deliverable in the bundle under the stand-in AAX host: described with
// its plug-in type group and category, its parameters, audio, chunk and editor
// as its VST entry gives them.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxHostView.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

struct Expected {
  int group;
  uint32_t category;
};

// Group and category of each plug-in of the bundle, by product.
const std::map<std::string, Expected>& bundleTable() {
  static const std::map<std::string, Expected> table = {
      {"Skarn Chorus", {1, 32}},          {"Merrow Delays 2", {1, 16}},       {"Merrow Phase 2", {1, 32}},
      {"Merrow Verb 2", {1, 8}},          {"Skarn Tempo Delay", {1, 16}},     {"Skarn Phaser", {1, 32}},
      {"Merrow Mod 2", {1, 32}},          {"Skarn Tank Delay", {1, 16}},      {"Skarn Tube Drive", {2, 64}},
      {"Hoven Tube EQs", {2, 1}},         {"Skarn Console Strip", {2, 3}},    {"Skarn Equalizer Type 1", {2, 1}},
      {"Skarn Limiter", {2, 2}},          {"Merrow Compressor 2", {2, 2}},    {"Pollard Warmth", {2, 2}},
      {"Merrow Gate 2", {2, 2}},          {"Skarn Equalizer Type 2", {2, 1}}, {"Skarn Equalizer Type 3", {2, 1}},
      {"Pollard Leveler", {2, 2}},        {"Lantern Cinema Tone", {2, 1}},    {"Lantern Studio Tone", {2, 1}},
      {"Skarn De-Esser", {2, 2}},         {"Skarn Expander Gate", {2, 2}},    {"Skarn Equalizer Type 4", {2, 1}},
      {"Skarn Compressor Type 1", {2, 2}}, {"Skarn Graphic Equalizer", {2, 1}}, {"Pollard Multiband", {2, 2}},
      {"Skarn Compressor Type 2", {2, 2}}, {"Skarn Hard Limiter", {2, 2}},   {"Skarn Stereo Width", {3, 64}},
      {"K-Sepia", {4, 2}},                {"K-Compressor", {4, 2}},           {"K-Channel", {4, 3}},
      {"K-Vintage Compressor", {4, 2}},   {"Caddow Program EQ", {4, 1}},      {"Caddow Amplifier", {4, 2}},
      {"K-Vintage Maximizer", {4, 2}},    {"K-Tape Warmer", {4, 8192}},       {"K-Gate Expander", {4, 2}},
      {"K-Graphic EQ", {4, 1}},           {"Caddow Console", {4, 3}},         {"K-Maximizer", {4, 2}},
      {"Caddow Reverb", {5, 8}},          {"FERRIN II", {6, 66}},             {"VESSARY", {6, 66}},
      {"FERRIN", {6, 66}},                {"TOLLEN", {6, 16}},                {"Brannock Console EQ", {7, 1}},
  };
  return table;
}

// Native type identifiers by group: mono to mono, mono to stereo, stereo to stereo ("" for none).
const char* const kGroupNatives[7][3] = {
    {"mmRT", "msRT", "ssRT"}, {"mmRT", "", "ssRT"}, {"", "", "ssRT"}, {"mmCH", "", "ssCH"},
    {"mmCH", "msCH", "ssCH"}, {"rt11", "rt12", "rt22"}, {"rt11", "", "rt22"},
};
const char* const kAudioSuite[3] = {"ASMN", "ASMS", "ASST"};

uint32_t code(const char* text) { return AAX_FOURCC(text[0], text[1], text[2], text[3]); }

std::vector<std::string> bundleFiles() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(TARNWELL_BUNDLE_DIR)) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
        files.push_back(std::string(TARNWELL_BUNDLE_DIR) + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(AaxBundle, EveryPluginIsDescribedWithItsGroupAndCategory) {
  const auto files = bundleFiles();
  if (files.empty()) GTEST_SKIP() << "no deliverable built in " << TARNWELL_BUNDLE_DIR;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    AaxPluginLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(path, error)) << error;
    ASSERT_EQ(library.describeResult(), AAX_SUCCESS);
    const AAX_EffectRecord* effect = library.effect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->names.size(), 1u);
    const auto row = bundleTable().find(effect->names[0]);
    ASSERT_NE(row, bundleTable().end()) << "not a plug-in of the bundle: " << effect->names[0];
    EXPECT_EQ(effect->effectId, "com.Tarnwell." + effect->names[0] + ".vov2uvo");
    EXPECT_EQ(effect->categories, std::vector<uint32_t>{row->second.category});
    ASSERT_TRUE(effect->components.size() == 1 || effect->components.size() == 3);
    for (size_t layout = 0; layout < effect->components.size(); ++layout) {
      SCOPED_TRACE(layout);
      const AAX_ComponentRecord& component = effect->components[layout];
      const char* native = kGroupNatives[row->second.group - 1][layout];
      AAX_CPropertyValue value = 0;
      EXPECT_EQ(component.FindProperty(AAX_eProperty_PlugInID_Native, &value), native[0] != 0);
      if (native[0]) EXPECT_EQ(value, code(native));
      EXPECT_EQ(component.FindProperty(AAX_eProperty_PlugInID_AudioSuite, &value), native[0] != 0);
      if (native[0]) EXPECT_EQ(value, code(kAudioSuite[layout]));
      EXPECT_TRUE(component.FindProperty(AAX_eProperty_ManufacturerID, &value));
      EXPECT_EQ(value, code("Trnw"));
    }
  }
}

// Whether the effect hands its host a chunk of its own; the legacy plug-ins
// that do not are kept by the adapter's parameter chunk alone.
bool offersEffectChunk(const std::string& path) {
  VstHost host;
  std::string error;
  return host.load(path, error) && (host.getEffect()->flags & effFlagsProgramChunks) != 0;
}

TEST(AaxBundle, EveryPluginRunsAsThroughItsVstEntry) {
  const auto files = bundleFiles();
  if (files.empty()) GTEST_SKIP() << "no deliverable built in " << TARNWELL_BUNDLE_DIR;
  for (const std::string& path : files) {
    expectParametersMatchVstEntry(path);
    expectBlocksMatchVstEntry(path, {256, 1024, 2048});
    if (offersEffectChunk(path)) expectEffectChunkRoundTrip(path);
  }
}

TEST(AaxBundle, EveryEditorOpensInTheAaxView) {
  const auto files = bundleFiles();
  if (files.empty()) GTEST_SKIP() << "no deliverable built in " << TARNWELL_BUNDLE_DIR;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    AaxPluginLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(path, error)) << error;
    const bool hasEditor = library.effect() && library.effect()->FindProcedure(AAX_eProcPtrID_Create_EffectGUI);
    if (!hasEditor) continue;
    AaxHostInstance instance(library);
    ASSERT_TRUE(instance.create(error)) << error;
    AaxHostView view(library, instance);
    ASSERT_TRUE(view.create(error)) << error;
    ASSERT_EQ(view.initResult(), AAX_SUCCESS);
    ASSERT_EQ(view.attach(), AAX_SUCCESS);
    view.timerWakeup(0);
    CSurface shown, expected;
    ASSERT_TRUE(view.readPixels(shown, error)) << error;
    ASSERT_TRUE(vstEditorPixels(path, expected, error)) << error;
    ASSERT_EQ(shown.getWidth(), expected.getWidth());
    ASSERT_EQ(shown.getHeight(), expected.getHeight());
    EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.getWidth() * shown.getHeight(), expected.data()));
  }
}

}  // namespace
