// Every deliverable of the table under the stand-in AAX host: its
// parameters, audio, chunk and editor as its VST entry gives them (its
// description is checked in tests/bundle/deliverable_aax_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxHostView.h"
#include "AaxPluginLibrary.h"
#include "Deliverables.h"
#include "VstHost.h"

namespace {

using deliverables::Row;

class AaxBundle : public ::testing::TestWithParam<Row> {};

// The legacy plug-ins that hand no chunk of their own are kept by the
// adapter's parameter chunk alone.
TEST_P(AaxBundle, RunsAsThroughItsVstEntry) {
  const std::string path = deliverables::libraryPath(GetParam());
  expectParametersMatchVstEntry(path);
  expectBlocksMatchVstEntry(path, {1, 64, 100, 256, 512, 700, 1024, 2048, 4096});
  if (GetParam().recordSize) expectEffectChunkRoundTrip(path);
}

TEST_P(AaxBundle, TheEditorOpensInTheAaxView) {
  const std::string path = deliverables::libraryPath(GetParam());
  AaxPluginLibrary library;
  std::string error;
  ASSERT_TRUE(library.load(path, error)) << error;
  ASSERT_NE(library.effect(), nullptr);
  ASSERT_TRUE(library.effect()->FindProcedure(AAX_eProcPtrID_Create_EffectGUI));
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

INSTANTIATE_TEST_SUITE_P(Deliverables, AaxBundle, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
