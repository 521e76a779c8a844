// Audio and state through the stand-in AAX host on built deliverables,
// against the same library driven through its VST entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxHostTestSupport.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

std::vector<const char*> effectFiles() {
  std::vector<const char*> files = {"AAXProbeStereo.so", "TestGain.so"};
#ifdef HAVE_FRAMEWORK_GEN2
  files.push_back("FrameworkGen2.so");
#endif
  return files;
}

struct AaxSide {
  AaxPluginLibrary library;
  // Holds a reference-based tie to the library above, so the declaration order must stay: the
  // instance is destroyed before the library.
  std::unique_ptr<AaxHostInstance> instance;
  explicit AaxSide(const char* file) {
    std::string error;
    EXPECT_TRUE(library.load(testEffectPath(file), error)) << error;
    instance = std::make_unique<AaxHostInstance>(library);
    EXPECT_TRUE(instance->create(error)) << error;
    // Index 2 is the third layout of the description, stereo to stereo, which is why the tests
    // below pass two channels each way.
    EXPECT_TRUE(instance->selectComponent(2));
  }
};

TEST(AaxHostProcessing, BlocksEqualTheSameBlocksThroughTheVstEntry) {
  // The last block is larger than the one announced at initialisation.
  for (const char* file : effectFiles()) expectBlocksMatchVstEntry(testEffectPath(file), {64, 512, 1024, 100, 1300});
}

TEST(AaxHostProcessing, BypassPassesTheInputThroughBitForBit) {
  for (const char* file : effectFiles()) {
    SCOPED_TRACE(file);
    AaxSide aax(file);
    // The master bypass is the last parameter, so its identifier is looked up by position. The
    // name check stops the test if another parameter has taken that place.
    const std::string bypass = aax.instance->parameterId(aax.instance->numParameters() - 1);
    ASSERT_EQ(aax.instance->parameterName(bypass), "Master Bypass");
    ASSERT_EQ(aax.instance->setParameter(bypass, 1.0), AAX_SUCCESS);
    const auto input = testSignal(700);
    // The outputs start at -3, so samples that are never written show up in the comparison.
    std::vector<std::vector<float>> output(2, std::vector<float>(700, -3.f));
    // process() takes plain float pointers. The input doubles as the expected result, so it must
    // come through unmodified.
    float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
    float* out[2] = {output[0].data(), output[1].data()};
    aax.instance->process(in, out, 700);
    EXPECT_EQ(output, input);
  }
}

TEST(AaxHostChunks, ChunkSavedByOneInstanceRestoresAnotherByteForByte) {
  for (const char* file : effectFiles()) expectEffectChunkRoundTrip(testEffectPath(file));
}

}  // namespace
