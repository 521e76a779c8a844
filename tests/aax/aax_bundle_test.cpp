// Every deliverable in the bundle under the stand-in AAX host: its
// parameters, audio, chunk and editor as its VST entry gives them (the
// description of each is checked against the table of deliverables, in
// tests/bundle).
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxHostView.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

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
    expectBlocksMatchVstEntry(path, {1, 64, 100, 256, 512, 700, 1024, 2048, 4096});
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
