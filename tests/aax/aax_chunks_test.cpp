// Chunks of the adapter on the probe effect, in process: the effect's own
// chunk, the parameter chunk 'elck' read by ChunkDataParser, the 'All '
// chunk, and chunks that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AAX_CParameterChunk.h"
#include "AdapterTestSupport.h"
#include "ChunkDataParser.h"
#include "TarnwellVendorCodes.h"

namespace {

const AAX_CTypeID kProbeId = AAX_FOURCC('T', 'p', 'r', 'b');
// The same four characters back to front. The partner style lists the effect's chunk under this
// identifier, and 'All ' chunks are accepted with it as product.
const AAX_CTypeID kProbeReversed = AAX_FOURCC('b', 'r', 'p', 'T');
const AAX_CTypeID kParameterChunk = AAX_FOURCC('e', 'l', 'c', 'k');
const AAX_CTypeID kAllChunk = AAX_FOURCC('A', 'l', 'l', ' ');

// A parameter chunk written by hand: marker, then per entry the name, zero
// bytes to the next multiple of 4 and the big-endian value.
struct Entry {
  std::string name;  // letter and separator included
  // The value's bits, right-aligned. The letter decides how many are written: 8 bytes for d, the
  // low 2 for s and the low 4 for anything else.
  uint64_t bits;
};

// Example: {"l_A", 1} gives the 4 marker bytes, then l_A and a zero, then 00 00 00 01, 12 bytes in
// all. With marker false the fourth byte becomes 2, which the parser must reject.
std::vector<unsigned char> parameterData(const std::vector<Entry>& entries, bool marker = true) {
  std::vector<unsigned char> data = {1, 1, 1, (unsigned char)(marker ? 1 : 2)};
  for (const Entry& entry : entries) {
    data.insert(data.end(), entry.name.begin(), entry.name.end());
    // One zero is written even if the name already ends on a multiple of 4, so the name always has
    // a terminator. The 16 characters of l_MasterBypassID therefore take 20 bytes.
    data.push_back(0);
    while (data.size() % 4) data.push_back(0);
    const int bytes = entry.name[0] == 'd' ? 8 : 4;
    const int used = entry.name[0] == 's' ? 2 : bytes;
    // Shifting from the highest byte down writes big-endian order whatever the byte order of the
    // machine.
    for (int i = used - 1; i >= 0; --i) data.push_back((unsigned char)(entry.bits >> (8 * i)));
    for (int i = used; i < bytes; ++i) data.push_back(0xEE);  // filler is never read
  }
  return data;
}

// The copy takes the bit pattern, not the number, without breaking the aliasing rules.
uint64_t doubleBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

// The 32 bits are widened with zeros, so they sit in the low half where parameterData takes its 4
// bytes.
uint64_t floatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// The buffer is sized from the real data while fSize gets sizeField as given, so a test can
// announce a length that is negative, too short or far beyond the bytes present. The fields not
// set here stay zero.
AaxHostInstance::SavedChunk makeChunk(AAX_CTypeID chunkId, AAX_CTypeID productId,
                                      const std::vector<unsigned char>& data, int32_t sizeField) {
  AaxHostInstance::SavedChunk chunk;
  chunk.chunkId = chunkId;
  chunk.record.assign(AAX_ChunkRecordBytes((uint32_t)data.size()), 0);
  AAX_ChunkRecord* record = reinterpret_cast<AAX_ChunkRecord*>(chunk.record.data());
  record->fSize = sizeField;
  record->fProductID = (int32_t)productId;
  record->fChunkID = (int32_t)chunkId;
  if (!data.empty()) std::memcpy(record->fData, data.data(), data.size());
  return chunk;
}

// Gives the index argument of the vendor calls in the order they arrived. Callers note
// calls.size() before the step they test and pass it as from, so calls made while the instance was
// created do not count.
std::vector<VstInt32> vendorCodes(const AaxProbeEffect& probe, size_t from) {
  std::vector<VstInt32> codes;
  for (size_t i = from; i < probe.calls.size(); ++i)
    if (probe.calls[i].opcode == effVendorSpecific) codes.push_back(probe.calls[i].index);
  return codes;
}

class AdapterChunksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The set-up outlives a test, so styles and flags changed by an earlier one are put back here.
    // Five parameters make the effect's own state 20 bytes, one 4-byte float each.
    adapterTestSetup() = AdapterTestSetup();
    adapterTestSetup().config.numParams = 5;
  }
};

TEST(ChunkDataParserTest, ReadsEntriesByLetterWithTheirPadding) {
  ChunkDataParser parser;
  const std::vector<unsigned char> data = parameterData({
      {"d_Mix", doubleBits(0.25)},  // 5 characters and zero: 2 filler bytes follow
      {"l_Steps", (uint64_t)(uint32_t)-3},
      {"s_Short", (uint64_t)(uint16_t)-2},  // 4 value bytes, 2 read
      {"f_Gain", floatBits(1.5f)},
      {"x", 9},  // shorter than a letter and separator: empty name
  });
  // Checks the hand-made data before the parser is judged by it: the marker, then a name size and
  // a value size for each of the five entries, 64 bytes in total.
  ASSERT_EQ(data.size(), 4u + 8 + 8 + 8 + 4 + 8 + 4 + 8 + 4 + 4 + 4);
  AaxHostInstance::SavedChunk chunk = makeChunk(kParameterChunk, kProbeId, data, (int32_t)data.size());
  parser.readChunk(chunk.get());
  ASSERT_EQ(parser.size(), 5u);
  EXPECT_EQ(parser.entryNames(), (std::vector<std::string>{"Mix", "Steps", "Short", "Gain", ""}));
  // The type follows from the letter: d is 3, l is 2, s is 4 and f is 1. An unknown letter gives
  // 0, yet its entry is still listed and takes up 4 value bytes.
  EXPECT_EQ(parser.entryTypes(), (std::vector<int32_t>{3, 2, 4, 1, 0}));
  // Integers keep their sign when widened, so the two bytes FF FE come back as -2. A float entry
  // is held as its raw bits here, and entryValue below turns it into 1.5.
  EXPECT_EQ(parser.entryValues()[1], -3);
  EXPECT_EQ(parser.entryValues()[2], -2);
  EXPECT_EQ((uint64_t)parser.entryValues()[3], floatBits(1.5f));

  double real = 0;
  int32_t integer = 0;
  EXPECT_FALSE(parser.takeNextInt32("Mix", &integer));  // wrong type: nothing taken
  // Entries are taken in order and the name passed is not compared: "anything" takes Mix because
  // that is the next entry and has the right type. The next one is then Steps, an l entry, which
  // takeNextDouble refuses without skipping it.
  EXPECT_TRUE(parser.takeNextDouble("anything", &real));
  EXPECT_EQ(real, 0.25);
  EXPECT_FALSE(parser.takeNextDouble("Steps", &real));
  EXPECT_TRUE(parser.takeNextInt32("Steps", &integer));
  EXPECT_EQ(integer, -3);
  // An 's' entry is taken by neither, and stops everything after it.
  EXPECT_FALSE(parser.takeNextInt32("Short", &integer));
  EXPECT_FALSE(parser.takeNextDouble("Short", &real));
  // Every entry of a known type also has a value, whatever the type.
  const double expected[] = {0.25, -3, -2, 1.5};
  // entryValue goes by index and does not depend on the takes, so it still reaches Gain although
  // they are stuck at Short.
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(parser.entryValue(k, &real));
    EXPECT_EQ(real, expected[k]);
  }
  EXPECT_FALSE(parser.entryValue(4, &real));  // unknown letter
  EXPECT_FALSE(parser.entryValue(5, &real));  // past the end

  parser.clear();
  EXPECT_EQ(parser.size(), 0u);
  EXPECT_FALSE(parser.takeNextDouble("Mix", &real));
}

TEST(ChunkDataParserTest, StopsAtBadMarkersShortDataAndTruncatedValues) {
  const std::vector<unsigned char> good = parameterData({{"l_A", 1}, {"d_B", doubleBits(2.0)}});
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    int32_t sizeField;
    size_t entries;
  };
  // In the good data the marker fills bytes 0 to 3, l_A bytes 4 to 11 and d_B bytes 12 to 23. The
  // size field bounds the reading even where more bytes follow: 23 keeps the first entry and drops
  // the second, and 11 keeps none.
  const Case cases[] = {
      {"whole", good, (int32_t)good.size(), 2},
      {"wrong marker", parameterData({{"l_A", 1}}, false), 12, 0},
      {"marker only", good, 4, 0},
      {"second value cut short", good, (int32_t)good.size() - 1, 1},
      {"first value cut short", good, 11, 0},
      {"size zero", good, 0, 0},
      {"negative size", good, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChunkDataParser parser;
    AaxHostInstance::SavedChunk chunk = makeChunk(kParameterChunk, kProbeId, c.data, c.sizeField);
    parser.readChunk(chunk.get());
    EXPECT_EQ(parser.size(), c.entries);
    // The three lists are matched by index, so an entry whose value is cut short must not leave
    // its name or type behind.
    EXPECT_EQ(parser.entryNames().size(), parser.entryTypes().size());
    EXPECT_EQ(parser.entryValues().size(), parser.entryTypes().size());
  }
}

TEST_F(AdapterChunksTest, EffectChunkSavedByOneInstanceRestoresAnother) {
  struct Case {
    AdapterChunkStyle style;
    AAX_CTypeID chunkId;
  };
  // The style decides which identifier the effect's chunk goes by; its contents and the round trip
  // are the same for both.
  const Case cases[] = {{AdapterChunkStyle::kFromThirdParameter, kProbeId},
                        {AdapterChunkStyle::kPartner, kProbeReversed}};
  for (const Case& c : cases) {
    SCOPED_TRACE((int)c.style);
    // Chosen before the instances exist, so their description and creation already see this style.
    adapterTestSetup().traits.chunkStyle = c.style;
    InProcessInstance source, target;
    // The source gets 0.2, 0.3 and so on up to 0.6, so a swapped or shifted parameter would show.
    for (int i = 0; i < 5; ++i) source.host->setParameter("ctl" + std::to_string(i), 0.1 * (i + 2));

    int32_t count = 0;
    source.host->parameters()->GetNumberOfChunks(&count);
    EXPECT_EQ(count, 2);
    AAX_CTypeID listed = 0;
    // The effect's chunk is the second in the list, at index 1.
    source.host->parameters()->GetChunkIDFromIndex(1, &listed);
    EXPECT_EQ(listed, c.chunkId);

    AaxHostInstance::SavedChunk saved;
    ASSERT_EQ(source.host->saveChunk(c.chunkId, saved), AAX_SUCCESS);
    EXPECT_STREQ(saved.get()->fName, "Plugin Chunk");
    EXPECT_EQ((AAX_CTypeID)saved.get()->fChunkID, c.chunkId);
    ASSERT_EQ(saved.get()->fSize, 5 * 4);
    // The chunk is the probe's five floats just as they lie in memory, without a header or a
    // change of byte order.
    EXPECT_EQ(std::memcmp(saved.get()->fData, source.probe()->values.data(), 20), 0);

    ASSERT_EQ(target.host->restoreChunk(saved), AAX_SUCCESS);
    EXPECT_EQ(target.probe()->values, source.probe()->values);
    AaxHostInstance::SavedChunk again;
    ASSERT_EQ(target.host->saveChunk(c.chunkId, again), AAX_SUCCESS);
    // Compares the whole record, so the size, identifiers and name in its header must match as
    // well as the data.
    EXPECT_EQ(again.record, saved.record);
  }
}

TEST_F(AdapterChunksTest, OwnParameterChunkIsAppliedByNameOrPosition) {
  struct Applied {
    VstInt32 index;
    float value;
    bool plainValueMode;
    // Floats are compared exactly, so the cases use values that a float holds without rounding,
    // such as 0.125 and -2.5.
    bool operator==(const Applied& o) const {
      return index == o.index && value == o.value && plainValueMode == o.plainValueMode;
    }
  };
  struct Case {
    const char* what;
    AdapterChunkStyle style;
    std::vector<Entry> entries;
    std::vector<Applied> applied;
  };
  // Entries not named after a parameter go by position: from the third parameter, d_a, l_b and d_c
  // reach 2, 3 and 4, and what is left over is dropped. Names of the form ctl<index> choose the
  // parameter themselves, and the sets come in parameter order, 3 before 4, whatever the order of
  // the entries. The d, l and s values are set as plain values, the f values as normalised ones
  // outside that mode. Unknown names such as ctl9 are skipped, and names below the style's first
  // parameter do not fall back to positions.
  const Case cases[] = {
      {"d, l, d from the third parameter", AdapterChunkStyle::kFromThirdParameter,
       {{"d_a", doubleBits(0.125)}, {"l_b", 3}, {"d_c", doubleBits(-2.5)}},
       {{2, 0.125f, true}, {3, 3.f, true}, {4, -2.5f, true}}},
      {"first generation from the first", AdapterChunkStyle::kFromFirstParameter,
       {{"d_a", doubleBits(0.5)}, {"l_b", 7}},
       {{0, 0.5f, true}, {1, 7.f, true}}},
      {"short entries are integers", AdapterChunkStyle::kFromThirdParameter,
       {{"l_a", 1}, {"s_b", (uint64_t)(uint16_t)-2}, {"l_c", 3}},
       {{2, 1.f, true}, {3, -2.f, true}, {4, 3.f, true}}},
      {"more entries than parameters", AdapterChunkStyle::kFromThirdParameter,
       {{"l_a", 1}, {"l_b", 2}, {"l_c", 3}, {"l_d", 4}},
       {{2, 1.f, true}, {3, 2.f, true}, {4, 3.f, true}}},
      // As the base class writes the chunk: every parameter by its identifier,
      // the float values normalised, and the master bypass last.
      {"the base class's own entries", AdapterChunkStyle::kFromThirdParameter,
       {{"f_ctl0", floatBits(0.5f)}, {"f_ctl1", floatBits(0.5f)}, {"f_ctl2", floatBits(0.25f)},
        {"f_ctl3", floatBits(0.75f)}, {"f_ctl4", floatBits(1.f)}, {"l_MasterBypassID", 1}},
       {{2, 0.25f, false}, {3, 0.75f, false}, {4, 1.f, false}}},
      {"named entries in any order", AdapterChunkStyle::kFromThirdParameter,
       {{"f_ctl4", floatBits(0.5f)}, {"d_ctl3", doubleBits(2.0)}, {"f_ctl9", floatBits(0.5f)}},
       {{3, 2.f, true}, {4, 0.5f, false}}},
      {"names of the first two parameters from the third on", AdapterChunkStyle::kFromThirdParameter,
       {{"f_ctl0", floatBits(0.5f)}, {"l_ctl1", 3}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adapterTestSetup().traits.chunkStyle = c.style;
    InProcessInstance instance;
    AaxProbeEffect& probe = *instance.probe();
    // Drops whatever was set during creation, so that the list holds the sets made by the restore
    // alone.
    probe.parameterSets.clear();
    const size_t callsBefore = probe.calls.size();
    const std::vector<unsigned char> data = parameterData(c.entries);
    EXPECT_EQ(instance.host->restoreChunk(makeChunk(kParameterChunk, kProbeId, data, (int32_t)data.size())),
              AAX_SUCCESS);
    std::vector<Applied> applied;
    for (const auto& set : probe.parameterSets) applied.push_back({set.index, set.value, set.plainValueMode});
    EXPECT_EQ(applied, c.applied);
    // The mode is switched on once and off once, in that order, even in the last case, where
    // nothing is applied. An effect left in the mode would misread the next normalised value from
    // the host.
    EXPECT_EQ(vendorCodes(probe, callsBefore),
              (std::vector<VstInt32>{kTarnwellPlainValueOn, kTarnwellPlainValueOff}));
    EXPECT_FALSE(probe.plainValueMode);
    // The host's parameters follow what the effect took, in their range.
    for (const Applied& a : c.applied)
      EXPECT_EQ(instance.host->normalizedValue("ctl" + std::to_string(a.index)),
                std::min(1.0, std::max(0.0, (double)probe.getParameter(a.index))));
  }
}

TEST_F(AdapterChunksTest, ParameterChunkOfAnotherProductIsRestoredByTheBaseClassByName) {
  InProcessInstance source, target;
  source.host->setParameter("ctl1", 0.375);
  source.host->setParameter("ctl4", 0.875);
  source.host->setParameter("", 1.0);
  AaxHostInstance::SavedChunk saved;
  ASSERT_EQ(source.host->saveChunk(kParameterChunk, saved), AAX_SUCCESS);
  // The saved chunk carries the adapter's own product identifier, and changing just that field
  // below is what sends it down the other path.
  EXPECT_EQ((AAX_CTypeID)saved.get()->fProductID, kProbeId);
  // As written by another product: the base class reads it by identifier.
  reinterpret_cast<AAX_ChunkRecord*>(saved.record.data())->fProductID = (int32_t)AAX_FOURCC('O', 't', 'h', 'r');
  AaxProbeEffect& probe = *target.probe();
  probe.parameterSets.clear();
  const size_t callsBefore = probe.calls.size();
  ASSERT_EQ(target.host->restoreChunk(saved), AAX_SUCCESS);
  for (int i = 0; i < 5; ++i) {
    const std::string id = "ctl" + std::to_string(i);
    // Compared at float precision, so the digits that a double has beyond a float do not count.
    EXPECT_EQ((float)target.host->normalizedValue(id), (float)source.host->normalizedValue(id)) << id;
    EXPECT_EQ(probe.values[(size_t)i], source.probe()->values[(size_t)i]) << id;
  }
  EXPECT_EQ(target.host->normalizedValue(""), 1.0);
  // No vendor call and no set in plain-value mode show that the adapter's own reading of the chunk
  // was not used.
  EXPECT_TRUE(vendorCodes(probe, callsBefore).empty());
  for (const auto& set : probe.parameterSets) EXPECT_FALSE(set.plainValueMode);
}

TEST_F(AdapterChunksTest, AllChunkGoesToTheEffectForThePluginsThatTakeIt) {
  struct Case {
    const char* what;
    AdapterChunkStyle style;
    AAX_CTypeID productId;
    AAX_Result result;
    bool restored;
    std::vector<VstInt32> codes;
  };
  // Two things must fit: a style that takes the 'All ' chunk and the reversed product identifier.
  // If either is wrong the chunk is refused, and kAllInPlainValueMode also wraps the restore in
  // the two vendor calls.
  const Case cases[] = {
      {"partner", AdapterChunkStyle::kPartner, kProbeReversed, AAX_SUCCESS, true, {}},
      {"plain-value mode", AdapterChunkStyle::kAllInPlainValueMode, kProbeReversed, AAX_SUCCESS, true,
       {kTarnwellPlainValueOn, kTarnwellPlainValueOff}},
      {"other product", AdapterChunkStyle::kPartner, kProbeId, AAX_ERROR_INVALID_CHUNK_ID, false, {}},
      {"plug-in without it", AdapterChunkStyle::kFromThirdParameter, kProbeReversed, AAX_ERROR_INVALID_CHUNK_ID,
       false, {}},
  };
  const float values[5] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
  // Raw floats in memory order, the same 20 bytes that the effect's own chunk would hold.
  const std::vector<unsigned char> data((const unsigned char*)values, (const unsigned char*)values + sizeof(values));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adapterTestSetup().traits.chunkStyle = c.style;
    InProcessInstance instance;
    AaxProbeEffect& probe = *instance.probe();
    const std::vector<float> before = probe.values;
    const size_t callsBefore = probe.calls.size();
    EXPECT_EQ(instance.host->restoreChunk(makeChunk(kAllChunk, c.productId, data, (int32_t)data.size())), c.result);
    EXPECT_EQ(probe.values, c.restored ? std::vector<float>(values, values + 5) : before);
    EXPECT_EQ(vendorCodes(probe, callsBefore), c.codes);
  }
}

TEST_F(AdapterChunksTest, PartnerAndConsoleStylesLeaveEveryParameterChunkToTheBaseClass) {
  // The chunk below has the right marker and the adapter's own product identifier, which under the
  // other two styles would be applied in plain-value mode. With these two styles the identifier
  // makes no difference.
  for (AdapterChunkStyle style : {AdapterChunkStyle::kPartner, AdapterChunkStyle::kAllInPlainValueMode}) {
    SCOPED_TRACE((int)style);
    adapterTestSetup().traits.chunkStyle = style;
    InProcessInstance instance;
    AaxProbeEffect& probe = *instance.probe();
    probe.parameterSets.clear();
    const size_t callsBefore = probe.calls.size();
    const std::vector<unsigned char> data = parameterData({{"d_ctl2", doubleBits(0.5)}, {"d_ctl3", doubleBits(0.25)}});
    EXPECT_EQ(instance.host->restoreChunk(makeChunk(kParameterChunk, kProbeId, data, (int32_t)data.size())),
              AAX_SUCCESS);
    // By name: ctl2 and ctl3 themselves, outside plain-value mode.
    ASSERT_EQ(probe.parameterSets.size(), 2u);
    EXPECT_EQ(probe.parameterSets[0].index, 2);
    EXPECT_EQ(probe.parameterSets[1].index, 3);
    EXPECT_TRUE(vendorCodes(probe, callsBefore).empty());
  }
}

TEST_F(AdapterChunksTest, ChunksOfTheWrongSizeOrGarbledAreRefusedWithoutChangingState) {
  struct Case {
    const char* what;
    AAX_CTypeID chunkId;
    std::vector<unsigned char> data;
    int32_t sizeField;
    AAX_Result result;
  };
  const std::vector<unsigned char> twenty(20, 0x3F);
  // The first three sizes are wrong in themselves. Twelve bytes is a possible size but not the 20
  // that five parameters need, so there the refusal comes from the effect. The garbled parameter
  // chunk has a wrong marker and so no entries: restoring it succeeds and changes nothing.
  const Case cases[] = {
      {"negative size", kProbeId, twenty, -1, AAX_ERROR_INVALID_CHUNK_ID},
      {"zero size", kProbeId, twenty, 0, AAX_ERROR_INVALID_CHUNK_ID},
      {"beyond any state", kProbeId, twenty, kAAX_MaxChunkSize + 1, AAX_ERROR_INVALID_CHUNK_ID},
      {"size the effect refuses", kProbeId, std::vector<unsigned char>(12, 0x3F), 12, AAX_ERROR_INVALID_CHUNK_ID},
      {"garbled parameter chunk", kParameterChunk, std::vector<unsigned char>(24, 0xA5), 24, AAX_SUCCESS},
      {"unknown chunk", AAX_FOURCC('N', 'o', 'p', 'e'), twenty, 20, AAX_ERROR_INVALID_CHUNK_ID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InProcessInstance instance;
    AaxProbeEffect& probe = *instance.probe();
    // Both sides are recorded, the effect's values and the host's normalised ones, because a
    // refused chunk must not move either of them.
    const std::vector<float> before = probe.values;
    std::vector<double> normalized;
    for (int i = 0; i < 5; ++i) normalized.push_back(instance.host->normalizedValue("ctl" + std::to_string(i)));
    probe.parameterSets.clear();
    EXPECT_EQ(instance.host->restoreChunk(makeChunk(c.chunkId, kProbeId, c.data, c.sizeField)), c.result);
    EXPECT_EQ(probe.values, before);
    // Equal values alone would miss a parameter that was set again to what it already had.
    EXPECT_TRUE(probe.parameterSets.empty());
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(instance.host->normalizedValue("ctl" + std::to_string(i)), normalized[(size_t)i]);
  }
}

TEST_F(AdapterChunksTest, ChunkThatGrewSinceItsSizeWasAskedIsNotWritten) {
  InProcessInstance instance;
  AAX_IEffectParameters* parameters = instance.host->parameters();
  uint32_t size = 0;
  ASSERT_EQ(parameters->GetChunkSize(kProbeId, &size), AAX_SUCCESS);
  EXPECT_EQ(size, 20u);
  // The caller sizes its record from GetChunkSize, so GetChunk has no room for more than those 20
  // bytes and must refuse a state that has grown by 4 since.
  std::vector<unsigned char> record(AAX_ChunkRecordBytes(size), 0);
  instance.probe()->chunkGrowth = 4;
  EXPECT_EQ(parameters->GetChunk(kProbeId, reinterpret_cast<AAX_ChunkRecord*>(record.data())),
            AAX_ERROR_INVALID_CHUNK_ID);
  // Even the header stays zero, so the size has to be checked before the first field is written.
  EXPECT_TRUE(std::all_of(record.begin(), record.end(), [](unsigned char b) { return b == 0; }));
}

TEST_F(AdapterChunksTest, EffectWithoutChunksOffersOnlyTheParameterChunk) {
  // Must be set before the instance is made, since the probe gets its configuration on
  // construction.
  adapterTestSetup().config.chunks = false;
  InProcessInstance instance;
  AAX_IEffectParameters* parameters = instance.host->parameters();
  int32_t count = 0;
  parameters->GetNumberOfChunks(&count);
  EXPECT_EQ(count, 1);
  AAX_CTypeID first = 0;
  parameters->GetChunkIDFromIndex(0, &first);
  EXPECT_EQ(first, kParameterChunk);
  uint32_t size = 0;
  std::vector<unsigned char> record(AAX_ChunkRecordBytes(64), 0);
  // The effect's identifier is refused in all three directions: asking the size, saving and,
  // below, restoring.
  EXPECT_EQ(parameters->GetChunkSize(kProbeId, &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(parameters->GetChunk(kProbeId, reinterpret_cast<AAX_ChunkRecord*>(record.data())),
            AAX_ERROR_INVALID_CHUNK_ID);
  const std::vector<unsigned char> data(20, 0);
  EXPECT_EQ(instance.host->restoreChunk(makeChunk(kProbeId, kProbeId, data, 20)), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(instance.host->saveChunks().size(), 1u);
}

}  // namespace
