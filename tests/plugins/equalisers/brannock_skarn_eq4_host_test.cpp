// Brannock Console EQ and Skarn Equalizer Type 4 loaded from the bundle and
// driven only as a host drives them: answers, texts at the defaults, chunks
// (round trip, oversize, garbled), block splits, rates, silence after a
// loud passage and wild parameter values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "SkarnRig.h"

using namespace skarn_test;

namespace {

// What a host should see of one plug-in. names, labels and displays run parallel, one entry for
// each parameter, and the size of names serves as the expected parameter count.
struct Deliverable {
  const char* file;
  const char* name;
  const char* uniqueId;
  std::vector<const char*> names, labels, displays;
  // Settings that shape the test signal: index and normalised value.
  std::vector<std::pair<VstInt32, float>> shaping;
  // Whether a chunk longer than a record is taken (its first record's worth).
  bool takesLongChunks;
  // The host chunk at the defaults: the record's name, and whether the
  // plug-in tag is already stamped into it.
  const char* defaultChunkName;
  bool defaultChunkTagged;
};

// The shaping lists move parameters off their defaults so that a lost setting shows. For the
// second plug-in they leave Internal Use and Bypass alone; for the first, index 0 is set to 0, a
// filtering position and not the off one.
const Deliverable kDeliverables[] = {
    {"BrannockConsoleEQ",
     "Brannock Console EQ",
     "Bcq3",
     {"LO FREQ", "LO EQUALIZE", "HI FREQ", "HI EQUALIZE", "Out Level"},
     {"", "", "", "", "dB"},
     {"LO 100 Hz", "0 dB", "HI 10KC", "0 dB", "0 dB"},
     {{0, 0.f}, {1, 1.f}, {2, 1.f}, {3, 1.f}, {4, 0.3f}},
     true,
     "Factory Setting",
     true},
    {"SkarnEqualizerType4",
     "Skarn Equalizer Type 4",
     "Sqd6",
     {"Internal Use", "Bypass", "Bass", "Treble", "Master Level", "Limiter"},
     {"", "", "dB", "dB", "dB", ""},
     {"Off", "Off", "0.00", "0.00", "0.00", "On"},
     {{2, 0.9f}, {3, 0.2f}, {4, 0.1f}, {5, 0.f}},
     false,
     "Untitled",
     false},
};

void shape(Rig& rig, const Deliverable& d) {
  for (const auto& s : d.shaping) rig.vst().setParameter(s.first, s.second);
}

}  // namespace

TEST(BrannockSkarnEq4Host, AnswersAndDefaults) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    Rig rig(d.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), d.name);
    EXPECT_EQ(rig.vst().getProductString(), d.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), d.uniqueId);
    const VstInt32 n = (VstInt32)d.names.size();
    EXPECT_EQ(rig.vst().getNumParams(), n);
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (VstInt32 i = 0; i < n; ++i) {
      EXPECT_EQ(rig.vst().getParameterName(i), d.names[i]) << i;
      EXPECT_EQ(rig.vst().getParameterLabel(i), d.labels[i]) << i;
      EXPECT_EQ(rig.vst().getParameterDisplay(i), d.displays[i]) << i;
    }
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    // 36 bytes followed by one 4-byte float for each parameter: 56 bytes for five parameters, 60
    // for six.
    ASSERT_EQ(chunk.size(), 36u + 4u * n);
    const std::string id(d.uniqueId);
    if (d.defaultChunkTagged) {
      // The tag is stored with its characters reversed, so Bcq3 appears in the chunk as 3qcB.
      EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), std::string(id.rbegin(), id.rend()));
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), d.defaultChunkName);
    for (VstInt32 i = 0; i < n; ++i) {
      float stored;
      // Copied byte by byte because a float inside a byte vector should not be read through a cast
      // pointer.
      std::memcpy(&stored, chunk.data() + 36 + 4 * i, 4);
      EXPECT_EQ(stored, rig.vst().getParameter(i)) << i;
    }
  }
}

TEST(BrannockSkarnEq4Host, ChunksRoundTripAndOddChunks) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    int status = 0;
    const std::string library = libraryPath(d.file);
    // Runs the round trip in a separate host process as well; the library path is quoted in case
    // it contains spaces.
    const std::string roundTrip =
        runCommand(std::string(TARNWELL_HOST_PATH) + " chunk '" + library + "' roundtrip", status);
    EXPECT_EQ(status, 0) << roundTrip;
    EXPECT_NE(roundTrip.find("round trip OK"), std::string::npos) << roundTrip;

    Rig source(d.file);
    // Shaped first, so the saved chunk differs from the defaults the target starts with and a load
    // that did nothing would fail the comparison.
    shape(source, d);
    const std::vector<uint8_t> saved = source.vst().getChunk();
    Rig target(d.file);
    ASSERT_TRUE(target.vst().setChunk(saved));
    EXPECT_EQ(target.vst().getChunk(), saved);

    std::vector<uint8_t> longer = saved;
    // 24 extra bytes are less than a whole second record for either plug-in.
    longer.resize(saved.size() + 24, 0x7F);
    Rig other(d.file);
    EXPECT_EQ(other.vst().setChunk(longer), d.takesLongChunks);
    for (const auto& s : d.shaping) {
      // When the long chunk is taken, the values must match the source. When it is refused they
      // must equal those of a fresh instance, so a refusal may not apply part of the chunk.
      const float expected =
          d.takesLongChunks ? source.vst().getParameter(s.first) : Rig(d.file).vst().getParameter(s.first);
      EXPECT_EQ(other.vst().getParameter(s.first), expected) << s.first;
    }

    std::vector<uint8_t> garbled = saved;
    // Overwrites each value and leaves the first 36 bytes intact. The kinds alternate: offset 36
    // is word 9, odd, and becomes NaN, while offset 40 is word 10 and becomes -1e30.
    for (size_t at = 36; at + 4 <= garbled.size(); at += 4) {
      const float v = (at / 4) % 2 ? std::numeric_limits<float>::quiet_NaN() : -1e30f;
      std::memcpy(&garbled[at], &v, 4);
    }
    Rig bad(d.file);
    // The result is not checked: taking and refusing the chunk are both acceptable, provided the
    // output stays finite and the parameters stay within 0 to 1.
    bad.vst().setChunk(garbled);
    EXPECT_TRUE(allFiniteAndNormal(bad.run(testSignal(8192), 512)));
    for (VstInt32 i = 0; i < (VstInt32)d.names.size(); ++i) {
      const float v = bad.vst().getParameter(i);
      EXPECT_TRUE(v >= 0.f && v <= 1.f) << i;
    }
  }
}

TEST(BrannockSkarnEq4Host, BlockSplitsRatesSilenceAndWildValues) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.name);
    // The settings hold for the whole run, so every split gives the same output.
    const Stereo input = testSignal(16384);
    std::vector<Stereo> outputs;
    // Each block size gets a fresh instance, so no filter state carries over. The run with blocks
    // of one sample comes first and is the reference for the others.
    for (VstInt32 block : {1, 64, 512, 4096}) {
      Rig rig(d.file);
      shape(rig, d);
      outputs.push_back(rig.run(input, block));
    }
    for (size_t k = 1; k < outputs.size(); ++k) {
      EXPECT_EQ(outputs[k].left, outputs[0].left) << k;
      EXPECT_EQ(outputs[k].right, outputs[0].right) << k;
    }
    // Keeps the equality checks above from passing on outputs that are all silent.
    EXPECT_GT(rms(outputs[0].left, 0, 16384), 0.01);
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      Rig rig(d.file, rate);
      shape(rig, d);
      const Stereo loud = sine((size_t)rate / 4, 997.0, 4.0, rate);
      EXPECT_TRUE(allFiniteAndNormal(rig.run(loud, 4096))) << rate;
      // The same instance continues into two seconds of silence, so what the loud quarter second
      // left in the filters has to die away, to below 1e-6 at the last sample.
      const Stereo quiet = rig.run(Stereo((size_t)rate * 2), 4096);
      EXPECT_TRUE(allFiniteAndNormal(quiet)) << rate;
      EXPECT_LT(std::fabs(quiet.left.back()), 1e-6f) << rate;
    }
    Rig rig(d.file);
    for (VstInt32 i = 0; i < (VstInt32)d.names.size(); ++i) {
      // NaN comes first and an out-of-range number second, 7 on odd indexes and -3 on even ones.
      // Only the audio that follows is judged here, not the values the parameters end up with.
      rig.vst().setParameter(i, std::numeric_limits<float>::quiet_NaN());
      rig.vst().setParameter(i, i % 2 ? 7.f : -3.f);
    }
    EXPECT_TRUE(allFiniteAndNormal(rig.run(testSignal(8192), 256)));
  }
}
