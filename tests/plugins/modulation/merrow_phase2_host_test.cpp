// The Merrow Phase 2 deliverable loaded from the bundle and driven as a host
// drives it: answers, parameter texts at the defaults, chunks, wild values,
// rates, and the synchronised LFO following the host's tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using skarn_test::constant;
using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

const char* const kFile = "MerrowPhase2";

struct Row {
  const char* name;
  const char* label;
  const char* display;
};
const Row kTable[17] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"},           {"LFO Sync", "", "Off"},
    {"LFO Rate", "Hz", "1.0"},   {"LFO Depth", "%", "100.0 %"},   {"LFO Wave", "", "1.0"},
    {"Phaser Stage", "", "12.0"}, {"Resonance", "%", "25.0 %"},   {"Low Contour", "Hz", "226.4"},
    {"High Contour", "Hz", "2000.0"}, {"Digital/Analog", "", "Off"}, {"Invert Feed", "", "Off"},
    {"Peak Limit", "", "Off"},   {"Overdrive", "%", "0.0 %"},     {"Stereo Width", "", "0.0"},
    {"Output Level", "dB", "0.0"}, {"Mix", "%", "50.0 %"},
};

// Frames between the first two upward crossings of 0.5 by the LFO's sine,
// read from the LFO meter after every block of 32 frames.
double measuredPeriod(Rig& rig, size_t frames) {
  const VstInt32 block = 32;
  Stereo in(block);
  std::vector<float> values;
  for (size_t n = 0; n < frames; n += block) {
    rig.run(in, block);
    values.push_back(rig.rawParameter(27));
  }
  std::vector<size_t> peaks;
  for (size_t k = 1; k + 1 < values.size(); ++k)
    if (values[k - 1] < 0.5f && values[k] >= 0.5f) peaks.push_back(k);
  if (peaks.size() < 2) return 0.0;
  return (double)(peaks[1] - peaks[0]) * block;
}

}  // namespace

TEST(MerrowPhase2Host, AnswersAndDefaultTexts) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Merrow Phase 2");
  EXPECT_EQ(rig.vst().getProductString(), "Merrow Phase 2");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Mfs7");
  ASSERT_EQ(rig.vst().getNumParams(), 17);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  EXPECT_EQ(rig.vst().canDo("receiveVstTimeInfo"), 1);
  for (VstInt32 k = 0; k < 17; ++k) {
    EXPECT_EQ(rig.vst().getParameterName(k), kTable[k].name) << k;
    EXPECT_EQ(rig.vst().getParameterLabel(k), kTable[k].label) << k;
    EXPECT_EQ(rig.vst().getParameterDisplay(k), kTable[k].display) << k;
  }
  const std::vector<uint8_t> chunk = rig.vst().getChunk();
  // Tag, 32-byte name and 17 values.
  EXPECT_EQ(chunk.size(), 104u);
}

TEST(MerrowPhase2Host, ChunksRoundTripAndWildValuesStayInRange) {
  Rig source(kFile), target(kFile);
  ASSERT_TRUE(source.ok() && target.ok());
  source.vst().setParameter(7, 0.9f);
  source.vst().setParameter(16, 0.2f);
  const std::vector<uint8_t> saved = source.vst().getChunk();
  ASSERT_TRUE(target.vst().setChunk(saved));
  EXPECT_EQ(target.vst().getChunk(), saved);
  EXPECT_FLOAT_EQ(target.vst().getParameter(7), 0.9f);

  // Garbled chunks: short, long, and with values that are not numbers.
  std::vector<uint8_t> garbled = saved;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&garbled[36 + 4 * 7], &nan, 4);
  target.vst().setChunk(garbled);
  target.vst().setChunk(std::vector<uint8_t>(saved.begin(), saved.begin() + 10));
  target.vst().setChunk(std::vector<uint8_t>(300, 0xff));
  const float wild[] = {nan, -5.f, 7.f, std::numeric_limits<float>::infinity()};
  for (float v : wild) target.vst().setParameter(3, v);
  target.vst().setParameter(-1, 0.5f);
  target.vst().setParameter(17, 0.5f);
  for (VstInt32 k = 0; k < 17; ++k) {
    const float x = target.vst().getParameter(k);
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << k;
  }
  const Stereo out = target.run(testSignal(8192), 512);
  for (size_t n = 0; n < out.size(); ++n) ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]));
}

TEST(MerrowPhase2Host, RatesRunAndBypassIsExact) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    const Stereo in = testSignal(8192, rate);
    const Stereo wet = rig.run(in, 512);
    double diff = 0.0;
    for (size_t n = 0; n < in.size(); ++n) diff += std::fabs(wet.left[n] - in.left[n]);
    EXPECT_GT(diff, 1.0) << rate;  // the phaser changes the sound
    rig.vst().setParameter(1, 1.f);
    const Stereo dry = rig.run(in, 512);
    EXPECT_EQ(dry.left, in.left) << rate;
    EXPECT_EQ(dry.right, in.right) << rate;
  }
}

TEST(MerrowPhase2Host, SyncedLfoFollowsTheHostTempo) {
  // One cycle per bar (division 10): a bar of four beats at the host tempo.
  const double tempos[] = {120.0, 90.0, 150.0};
  for (double tempo : tempos) {
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    rig.vst().setTempo(tempo);
    rig.vst().setPlaying(true);
    rig.vst().setParameter(5, 0.f);  // sine
    rig.vst().setParameter(2, 1.f);
    rig.vst().setParameter(3, 10.5f / 22.f);
    const double bar = 4.0 * 60.0 / tempo * 44100.0;
    EXPECT_NEAR(measuredPeriod(rig, (size_t)(bar * 3.2)), bar, 64.0) << tempo;
  }
  // Free-running at 2 Hz the tempo does not matter.
  for (double tempo : {60.0, 180.0}) {
    Rig rig(kFile);
    ASSERT_TRUE(rig.ok());
    rig.vst().setTempo(tempo);
    rig.vst().setParameter(5, 0.f);
    rig.vst().setParameter(3, (float)(std::log(2.0 / 0.05) / std::log(440.0)));
    EXPECT_NEAR(measuredPeriod(rig, 44100 * 2), 22050.0, 64.0) << tempo;
  }
}
