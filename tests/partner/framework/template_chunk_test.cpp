// The host chunk: its bytes against the block's layout, round trips, short
// chunks, garbled chunks, and the preset index it carries to the editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "PartnerTestSupport.h"
#include "TemplateValueText.h"

using namespace partnertest;

namespace {

// The test effect's defaults, worked out from each type's law.
std::vector<float> defaults() {
  // One normalised value per parameter, in index order. Speed is (5 - 1) / (6 - 1) = 0.8, Attack
  // comes to about 0.271, Tone to ln 981 / ln 19981, about 0.696, and Corner to about 0.566.
  return {1.f,
          0.5f,                                                        // Gain 0 dB of -12..12
          0.8f,                                                        // Speed 5 of 1..6
          float(std::cbrt((10.0 - 0.1) / 499.9)),                      // Attack 10 ms, power 3
          float(std::log(1.0 - 20 + 1000) / std::log(1.0 - 20 + 20000)),  // Tone 1 kHz, exponential
          float(std::log2(1000.0 / 20.0) / std::log2(20000.0 / 20.0)),     // Corner 1 kHz, octave
          1.f,
          1.f,
          float(1.0 / 3.0),  // Mode 1 of 0..3
          0.5f,              // Pan centre
          1.f};              // Ceiling 0 dB of -32..0
}

std::vector<float> parameters(CTemplateEffect& effect) {
  std::vector<float> v;
  for (VstInt32 i = 0; i < effect.getNumParams(); ++i) v.push_back(effect.getParameter(i));
  return v;
}

// A negative size means the vector's own length; any other is passed on even if it differs. Taking
// the vector by value gives the effect a writable copy. An empty vector goes in as a null pointer.
bool setChunk(CTemplateEffect& effect, std::vector<uint8_t> bytes, VstInt32 size = -1) {
  return effect.setChunk(bytes.empty() ? nullptr : bytes.data(), size < 0 ? VstInt32(bytes.size()) : size) == 1;
}

}  // namespace

TEST(TemplateChunk, BytesFollowTheBlockLayout) {
  Fixture f(false);
  const std::vector<uint8_t> chunk = chunkOf(*f.effect);
  ASSERT_EQ(chunk.size(), kBlockSize);
  // 36 header bytes (a 4-byte preset index, then a 32-byte name) and 11 floats: 36 + 11 * 4 = 80.
  EXPECT_EQ(f.effect->programSize(), 80);
  const std::vector<uint8_t> expected = blockBytes(0, "Factory Setting", defaults());
  ASSERT_EQ(chunk.size(), expected.size());
  // The header has to match exactly. The values below get a tolerance, as a default goes through
  // its type's law and may differ in the last bits.
  for (size_t i = 0; i < 36; ++i) EXPECT_EQ(chunk[i], expected[i]) << "header byte " << i;
  const std::vector<float> values = valuesOf(chunk), wanted = defaults();
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], wanted[i], 1e-6) << "parameter " << i;
}

TEST(TemplateChunk, RoundTripsByteForByteAndAutomatesEveryParameter) {
  Fixture f(false);
  const float settings[] = {1.f, 0.3f, 0.41f, 0.77f, 0.12f, 0.93f, 0.f, 0.f, 0.9f, 0.25f, 0.6f};
  for (VstInt32 i = 0; i < kN; ++i) f.effect->setParameter(i, settings[i]);
  char name[] = "Bright Vocal";
  f.effect->setProgramName(name);
  const std::vector<uint8_t> saved = chunkOf(*f.effect);
  const std::vector<float> before = parameters(*f.effect);

  Fixture g(false);
  // The list is shared by all effects on the fake host, so it is emptied after both are set up and
  // then holds just what loading the chunk reports.
  fakehost::automations.clear();
  ASSERT_TRUE(setChunk(*g.effect, saved));
  EXPECT_EQ(chunkOf(*g.effect), saved);
  EXPECT_EQ(parameters(*g.effect), before);
  EXPECT_EQ(programName(*g.effect), "Bright Vocal");
  ASSERT_EQ(fakehost::automations.size(), size_t(kN));
  for (VstInt32 i = 0; i < kN; ++i) {
    EXPECT_EQ(fakehost::automations[size_t(i)].index, i);
    EXPECT_EQ(fakehost::automations[size_t(i)].value, before[size_t(i)]);
  }
}

TEST(TemplateChunk, ShortChunkKeepsTheRestAndDefaultsTheNewestParameter) {
  Fixture f(false);
  f.effect->setParameter(PartnerTestEffect::kPan, 0.9f);
  f.effect->setParameter(PartnerTestEffect::kCeiling, 0.2f);
  // Called for what it does to the block, not for its result: a short chunk covers the start of
  // the block, and Pan is then taken from what the block already held.
  chunkOf(*f.effect);  // the block now holds these
  std::vector<float> older = defaults();
  // Leaves indices 0 to 8, so the chunk is 36 + 9 * 4 = 72 bytes of the full 80.
  older.resize(PartnerTestEffect::kPan);  // a chunk from before Pan and Ceiling
  older[PartnerTestEffect::kGain] = 0.25f;
  ASSERT_TRUE(setChunk(*f.effect, blockBytes(3, "Older", older)));
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kGain), 0.25f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kPan), 0.9f);
  // Pan and Ceiling are both missing from the chunk, yet just the last parameter goes to its
  // default; 0.2 would mean it had been kept like Pan.
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kCeiling), 1.f);
  EXPECT_EQ(programName(*f.effect), "Older");
  // One value short: only the newest parameter is defaulted.
  std::vector<float> almost = defaults();
  almost.pop_back();
  // Moved off 1 again, because the first load left it there and the check below would otherwise
  // prove nothing.
  f.effect->setParameter(PartnerTestEffect::kCeiling, 0.2f);
  ASSERT_TRUE(setChunk(*f.effect, blockBytes(0, "Almost", almost)));
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kCeiling), 1.f);
}

TEST(TemplateChunk, RefusesNothingToReadAndChangesNothing) {
  Fixture f(false);
  f.effect->setParameter(PartnerTestEffect::kGain, 0.3f);
  const std::vector<uint8_t> before = chunkOf(*f.effect);
  // A full block of zeros: if a call below took it in, Gain would drop from 0.3 to 0 and the two
  // chunks would differ.
  std::vector<uint8_t> data = blockBytes(0, "X", std::vector<float>(kN, 0.f));
  EXPECT_EQ(f.effect->setChunk(nullptr, 80), 0);
  EXPECT_EQ(f.effect->setChunk(data.data(), 0), 0);
  EXPECT_EQ(f.effect->setChunk(data.data(), -5), 0);
  EXPECT_EQ(chunkOf(*f.effect), before);
  EXPECT_EQ(f.effect->getChunk(nullptr), 0);
}

TEST(TemplateChunk, ValuesAreHeldToTheRangeAndNaNKeepsTheCurrentValue) {
  Fixture f(false);
  // Gain and Pan both default to 0.5, so values away from it tell keeping the current value from
  // falling back to the default.
  f.effect->setParameter(PartnerTestEffect::kGain, 0.3f);
  f.effect->setParameter(PartnerTestEffect::kPan, 0.7f);
  std::vector<float> values = defaults();
  values[PartnerTestEffect::kGain] = std::numeric_limits<float>::quiet_NaN();
  values[PartnerTestEffect::kPan] = -std::numeric_limits<float>::quiet_NaN();
  values[PartnerTestEffect::kSpeed] = std::numeric_limits<float>::infinity();
  values[PartnerTestEffect::kAttack] = -std::numeric_limits<float>::infinity();
  values[PartnerTestEffect::kMode] = 7.f;
  values[PartnerTestEffect::kCorner] = -1e30f;
  ASSERT_TRUE(setChunk(*f.effect, blockBytes(0, "Odd", values)));
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kGain), 0.3f);
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kPan), 0.7f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kSpeed), 1.f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kAttack), 0.f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kMode), 1.f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kCorner), 0.f);
  // The chunk handed back holds what was applied.
  const std::vector<float> back = valuesOf(chunkOf(*f.effect));
  // Any comparison with a NaN is false, so this line also rejects one.
  for (float v : back) EXPECT_TRUE(v >= 0.f && v <= 1.f);
}

TEST(TemplateChunk, NameWithoutTerminatorIsCutInsideItsField) {
  Fixture f(false);
  std::vector<uint8_t> bytes = blockBytes(0, "", defaults());
  // Fills the whole name field, bytes 4 to 35, leaving no zero inside it. Only 31 letters can be
  // kept, as the last byte has to hold the terminator.
  std::memset(&bytes[4], 'A', 32);
  ASSERT_TRUE(setChunk(*f.effect, bytes));
  EXPECT_EQ(programName(*f.effect), std::string(31, 'A'));
  char hostName[64];
  f.effect->getProgramName(hostName);
  EXPECT_EQ(std::string(hostName), std::string(23, 'A'));  // what a host's buffer holds
  const std::vector<uint8_t> back = chunkOf(*f.effect);
  EXPECT_EQ(back[35], 0);
}

TEST(TemplateChunk, GarbledChunksOfEverySizeNeverLeaveAValueOutsideTheRange) {
  Fixture f(false);
  // The fixed seed makes a failing size repeat on the next run. The effect is kept across all
  // sizes and rounds, so state left by one chunk meets the next.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3; ++round) {
    for (size_t size = 0; size <= 2 * kBlockSize; ++size) {
      // One byte more than is announced, so size 0 still passes a real pointer and is refused for
      // its length alone.
      std::vector<uint8_t> data(size + 1);
      for (uint8_t& b : data) b = round == 2 ? 0xFF : uint8_t(byte(random));  // 0xFF...: NaN values
      const VstInt32 answer = f.effect->setChunk(data.data(), VstInt32(size));
      // Any positive size is accepted, even one too short for the header or longer than the block.
      EXPECT_EQ(answer, size == 0 ? 0 : 1) << size;
      for (VstInt32 i = 0; i < kN; ++i) {
        const float v = f.effect->getParameter(i);
        ASSERT_TRUE(v >= 0.f && v <= 1.f) << "size " << size << " parameter " << i << " = " << v;
        char text[64];
        f.effect->getParameterDisplay(i, text);
        ASSERT_LT(std::strlen(text), kTemplateTextSize);
      }
      char name[64];
      f.effect->getProgramName(name);
      ASSERT_LT(std::strlen(name), 32u);
      std::vector<float> left(64, 0.5f), right(64, -0.5f);
      float* io[2] = {left.data(), right.data()};
      f.effect->processReplacing(io, io, 64);
      for (float x : left) ASSERT_TRUE(std::isfinite(x));
    }
  }
}

TEST(TemplateChunk, PresetIndexTravelsBetweenTheHostAndTheEditor) {
  Fixture f;
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
  ASSERT_TRUE(setChunk(*f.effect, blockBytes(5000, "Far", defaults())));
  // Kept as the host gave it; the editor steps from before the first preset.
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 5000);
  const std::vector<uint8_t> back = chunkOf(*f.effect);
  int32_t index;
  // The index is the first four bytes of the chunk; memcpy reads it without needing the bytes to
  // be aligned for an int32_t.
  std::memcpy(&index, back.data(), 4);
  EXPECT_EQ(index, 5000);
  f.editor->setCurrentPresetIndex(2);
  std::memcpy(&index, chunkOf(*f.effect).data(), 4);
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(setChunk(*f.effect, blockBytes(-7, "Negative", defaults())));
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), -7);
}
