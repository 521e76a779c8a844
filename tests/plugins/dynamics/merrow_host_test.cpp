// The Merrow Compressor 2 and Merrow Gate 2 deliverables loaded from the
// bundle and driven only as a host drives them: answers, parameter tables,
// garbled chunks, bad input with the meters it leaves, short blocks, rates,
// silence, bypass and meter fall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "SkarnRig.h"

using skarn_test::allFiniteAndNormal;
using skarn_test::constant;
using skarn_test::libraryPath;
using skarn_test::Rig;
using skarn_test::rms;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

struct ParameterRow {
  const char* name;
  const char* label;
  const char* display;  // at the default
};

const ParameterRow kCompressorTable[] = {
    {"Internal Use", "", "Off"},    {"Bypass", "", "Off"},         {"SC Bypass", "", "On"},
    {"SC Listen", "", "Off"},       {"RMS/PEAK", "", "Off"},       {"Soft Knee", "", "On"},
    {"BrickWall", "", "Off"},       {"Low Cut", "Hz", "22.0"},     {"High Cut", "Hz", "22000.0"},
    {"Threshold", "dB", "0.0"},     {"Ratio", "", "2.5"},          {"Attack Time", "ms", "5.0"},
    {"Release Time", "ms", "489.5"}, {"MakeUp", "dB", "0.0"},
};
const ParameterRow kGateTable[] = {
    {"Internal Use", "", "Off"},     {"Bypass", "", "Off"},         {"Filter Bypass", "", "On"},
    {"Listen", "", "Off"},           {"RMS/PEAK", "", "Off"},       {"Low Cut", "Hz", "22.0"},
    {"High Cut", "Hz", "22000.0"},   {"Threshold", "dB", "-30.0"},  {"Range", "%", "100.0 %"},
    {"Attack Time", "ms", "0.1"},    {"Hold Time", "ms", "0.0 ms"}, {"Release Time", "ms", "50.0"},
};

struct Product {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams;
  const ParameterRow* table;
  bool compressor;
};

const Product kProducts[] = {
    {"MerrowCompressor2", "Merrow Compressor 2", "Mcq7", 14, kCompressorTable, true},
    {"MerrowGate2", "Merrow Gate 2", "Mgt7", 12, kGateTable, false},
};

// Settings under which each effect works on the test signal, with its
// sidechain filters in.
void setActive(Rig& rig, const Product& p) {
  if (p.compressor) {
    rig.vst().setParameter(2, 0.f);    // SC Bypass off
    rig.vst().setParameter(7, 0.2f);   // Low Cut 88 Hz
    rig.vst().setParameter(9, 0.6f);   // -24 dB
    rig.vst().setParameter(10, 0.7f);  // ratio
    rig.vst().setParameter(11, 0.2f);  // fast attack
    rig.vst().setParameter(6, 1.f);    // BrickWall
    rig.vst().setParameter(13, 0.6f);  // +7.2 dB
  } else {
    rig.vst().setParameter(2, 0.f);    // Filter Bypass off
    rig.vst().setParameter(6, 0.8f);   // High Cut 5.5 kHz
    rig.vst().setParameter(7, 0.85f);  // opens at -13.5 dB (squared)
    rig.vst().setParameter(8, 0.7f);   // Range 70 %
    rig.vst().setParameter(10, 0.02f); // hold 40 ms
  }
}

VstInt32 firstMeter(const Product& p) { return p.numParams + 6; }

}  // namespace

TEST(MerrowHost, AnswersAndParameterTables) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), p.name);
    EXPECT_EQ(rig.vst().getProductString(), p.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getUniqueIdText(), p.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), p.numParams);
    EXPECT_EQ(rig.effect()->numPrograms, 1);
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_NE(rig.effect()->flags & effFlagsProgramChunks, 0);
    EXPECT_NE(rig.effect()->flags & effFlagsHasEditor, 0);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (VstInt32 k = 0; k < p.numParams; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.vst().getParameterName(k), p.table[k].name);
      EXPECT_EQ(rig.vst().getParameterLabel(k), p.table[k].label);
      EXPECT_EQ(rig.vst().getParameterDisplay(k), p.table[k].display);
    }
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    ASSERT_EQ(chunk.size(), 36u + 4u * p.numParams);
    // Merrow chunks carry the current program's name.
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), "Factory Setting");
    // Indexes that are neither parameters nor meters read 0 and store nothing.
    rig.effect()->setParameter(rig.effect(), p.numParams, 0.7f);
    EXPECT_EQ(rig.vst().getChunk(), chunk);
    for (VstInt32 k : {p.numParams, firstMeter(p) - 1, firstMeter(p) + 5, -1}) EXPECT_EQ(rig.rawParameter(k), 0.f) << k;
  }
}

TEST(MerrowHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  std::mt19937 random(11);
  const Stereo input = testSignal(20000);
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    const size_t record = 36u + 4u * p.numParams;
    std::vector<std::vector<uint8_t>> chunks;
    for (size_t size : {record, record - 1, record + 40, (size_t)5}) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = (uint8_t)random();
      chunks.push_back(bytes);
    }
    chunks.push_back(std::vector<uint8_t>(record, 0xFF));  // every value a NaN
    for (const std::vector<uint8_t>& chunk : chunks) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(chunk);
      for (VstInt32 k = 0; k < p.numParams; ++k) {
        const float v = rig.vst().getParameter(k);
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : wild) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      for (VstInt32 k = 0; k < p.numParams; ++k) rig.vst().setParameter(k, v);
      for (VstInt32 k = 0; k < p.numParams; ++k) {
        const float x = rig.vst().getParameter(k);
        EXPECT_TRUE(x >= 0.f && x <= 1.f) << k << " " << x;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << v;
      for (VstInt32 k = firstMeter(p); k < firstMeter(p) + 5; ++k) EXPECT_TRUE(std::isfinite(rig.rawParameter(k))) << k;
    }
  }
}

// Blocks shorter than four frames still reach the detector step: a loud
// passage in blocks of one to three frames is compressed.
TEST(MerrowHost, CompressorHearsBlocksShorterThanFourFrames) {
  for (VstInt32 block : {1, 2, 3}) {
    Rig rig(kProducts[0].file);
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(9, 0.5f);  // -30 dB
    rig.run(constant(4096, 0.f, 0.f), 4096);
    const Stereo out = rig.run(constant(3000, 0.5f, 0.5f), block);
    EXPECT_LT(out.left.back(), 0.25f) << block;
  }
}

TEST(MerrowHost, RunsAtEveryRateAndSilenceAfterLoudStaysClean) {
  for (const Product& p : kProducts) {
    for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string((int)rate));
      Rig rig(p.file, rate);
      ASSERT_TRUE(rig.ok());
      setActive(rig, p);
      Stereo input = testSignal((size_t)rate, rate);
      for (size_t n = 0; n < input.size(); ++n) input.left[n] *= 1.5f;  // loud
      const Stereo loud = rig.run(input, 512);
      EXPECT_TRUE(allFiniteAndNormal(loud));
      EXPECT_GT(rms(loud.left, 0, loud.size()), 0.01);
      const Stereo quiet = rig.run(Stereo((size_t)(3 * rate)), 512);
      EXPECT_TRUE(allFiniteAndNormal(quiet));
      for (VstInt32 k = firstMeter(p); k < firstMeter(p) + 5; ++k) {
        const float m = rig.rawParameter(k);
        EXPECT_TRUE(std::isfinite(m) && (m == 0.f || std::fpclassify(m) == FP_NORMAL)) << k;
      }
    }
  }
}

TEST(MerrowHost, BypassPassesInputBitForBit) {
  const Stereo input = testSignal(9000);
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    setActive(rig, p);
    rig.vst().setParameter(1, 1.f);
    const Stereo out = rig.run(input, 256);
    EXPECT_EQ(out.left, input.left);
    EXPECT_EQ(out.right, input.right);
  }
}

// Level meters fall by 20 dB in 0.8 s at the construction rate; under bypass
// the gain meter holds the fall coefficient, just below 1, shaped like the
// level meters by the compressor and plain by the gate.
TEST(MerrowHost, MetersFallTwentyDecibelsInPointEightSeconds) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    rig.run(constant(1, 1.f, 0.5f), 1);  // lifts the input meters to 1 and 0.5
    rig.vst().setParameter(1, 1.f);
    rig.run(Stereo(35280), 1000);  // 0.8 s at 44100 Hz
    const double fall = 1.0 / std::pow(10.0, 1.0 / (0.8 * 44100.0));
    EXPECT_NEAR(rig.rawParameter(firstMeter(p)), std::pow(0.1, 0.485), 1e-4);
    EXPECT_NEAR(rig.rawParameter(firstMeter(p) + 1), std::pow(0.05, 0.485), 1e-4);
    const double gain = p.compressor ? std::pow((float)fall, 0.485f) : (float)fall;
    EXPECT_FLOAT_EQ(rig.rawParameter(firstMeter(p) + 4), (float)gain);
    EXPECT_LT(rig.rawParameter(firstMeter(p) + 4), 1.f);
  }
}

// A signal negative in every sample never raises the level meters.
TEST(MerrowHost, NegativeSignalLeavesLevelMetersAtZero) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    rig.vst().setParameter(8, p.compressor ? 1.f : 0.f);  // gate: Range 0 % passes the signal
    rig.run(constant(3000, -0.8f, -0.3f), 512);
    for (VstInt32 k = firstMeter(p); k < firstMeter(p) + 4; ++k) EXPECT_EQ(rig.rawParameter(k), 0.f) << k;
  }
}

// A non-finite input sample comes out as the processing makes of it but stays
// out of the detectors and sidechain filters: what follows is processed as if
// it had been silence.
TEST(MerrowHost, NonFiniteSampleDoesNotLatchTheDetectors) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  for (const Product& p : kProducts) {
    for (bool filters : {false, true}) {
      for (float bad : kBad) {
        SCOPED_TRACE(std::string(p.name) + (filters ? " filtered " : " plain ") + std::to_string(bad));
        Stereo clean = testSignal(20000);
        const size_t at = 3000;
        clean.left[at] = 0.f;
        Stereo dirty = clean;
        dirty.left[at] = bad;
        Rig a(p.file), b(p.file);
        ASSERT_TRUE(a.ok() && b.ok());
        for (Rig* r : {&a, &b}) {
          setActive(*r, p);
          if (!filters) r->vst().setParameter(2, 1.f);
        }
        const Stereo expected = a.run(clean, 512), got = b.run(dirty, 512);
        for (size_t n = 0; n < clean.size(); ++n) {
          if (n == at) continue;
          ASSERT_EQ(got.left[n], expected.left[n]) << n;
          ASSERT_EQ(got.right[n], expected.right[n]) << n;
        }
        for (VstInt32 k = firstMeter(p); k < firstMeter(p) + 5; ++k)
          EXPECT_EQ(a.rawParameter(k), b.rawParameter(k)) << k;
      }
    }
  }
}
