// The Merrow Verb 2 deliverable loaded from the bundle and driven as a host
// drives it: answers, parameter names and labels, chunks, wild values and
// rates with exact bypass.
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

const char* const kFile = "MerrowVerb2";

// One row per parameter, found by its index. The display text is what the plug-in answers while
// the parameter still holds its default.
struct Row {
  const char* name;
  const char* label;
  const char* display;
};
// The order of the rows is the parameter numbering, so a row moved here is checked against the
// wrong parameter. The tests also write some indexes as plain numbers: 1 is Bypass, 9 is Reverb
// Time and 19 is Rev-Size.
const Row kTable[20] = {
    {"Internal Use", "", "Off"},     {"Bypass", "", "Off"},         {"EQ-OnOff", "", "On"},
    {"Bass", "dB", "12.0"},          {"Middle", "dB", "0.0"},       {"Treble", "dB", "0.0"},
    {"EQ-Post", "", "Off"},          {"PreDelay-OnOff", "", "On"},  {"Pre Delay", "ms", "25.0 ms"},
    {"Reverb Time", "%", "36.0 %"},  {"Damper", "", "5.0"},         {"Stereo Width", "%", "100.0 %"},
    {"Filters-OnOff", "", "On"},     {"HPF", "Hz", "20.0 Hz"},      {"LPF", "Hz", "13800.0 Hz"},
    {"Reverb Level", "%", "41.0 %"}, {"Dry Level", "%", "100.0 %"}, {"Input Level", "dB", "0.0"},
    {"Output Level", "dB", "0.0"},   {"Rev-Size", "", "1.0"},
};

}  // namespace

TEST(MerrowVerb2Host, AnswersAndDefaultTexts) {
  Rig rig(kFile);
  ASSERT_TRUE(rig.ok());
  EXPECT_EQ(rig.vst().getEffectName(), "Merrow Verb 2");
  EXPECT_EQ(rig.vst().getProductString(), "Merrow Verb 2");
  EXPECT_EQ(rig.vst().getUniqueIdText(), "Mvb7");
  // An assertion rather than an expectation, because the loop below asks for indexes 0 to 19.
  ASSERT_EQ(rig.vst().getNumParams(), 20);
  EXPECT_EQ(rig.vst().getNumPrograms(), 1);
  EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
  for (VstInt32 k = 0; k < 20; ++k) {
    EXPECT_EQ(rig.vst().getParameterName(k), kTable[k].name) << k;
    EXPECT_EQ(rig.vst().getParameterLabel(k), kTable[k].label) << k;
    EXPECT_EQ(rig.vst().getParameterDisplay(k), kTable[k].display) << k;
  }
  // Tag, 32-byte name and 20 values.
  EXPECT_EQ(rig.vst().getChunk().size(), 116u);
}

TEST(MerrowVerb2Host, ChunksRoundTripAndWildValuesStayInRange) {
  Rig source(kFile), target(kFile);
  ASSERT_TRUE(source.ok() && target.ok());
  // Neither value is the default (Reverb Time starts at 36 %), so a setChunk that did nothing
  // would be noticed below.
  source.vst().setParameter(9, 0.9f);
  source.vst().setParameter(19, 1.f);
  const std::vector<uint8_t> saved = source.vst().getChunk();
  ASSERT_TRUE(target.vst().setChunk(saved));
  EXPECT_EQ(target.vst().getChunk(), saved);
  EXPECT_FLOAT_EQ(target.vst().getParameter(9), 0.9f);

  std::vector<uint8_t> garbled = saved;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The values start after the 36 bytes of tag and name, so value 9 sits at byte 36 + 4 * 9 = 72.
  // The size and tag stay valid and just this one float is not a number.
  std::memcpy(&garbled[36 + 4 * 9], &nan, 4);
  target.vst().setChunk(garbled);
  target.vst().setChunk(std::vector<uint8_t>(saved.begin(), saved.begin() + 10));
  // Too long for a record, and its bytes read as floats would be not-a-number throughout.
  target.vst().setChunk(std::vector<uint8_t>(300, 0xff));
  const float wild[] = {nan, -5.f, 7.f, std::numeric_limits<float>::infinity()};
  for (float v : wild) {
    target.vst().setParameter(8, v);
    target.vst().setParameter(19, v);
  }
  // One index below the range and one just past its end.
  target.vst().setParameter(-1, 0.5f);
  target.vst().setParameter(20, 0.5f);
  for (VstInt32 k = 0; k < 20; ++k) {
    const float x = target.vst().getParameter(k);
    // Both comparisons are false for not-a-number, so this catches it as well as values outside 0
    // to 1.
    EXPECT_TRUE(x >= 0.f && x <= 1.f) << k;
  }
  const Stereo out = target.run(testSignal(16384), 512);
  for (size_t n = 0; n < out.size(); ++n) ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]));
}

TEST(MerrowVerb2Host, RatesRunAndBypassIsExact) {
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    Rig rig(kFile, rate);
    ASSERT_TRUE(rig.ok());
    const Stereo in = testSignal(16384, rate);
    const Stereo wet = rig.run(in, 512);
    double diff = 0.0;
    for (size_t n = 0; n < in.size(); ++n) diff += std::fabs(wet.left[n] - in.left[n]);
    EXPECT_GT(diff, 1.0) << rate;  // the reverb adds its tail to the dry signal
    // The rig is the one that has just run the reverb, so its tail is still inside when bypass
    // goes on. None of it may reach the output, which is compared sample for sample.
    rig.vst().setParameter(1, 1.f);
    const Stereo dry = rig.run(in, 512);
    EXPECT_EQ(dry.left, in.left) << rate;
    EXPECT_EQ(dry.right, in.right) << rate;
  }
}
