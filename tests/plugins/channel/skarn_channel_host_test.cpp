// Skarn Tube Drive and Skarn Stereo Width through the project's host: what a
// host reads, garbled chunks and wild parameter values stay harmless, every
// rate runs and silence after loud audio decays cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../dynamics/SkarnRig.h"

using skarn_test::allFiniteAndNormal;
using skarn_test::Rig;
using skarn_test::Stereo;
using skarn_test::testSignal;

namespace {

// One expected line of a product's parameter table. A row has no index of its own: its place in
// the vector is the parameter number asked of the host.
struct Row {
  const char* name;
  const char* label;
  const char* text;  // value text at the default
  float normalised;  // default, normalised
};

struct Product {
  const char* file;
  const char* name;
  const char* uniqueId;
  // Size in bytes of the saved chunk. Both entries fit 36 bytes plus one four-byte value per row:
  // 36 + 5 * 4 = 56 and 36 + 14 * 4 = 92. A new row therefore changes this number too.
  VstInt32 recordSize;
  bool mono;  // the adapter also describes a mono form
  std::vector<Row> rows;
  // Pairs of parameter index and normalised value, so the indexes must follow if rows are inserted
  // or moved.
  std::vector<std::pair<VstInt32, float>> active;  // settings that colour the sound
};

// Builds the list afresh on each call. The second product joins only when its macro is defined, so
// the tests loop over whatever is here.
std::vector<Product> products() {
  std::vector<Product> p;
  p.push_back({"SkarnStereoWidth",
               "Skarn Stereo Width",
               "Swd5",
               56,
               false,
               {{"Internal Use", "", "Off", 0.f},
                {"Bypass", "", "Off", 0.f},
                {"Input Level", "", "5.00", 0.5f},
                {"Stereo Width", "%", "100.0 %", 0.5f},
                {"Output Level", "", "5.00", 0.5f}},
               {{2, 0.8f}, {3, 0.9f}, {4, 0.4f}}});
#ifdef TARNWELL_HAS_TUBE_DRIVE
  // Solves 220^lp = 31.56, which gives about 0.64, the position whose text is 3156.0 Hz.
  const float lp = (float)(std::log(31.56) / std::log(220.0));
  // The same inversion for the times: 400^0.178 is 2.9, shown as 2.9 ms, and 80^0.316 is 4, shown
  // as 200.0 ms.
  const float attack = (float)(std::log(2.9) / std::log(400.0)), release = (float)(std::log(4.0) / std::log(80.0));
  p.push_back({"SkarnTubeDrive",
               "Skarn Tube Drive",
               "Stu5",
               92,
               true,
               {{"Internal Use", "", "Off", 0.f},
                {"Bypass", "", "Off", 0.f},
                {"Crustifier", "", "Crustifier : Off", 0.f},
                {"Driver", "", "1.90", 0.19f},
                {"Driver In", "", "On", 1.f},
                {"Filter Slope", "", "0.20", 0.2f},
                {"HP Filter", "Hz", "20.0", 0.f},
                {"LP Filter", "Hz", "3156.0", lp},
                {"Filter In", "", "On", 1.f},
                {"Gate Threshold", "dB", "0.00", 0.f},
                {"Gate Attack", "ms", "2.9", attack},
                {"Gate Release", "ms", "200.0", release},
                {"Gate In", "", "Off", 0.f},
                {"Output", "dB", "0.00", 0.5f}},
               {{2, 0.5f}, {3, 0.6f}, {9, 0.2f}, {12, 1.f}, {7, 0.8f}, {6, 0.3f}}});
#endif
  return p;
}

// Applies the listed settings on top of the current ones; parameters that are not listed stay as
// they are.
void activate(Rig& rig, const Product& p) {
  for (const auto& s : p.active) rig.vst().setParameter(s.first, s.second);
}

}  // namespace

TEST(SkarnChannelHost, AnswersAndParameterTables) {
  for (const Product& p : products()) {
    SCOPED_TRACE(p.name);
    Rig rig(p.file);
    ASSERT_TRUE(rig.ok());
    EXPECT_EQ(rig.vst().getEffectName(), p.name);
    EXPECT_EQ(rig.vst().getProductString(), p.name);
    EXPECT_EQ(rig.vst().getVendorString(), "Tarnwell");
    EXPECT_EQ(rig.vst().getVendorVersion(), 5100);
    EXPECT_EQ(rig.vst().getUniqueIdText(), p.uniqueId);
    // Fatal on a mismatch, because the loop below uses one index for both the rows and the plugin.
    ASSERT_EQ(rig.vst().getNumParams(), (VstInt32)p.rows.size());
    EXPECT_EQ(rig.effect()->numInputs, 2);
    EXPECT_EQ(rig.effect()->numOutputs, 2);
    EXPECT_EQ(rig.effect()->initialDelay, 0);
    EXPECT_EQ(rig.vst().getNumPrograms(), 1);
    EXPECT_EQ(rig.vst().getProgramName(), "Factory Setting");
    for (size_t k = 0; k < p.rows.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.vst().getParameterName((VstInt32)k), p.rows[k].name);
      EXPECT_EQ(rig.vst().getParameterLabel((VstInt32)k), p.rows[k].label);
      EXPECT_EQ(rig.vst().getParameterDisplay((VstInt32)k), p.rows[k].text);
      // Compared with a tolerance because some defaults are computed through logarithms, while the
      // texts must match exactly.
      EXPECT_NEAR(rig.vst().getParameter((VstInt32)k), p.rows[k].normalised, 1e-5);
    }
    // The size is settled before the next check reads the name in place from byte 4.
    const std::vector<uint8_t> chunk = rig.vst().getChunk();
    ASSERT_EQ((VstInt32)chunk.size(), p.recordSize);
    EXPECT_STREQ(reinterpret_cast<const char*>(chunk.data() + 4), "Untitled");
  }
}

TEST(SkarnChannelHost, GarbledChunksAndWildParametersLeaveOutputFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Product& p : products()) {
    SCOPED_TRACE(p.name);
    const Stereo input = testSignal(8192);
    std::vector<uint8_t> chunk;
    {
      // The inner scope ends this rig once its valid chunk is taken, so each case below starts
      // from a new instance.
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      chunk = rig.vst().getChunk();
    }
    const float garbage[] = {nan, inf, -inf, 1e30f, -5.f};
    for (float g : garbage) {
      std::vector<uint8_t> bad = chunk;
      // Overwrites each four-byte word from byte 36 on and leaves the front of the record intact,
      // so only the values are bad. In a 56-byte chunk that is offsets 36 to 52, five floats.
      for (size_t at = 36; at + 4 <= bad.size(); at += 4) std::memcpy(&bad[at], &g, 4);
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(bad);
      for (VstInt32 k = 0; k < (VstInt32)p.rows.size(); ++k) {
        const float v = rig.vst().getParameter(k);
        // NaN fails both comparisons, so this also catches a NaN that was taken over unchanged.
        EXPECT_TRUE(v >= 0.f && v <= 1.f) << k << " " << v;
        EXPECT_FALSE(rig.vst().getParameterDisplay(k).empty()) << k;
      }
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    // Here the size is wrong as well: three bytes, too few for even one value, and nine bytes more
    // than a real chunk.
    for (std::vector<uint8_t> bad : {std::vector<uint8_t>(3, 0xff), std::vector<uint8_t>(chunk.size() + 9, 0x7f)}) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      rig.vst().setChunk(bad);
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512)));
    }
    for (float v : {nan, inf, -inf, 7.f, -3.f}) {
      Rig rig(p.file);
      ASSERT_TRUE(rig.ok());
      for (VstInt32 k = 0; k < (VstInt32)p.rows.size(); ++k) rig.vst().setParameter(k, v);
      for (VstInt32 k = 0; k < (VstInt32)p.rows.size(); ++k) {
        const float x = rig.vst().getParameter(k);
        EXPECT_TRUE(x >= 0.f && x <= 1.f) << k << " " << x;
      }
      // The loop above also wrote the wild value to Bypass, index 1 in both tables; left on, it
      // could keep the run from reaching the processing.
      rig.vst().setParameter(1, 0.f);  // processing, not bypassed
      EXPECT_TRUE(allFiniteAndNormal(rig.run(input, 512))) << v;
    }
  }
}

TEST(SkarnChannelHost, EveryRateRunsAndSilenceDecaysCleanly) {
  for (const Product& p : products()) {
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
      SCOPED_TRACE(testing::Message() << p.name << " " << rate);
      Rig rig(p.file, rate);
      ASSERT_TRUE(rig.ok());
      activate(rig, p);
      // A quarter of a second at any rate, 11025 samples at 44100 Hz.
      Stereo loud = skarn_test::sine((size_t)rate / 4, 997.0, 1.0, rate);
      const Stereo a = rig.run(loud, 512);
      EXPECT_TRUE(allFiniteAndNormal(a));
      // Guards the silence check: an output that was mute all along would pass it without proving
      // any decay.
      EXPECT_GT(skarn_test::rms(a.left, 0, a.size()), 0.05);
      // Three seconds through the same rig, so filter and gate state left by the loud part has to
      // die away here.
      const Stereo silence((size_t)rate * 3);
      const Stereo b = rig.run(silence, 512);
      EXPECT_TRUE(allFiniteAndNormal(b));
      // Only the final sample must be below 1e-6, which is -120 dB of full scale; the tail before
      // it may still be fading.
      EXPECT_LT(std::fabs(b.left.back()), 1e-6f);
      EXPECT_LT(std::fabs(b.right.back()), 1e-6f);
    }
  }
}
