// The legacy effect base on its test effect: construction, the parameter
// contract, programs, stepping, "Init Preset", the host chunk and the folders.
#include <cmath>
#include <limits>

#include "LegacyMessages.h"
#include "LegacyTestSupport.h"

using namespace legacytest;

namespace {

// The tests treat the program table as raw bytes: recordBytes builds what a step should leave,
// recordAt and tableBytes copy what the effect holds, and comparing the two catches stray writes
// that a getter would hide. Values read through getParameter and the automation log of fakehost
// then show what reached the running effect and its host. Construction already makes folders and
// loads record 0, so the fixture's Folders must exist before any effect is made. Tests that count
// automation clear the log first.
const VstInt32 kChunkTag = CCONST('L', 'g', 't', 'b');
const VstInt32 kNativeTag = CCONST('L', 'g', 't', 'n');
// One value for each parameter index: two internal ones, the four that a program applies, and
// "Programs" last.
const std::vector<float> kWelcome = {0, 0, 0.5f, 0.25f, 1, 1, 0};

// Reduces the log to index and value pairs, so one comparison checks order, count and values
// together.
std::vector<std::pair<VstInt32, float>> automated() {
  std::vector<std::pair<VstInt32, float>> out;
  for (const fakehost::Automation& a : fakehost::automations) out.emplace_back(a.index, a.value);
  return out;
}

// Returns a copy, so a record taken before a step can be compared with the same record afterwards.
std::vector<unsigned char> recordAt(CTarnwell& effect, VstInt32 index) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&effect.getPrograms().record(index));
  return std::vector<unsigned char>(p, p + kRecordSize);
}

class LegacyEffectTest : public ::testing::Test {
 protected:
  Folders folders;
};

TEST_F(LegacyEffectTest, ConstructionLoadsTheWelcomeRecordInBothForms) {
  struct Form {
    bool chunk;
    VstInt32 tag;
    VstInt32 uniqueId;
    const char* product;
  };
  const Form forms[] = {{true, kChunkTag, CCONST('L', 'g', 't', '1'), "Legacy Test"},
                        {false, kNativeTag, CCONST('L', 'g', 't', '2'), "Legacy Test Native"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.product);
    auto effect = makeEffect(f.chunk);
    const AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->numParams, P);
    // The host is told of one program although the table holds M records; moving between them is
    // the effect's own affair.
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->uniqueID, f.uniqueId);
    EXPECT_TRUE(e->flags & effFlagsCanReplacing);
    EXPECT_TRUE(e->flags & effFlagsHasEditor);
    EXPECT_EQ((e->flags & effFlagsProgramChunks) != 0, f.chunk);

    EXPECT_EQ(effect->getCurrentProgramIndex(), 0);
    // Record 0 was loaded, so its tag and count are stamped; record 1 never was.
    EXPECT_EQ(recordAt(*effect, 0), recordBytes(f.tag, "Welcome...", kWelcome, false));
    // Record 1 starts from the Welcome values with its own gain and tone. Its tag and count are
    // still 0 because only loading stamps them.
    std::vector<float> program1 = kWelcome;
    program1[LegacyTestEffect::kGain] = LegacyTestEffect::factoryGain(1);
    program1[LegacyTestEffect::kTone] = LegacyTestEffect::factoryTone(1);
    EXPECT_EQ(recordAt(*effect, 1), recordBytes(0, "Program 01", program1, false, 0));
    char name[64] = {0};
    effect->getProgramName(name);
    EXPECT_STREQ(name, "Welcome...");
    // Indexes 0, 1 and 6 do not appear: the internal values and "Programs" are not automated by a
    // load.
    EXPECT_EQ(automated(), (std::vector<std::pair<VstInt32, float>>{{2, 0.5f}, {3, 0.25f}, {4, 1.f}, {5, 1.f}}));

    void* data = nullptr;
    const VstInt32 size = effect->getChunk(&data);
    if (f.chunk) {
      // ASSERT, because the next line reads this many bytes through the pointer.
      ASSERT_EQ(size, (VstInt32)kRecordSize);
      EXPECT_EQ(recordbytes::bytesOf(data, kRecordSize), recordAt(*effect, 0));
    } else {
      EXPECT_EQ(size, 0);
      // The form without chunks refuses even a record of its own making.
      EXPECT_EQ(effect->setChunk(recordAt(*effect, 0).data(), (VstInt32)kRecordSize), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folders.programFiles + "/Tarnwell/" + f.product));
  }
}

TEST_F(LegacyEffectTest, NamesAndLabelsOfTheFrameworksParameters) {
  auto effect = makeEffect();
  struct Case {
    VstInt32 index;
    const char* name;
    const char* label;
  };
  const Case cases[] = {{-1, "", ""},         {0, "Internal use", ""}, {1, "Internal use", ""}, {2, "Gain", " "},
                        {5, "Mix", " "},      {6, "Programs", " "},    {7, "", ""}};
  for (const Case& c : cases) {
    // The buffers start filled, so an index outside the table must write an empty text and not
    // just leave them alone. Here -1 and 7 are the first indexes outside 0 to 6.
    char name[64] = "stale", label[64] = "stale";
    effect->getParameterName(c.index, name);
    effect->getParameterLabel(c.index, label);
    EXPECT_STREQ(name, c.name) << c.index;
    EXPECT_STREQ(label, c.label) << c.index;
  }
}

TEST_F(LegacyEffectTest, SetParameterTakesOnlyIndexesOfTheTable) {
  struct Case {
    VstInt32 index;
    float value;
    bool reachesRecord;
    bool reachesDsp;
    float readBack;
  };
  // Values start at byte 56 of a record, 4 bytes each. Index -1 would therefore hit byte 52,
  // inside the name, while index 2 belongs at byte 64. The lowest index is written as a
  // subtraction because 2147483648 does not fit an int before its sign is applied.
  const Case cases[] = {
      {-1, 0.7f, false, false, 0.f},        // would land in the record's name
      {-14, 0.7f, false, false, 0.f},       // would land before the table
      {-2147483647 - 1, 0.7f, false, false, 0.f},
      {P, 0.7f, false, false, 0.f},
      {P + 40, 0.7f, false, false, 0.f},
      {0, 0.7f, true, false, 0.f},          // internal: kept in the record only
      {1, 0.3f, true, false, 0.f},
      {LegacyTestEffect::kPrograms, 0.5f, true, false, 0.5f},  // only stored
      {LegacyTestEffect::kGain, 0.75f, true, true, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    auto effect = makeEffect();
    const std::vector<unsigned char> before = tableBytes(*effect);
    // Construction has applied values already, so only the difference counts.
    const int applied = effect->appliedCount;
    effect->setParameter(c.index, c.value);
    std::vector<unsigned char> expected = before;
    // Record 0 is current and first in the table, so its offsets are also offsets into the whole
    // table. The condition keeps a negative index from being cast to a huge unsigned one.
    if (c.reachesRecord) std::memcpy(&expected[56 + 4 * (size_t)c.index], &c.value, 4);
    EXPECT_EQ(tableBytes(*effect), expected);
    EXPECT_EQ(effect->appliedCount - applied, c.reachesDsp ? 1 : 0);
    // The internal parameters read back as 0 even though the record keeps what was set.
    EXPECT_EQ(effect->getParameter(c.index), c.readBack);
    // Setting "Programs" to 0.5 stores the number and must not move to another program.
    EXPECT_EQ(effect->getCurrentProgramIndex(), 0);
  }
}

TEST_F(LegacyEffectTest, LoadProgramAppliesTheRecordWithAutomation) {
  auto effect = makeEffect();
  // Clears the automation that construction sent for record 0.
  fakehost::reset();
  effect->loadProgram(5);
  EXPECT_EQ(effect->getCurrentProgramIndex(), 5);
  const float gain = LegacyTestEffect::factoryGain(5), tone = LegacyTestEffect::factoryTone(5);
  EXPECT_EQ(automated(), (std::vector<std::pair<VstInt32, float>>{{2, gain}, {3, tone}, {4, 1.f}, {5, 1.f}}));
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), gain);
  // The record now carries the form's tag, which loading stamps; before that it was 0, as in every
  // record never loaded.
  EXPECT_EQ(recordAt(*effect, 5), recordBytes(kChunkTag, "Program 05", {0, 0, gain, tone, 1, 1, 0}, false));
  EXPECT_GE(fakehost::displayUpdates, 1);
  char name[64] = {0};
  effect->getProgramName(name);
  EXPECT_STREQ(name, "Program 05");

  // One below the table, the first index past its end and one far beyond. Each must leave program
  // 5 current and send nothing to the host.
  for (VstInt32 outside : {-1, M, M + 100}) {
    fakehost::reset();
    effect->loadProgram(outside);
    EXPECT_EQ(effect->getCurrentProgramIndex(), 5);
    EXPECT_TRUE(fakehost::automations.empty());
    EXPECT_FALSE(effect->getProgramRecordNameIndexed(0, outside, name));
  }
}

TEST_F(LegacyEffectTest, StepsWrapAroundTheTable) {
  struct Case {
    VstInt32 from;
    bool next;
    VstInt32 to;
  };
  const Case cases[] = {{M - 1, true, 0}, {0, false, M - 1}, {4, true, 5}, {4, false, 3}, {0, true, 1}};
  for (const Case& c : cases) {
    auto effect = makeEffect();
    effect->loadProgram(c.from);
    c.next ? effect->nextProgram() : effect->previousProgram();
    EXPECT_EQ(effect->getCurrentProgramIndex(), c.to) << c.from << (c.next ? " next" : " previous");
    // Record 0 is the Welcome record, whose gain is 0.5 and does not come from factoryGain.
    EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), c.to ? LegacyTestEffect::factoryGain(c.to) : 0.5f);
  }
}

TEST_F(LegacyEffectTest, InitProgramResetsTheCurrentRecordInPlace) {
  auto effect = makeEffect();
  effect->loadProgram(7);
  // A neighbouring record, kept to show that the reset stays within record 7.
  const std::vector<unsigned char> other = recordAt(*effect, 6);
  effect->setParameter(0, 0.9f);  // internal values are not the program's
  effect->initProgram();
  EXPECT_EQ(effect->getCurrentProgramIndex(), 7);
  EXPECT_EQ(recordName(*effect, 7), "Init Preset");
  const std::vector<float> values = recordValues(*effect, 7);
  // Leaves out the two internal values and "Programs", which are not part of the reset checked
  // here.
  for (VstInt32 i = 2; i < P - 1; ++i) {
    EXPECT_EQ(values[(size_t)i], LegacyTestEffect::kInitValues[i]) << i;
    EXPECT_EQ(effect->getParameter(i), LegacyTestEffect::kInitValues[i]) << i;
  }
  EXPECT_EQ(values[0], 0.9f);
  EXPECT_EQ(recordAt(*effect, 6), other);
}

TEST_F(LegacyEffectTest, HostChunkRestoresIntoRecordOneAndRefusesWhatIsNotARecord) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<unsigned char> good =
      recordBytes(kChunkTag, "From The Host", {0, 0, 0.125f, 0.75f, 0, 0.375f, 0.5f}, false);
  // 28 letters fill the name field from byte 28 to 55 and leave no room for its end. The values
  // lie above the range, below it and, at index 4, outside all numbers.
  std::vector<unsigned char> unsafe = recordBytes(kChunkTag, std::string(28, 'N'), {0, 0, 2.f, -1.f, nan, 0.5f, 0}, false);
  struct Case {
    const char* what;
    // The data and the size passed with it are separate, so a case can announce fewer bytes than
    // it holds, or none.
    std::vector<unsigned char> data;
    VstInt32 size;
    bool nullData;
    VstInt32 result;
    bool box;
    std::vector<float> values;  // record 1 afterwards; empty: as before
    std::string name;
  };
  std::vector<float> before1 = {0, 0, LegacyTestEffect::factoryGain(1), LegacyTestEffect::factoryTone(1), 1, 1, 0};
  // A size of 60 is the 56-byte head and one float, so the name and value 0 are taken and values 1
  // to 6 stay. In the second case 2 becomes 1, -1 becomes 0, and NaN leaves the 1 that record 1
  // already had.
  const Case cases[] = {
      {"one record", good, (VstInt32)kRecordSize, false, 1, false, {0, 0, 0.125f, 0.75f, 0, 0.375f, 0.5f},
       "From The Host"},
      // Held to the range, NaN keeps the record's value, the name ends inside its field.
      {"unsafe values and name", unsafe, (VstInt32)kRecordSize, false, 1, false,
       {0, 0, 1.f, 0.f, 1.f, 0.5f, 0}, std::string(27, 'N')},
      // The rest of the record keeps what it held.
      {"first value only", good, 60, false, 1, false, {0, 0, before1[2], before1[3], 1, 1, 0}, "From The Host"},
      {"one byte more", std::vector<unsigned char>(kRecordSize + 1, 0), (VstInt32)kRecordSize + 1, false, 0, true, {}, ""},
      {"no data", good, (VstInt32)kRecordSize, true, 0, false, {}, ""},
      {"size zero", good, 0, false, 0, false, {}, ""},
      {"negative size", good, -5, false, 0, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto effect = makeEffect();
    ScriptedUser user;
    const std::vector<unsigned char> record1 = recordAt(*effect, 1);
    // Read while record 0 is still current. A refused chunk makes record 1 current but must leave
    // this running value as it was.
    const float gainBefore = effect->getParameter(LegacyTestEffect::kGain);
    std::vector<unsigned char> data = c.data;
    EXPECT_EQ(effect->setChunk(c.nullData ? nullptr : data.data(), c.size), c.result);
    // Record 1 is current afterwards, also when the chunk is refused.
    EXPECT_EQ(effect->getCurrentProgramIndex(), 1);
    // Only a size that does not fit raises a box. Null data and sizes of zero or below are refused
    // silently.
    ASSERT_EQ(user.boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(user.boxes[0].title, "Error -4588");
      EXPECT_EQ(user.boxes[0].text,
                "Cannot load  the file: The selected file does not match the plug-in parameters. No change occurred.");
      EXPECT_EQ(user.boxes[0].icon, kIconError);
    }
    // An empty list marks a refused chunk: the record and the running gain must both be unchanged.
    if (c.values.empty()) {
      EXPECT_EQ(recordAt(*effect, 1), record1);
      EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), gainBefore);
      continue;
    }
    EXPECT_EQ(recordValues(*effect, 1), c.values);
    EXPECT_EQ(recordName(*effect, 1), c.name);
    // Starts at 2 because the internal parameters read back as 0 whatever the record holds.
    // "Programs" is included, since its stored value can be read.
    for (VstInt32 i = 2; i < P; ++i) EXPECT_EQ(effect->getParameter(i), c.values[(size_t)i]) << i;
    char name[64] = {0};
    effect->copyProgramName(name);
    EXPECT_EQ(std::string(name), c.name);
    effect->getProgramName(name);
    // The long name of 27 letters comes back whole from copyProgramName but is cut here to 23,
    // which with the closing zero makes 24 bytes.
    EXPECT_EQ(std::string(name), c.name.substr(0, 23));  // what a host's buffer holds
    void* out = nullptr;
    ASSERT_EQ(effect->getChunk(&out), (VstInt32)kRecordSize);
    // What goes out must be the stored record, already held to its range, and not the bytes that
    // came in.
    EXPECT_EQ(recordbytes::bytesOf(out, kRecordSize), recordAt(*effect, 1));
  }
}

TEST_F(LegacyEffectTest, AnEffectIsMadeEvenWhenTheMakerFolderCannotBe) {
  // Documents named by a file: nothing can be made inside it.
  const std::string notAFolder = folders.file("documents-file");
  writeFile(notAFolder, {1, 2, 3});
  SystemFolders::overrideDocumentsFolder(notAFolder.c_str());
  // Failing to make the folder must not stop the effect from being made.
  std::unique_ptr<AudioEffect> effect(makeLegacyEffectInstance<LegacyTestEffect>(fakehost::callback));
  EXPECT_NE(effect, nullptr);

  SystemFolders::overrideDocumentsFolder(folders.path().c_str());
  // The new effect is made before reset destroys the old one, so for a moment both exist.
  effect.reset(makeLegacyEffectInstance<LegacyTestEffect>(fakehost::callback));
  EXPECT_NE(effect, nullptr);
  // With a real folder in place the maker's folder does appear, so the first part failed to make
  // it only because of the file.
  EXPECT_TRUE(std::filesystem::is_directory(folders.file("Tarnwell")));

  // No documents or program-files folder at all: nothing to make.
  SystemFolders::overrideDocumentsFolder(nullptr);
  // With both overrides null there is no base to build a path on, and construction must still
  // succeed.
  SystemFolders::overrideProgramFilesFolder(nullptr);
  effect.reset(makeLegacyEffectInstance<LegacyTestEffect>(fakehost::callback));
  EXPECT_NE(effect, nullptr);
}

}  // namespace
