// The two Skarn limiter deliverables loaded from the bundle and driven only
// as a host drives them: answers, parameter tables, garbled chunks and wild
// values, rates, silence and bypass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// A row's position in its table is the parameter index.
struct ParameterRow {
  const char* name;
  const char* label;
  const char* display;  // at the default
};

// Needs exactly as many rows as the product's parameter count, here 13, because the test indexes
// it up to that count.
const ParameterRow kLimiterTable[] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"},      {"Threshold", "dB", "0.00"}, {"Attack", "ms", "50.0"},
    {"Release", "ms", "200.0"},  {"Output Gain", "dB", "0.00"}, {"EQ Pre CP", "", "Off"}, {"100 Hz", "dB", "0.00"},
    {"300 Hz", "dB", "0.00"},    {"1 Khz", "dB", "0.00"},    {"3 Khz", "dB", "0.00"},     {"10 Khz", "dB", "0.00"},
    {"Meters Mode", "", "GR"},
};
const ParameterRow kHardTable[] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"}, {"Threshold", "dB", "0.00"},
    {"Release", "ms", "251.0"},  {"BrickWall", "", "On"}, {"Meters Mode", "", "GR"},
};

// Pairs a product with its expected table, so one loop serves both.
struct Limiter {
  Product product;
  const ParameterRow* table;
  // Meters are read like parameters but lie beyond them: the highest is 21 with 13 parameters and
  // 13 with 6.
  VstInt32 lastMeter;  // the highest meter index
};

const Limiter kLimiters[] = {
    {{"SkarnLimiter", "Skarn Limiter", "Sli5", 13, 19}, kLimiterTable, 21},
    {{"SkarnHardLimiter", "Skarn Hard Limiter", "Shl5", 6, 12}, kHardTable, 13},
};

// Settings under which each one works hard on the test signal.
void setActive(Rig& rig, const Limiter& l) {
  // The parameter count tells the two apart; the same index means different things on each, such
  // as 3 for attack or release.
  if (l.product.numParams == 13) {
    rig.vst().setParameter(2, 0.6f);   // -36 dB
    rig.vst().setParameter(3, 0.1f);   // fast attack
    rig.vst().setParameter(5, 0.9f);   // +16 dB into the maximiser
    rig.vst().setParameter(6, 1.f);    // equaliser first
    // A boost at 100 Hz and, below, a cut at 3 kHz: (0.9 - 0.5) x 24 = 9.6 dB and (0.2 - 0.5) x 24
    // = -7.2 dB.
    rig.vst().setParameter(7, 0.9f);
    rig.vst().setParameter(10, 0.2f);
  } else {
    rig.vst().setParameter(2, 0.7f);   // +21 dB
    rig.vst().setParameter(3, 0.2f);
  }
}

// The test signal raised by a different factor on each side, which pushes the limiters and keeps
// the channels apart.
Stereo loudSignal(size_t frames, double rate = 44100.0) {
  Stereo s = testSignal(frames, rate);
  for (size_t n = 0; n < frames; ++n) {
    s.left[n] *= 1.3f;
    s.right[n] *= 1.1f;
  }
  return s;
}

}  // namespace

TEST(SkarnLimitersHost, AnswersAndParameterTables) {
  for (const Limiter& l : kLimiters) {
    const Product& p = l.product;
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), p.name);
    EXPECT_EQ(rig.vst().getProductString(), p.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), p.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), p.numParams);
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    // Neither product reports any latency to the host.
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (VstInt32 k = 0; k < p.numParams; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.vst().getParameterName(k), l.table[k].name);
      EXPECT_EQ(rig.vst().getParameterLabel(k), l.table[k].label);
      EXPECT_EQ(rig.vst().getParameterDisplay(k), l.table[k].display);
    }
    const VstInt32 last = p.numParams - 1;
    // The value just above one half shows that the middle mode is already selected there.
    const std::pair<float, const char*> modes[] = {{0.f, "IN"}, {0.5001f, "OUT"}, {1.f, "GR"}};
    for (const auto& m : modes) {
      rig.vst().setParameter(last, m.first);
      EXPECT_EQ(rig.vst().getParameterDisplay(last), m.second);
    }
    // A 36-byte header and one 4-byte value per parameter: 88 bytes for the limiter, 60 for the
    // hard limiter.
    EXPECT_EQ(rig.vst().getChunk().size(), 36u + 4u * p.numParams);
    // The output pins through the dispatcher: only Skarn Limiter names them.
    VstPinProperties pin{};
    // Index 1 is the second output. A result of 1 means the pin was filled in, 0 that the request
    // was not answered.
    const VstIntPtr named = rig.effect()->dispatcher(rig.effect(), effGetOutputProperties, 1, 0, &pin, 0.f);
    if (p.numParams == 13) {
      EXPECT_EQ(named, 1);
      EXPECT_STREQ(pin.label, "2 Out");
      EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    } else {
      EXPECT_EQ(named, 0);
    }
    // Index N is neither a parameter nor a meter.
    const std::vector<uint8_t> before = rig.vst().getChunk();
    rig.effect()->setParameter(rig.effect(), p.numParams, 0.7f);
    EXPECT_EQ(rig.vst().getChunk(), before);
    EXPECT_EQ(rig.rawParameter(p.numParams), 0.f);
    EXPECT_EQ(rig.rawParameter(l.lastMeter + 1), 0.f);
  }
}

TEST(SkarnLimitersHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  // A fixed seed, so a failing chunk comes back on the next run.
  std::mt19937 random(11);
  const Stereo input = loudSignal(20000);
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (const Limiter& l : kLimiters) {
    const Product& p = l.product;
    SCOPED_TRACE(p.name);
    const size_t record = 36u + 4u * p.numParams;
    std::vector<std::vector<uint8_t>> chunks;
    // The exact size, one byte short, 40 bytes too long, and too short even for the header: 88,
    // 87, 128 and 5 bytes for the limiter.
    for (size_t size : {record, record - 1, record + 40, (size_t)5}) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = (uint8_t)random();
      chunks.push_back(bytes);
    }
    chunks.push_back(std::vector<uint8_t>(record, 0xFF));  // every value a NaN
    for (const std::vector<uint8_t>& chunk : chunks) {
      // A fresh instance per chunk, so that nothing left by an earlier one can hide or cause a
      // failure.
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(chunk);
      for (VstInt32 k = 0; k < p.numParams; ++k) {
        const float v = rig.vst().getParameter(k);
        // A NaN fails both comparisons, so this rejects it as well as values out of range.
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : wild) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      for (VstInt32 k = 0; k < p.numParams; ++k) rig.vst().setParameter(k, v);
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << v;
      // Goes on past the parameters to the meters, which must stay finite too but are not held to
      // a range here.
      for (VstInt32 k = 0; k <= l.lastMeter; ++k) EXPECT_TRUE(std::isfinite(rig.rawParameter(k))) << k;
    }
  }
}

// At every rate the loud signal stays under the clamp, and the silence
// after it is clean.
TEST(SkarnLimitersHost, RunsAtEveryRateAndSilenceAfterLoudStaysClean) {
  for (const Limiter& l : kLimiters) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(std::string(l.product.name) + " at " + std::to_string((int)rate));
      Rig rig(l.product.file, rate);
      ASSERT_TRUE(rig.ok());
      setActive(rig, l);
      // As many frames as the rate, hence one second of signal at each rate.
      const Stereo loud = rig.run(loudSignal((size_t)rate, rate), 512);
      EXPECT_TRUE(allFiniteAndNormal(loud));
      // Guards against passing the limit below with mere silence.
      EXPECT_GT(rms(loud.left, 0, loud.size()), 0.01);
      for (size_t n = 0; n < loud.size(); ++n) {
        ASSERT_LE(std::fabs(loud.left[n]), 0.95f) << n;
        ASSERT_LE(std::fabs(loud.right[n]), 0.95f) << n;
      }
      // The same instance continues, so these two seconds of silence start from the state the loud
      // signal left behind.
      const Stereo quiet = rig.run(Stereo((size_t)(2 * rate)), 512);
      EXPECT_TRUE(allFiniteAndNormal(quiet));
      EXPECT_LT(std::fabs(quiet.left.back()), 1e-15f);
      for (VstInt32 k = l.product.numParams; k <= l.lastMeter; ++k) {
        const float m = rig.rawParameter(k);
        // Exact zero or a normal number: a meter decaying into subnormal values would fail.
        EXPECT_TRUE(std::isfinite(m) && (m == 0.f || std::fpclassify(m) == FP_NORMAL)) << k;
      }
    }
  }
}

TEST(SkarnLimitersHost, BypassPassesInputBitForBit) {
  const Stereo input = loudSignal(9000);
  for (const Limiter& l : kLimiters) {
    SCOPED_TRACE(l.product.name);
    Rig rig(l.product.file);
    ASSERT_TRUE(rig.ok());
    setActive(rig, l);
    // Run first with active settings, so bypass is switched on over a loaded state, and none of
    // that may leak into the output.
    rig.run(input, 512);
    rig.vst().setParameter(1, 1.f);
    // Vector equality on the output allows no rounding, so even multiplying by a gain close to one
    // would show.
    const Stereo out = rig.run(input, 256);
    EXPECT_EQ(out.left, input.left);
    EXPECT_EQ(out.right, input.right);
  }
}
