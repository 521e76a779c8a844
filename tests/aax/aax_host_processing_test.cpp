// Audio and state through the stand-in AAX host on built deliverables,
// against the same library driven through its VST entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AaxHostInstance.h"
#include "AaxPluginLibrary.h"
#include "VstHost.h"

namespace {

std::string effectPath(const char* file) { return std::string(TEST_EFFECTS_DIR) + "/" + file; }

const size_t kStereoToStereo = 2;

std::vector<std::vector<float>> testSignal(int32_t frames) {
  std::vector<std::vector<float>> signal(2, std::vector<float>((size_t)frames));
  for (int32_t i = 0; i < frames; ++i) {
    signal[0][(size_t)i] = 0.8f * std::sin(0.031f * (float)i);
    signal[1][(size_t)i] = 0.5f * std::sin(0.017f * (float)i + 1.f);
  }
  return signal;
}

std::vector<const char*> effectFiles() {
  std::vector<const char*> files = {"AAXProbeStereo.so", "TestGain.so"};
#ifdef HAVE_FRAMEWORK_GEN2
  files.push_back("FrameworkGen2.so");
#endif
  return files;
}

struct AaxSide {
  AaxPluginLibrary library;
  std::unique_ptr<AaxHostInstance> instance;
  explicit AaxSide(const char* file) {
    std::string error;
    EXPECT_TRUE(library.load(effectPath(file), error)) << error;
    instance = std::make_unique<AaxHostInstance>(library);
    EXPECT_TRUE(instance->create(error)) << error;
    EXPECT_TRUE(instance->selectComponent(kStereoToStereo));
  }
};

TEST(AaxHostProcessing, BlocksEqualTheSameBlocksThroughTheVstEntry) {
  const int32_t frames = 3000;
  const std::vector<int32_t> blocks = {64, 512, 1024, 100, 1300};  // the last one is larger than announced
  for (const char* file : effectFiles()) {
    SCOPED_TRACE(file);
    const auto input = testSignal(frames);
    VstHost vst;
    std::string error;
    ASSERT_TRUE(vst.load(effectPath(file), error)) << error;
    vst.setBlockSize(1024);
    vst.open();
    vst.resume();
    AaxSide aax(file);

    std::vector<std::vector<float>> vstOut(2, std::vector<float>((size_t)frames));
    std::vector<std::vector<float>> aaxOut(2, std::vector<float>((size_t)frames));
    int32_t at = 0;
    for (int32_t block : blocks) {
      if (block > vst.getBlockSize()) {
        vst.suspend();
        vst.setBlockSize(block);
        vst.resume();
      }
      float* in[2] = {const_cast<float*>(&input[0][(size_t)at]), const_cast<float*>(&input[1][(size_t)at])};
      float* vo[2] = {&vstOut[0][(size_t)at], &vstOut[1][(size_t)at]};
      float* ao[2] = {&aaxOut[0][(size_t)at], &aaxOut[1][(size_t)at]};
      vst.process(in, vo, block);
      aax.instance->process(in, ao, block);
      at += block;
    }
    ASSERT_EQ(at, frames);
    EXPECT_EQ(aaxOut, vstOut);
  }
}

TEST(AaxHostProcessing, BypassPassesTheInputThroughBitForBit) {
  for (const char* file : effectFiles()) {
    SCOPED_TRACE(file);
    AaxSide aax(file);
    const std::string bypass = aax.instance->parameterId(aax.instance->numParameters() - 1);
    ASSERT_EQ(aax.instance->parameterName(bypass), "Master Bypass");
    ASSERT_EQ(aax.instance->setParameter(bypass, 1.0), AAX_SUCCESS);
    const auto input = testSignal(700);
    std::vector<std::vector<float>> output(2, std::vector<float>(700, -3.f));
    float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
    float* out[2] = {output[0].data(), output[1].data()};
    aax.instance->process(in, out, 700);
    EXPECT_EQ(output, input);
  }
}

TEST(AaxHostChunks, ChunkSavedByOneInstanceRestoresAnotherByteForByte) {
  for (const char* file : effectFiles()) {
    SCOPED_TRACE(file);
    AaxSide source(file), target(file);
    // Move every parameter away from its default before saving.
    for (int32_t i = 0; i + 1 < source.instance->numParameters(); ++i)
      source.instance->setParameter(source.instance->parameterId(i), 0.3 + 0.05 * (i % 7));
    const auto saved = source.instance->saveChunks();
    ASSERT_GE(saved.size(), 2u);  // the parameter chunk and the effect's own
    const AaxHostInstance::SavedChunk& own = saved.back();
    EXPECT_STREQ(own.get()->fName, "Plugin Chunk");
    ASSERT_EQ(target.instance->restoreChunk(own), AAX_SUCCESS);

    AaxHostInstance::SavedChunk again;
    ASSERT_EQ(target.instance->saveChunk(own.chunkId, again), AAX_SUCCESS);
    EXPECT_EQ(again.record, own.record);

    // The restored effect sounds like the saved one.
    const auto input = testSignal(256);
    std::vector<std::vector<float>> a(2, std::vector<float>(256)), b(2, std::vector<float>(256));
    float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
    float* ao[2] = {a[0].data(), a[1].data()};
    float* bo[2] = {b[0].data(), b[1].data()};
    source.instance->process(in, ao, 256);
    target.instance->process(in, bo, 256);
    EXPECT_EQ(a, b);
  }
}

}  // namespace
