// The effect base's audio path: what a plug-in's processBlock is handed when
// the host's input holds bad samples, what happens to a block whose output a
// diverging stage left not finite, and when a resume's clear runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CTarnwellVST.h"
#include "FakeHost.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// One recursive stage per channel, y = g * y + x, that diverges for g > 1;
// it records what reached it and how often it was cleared.
class StageEffect : public CTarnwellVST {
 public:
  explicit StageEffect(audioMasterCallback master)
      : CTarnwellVST(master, traitsOf(), 1, CCONST('F', 'w', 'S', 't'), "Stage") {
    defineParameter(0, "Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone, 0.f);
    completeConstruction();
  }
  static EffectTraits traitsOf() {
    EffectTraits t;
    t.generation = FrameworkGeneration::kSecond;
    t.family = EffectFamily::kSkarn;
    return t;
  }

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    ++blocks;
    lastInputs[0] = inputs[0];
    for (int c = 0; c < 2; ++c)
      for (VstInt32 i = 0; i < frames; ++i) {
        seen[c].push_back(inputs[c][i]);
        state[c] = gain * state[c] + inputs[c][i];
        outputs[c][i] = state[c];
      }
  }
  void resetDspObjects() override {
    ++clears;
    state[0] = state[1] = 0.f;
  }

  float gain = 0.5f;
  float state[2] = {0.f, 0.f};
  std::vector<float> seen[2];
  float* lastInputs[2] = {nullptr, nullptr};
  int blocks = 0;
  int clears = 0;
};

void process(StageEffect& e, std::vector<float>& l, std::vector<float>& r, std::vector<float>& outL,
             std::vector<float>& outR) {
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {outL.data(), outR.data()};
  e.processReplacing(in, out, (VstInt32)l.size());
}

TEST(AudioGuard, BadSamplesReachTheStagesAsSilenceOrTheBoundAndTheHostsBuffersStayAsTheyCame) {
  StageEffect e(fakehost::callback);
  const size_t frames = CTarnwellVST::kGuardFrames * 2 + 100;  // three pieces
  std::vector<float> l(frames, 0.25f), r(frames, -0.5f), outL(frames), outR(frames);
  const struct {
    size_t at;
    float value, seenAs;
  } bad[] = {{3, kNaN, 0.f}, {CTarnwellVST::kGuardFrames + 7, kInf, 0.f}, {frames - 1, -kInf, 0.f},
             {40, 1e30f, 1000.f}, {41, -3e38f, -1000.f}, {42, 1000.f, 1000.f}};
  for (const auto& b : bad) l[b.at] = b.value;
  const std::vector<float> sent = l;
  process(e, l, r, outL, outR);
  EXPECT_EQ(0, std::memcmp(sent.data(), l.data(), frames * sizeof(float)));
  EXPECT_EQ(e.blocks, 3);
  ASSERT_EQ(e.seen[0].size(), frames);
  for (const auto& b : bad) EXPECT_EQ(e.seen[0][b.at], b.seenAs) << b.at;
  EXPECT_EQ(e.seen[0][4], 0.25f);
  EXPECT_EQ(e.seen[1], std::vector<float>(frames, -0.5f));

  // A clean block is the host's own buffers, in one piece.
  std::vector<float> cleanL(frames, 0.1f), cleanR(frames, 0.2f);
  e.blocks = 0;
  process(e, cleanL, cleanR, outL, outR);
  EXPECT_EQ(e.blocks, 1);
  EXPECT_EQ(e.lastInputs[0], cleanL.data());
}

TEST(AudioGuard, ABlockLeftNotFiniteIsSilencedAndTheStagesRestartAtTheNext) {
  StageEffect e(fakehost::callback);
  e.gain = 4.f;  // diverges past the float range within a block
  std::vector<float> l(512, 0.5f), r(512, 0.5f), outL(512), outR(512);
  process(e, l, r, outL, outR);
  for (size_t i = 0; i < outL.size(); ++i) ASSERT_TRUE(std::isfinite(outL[i]) && std::isfinite(outR[i])) << i;
  EXPECT_EQ(outL.back(), 0.f);
  EXPECT_EQ(e.clears, 0);

  e.gain = 0.5f;
  process(e, l, r, outL, outR);
  EXPECT_EQ(e.clears, 1);
  EXPECT_EQ(outL[0], 0.5f);  // from rest
  EXPECT_NEAR(outL.back(), 1.f, 1e-6);
  process(e, l, r, outL, outR);
  EXPECT_EQ(e.clears, 1);
}

TEST(AudioGuard, AResumeClearsTheStagesAtTheNextBlock) {
  StageEffect e(fakehost::callback);
  std::vector<float> l(64, 1.f), r(64, 1.f), outL(64), outR(64);
  process(e, l, r, outL, outR);
  const int before = e.clears;
  e.dispatcher(effMainsChanged, 0, 0, nullptr, 0.f);
  e.dispatcher(effMainsChanged, 0, 1, nullptr, 0.f);
  EXPECT_EQ(e.clears, before);  // not on the host's thread
  EXPECT_NE(e.state[0], 0.f);
  process(e, l, r, outL, outR);
  EXPECT_EQ(e.clears, before + 1);
  EXPECT_EQ(outL[0], 1.f);
}

}  // namespace
