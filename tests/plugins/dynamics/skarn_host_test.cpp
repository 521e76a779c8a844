// The four Skarn dynamics deliverables loaded from the bundle and driven only
// as a host drives them: answers, parameter tables, the meter-mode index,
// garbled chunks and wild values, rates, silence, bypass and meter
// ballistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// The strings a host should get for one parameter. A row's position in its table is the
// parameter's index.
struct ParameterRow {
  const char* name;
  const char* label;
  const char* display;  // at the default
};

const ParameterRow kType1[] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"},   {"Input", "", "5.00"},     {"Threshold", "dB", "0.00"},
    {"Time Constant", "", "3.00"}, {"Attack Mode", "", "Off"}, {"Makeup", "dB", "0.00"}, {"Meters Mode", "", "GR"},
};
const ParameterRow kType2[] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"},       {"Threshold", "dB", "0.00"},
    {"Ratio", "", "2.0:1"},      {"Attack", "ms", "50.0"},    {"Release", "ms", "200.0"},
    {"Makeup", "dB", "0.00"},    {"Mode", "", "Off"},         {"Meters Mode", "", "GR"},
};
const ParameterRow kDeEsser[] = {
    {"Internal Use", "", "Off"},     {"Bypass", "", "Off"},       {"Threshold", "dB", "0.00"},
    {"Range", "dB", "23.00"},        {"Frequency", "Hz", "5600.0"}, {"Listen", "", "Off"},
    {"Master Level", "dB", "0.00"},  {"Filter Mode", "", "Off"},  {"Meter Mode", "", "GR"},
};
// The Range display carries its own percent sign although the label is a percent sign too, so the
// two strings are checked as they stand and not joined.
const ParameterRow kGate[] = {
    {"Internal Use", "", "Off"}, {"Bypass", "", "Off"},      {"Threshold", "dB", "0.00"}, {"Attack", "ms", "0.2"},
    {"Hold", "ms", "2.0"},       {"Decay", "ms", "95.0"},    {"Range", "%", "100.0 %"},   {"HPF", "Hz", "20.0"},
    {"LPF", "Hz", "16000.0"},    {"Listen", "", "Off"},      {"Meter Mode", "", "OUT"},
};
// Must keep the order of kProducts, since one index walks both, and each table needs at least
// numParams rows because the loop reads that many.
const ParameterRow* const kTables[] = {kType1, kType2, kDeEsser, kGate};

// Settings under which each effect works on the test signal.
void setActive(Rig& rig, const Product& p) {
  // Eight parameters single out Type 1. Its Input sits at index 2 and pushes the threshold to 3,
  // where the other products have it at 2.
  if (p.numParams == 8) {
    rig.vst().setParameter(3, 0.8f);  // threshold
    rig.vst().setParameter(4, 0.2f);  // fast time constant
  } else if (std::strcmp(p.uniqueId, "Scb5") == 0) {
    // Two products have nine parameters, so the count cannot tell them apart and the unique id
    // decides.
    rig.vst().setParameter(2, 0.5f);  // -30 dB
    rig.vst().setParameter(3, 0.6f);  // ratio
    rig.vst().setParameter(4, 0.1f);  // fast attack
  } else if (std::strcmp(p.uniqueId, "Sde5") == 0) {
    rig.vst().setParameter(2, 0.5f);
    rig.vst().setParameter(3, 1.f);
  } else {
    // The threshold law is linear in dB, 90 * (x - 1), so 0.7 gives -27.
    rig.vst().setParameter(2, 0.7f);   // opens at -27 dBFS
    rig.vst().setParameter(4, 0.3f);   // hold
  }
}

}  // namespace

TEST(SkarnHost, AnswersAndParameterTables) {
  for (size_t i = 0; i < 4; ++i) {
    const Product& p = kProducts[i];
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
    // Hosts use this figure to line up tracks, so 0 says that the effect adds no latency.
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (VstInt32 k = 0; k < p.numParams; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.vst().getParameterName(k), kTables[i][k].name);
      EXPECT_EQ(rig.vst().getParameterLabel(k), kTables[i][k].label);
      EXPECT_EQ(rig.vst().getParameterDisplay(k), kTables[i][k].display);
    }
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    // A record is 36 bytes ahead of the values and then 4 bytes per parameter: 68 for Type 1, 80
    // for the gate. This has to be a fatal check, as the lines below read from the chunk by
    // offset.
    ASSERT_EQ(chunk.size(), 36u + 4u * p.numParams);
    // A fresh effect's record was never stamped: tag 0, the bank's own name.
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), std::string(4, '\0'));
    // Compares up to the first zero byte, so whatever follows the name is not looked at. The name
    // stored here differs from the program name the effect reports.
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), "Untitled");
  }
}

TEST(SkarnHost, MeterModeDisplaysAndIndexesAboveTheParameters) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    const VstInt32 last = p.numParams - 1;
    const bool gate = p.numParams == 11;
    struct Mode {
      float value;
      const char* text;
    };
    // The gate has no GR state, so its two modes sit at the ends of the range; the others place
    // OUT in the middle, tried here just above one half.
    const std::vector<Mode> modes = gate ? std::vector<Mode>{{0.f, "IN"}, {1.f, "OUT"}}
                                         : std::vector<Mode>{{0.f, "IN"}, {0.5001f, "OUT"}, {1.f, "GR"}};
    for (const Mode& m : modes) {
      rig.vst().setParameter(last, m.value);
      EXPECT_EQ(rig.vst().getParameterDisplay(last), m.text) << m.value;
    }
    // The index N is neither a parameter nor a meter.
    const std::vector<uint8_t> before = rig.vst().getChunk();
    // Goes straight through the function pointer in the AEffect, as a host's call does. Comparing
    // whole chunks afterwards would reveal a write that landed in any stored value.
    rig.effect()->setParameter(rig.effect(), p.numParams, 0.7f);
    EXPECT_EQ(rig.vst().getChunk(), before);
    EXPECT_EQ(rig.rawParameter(p.numParams), 0.f);
    // One past the highest index that the other tests here read as a meter.
    EXPECT_EQ(rig.rawParameter(p.needleIndex + 3), 0.f);
  }
}

TEST(SkarnHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  // A fixed seed makes the garbled bytes the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const Stereo input = testSignal(20000);
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f};
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    const size_t record = 36u + 4u * p.numParams;
    std::vector<std::vector<uint8_t>> chunks;
    // An exact record, one a byte short, one with 40 bytes too many and one barely longer than the
    // tag. For Type 1 these are 68, 67, 108 and 5 bytes.
    for (size_t size : {record, record - 1, record + 40, (size_t)5}) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = (uint8_t)random();
      chunks.push_back(bytes);
    }
    std::vector<uint8_t> nans(record, 0xFF);  // every value a NaN
    chunks.push_back(nans);
    for (const std::vector<uint8_t>& chunk : chunks) {
      // A new instance for each chunk, so that what one chunk leaves behind cannot hide or cause a
      // failure in the next.
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(chunk);
      for (VstInt32 k = 0; k < p.numParams; ++k) {
        const float v = rig.vst().getParameter(k);
        // Written as two comparisons that must both hold, which also rejects NaN, since any
        // ordered comparison with NaN is false.
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : wild) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      for (VstInt32 k = 0; k < p.numParams; ++k) rig.vst().setParameter(k, v);
      const Stereo out = rig.run(input, 512);
      EXPECT_TRUE(allFiniteAndNormal(out)) << v;
      // Runs on past the parameters into the meters. A meter falls by multiplying its last value,
      // so a NaN that once got in would stay there.
      for (VstInt32 k = 0; k <= p.needleIndex + 2; ++k) EXPECT_TRUE(std::isfinite(rig.rawParameter(k))) << k;
    }
  }
}

TEST(SkarnHost, RunsAtEveryRateAndSilenceAfterLoudStaysClean) {
  for (const Product& p : kProducts) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string((int)rate));
      Rig rig(p.file, rate);
      ASSERT_TRUE(rig.ok());
      setActive(rig, p);
      Stereo input = testSignal((size_t)rate, rate);
      // Only the left channel is raised, so the two channels carry different levels.
      for (size_t n = 0; n < input.size(); ++n) input.left[n] *= 1.1f;  // loud
      const Stereo loud = rig.run(input, 512);
      EXPECT_TRUE(allFiniteAndNormal(loud));
      // Keeps an effect that merely outputs silence from passing the finite check above.
      EXPECT_GT(rms(loud.left, 0, loud.size()), 0.01);
      // The same instance goes on from its loud state, so envelopes and meters decay through two
      // seconds of silence, where values shrinking by a factor could end up subnormal.
      const Stereo quiet = rig.run(Stereo((size_t)(2 * rate)), 512);
      EXPECT_TRUE(allFiniteAndNormal(quiet));
      for (VstInt32 k = p.numParams; k <= p.needleIndex + 2; ++k) {
        const float m = rig.rawParameter(k);
        // Zero is allowed separately because fpclassify reports it as FP_ZERO; what remains shut
        // out is subnormal values.
        EXPECT_TRUE(std::isfinite(m) && (m == 0.f || std::fpclassify(m) == FP_NORMAL)) << k;
      }
    }
  }
}

TEST(SkarnHost, BypassPassesInputBitForBit) {
  const Stereo input = testSignal(9000);
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    // With settings that do change the signal, equal output can only come from the bypass and not
    // from an effect that is idle at its defaults.
    setActive(rig, p);
    rig.vst().setParameter(1, 1.f);
    const Stereo out = rig.run(input, 256);
    EXPECT_EQ(out.left, input.left);
    EXPECT_EQ(out.right, input.right);
  }
}

// Input meters fall by a factor per sample fixed at construction (44100 Hz):
// 20 dB per second there, 20 * 96000 / 44100 dB per second at 96 kHz.
TEST(SkarnHost, MetersFallAtTheConstructionRate) {
  for (const Product& p : kProducts) {
    for (double rate : {44100.0, 96000.0}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string((int)rate));
      Rig rig(p.file, rate);
      ASSERT_TRUE(rig.ok());
      const bool gate = p.numParams == 11;
      rig.vst().setParameter(p.numParams - 1, 0.f);  // needle shows the input
      rig.vst().setParameter(1, 1.f);                // bypass: only the meters move
      rig.run(constant(1, 0.f, 0.f), 1);
      // One full-scale sample lifts the input meter to 1 when not bypassed.
      rig.vst().setParameter(1, 0.f);
      // The only sample processed with bypass off. It has to come between the two bypass switches,
      // or there would be no peak for the meters to fall from.
      rig.run(constant(1, 1.f, 1.f), 1);
      rig.vst().setParameter(1, 1.f);
      const size_t second = (size_t)rate;
      rig.run(Stereo(second), 1000);
      // The fall counts samples, not time. One second is 44100 samples at the lower rate, giving
      // 0.1 or -20 dB, and 96000 at the higher, giving about 0.0067 or -43.5 dB.
      const double level = std::pow(10.0, -(double)second / 44100.0);
      // The needle's curve applied to that level: about 0.216 at 44100 Hz and 0.050 at 96 kHz.
      EXPECT_NEAR(rig.rawParameter(p.needleIndex), 0.75 * std::pow(level, 0.54), 2e-4);
      if (!gate) {
        // The second meter has its own exponent and no 0.75 scale, so the same level reads about
        // 0.327 at 44100 Hz.
        EXPECT_NEAR(rig.rawParameter(p.needleIndex + 1), std::pow(level, 0.485), 2e-4);
      } else {
        // Under bypass the gate meter drops to 0 at once.
        EXPECT_EQ(rig.rawParameter(p.needleIndex + 1), 0.f);
      }
    }
  }
}

// A signal negative in every sample never raises a meter.
TEST(SkarnHost, NegativeSignalLeavesInputMetersAtZero) {
  for (const Product& p : kProducts) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    // Puts the needle on the input; in its default mode it would show gain reduction or output
    // instead.
    rig.vst().setParameter(p.numParams - 1, 0.f);
    // The meters follow the signed sample, not its magnitude. By magnitude, the 0.8 on the left
    // would put the needle near 0.66.
    rig.run(constant(3000, -0.8f, -0.3f), 512);
    EXPECT_EQ(rig.rawParameter(p.needleIndex), 0.f);
  }
}
