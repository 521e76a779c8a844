// The Skarn equaliser deliverables through the project's host: what a host
// reads (names, labels, value texts at the defaults, chunk), garbled chunks
// and wild parameter values stay harmless, every rate runs and silence after
// loud audio decays cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../dynamics/SkarnRig.h"
#include "ParameterDefinition.h"

using skarn_test::allFiniteAndNormal;
using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

// One expected line of a product's parameter table. Its position in Product::rows is the parameter
// index the host uses, so the rows must keep the effect's order without gaps.
struct Row {
  const char* name;
  VstInt32 unit;
  // Plain values in the parameter's own unit, not the normalised 0 to 1 that setParameter takes.
  // "Band 1 Freq" holds 245 in 30 to 450, which the table test normalises to 215 / 420, about
  // 0.512.
  float minimum, maximum, defaultValue;
  VstInt32 taper;
};

struct Product {
  // Handed to Rig to choose the deliverable, while name is what the loaded effect must answer.
  const char* file;
  const char* name;
  const char* uniqueId;
  // The number of rows is itself an expectation: it must equal getNumParams and it fixes the
  // expected chunk size.
  std::vector<Row> rows;
  // Pairs of parameter index and normalised value. In the Type 1 table {4, 0.9f} moves "Band 1
  // Gain" to -15 + 0.9 * 30 = 12 dB.
  std::vector<std::pair<VstInt32, float>> active;  // settings that make it change the sound
};

// The tables hold 28, 24 and 13 rows. The indices in the active lists count from "Internal Use" at
// 0, so inserting or removing a row means renumbering them too.
const Product kProducts[] = {
    {"SkarnEqualizerType1", "Skarn Equalizer Type 1", "Sqa6",
     {{"Internal Use", kUnitSwitch, 0, 1, 0, kTaperNone},       {"Bypass", kUnitSwitch, 0, 1, 0, kTaperInteger},
      {"Input Level", kUnitDecibels, -28, 28, 0, kTaperLinear}, {"Output Level", kUnitDecibels, -28, 28, 0, kTaperLinear},
      {"Band 1 Gain", kUnitDecibels, -15, 15, 0, kTaperLinear}, {"Band 1 Freq", kUnitHertz, 30, 450, 245, kTaperLinear},
      {"Band 1 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},  {"Band 1 In", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 2 Gain", kUnitDecibels, -15, 15, 0, kTaperLinear}, {"Band 2 Freq", kUnitHertz, 200, 2500, 1360, kTaperLinear},
      {"Band 2 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},  {"Band 2 In", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 3 Gain", kUnitDecibels, -15, 15, 0, kTaperLinear}, {"Band 3 Freq", kUnitHertz, 400, 5500, 3000, kTaperLinear},
      {"Band 3 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},  {"Band 3 In", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 4 Gain", kUnitDecibels, -15, 15, 0, kTaperLinear}, {"Band 4 Freq", kUnitHertz, 600, 7500, 4100, kTaperLinear},
      {"Band 4 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},  {"Band 4 In", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 5 Gain", kUnitDecibels, -15, 15, 0, kTaperLinear}, {"Band 5 Freq", kUnitHertz, 1500, 16000, 8900, kTaperLinear},
      {"Band 5 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},  {"Band 5 In", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"HPF", kUnitStep, 0, 5, 5, kTaperInteger},               {"LPF", kUnitStep, 0, 5, 5, kTaperInteger},
      {"Limiter", kUnitSwitch, 0, 1, 0, kTaperInteger},         {"Meter Mode", kUnitSwitch, 0, 1, 1, kTaperInteger}},
     {{2, 0.7f}, {4, 0.9f}, {8, 0.2f}, {16, 1.f}, {20, 0.3f}, {24, 0.4f}, {25, 0.6f}, {26, 1.f}}},
    {"SkarnEqualizerType2", "Skarn Equalizer Type 2", "Sqb6",
     {{"Internal Use", kUnitSwitch, 0, 1, 0, kTaperNone},
      {"Bypass", kUnitSwitch, 0, 1, 0, kTaperInteger},
      {"Band 1 LF Boost", kUnitNone, 0, 10, 0, kTaperLinear},
      {"Band 1 LF Atten", kUnitNone, 0, 10, 0, kTaperLinear},
      {"Band 1 LF Freq", kUnitHertz, 20, 140, 80, kTaperLinear},
      {"Band 1 LF Insert", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 2 LMF Bandwidth", kUnitNone, 0, 10, 5, kTaperLinear},
      {"Band 2 LMF Freq", kUnitHertz, 20, 16000, 604, kTaperLogarithmic},
      {"Band 2 LMF Gain", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Band 2 LMF Insert", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 3 MF Bandwidth", kUnitNone, 0, 10, 5, kTaperLinear},
      {"Band 3 MF Freq", kUnitHertz, 20, 16000, 604, kTaperLogarithmic},
      {"Band 3 MF Gain", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Band 3 MF Insert", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 4 HMF Bandwidth", kUnitNone, 0, 10, 5, kTaperLinear},
      {"Band 4 HMF Freq", kUnitHertz, 20, 16000, 604, kTaperLogarithmic},
      {"Band 4 HMF Gain", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Band 4 HMF Insert", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Band 5 HF Boost", kUnitNone, 0, 10, 0, kTaperLinear},
      {"Band 5 HF Atten", kUnitNone, 0, 10, 0, kTaperLinear},
      {"Band 5 HF Freq", kUnitHertz, 2000, 16000, 9000, kTaperLinear},
      {"Band 5 HF Insert", kUnitSwitch, 0, 1, 1, kTaperInteger},
      {"Output Level", kUnitDecibels, -20, 20, 0, kTaperLinear},
      {"Limiter", kUnitSwitch, 0, 1, 0, kTaperInteger}},
     {{2, 0.8f}, {3, 0.4f}, {8, 0.9f}, {12, 0.1f}, {18, 0.7f}, {19, 0.3f}, {22, 0.6f}, {23, 1.f}}},
    {"SkarnEqualizerType3", "Skarn Equalizer Type 3", "Sqc6",
     {{"Internal Use", kUnitSwitch, 0, 1, 0, kTaperNone},
      {"Bypass", kUnitSwitch, 0, 1, 0, kTaperInteger},
      {"Bass", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Bass Freq", kUnitStep, 0, 3, 1, kTaperInteger},
      {"Bass Slope", kUnitNone, 0.05f, 2, 1.69f, kTaperLinear},
      {"Middle", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Middle Freq", kUnitHertz, 300, 5000, 2650, kTaperLinear},
      {"Middle Band", kUnitNone, 0.25f, 4, 2.14f, kTaperLinear},
      {"Treble", kUnitDecibels, -15, 15, 0, kTaperLinear},
      {"Treble Freq", kUnitStep, 0, 3, 1, kTaperInteger},
      {"Treble Slope", kUnitNone, 0.05f, 2, 0.39f, kTaperLinear},
      {"Output Level", kUnitDecibels, -10, 10, 0, kTaperLinear},
      {"Limiter", kUnitSwitch, 0, 1, 1, kTaperInteger}},
     {{2, 0.9f}, {3, 1.f}, {5, 0.2f}, {8, 0.8f}, {9, 0.f}, {11, 0.7f}}},
};

// The value text a second-generation Skarn effect shows for a plain value.
std::string displayOf(const Row& r) {
  char text[64];
  // The taper is tested before the unit, so a logarithmic frequency gets one decimal and no unit:
  // 604 reads "604.0", while the linear 245 reads "245.00 Hz".
  if (r.taper == kTaperLogarithmic) {
    std::snprintf(text, sizeof text, "%.1f", r.defaultValue);
  } else if (r.unit == kUnitSwitch) {
    return r.defaultValue >= 0.5f ? "On" : "Off";
  } else if (r.unit == kUnitHertz) {
    std::snprintf(text, sizeof text, "%.2f Hz", r.defaultValue);
  } else {
    // Covers decibels, steps and unitless values, whose text carries no unit: a step of 5 reads
    // "5.00".
    std::snprintf(text, sizeof text, "%.2f", r.defaultValue);
  }
  return text;
}

// Switches, steps and unitless parameters have an empty label. Frequencies are labelled "Hz" even
// where the value text already ends in it.
std::string labelOf(const Row& r) {
  if (r.unit == kUnitDecibels) return "dB";
  if (r.unit == kUnitHertz) return "Hz";
  return "";
}

// Writes the listed parameters only, so the others, Bypass among them, keep the values the effect
// was loaded with.
void activate(Rig& rig, const Product& p) {
  for (const auto& s : p.active) rig.vst().setParameter(s.first, s.second);
}

}  // namespace

TEST(SkarnEqHost, AnswersAndParameterTables) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    // A failed ASSERT leaves the whole test, not just this pass, so the products after it are not
    // examined.
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), p.name);
    EXPECT_EQ(rig.vst().getProductString(), p.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), p.uniqueId);
    // Has to hold before the loop below, which asks the effect about one parameter per row.
    ASSERT_EQ(rig.vst().getNumParams(), (VstInt32)p.rows.size());
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    // A VST host compensates for the latency given here; zero means the output is to be in step
    // with the input.
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getNumPrograms(), 1);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    // Nothing has been set on this rig, so the names, texts and values read here are those a host
    // sees right after loading.
    for (size_t k = 0; k < p.rows.size(); ++k) {
      SCOPED_TRACE(k);
      const Row& r = p.rows[k];
      EXPECT_EQ(rig.vst().getParameterName((VstInt32)k), r.name);
      EXPECT_EQ(rig.vst().getParameterLabel((VstInt32)k), labelOf(r));
      EXPECT_EQ(rig.vst().getParameterDisplay((VstInt32)k), displayOf(r));
      // The normalised default through the taper.
      float expected = 0.f;
      // Linear and integer tapers share the same fraction: "Bass Slope" at 1.69 in 0.05 to 2 gives
      // 1.64 / 1.95, about 0.841. kTaperNone matches none of the branches and keeps 0.
      if (r.taper == kTaperLinear || r.taper == kTaperInteger)
        expected = (r.defaultValue - r.minimum) / (r.maximum - r.minimum);
      // An integer default strictly inside its range must sit just above its exact fraction: "Bass
      // Freq" at 1 in 0 to 3 gives 0.333333 + 0.0001 = 0.333433. The offset is a hundred times the
      // tolerance below, so leaving it out fails the test. Defaults at an end of the range, such
      // as HPF at 5 of 5, stay exactly 0 or 1.
      if (r.taper == kTaperInteger && r.defaultValue > r.minimum && r.defaultValue < r.maximum) expected += 0.0001f;
      // The position on a logarithmic scale: 604 in 20 to 16000 gives ln(30.2) / ln(800), about
      // 0.510.
      if (r.taper == kTaperLogarithmic) expected = std::log(r.defaultValue / r.minimum) / std::log(r.maximum / r.minimum);
      EXPECT_NEAR(rig.vst().getParameter((VstInt32)k), expected, 1e-6);
    }
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    // 36 fixed bytes and four per parameter make 148, 132 and 88 bytes for the three products.
    // This is fatal on failure because the next check reads text from byte 4 onwards.
    ASSERT_EQ(chunk.size(), 36u + 4u * p.rows.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), "Untitled");
  }
}

// "Input Level" at its maximum shows 28 dB to the host and applies 24.
TEST(SkarnEqHost, LevelTextAndGainAreSeparateLaws) {
  Rig rig("SkarnEqualizerType1");
  ASSERT_TRUE(rig.ok());
  rig.vst().setParameter(2, 1.f);
  EXPECT_EQ(rig.vst().getParameterDisplay(2), "28.00");
  const Stereo out = rig.run(skarn_test::constant(64, 0.01f, 0.01f), 64);
  // 24 dB is a factor of 15.85, so 0.01 must come out as 0.1585. The displayed 28 dB would give
  // 0.2512, far outside the tolerance.
  EXPECT_NEAR(out.left[63], 0.01 * std::pow(10.0, 24.0 / 20.0), 1e-6);
}

TEST(SkarnEqHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  // The fixed seed repeats the same bytes on each run. The generator is not reseeded between
  // products, so each gets different garbage.
  std::mt19937 random(11);
  const Stereo input = testSignal(20000);
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    const size_t record = 36u + 4u * p.rows.size();
    std::vector<std::vector<uint8_t>> chunks;
    // The exact record size, one byte short, 40 bytes too long, and 5 bytes, which end inside the
    // fixed part.
    for (size_t size : {record, record - 1, record + 40, (size_t)5}) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = (uint8_t)random();
      chunks.push_back(bytes);
    }
    chunks.push_back(std::vector<uint8_t>(record, 0xFF));  // every value a NaN
    for (const std::vector<uint8_t>& chunk : chunks) {
      // A new effect for each chunk, so values left by one chunk can neither hide nor cause a
      // failure with the next.
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(chunk);
      for (VstInt32 k = 0; k < (VstInt32)p.rows.size(); ++k) {
        const float v = rig.vst().getParameter(k);
        // Both comparisons are false for a NaN, so this form rejects it along with values outside
        // the range.
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
        EXPECT_FALSE(rig.vst().getParameterDisplay(k).empty()) << k;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : wild) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      for (VstInt32 k = 0; k < (VstInt32)p.rows.size(); ++k) rig.vst().setParameter(k, v);
      // Has to follow the loop, which also writes the wild value to Bypass at index 1.
      rig.vst().setParameter(1, 0.f);  // processing, not bypassed
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << v;
      // Forty indices reach past the 28 rows of the largest table, so slots beyond the host's
      // parameters are looked at as well.
      for (VstInt32 k = 0; k < 40; ++k) EXPECT_TRUE(std::isfinite(rig.rawParameter(k))) << k;
    }
  }
}

TEST(SkarnEqHost, RunsAtEveryRateAndSilenceAfterLoudStaysClean) {
  for (const Product& p : kProducts) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string((int)rate));
      Rig rig(p.file, rate);
      ASSERT_TRUE(rig.ok());
      // At the defaults the band gains are 0 dB. The active settings give the bands real work, and
      // so states that have to die away later.
      activate(rig, p);
      // The cast comes before the division, so this is half a second in whole samples: 22050 at
      // 44100 Hz.
      Stereo loud = testSignal((size_t)rate / 2, rate);
      for (size_t n = 0; n < loud.size(); ++n) loud.left[n] *= 1.1f, loud.right[n] *= 1.1f;
      const Stereo first = rig.run(loud, 512);
      EXPECT_TRUE(allFiniteAndNormal(first));
      // The same rig goes on, so the silence starts with the states the loud part left behind. A
      // recursive filter's tail shrinks through ever smaller values, where subnormal numbers can
      // appear, so this pass is checked separately from the loud one.
      const Stereo silence = rig.run(Stereo((size_t)rate), 512);
      EXPECT_TRUE(allFiniteAndNormal(silence));
      // By the end of one second of silence both channels must be below 1e-6, which is -120 dB
      // relative to 1. ASSERT stops at the first sample above it instead of reporting up to 128.
      for (size_t n = silence.size() - 64; n < silence.size(); ++n) {
        ASSERT_LT(std::fabs(silence.left[n]), 1e-6f) << n;
        ASSERT_LT(std::fabs(silence.right[n]), 1e-6f) << n;
      }
    }
  }
}
