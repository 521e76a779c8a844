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

// A plug-in without a chunk of its own is kept by the adapter's parameter
// chunk alone: a second instance restored from it shows the same values
// and sounds the same.
void expectParameterChunkKeepsTheState(const std::string& path) {
  const AAX_CTypeID parameterChunk = AAX_FOURCC('e', 'l', 'c', 'k');
  VstHost vst;
  std::string error;
  ASSERT_TRUE(vst.load(path, error)) << error;
  const VstInt32 n = vst.getNumParams();
  AaxPluginLibrary library;
  ASSERT_TRUE(library.load(path, error)) << error;
  AaxHostInstance source(library), target(library);
  ASSERT_TRUE(source.create(error)) << error;
  ASSERT_TRUE(target.create(error)) << error;
  const size_t stereoToStereo = 2;
  ASSERT_TRUE(source.selectComponent(stereoToStereo));
  ASSERT_TRUE(target.selectComponent(stereoToStereo));
  // The step of 37 gives neighbours clearly different values: parameter 2 gets 0.74 and parameter
  // 3 gets 0.11. Parameters 0, 1 and n - 1 stay as each instance was created with them.
  for (VstInt32 i = 2; i < n - 1; ++i)
    ASSERT_EQ(source.setParameter("ctl" + std::to_string(i), (i * 37 % 100) / 100.0), AAX_SUCCESS);
  AaxHostInstance::SavedChunk saved;
  ASSERT_EQ(source.saveChunk(parameterChunk, saved), AAX_SUCCESS);
  ASSERT_EQ(target.restoreChunk(saved), AAX_SUCCESS);
  for (VstInt32 i = 2; i < n - 1; ++i) {
    const std::string id = "ctl" + std::to_string(i);
    EXPECT_EQ(target.valueString(id), source.valueString(id)) << id;
  }
  const auto input = testSignal(2048);
  std::vector<std::vector<float>> a(2, std::vector<float>(2048)), b(2, std::vector<float>(2048));
  // Both instances read the same input buffers, so the comparison relies on the first process call
  // leaving them unchanged.
  float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
  float* ao[2] = {a[0].data(), a[1].data()};
  float* bo[2] = {b[0].data(), b[1].data()};
  // This test has given neither instance a block before, so one block from each can be compared
  // without earlier audio in the way.
  source.process(in, ao, 2048);
  target.process(in, bo, 2048);
  // The samples must be equal exactly; there is no tolerance for rounding.
  EXPECT_EQ(a, b);
}

TEST_P(AaxBundle, RunsAsThroughItsVstEntry) {
  const std::string path = deliverables::libraryPath(GetParam());
  // A failed ASSERT inside a helper ends that helper alone, so the later comparisons still run and
  // report.
  expectParametersMatchVstEntry(path);
  expectBlocksMatchVstEntry(path, {1, 64, 100, 256, 512, 700, 1024, 2048, 4096});
  // A row with a recordSize is tested through the effect's own chunk; one without it has just the
  // parameter chunk to carry its state.
  if (GetParam().recordSize) {
    expectEffectChunkRoundTrip(path);
  } else {
    expectParameterChunkKeepsTheState(path);
  }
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
  // Both sizes are asserted first because std::equal takes its length from the shown surface and
  // would read past the end of a smaller expected one.
  ASSERT_EQ(shown.getWidth(), expected.getWidth());
  ASSERT_EQ(shown.getHeight(), expected.getHeight());
  EXPECT_TRUE(std::equal(shown.data(), shown.data() + shown.getWidth() * shown.getHeight(), expected.data()));
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so testName must
// give such a name for every row.
INSTANTIATE_TEST_SUITE_P(Deliverables, AaxBundle, ::testing::ValuesIn(deliverables::rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return deliverables::testName(info.param); });

}  // namespace
