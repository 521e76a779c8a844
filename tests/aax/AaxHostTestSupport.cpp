/*
 * Checks that an effect behaves the same through its AAX entry as through its VST entry, by
 * loading one file into two small hosts and comparing them. The comparisons cover parameters,
 * processed audio and saved state, and a last helper reads the pixels of the VST editor. The
 * expect functions record their failures with the test framework and return nothing, while the
 * pixel helper returns false with an error text. Audio checks feed both sides the same computed
 * signal, so differences come from the two paths and not from the input.
 */
#include "AaxHostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "AaxHostInstance.h"
#include "AaxPluginLibrary.h"
#include "EditorWindow.h"
#include "VstHost.h"

namespace {

const size_t kStereoToStereo = 2;

// A loaded library with one stereo instance, ready to process. The library is declared first so
// that it is built before the instance and destroyed after it. The checks are EXPECT because
// ASSERT cannot be used in a constructor; a failed step is recorded and the next one still runs.
struct AaxSide {
  AaxPluginLibrary library;
  std::unique_ptr<AaxHostInstance> instance;
  explicit AaxSide(const std::string& path) {
    std::string error;
    EXPECT_TRUE(library.load(path, error)) << error;
    instance = std::make_unique<AaxHostInstance>(library);
    EXPECT_TRUE(instance->create(error)) << error;
    EXPECT_TRUE(instance->selectComponent(kStereoToStereo));
  }
};

}  // namespace

std::string testEffectPath(const char* file) { return std::string(TEST_EFFECTS_DIR) + "/" + file; }

// Two sines that differ in level, pitch and phase, so swapped or doubled channels show up. Frame 0
// is 0 on the left and about 0.42 on the right. The same frame count gives the same signal again.
std::vector<std::vector<float>> testSignal(int32_t frames) {
  std::vector<std::vector<float>> signal(2, std::vector<float>((size_t)frames));
  for (int32_t i = 0; i < frames; ++i) {
    signal[0][(size_t)i] = 0.8f * std::sin(0.031f * (float)i);
    signal[1][(size_t)i] = 0.5f * std::sin(0.017f * (float)i + 1.f);
  }
  return signal;
}

// Takes the VST side as the reference. Nothing is set on it, so its current values are the
// defaults that the AAX side has to report.
void expectParametersMatchVstEntry(const std::string& path) {
  SCOPED_TRACE(path);
  VstHost vst;
  std::string error;
  ASSERT_TRUE(vst.load(path, error)) << error;
  AaxPluginLibrary library;
  ASSERT_TRUE(library.load(path, error)) << error;
  AaxHostInstance instance(library);
  ASSERT_TRUE(instance.create(error)) << error;
  ASSERT_EQ(instance.initResult(), AAX_SUCCESS);
  AAX_IEffectParameters* parameters = instance.parameters();

  const int32_t n = vst.getNumParams();
  // The AAX side has one parameter more, the master bypass, which comes last at index n.
  ASSERT_EQ(instance.numParameters(), n + 1);
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    char expectedId[16];
    std::snprintf(expectedId, sizeof(expectedId), "ctl%d", (int)i);
    const std::string id = instance.parameterId(i);
    EXPECT_EQ(id, expectedId);
    EXPECT_EQ(instance.parameterName(id), vst.getParameterName(i));
    // Starts outside the 0 to 1 range, so a call that writes nothing cannot pass for a default.
    double defaultValue = -1;
    EXPECT_EQ(parameters->GetParameterDefaultNormalizedValue(id.c_str(), &defaultValue), AAX_SUCCESS);
    // AAX reports a double and VST a float; after narrowing, the two must be equal exactly.
    EXPECT_EQ((float)defaultValue, vst.getParameter(i));
    EXPECT_EQ((float)instance.normalizedValue(id), vst.getParameter(i));
    EXPECT_EQ(instance.valueString(id), vst.getParameterDisplay(i));
    // These start as the opposite of what is expected, since the results of the three calls are
    // not checked: an output left unwritten fails below.
    int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Discrete;
    bool automatable = false;
    parameters->GetParameterNumberOfSteps(id.c_str(), &steps);
    parameters->GetParameterType(id.c_str(), &type);
    parameters->GetParameterIsAutomatable(id.c_str(), &automatable);
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(type, AAX_eParameterType_Continuous);
    EXPECT_TRUE(automatable);
  }

  const std::string bypass = instance.parameterId(n);
  EXPECT_EQ(bypass, "");
  AAX_CString masterId("x");
  // The id from the parameter list and the one the effect names as its master bypass must agree.
  parameters->GetMasterBypassParameter(&masterId);
  EXPECT_EQ(std::string(masterId.Get()), bypass);
  EXPECT_EQ(instance.parameterName(bypass), "Master Bypass");
  int32_t steps = 0;
  AAX_EParameterType type = AAX_eParameterType_Continuous;
  double defaultValue = -1;
  parameters->GetParameterNumberOfSteps(bypass.c_str(), &steps);
  parameters->GetParameterType(bypass.c_str(), &type);
  parameters->GetParameterDefaultNormalizedValue(bypass.c_str(), &defaultValue);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(type, AAX_eParameterType_Discrete);
  EXPECT_EQ(defaultValue, 0.0);
  EXPECT_EQ(instance.valueString(bypass), "bypass");
  // Done last because it changes the instance; the checks above need the bypass at its default.
  EXPECT_EQ(instance.setParameter(bypass, 1.0), AAX_SUCCESS);
  EXPECT_EQ(instance.valueString(bypass), "on");
}

// Runs the signal through both hosts in the given block sizes, one block at a time, and compares
// the joined output. Blocks of 64 and 100 make a signal of 164 frames, with the second block
// starting at frame 64.
void expectBlocksMatchVstEntry(const std::string& path, const std::vector<int32_t>& blocks) {
  SCOPED_TRACE(path);
  int32_t frames = 0;
  for (int32_t block : blocks) frames += block;
  const auto input = testSignal(frames);
  VstHost vst;
  std::string error;
  ASSERT_TRUE(vst.load(path, error)) << error;
  vst.setBlockSize(1024);
  vst.setPlaying(false);
  vst.open();
  vst.resume();
  AaxSide aax(path);
  // Both hosts stand still at the start of a 4/4 bar at 120 beats a minute.
  AaxHostTransport& transport = aax.instance->transport();
  transport.playing = false;
  transport.tempo = 120.0;
  transport.numerator = transport.denominator = 4;
  // Read after open and resume, so that requests made while starting up do not count as requests
  // made while processing.
  const int timeRequestsBefore = vst.getTimeRequestCount();

  std::vector<std::vector<float>> vstOut(2, std::vector<float>((size_t)frames));
  std::vector<std::vector<float>> aaxOut(2, std::vector<float>((size_t)frames));
  int32_t at = 0;
  for (int32_t block : blocks) {
    // The size grows between suspend and resume, not while the effect is running. With the 1024
    // set above, a block of 2048 comes through here and one of 512 does not.
    if (block > vst.getBlockSize()) {
      vst.suspend();
      vst.setBlockSize(block);
      vst.resume();
    }
    // The casts are there because process takes plain pointers. Both hosts read the same input, so
    // the comparison relies on it staying unchanged.
    float* in[2] = {const_cast<float*>(&input[0][(size_t)at]), const_cast<float*>(&input[1][(size_t)at])};
    float* vo[2] = {&vstOut[0][(size_t)at], &vstOut[1][(size_t)at]};
    float* ao[2] = {&aaxOut[0][(size_t)at], &aaxOut[1][(size_t)at]};
    vst.process(in, vo, block);
    aax.instance->process(in, ao, block);
    at += block;
  }
  // The two hosts' time information differs in what AAX cannot tell (bars,
  // transport changes, the clock's unit), so only an effect that does not
  // ask for it while processing must sound the same to the sample; one that
  // does must stay finite.
  if (vst.getTimeRequestCount() == timeRequestsBefore) {
    EXPECT_EQ(aaxOut, vstOut);
  } else {
    for (const auto& channel : aaxOut)
      EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float x) { return std::isfinite(x); }));
  }
}

// Saves the state of one instance, restores it into a fresh one and compares both the state and
// the sound. The parameter values run from 0.3 to 0.6 in steps of 0.05 and start again after
// seven; the loop leaves out the last parameter.
void expectEffectChunkRoundTrip(const std::string& path) {
  SCOPED_TRACE(path);
  AaxSide source(path), target(path);
  // Move every parameter away from its default before saving.
  for (int32_t i = 0; i + 1 < source.instance->numParameters(); ++i)
    source.instance->setParameter(source.instance->parameterId(i), 0.3 + 0.05 * (i % 7));
  const auto saved = source.instance->saveChunks();
  ASSERT_GE(saved.size(), 2u);  // the parameter chunk and the effect's own
  // Relies on the effect's own chunk being saved last, which the name check below confirms.
  const AaxHostInstance::SavedChunk& own = saved.back();
  EXPECT_STREQ(own.get()->fName, "Plugin Chunk");
  // The parameter chunk is not restored, so the effect's own chunk has to carry the whole state by
  // itself.
  ASSERT_EQ(target.instance->restoreChunk(own), AAX_SUCCESS);

  AaxHostInstance::SavedChunk again;
  ASSERT_EQ(target.instance->saveChunk(own.chunkId, again), AAX_SUCCESS);
  EXPECT_EQ(again.record, own.record);

  // Neither instance has processed anything here yet, so both start equal and any difference in
  // sound comes from the restored state.
  const auto input = testSignal(256);
  std::vector<std::vector<float>> a(2, std::vector<float>(256)), b(2, std::vector<float>(256));
  float* in[2] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
  float* ao[2] = {a[0].data(), a[1].data()};
  float* bo[2] = {b[0].data(), b[1].data()};
  source.instance->process(in, ao, 256);
  target.instance->process(in, bo, 256);
  EXPECT_EQ(a, b);
}

bool vstEditorPixels(const std::string& path, CSurface& pixels, std::string& error) {
  VstHost vst;
  if (!vst.load(path, error)) return false;
  vst.open();
  vst.resume();
  EditorWindow window;
  // Cleared before it is declared and opened, so that frame and readPixels are null unless they
  // get filled in. The test after the idle call depends on that.
  std::memset(&window, 0, sizeof(window));
  declareEditorWindow(window);
  ERect* rect = nullptr;
  // The effect hands back a pointer to its own rectangle, which stays null if it gives none. It is
  // read before the editor is closed.
  vst.dispatch(effEditGetRect, 0, 0, &rect);
  vst.dispatch(effEditOpen, 0, 0, &window);
  vst.dispatch(effEditIdle);
  bool ok = rect && window.frame && window.readPixels;
  if (ok) {
    // The rectangle holds edges, not a size: left 10 and right 410 make a width of 400.
    pixels.resize(rect->right - rect->left, rect->bottom - rect->top);
    ok = window.readPixels(window.frame, reinterpret_cast<uint8_t*>(pixels.data()), pixels.getWidth(),
                           pixels.getHeight()) != 0;
  }
  if (!ok) error = "the VST editor gave no pixels";
  // Reached on failure too, which is why the steps above set ok instead of returning. The window
  // is retracted after the close because the editor was opened on it.
  vst.dispatch(effEditClose);
  retractEditorWindow(window);
  return ok;
}
