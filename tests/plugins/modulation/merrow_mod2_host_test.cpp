// The Merrow Mod 2 deliverable loaded from the bundle and driven as a host
// drives it: answers and parameter texts at the defaults, chunks and wild
// values, rates with an exact bypass and the free LFO's period in hertz.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

const char* const kFile = "MerrowMod2";

struct Row {
  const char* name;
  const char* label;
  const char* display;
};
// Rows are in parameter index order. These are the texts given to the host, which differ from
// those of the editor's number boxes: Overdrive at 0 reads "0.0 %" here and "Off" in its box.
const Row kTable[14] = {
    {"Internal Use", "", "Off"},     {"Bypass", "", "Off"},         {"X-Delay", "", "0.0"},
    {"LFO Sync", "", "Off"},         {"LFO Rate", "Hz", "1.0"},     {"LFO Depth", "%", "100.0 %"},
    {"LFO Wave", "", "0.0"},         {"Digital/Analog", "", "Off"}, {"Feedback", "%", "0.0 %"},
    {"Overdrive", "%", "0.0 %"},     {"Stereo Width", "", "180.0"}, {"Output Level", "dB", "0.0"},
    {"Mix", "%", "50.0 %"},          {"Chorus/Flanger", "", "1.0"},
};

// Frames between the first two upward crossings of 0.5 by the LFO's sine,
// read from the LFO meter after every block of 32 frames.
double measuredPeriod(Rig& rig, size_t frames) {
  // The block length sets the resolution. A crossing is noticed up to one block late, so the
  // result is a multiple of 32 and can miss the true period by nearly 32 frames either way.
  const VstInt32 block = 32;
  Stereo in(block);
  std::vector<float> values;
  for (size_t n = 0; n < frames; n += block) {
    rig.run(in, block);
    values.push_back(rig.rawParameter(24));
  }
  std::vector<size_t> ups;
  for (size_t k = 1; k < values.size(); ++k)
    if (values[k - 1] < 0.5f && values[k] >= 0.5f) ups.push_back(k);
  // Too few crossings give 0, which fails the caller's comparison instead of reading past the end
  // of the list.
  if (ups.size() < 2) return 0.0;
  return (double)(ups[1] - ups[0]) * block;
}

}  // namespace

TEST(MerrowMod2Host, AnswersAndDefaultTexts) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Merrow Mod 2");
  EXPECT_EQ(rig.vst().getProductString(), "Merrow Mod 2");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Mmd7");
  // This must stop the test on a mismatch, because the loop below indexes the 14 rows of kTable
  // with the same numbers.
  ASSERT_EQ(rig.vst().getNumParams(), 14);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  for (VstInt32 k = 0; k < 14; ++k) {
    EXPECT_EQ(rig.vst().getParameterName(k), kTable[k].name) << k;
    EXPECT_EQ(rig.vst().getParameterLabel(k), kTable[k].label) << k;
    EXPECT_EQ(rig.vst().getParameterDisplay(k), kTable[k].display) << k;
  }
  const std::vector<uint8_t> chunk = rig.vst().getChunk();
  // Tag, 32-byte name and 14 values.
  EXPECT_EQ(chunk.size(), 92u);
}

TEST(MerrowMod2Host, ChunksRoundTripAndWildValuesStayInRange) {
  Rig source(kFile), target(kFile);
  ASSERT_TRUE(source.ok() && target.ok());
  source.vst().setParameter(8, 0.9f);
  source.vst().setParameter(12, 0.2f);
  source.vst().setParameter(13, 0.f);
  const std::vector<uint8_t> saved = source.vst().getChunk();
  ASSERT_TRUE(target.vst().setChunk(saved));
  // The chunk read back must match byte for byte, which covers the name and all 14 values, not
  // just the three that were changed.
  EXPECT_EQ(target.vst().getChunk(), saved);
  EXPECT_FLOAT_EQ(target.vst().getParameter(8), 0.9f);
  EXPECT_FLOAT_EQ(target.vst().getParameter(12), 0.2f);
  EXPECT_EQ(target.vst().getParameter(13), 0.f);

  std::vector<uint8_t> garbled = saved;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The values start after the 4-byte tag and the 32-byte name, so this overwrites value 2,
  // X-Delay, at offset 44.
  std::memcpy(&garbled[36 + 4 * 2], &nan, 4);
  target.vst().setChunk(garbled);
  target.vst().setChunk(std::vector<uint8_t>(saved.begin(), saved.begin() + 10));
  // One chunk ends inside the header and the other is longer than a whole chunk; four bytes of
  // 0xff read as a float are a NaN. Whether these chunks are accepted is left open, since only the
  // resulting values are checked.
  target.vst().setChunk(std::vector<uint8_t>(300, 0xff));
  const float wild[] = {nan, -5.f, 7.f, std::numeric_limits<float>::infinity()};
  for (VstInt32 k : {2, 4, 13}) {
    for (float v : wild) target.vst().setParameter(k, v);
  }
  // Both indices lie just outside 0 to 13.
  target.vst().setParameter(-1, 0.5f);
  target.vst().setParameter(14, 0.5f);
  for (VstInt32 k = 0; k < 14; ++k) {
    const float x = target.vst().getParameter(k);
    // NaN fails both comparisons, so this rejects it along with values out of range.
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << k;
  }
  const Stereo out = target.run(testSignal(8192), 512);
  for (size_t n = 0; n < out.size(); ++n) ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]));
}

TEST(MerrowMod2Host, RatesRunAndBypassIsExact) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    const Stereo in = testSignal(8192, rate);
    const Stereo wet = rig.run(in, 512);
    double diff = 0.0;
    for (size_t n = 0; n < in.size(); ++n) diff += std::fabs(wet.left[n] - in.left[n]);
    EXPECT_GT(diff, 1.0) << rate;  // the flanger changes the sound
    // Bypass is switched on in the running instance, whose delay lines still hold the first pass,
    // so an exact match also shows that no echo leaks through.
    rig.vst().setParameter(1, 1.f);
    const Stereo dry = rig.run(in, 512);
    EXPECT_EQ(dry.left, in.left) << rate;
    EXPECT_EQ(dry.right, in.right) << rate;
  }
}

TEST(MerrowMod2Host, FreeLfoPeriodMatchesItsHertzAtEveryRate) {
  // The sine at 2 Hz: half a second at any sample rate.
  for (double rate : {44100.0, 96000.0}) {
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(6, 0.f);
    // The inverse of the rate law 0.05 * 440^x: for 2 Hz, x = ln(40) / ln(440), about 0.606.
    rig.vst().setParameter(4, (float)(std::log(2.0 / 0.05) / std::log(440.0)));
    // One and a half seconds hold three periods, enough for two upward crossings. The expected
    // distance is 22050 frames at 44100 and 48000 at 96000, with two blocks of tolerance.
    EXPECT_NEAR(measuredPeriod(rig, (size_t)(rate * 1.5)), rate / 2.0, 64.0) << rate;
  }
}
