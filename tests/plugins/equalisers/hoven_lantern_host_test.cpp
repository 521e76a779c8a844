// Hoven Tube EQs and the two Lantern tone shapers loaded from the bundle and
// driven only as a host drives them: answers, texts at the defaults,
// chunks, bad input, block splits, rates and silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "SkarnRig.h"

using namespace skarn_test;

namespace {

struct Deliverable {
  const char* file;
  const char* name;
  const char* uniqueId;
  VstInt32 numParams;
  // Display texts at the defaults, in index order.
  std::vector<const char*> displays;
  // A band setting that shapes the test signal.
  VstInt32 shapingIndex;
  float shapingValue;
};

const Deliverable kDeliverables[] = {
    {"HovenTubeEQs", "Hoven Tube EQs", "Hvn6", 24,
     {"Off", "On", "0.00", "0.00", "In", "On", "On", "On", "500 Hz", "0.00", "1.5 kHz", "0.00", "3 kHz", "0.00", "On",
      "On", "0.00", "0.00", "60 Hz", "5.00", "0.00", "8 kHz", "0.00", "20 KHz"},
     9, 0.8f},
    {"LanternCinemaTone", "Lantern Cinema Tone", "Nci9", 11,
     {"Off", "ON", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "ON"}, 6, 0.9f},
    {"LanternStudioTone", "Lantern Studio Tone", "Nst9", 11,
     {"Off", "ON", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "ON"}, 3, 0.1f},
};

}  // namespace

TEST(HovenLanternHost, AnswersAndDefaults) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    Rig rig(d.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), d.name);
    EXPECT_EQ(rig.vst().getProductString(), d.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), d.uniqueId);
    EXPECT_EQ(rig.vst().getNumParams(), d.numParams);
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    ASSERT_EQ(d.displays.size(), (size_t)d.numParams);
    for (VstInt32 i = 0; i < d.numParams; ++i) EXPECT_EQ(rig.vst().getParameterDisplay(i), d.displays[i]) << i;
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    ASSERT_EQ(chunk.size(), 36u + 4u * d.numParams);
    // The tag is the identifier as a little-endian integer.
    const std::string id(d.uniqueId);
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), std::string(id.rbegin(), id.rend()));
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), "Factory Setting");
  }
}

TEST(HovenLanternHost, ChunksRoundTripAndBadChunksAreHarmless) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    Rig source(d.file);
    source.vst().setParameter(d.shapingIndex, d.shapingValue);
    const std::vector<uint8_t> saved = source.vst().getChunk();
    Rig target(d.file);
    ASSERT_TRUE(target.vst().setChunk(saved));
    EXPECT_EQ(target.vst().getChunk(), saved);
    EXPECT_NEAR(target.vst().getParameter(d.shapingIndex), d.shapingValue, 1e-6);

    // A chunk longer than a record is taken for its first record's worth;
    // the bytes behind it are ignored.
    for (size_t extra : {(size_t)1, (size_t)16}) {
      std::vector<uint8_t> longChunk(saved);
      longChunk.resize(saved.size() + extra, 0xFF);
      Rig other(d.file);
      EXPECT_TRUE(other.vst().setChunk(longChunk)) << extra;
      EXPECT_EQ(other.vst().getChunk(), saved) << extra;
      for (VstInt32 i = 0; i < d.numParams; ++i)
        EXPECT_EQ(other.vst().getParameter(i), source.vst().getParameter(i)) << i;
    }

    // A chunk of the right size full of NaNs and huge values keeps the output finite.
    std::vector<uint8_t> garbled = saved;
    for (size_t at = 36; at + 4 <= garbled.size(); at += 4) {
      const float v = (at / 4) % 2 ? std::numeric_limits<float>::quiet_NaN() : 1e30f;
      std::memcpy(&garbled[at], &v, 4);
    }
    Rig bad(d.file);
    bad.vst().setChunk(garbled);
    EXPECT_TRUE(allFiniteAndNormal(bad.run(testSignal(8192), 512)));
    for (VstInt32 i = 0; i < d.numParams; ++i) {
      const float v = bad.vst().getParameter(i);
      EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
    }
  }
}

TEST(HovenLanternHost, BlockSplitsRatesSilenceAndBadValues) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    // Settings are fixed during the run, so every split gives the same output.
    const Stereo input = testSignal(16384);
    std::vector<Stereo> outputs;
    for (VstInt32 block : {1, 64, 512, 4096}) {
      Rig rig(d.file);
      rig.vst().setParameter(d.shapingIndex, d.shapingValue);
      outputs.push_back(rig.run(input, block));
    }
    for (size_t k = 1; k < outputs.size(); ++k) {
      EXPECT_EQ(outputs[k].left, outputs[0].left) << k;
      EXPECT_EQ(outputs[k].right, outputs[0].right) << k;
    }
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      Rig rig(d.file, rate);
      rig.vst().setParameter(d.shapingIndex, d.shapingValue);
      Stereo loud = sine((size_t)rate / 4, 997.0, 4.0, rate);
      EXPECT_TRUE(allFiniteAndNormal(rig.run(loud, 4096))) << rate;
      // Silence after a loud passage stays finite and free of denormals.
      const Stereo quiet = rig.run(Stereo((size_t)rate * 2), 4096);
      EXPECT_TRUE(allFiniteAndNormal(quiet)) << rate;
      EXPECT_LT(std::fabs(quiet.left.back()), 1e-6f) << rate;
    }
    Rig rig(d.file);
    for (VstInt32 i = 0; i < d.numParams; ++i) {
      rig.vst().setParameter(i, std::numeric_limits<float>::quiet_NaN());
      rig.vst().setParameter(i, i % 2 ? 7.f : -3.f);
    }
    EXPECT_TRUE(allFiniteAndNormal(rig.run(testSignal(8192), 256)));
  }
}
