// The Merrow Delays 2 deliverable loaded from the bundle and driven as a host
// drives it: answers, parameter texts at the defaults, chunks, wild values,
// rates, and echo times following the host's tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include <limits>
#include <vector>

#include "SkarnRig.h"

using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

const char* const kFile = "MerrowDelays2";

struct Row {
  const char* name;
  const char* label;
  const char* display;
};
// The row index is the parameter number. Names are compared exactly, so the spaces at the end of
// the two XTime names count, and the order must not change.
const Row kTable[30] = {
    {"Internal Use", "", "Off"},      {"Bypass", "", "Off"},           {"Filter", "", "On"},
    {"Low Cut", "Hz", "800.2"},       {"Resonance", "%", "50.0 %"},    {"High Cut", "Hz", "2300.0"},
    {"Overdrive", "%", "0.0 %"},      {"LFO", "", "Off"},              {"LFO Sync", "", "Off"},
    {"LFO Rate", "Hz", "1.0"},        {"LFO Depth", "%", "50.0 %"},    {"LFO Wave", "", "0.0"},
    {"PeakLimit", "", "On"},          {"Stereo Width", "", "100.0"},   {"DLY Sync", "", "On"},
    {"DLY L-XTime ", "", "2.0"},      {"DLY R-XTime ", "", "3.0"},     {"DLY L-Dot", "", "Off"},
    {"DLY R-Dot", "", "On"},          {"DLY L-Tri", "", "Off"},        {"DLY R-Tri", "", "Off"},
    {"DLY Tempo", "", "120.0"},       {"DLY L On/Off", "", "On"},      {"DLY R On/Off", "", "On"},
    {"DLY Feedback", "%", "33.0 %"},  {"InLoop", "", "Off"},           {"Input Level", "dB", "0.0"},
    {"Output Level", "dB", "0.0"},    {"Mix", "%", "35.0 %"},          {"FX Mode", "", "0.0"},
};

Stereo impulse(size_t n) {
  Stereo s(n);
  s.left[0] = 0.5f;
  s.right[0] = 0.5f;
  return s;
}

// Searches from the given index on, so a caller can pass one past an echo to find the next; the
// size of the vector means that there is none.
size_t firstNonZero(const std::vector<float>& x, size_t from) {
  for (size_t k = from; k < x.size(); ++k)
    if (x[k] != 0.f) return k;
  return x.size();
}

}  // namespace

TEST(MerrowDelays2Host, AnswersAndDefaultTexts) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Merrow Delays 2");
  EXPECT_EQ(rig.vst().getProductString(), "Merrow Delays 2");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Mdl7");
  ASSERT_EQ(rig.vst().getNumParams(), 30);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  for (VstInt32 k = 0; k < 30; ++k) {
    EXPECT_EQ(rig.vst().getParameterName(k), kTable[k].name) << k;
    EXPECT_EQ(rig.vst().getParameterLabel(k), kTable[k].label) << k;
    EXPECT_EQ(rig.vst().getParameterDisplay(k), kTable[k].display) << k;
  }
  const std::vector<uint8_t> chunk = rig.vst().getChunk();
  // Tag, 32-byte name and 30 values.
  ASSERT_EQ(chunk.size(), 156u);
  // Sixteen bytes are the 15 characters of the name and its terminating zero, placed after the
  // 4-byte tag.
  EXPECT_EQ(std::memcmp(chunk.data() + 4, "Factory Setting", 16), 0);
  // The meters lie beyond the 30 declared parameters and are therefore read raw; before any audio
  // has run they have to be zero.
  for (VstInt32 meter = 36; meter <= 41; ++meter) EXPECT_EQ(rig.rawParameter(meter), 0.f) << meter;
}

TEST(MerrowDelays2Host, ChunksRoundTripAndWildValuesStayInRange) {
  Rig source(kFile), target(kFile);
  ASSERT_TRUE(source.ok() && target.ok());
  source.vst().setParameter(24, 0.9f);
  source.vst().setParameter(29, 0.6f);
  source.vst().setParameter(21, 0.25f);
  const std::vector<uint8_t> saved = source.vst().getChunk();
  ASSERT_TRUE(target.vst().setChunk(saved));
  // Saving again after loading must give the same bytes, which covers all the values and not just
  // the three that were changed.
  EXPECT_EQ(target.vst().getChunk(), saved);
  EXPECT_FLOAT_EQ(target.vst().getParameter(24), 0.9f);
  // The six orders lie 0.2 apart, so 0.6 shows as 3.0.
  EXPECT_EQ(target.vst().getParameterDisplay(29), "3.0");

  std::vector<uint8_t> garbled = saved;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The values start after the 36 bytes of tag and name, so this overwrites parameter 24 with a
  // NaN.
  std::memcpy(&garbled[36 + 4 * 24], &nan, 4);
  target.vst().setChunk(garbled);
  // Ten bytes end inside the name, and the 400 below exceed a real chunk, with every four of them
  // reading as NaN. The results are not checked: a chunk may be refused or taken, as long as the
  // values stay in range.
  target.vst().setChunk(std::vector<uint8_t>(saved.begin(), saved.begin() + 10));
  target.vst().setChunk(std::vector<uint8_t>(400, 0xff));
  const float wild[] = {nan, -5.f, 7.f, std::numeric_limits<float>::infinity()};
  for (VstInt32 k : {3, 15, 21, 24, 29})
    for (float v : wild) target.vst().setParameter(k, v);
  // These are the first indices outside 0 to 29 on either side.
  target.vst().setParameter(-1, 0.5f);
  target.vst().setParameter(30, 0.5f);
  for (VstInt32 k = 0; k < 30; ++k) {
    const float x = target.vst().getParameter(k);
    // A NaN fails this as well, since each comparison with it is false.
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << k;
  }
  // Audio runs last, to show that the instance still gives finite output after all the bad chunks
  // and values.
  const Stereo out = target.run(testSignal(44100), 512);
  for (size_t n = 0; n < out.size(); ++n) ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]));
}

TEST(MerrowDelays2Host, EchoesFollowTheHostTempoAtEveryRate) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    for (double bpm : {100.0, 140.0}) {
      Rig rig(kFile, rate);
      ASSERT_TRUE(rig.ok());
      rig.vst().setTempo(bpm);
      rig.vst().setParameter(2, 0.f);   // filters off
      rig.vst().setParameter(12, 0.f);  // no peak limit
      rig.vst().setParameter(28, 1.f);  // all wet
      // Left: a quarter note; right: a dotted eighth.
      const size_t left = (size_t)(60000.0 / bpm * 0.001 * rate);
      // A dotted eighth is three quarters of the quarter note: at 100 bpm the left echo comes at
      // 600 ms and the right at 450, or 26460 and 19845 samples at 44.1 kHz.
      const size_t right = (size_t)(60000.0 / bpm / 2.0 * 1.5 * 0.001 * rate);
      // Twice the right delay is one and a half times the left, so this length holds the second
      // right repeat and the first left one.
      const Stereo out = rig.run(impulse(2 * right + 32), 512);
      EXPECT_NEAR((double)firstNonZero(out.left, 0), (double)left, 1.0) << rate << " " << bpm;
      EXPECT_NEAR((double)firstNonZero(out.right, 0), (double)right, 1.0) << rate << " " << bpm;
      // The second right repeat comes back scaled by the default feedback.
      const size_t second = firstNonZero(out.right, firstNonZero(out.right, 0) + 1);
      // The index is used below, so a missing second repeat has to end the test here.
      ASSERT_LT(second, out.size());
      // Measured against the echo actually found and not the computed time, so no tolerance is
      // needed.
      EXPECT_EQ(second, 2 * firstNonZero(out.right, 0));
      EXPECT_NEAR(out.right[second], 0.5f * 0.33f, 1e-5f);
    }
  }
}
