// Program and bank files of the legacy framework: their bytes against the
// record layout in both value orders, round trips, files refused with their
// boxes, values made safe, and saves that fail without losing anything.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "LegacyFileFormat.h"
#include "LegacyMessages.h"
#include "LegacyTestSupport.h"

using namespace legacytest;

namespace {

struct Form {
  const char* what;
  bool chunk;
  VstInt32 tag;
  bool bigEndian;
  const char* programExtension;
  const char* bankExtension;
};
const Form kForms[] = {
    {"big-endian files", true, CCONST('L', 'g', 't', 'b'), true, ".ltp", ".ltb"},
    {"native-order files", false, CCONST('L', 'g', 't', 'n'), false, ".lnp", ".lnb"},
};

// Drops root's right to write anywhere while it lives, so a folder without
// write permission refuses writes as it does for a user.
class AsUnprivilegedUser {
 public:
  AsUnprivilegedUser() : wasRoot(geteuid() == 0) {
    if (wasRoot) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~AsUnprivilegedUser() {
    if (wasRoot) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool wasRoot;
};

class LegacyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { chmod(folders.path().c_str(), 0755); }
  Folders folders;
};

TEST_F(LegacyFilesTest, ProgramFileHoldsTheRecordInTheLayoutWithTheFilesName) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.what);
    auto effect = makeEffect(f.chunk);
    effect->loadProgram(3);
    effect->setParameter(LegacyTestEffect::kGain, 0.5f);
    const std::string path = folders.file(std::string("Hall") + f.programExtension);
    ASSERT_TRUE(effect->saveProgramFile(path.c_str()));

    const std::vector<unsigned char> bytes = readFile(path);
    const std::vector<float> values = {0, 0, 0.5f, LegacyTestEffect::factoryTone(3), 1, 1, 0};
    EXPECT_EQ(bytes, recordBytes(f.tag, "Hall", values, f.bigEndian));
    // 0.5 is 3F000000: first byte 3F in big-endian files, last in native ones.
    const size_t gainAt = 56 + 4 * LegacyTestEffect::kGain;
    ASSERT_EQ(bytes.size(), kRecordSize);
    EXPECT_EQ(bytes[gainAt], f.bigEndian ? 0x3F : 0x00);
    EXPECT_EQ(bytes[gainAt + 3], f.bigEndian ? 0x00 : 0x3F);
    // The record and the host's name follow the file, the record stays native.
    EXPECT_EQ(recordName(*effect, 3), "Hall");
    EXPECT_EQ(recordValues(*effect, 3), values);
    char name[64] = {0};
    effect->getProgramName(name);
    EXPECT_STREQ(name, "Hall");
    EXPECT_EQ(effect->getCurrentProgramIndex(), 3);
  }
}

TEST(LegacyFileNames, TheFilesNameUpToItsFirstDotNamesTheProgram) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\Hall.svp", "Hall"},
      {"/home/u/My Hall.v2.svp", "My Hall"},
      {"/presets.d/Room", "Room"},
      {"C:\\mixed/dirs\\Plate.svp", "Plate"},
      {"Bare", "Bare"},
      {"/a/123456789012345678901234567890.svp", "123456789012345678901234567"},
      {"/a/.svp", ""},
      {"/a/", ""},
  };
  for (const Case& c : cases) {
    char name[LegacyProgramRecord::kNameSize];
    std::memset(name, 'x', sizeof name);
    LegacyFileFormat::nameFromPath(c.path, name);
    EXPECT_STREQ(name, c.name) << c.path;
  }
}

TEST_F(LegacyFilesTest, BankRoundTripRestoresEveryRecordAndKeepsTheCurrentIndex) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.what);
    auto source = makeEffect(f.chunk);
    for (VstInt32 i = 0; i < M; i += 3) {
      source->loadProgram(i);
      source->setParameter(LegacyTestEffect::kMix, 0.01f * (float)i);
      source->setProgramRecordName(("Bank Entry " + std::to_string(i)).c_str());
    }
    source->loadProgram(9);
    const std::string path = folders.file(std::string("Bank 1") + f.bankExtension);
    ASSERT_TRUE(source->saveBankFile(path.c_str()));
    const std::vector<unsigned char> bytes = readFile(path);
    ASSERT_EQ(bytes.size(), M * kRecordSize);
    for (VstInt32 i = 0; i < M; ++i) {
      const LegacyProgramRecord& record = source->getPrograms().record(i);
      const std::vector<unsigned char> expected =
          recordBytes(record.fxID, recordName(*source, i), recordValues(*source, i), f.bigEndian, record.numParams);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + (long)(i * kRecordSize))) << i;
    }

    auto target = makeEffect(f.chunk);
    target->loadProgram(4);
    ASSERT_TRUE(target->loadBankFile(path.c_str()));
    EXPECT_EQ(target->getCurrentProgramIndex(), 4);
    for (VstInt32 i = 0; i < M; ++i) {
      EXPECT_EQ(recordName(*target, i), recordName(*source, i)) << i;
      EXPECT_EQ(recordValues(*target, i), recordValues(*source, i)) << i;
    }
    EXPECT_EQ(target->getParameter(LegacyTestEffect::kMix), recordValues(*source, 4)[LegacyTestEffect::kMix]);
  }
}

TEST_F(LegacyFilesTest, ProgramFileLoadsOverTheCurrentRecord) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.what);
    auto effect = makeEffect(f.chunk);
    effect->loadProgram(2);
    const std::vector<float> values = {0, 0, 0.875f, 0.125f, 0, 0.25f, 0};
    const std::string path = folders.file(std::string("Loaded") + f.programExtension);
    writeFile(path, recordBytes(f.tag, "Loaded Program", values, f.bigEndian));
    fakehost::reset();
    ASSERT_TRUE(effect->loadProgramFile(path.c_str()));
    EXPECT_EQ(effect->getCurrentProgramIndex(), 2);
    EXPECT_EQ(recordName(*effect, 2), "Loaded Program");
    EXPECT_EQ(recordValues(*effect, 2), values);
    for (VstInt32 i = 2; i < P - 1; ++i) EXPECT_EQ(effect->getParameter(i), values[(size_t)i]) << i;
    EXPECT_FALSE(fakehost::automations.empty());
  }
}

TEST_F(LegacyFilesTest, NamesAndValuesFromAFileAreMadeSafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto effect = makeEffect();
  effect->loadProgram(6);
  const std::vector<float> before = recordValues(*effect, 6);
  const std::string path = folders.file("Unsafe.ltp");
  writeFile(path, recordBytes(CCONST('L', 'g', 't', 'b'), std::string(28, 'N'), {0.3f, nan, 2.f, -1.f, inf, nan, 0.5f},
                              true));
  ASSERT_TRUE(effect->loadProgramFile(path.c_str()));
  EXPECT_EQ(recordName(*effect, 6), std::string(27, 'N'));
  EXPECT_EQ(recordValues(*effect, 6),
            (std::vector<float>{0.3f, before[1], 1.f, 0.f, 1.f, before[LegacyTestEffect::kMix], 0.5f}));
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), 1.f);
  EXPECT_EQ(effect->getParameter(LegacyTestEffect::kTone), 0.f);
}

TEST_F(LegacyFilesTest, FilesOfTheWrongSizeAreRefusedWithTheirBoxAndChangeNothing) {
  const char* programText =
      "Cannot load  the file: The selected file does not match the plug-in parameters. No change occurred.";
  const char* bankText =
      "Cannot load the file: The selected file does not match the plug-in parameters. No change occurred.";
  struct Case {
    const char* what;
    bool bank;
    size_t size;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"program one byte short", false, kRecordSize - 1, "Error -1542", programText},
      {"program one byte long", false, kRecordSize + 1, "Error -1542", programText},
      {"empty program", false, 0, "Error -1542", programText},
      {"a bank as a program", false, M * kRecordSize, "Error -1542", programText},
      {"bank one record short", true, (M - 1) * kRecordSize, "Error -1543", bankText},
      {"bank one byte long", true, M * kRecordSize + 1, "Error -1543", bankText},
      {"a program as a bank", true, kRecordSize, "Error -1543", bankText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto effect = makeEffect();
    effect->loadProgram(5);
    ScriptedUser user;
    const std::vector<unsigned char> before = tableBytes(*effect);
    const float gain = effect->getParameter(LegacyTestEffect::kGain);
    const std::string path = folders.file("wrong.size");
    writeFile(path, std::vector<unsigned char>(c.size, 0x3F));
    EXPECT_FALSE(c.bank ? effect->loadBankFile(path.c_str()) : effect->loadProgramFile(path.c_str()));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].title, c.title);
    EXPECT_EQ(user.boxes[0].text, c.text);
    EXPECT_EQ(user.boxes[0].icon, kIconError);
    EXPECT_EQ(user.boxes[0].buttons, kButtonsOk);
    EXPECT_EQ(tableBytes(*effect), before);
    EXPECT_EQ(effect->getParameter(LegacyTestEffect::kGain), gain);
    EXPECT_EQ(effect->getCurrentProgramIndex(), 5);
  }
}

TEST_F(LegacyFilesTest, AFileThatCannotBeReadChangesNothingQuietly) {
  auto effect = makeEffect();
  ScriptedUser user;
  const std::vector<unsigned char> before = tableBytes(*effect);
  for (const std::string& path : {folders.file("missing.ltp"), folders.path()}) {
    EXPECT_FALSE(effect->loadProgramFile(path.c_str()));
    EXPECT_FALSE(effect->loadBankFile(path.c_str()));
  }
  EXPECT_FALSE(effect->loadProgramFile(nullptr));
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(tableBytes(*effect), before);
}

TEST_F(LegacyFilesTest, ASaveThatFailsIsReportedAndLosesNothing) {
  const std::string locked = folders.file("locked");
  std::filesystem::create_directories(locked);
  const std::vector<unsigned char> kept(kRecordSize, 0x42);
  writeFile(locked + "/Hall.ltp", kept);
  writeFile(locked + "/Bank.ltb", kept);
  chmod(locked.c_str(), 0555);
  struct Case {
    const char* what;
    std::string path;
    bool bank;
    const char* text;
  };
  const Case cases[] = {
      {"program into a read-only folder", locked + "/Hall.ltp", false, LegacyMessages::kWriteFailedText},
      {"bank into a read-only folder", locked + "/Bank.ltb", true, LegacyMessages::kWriteFailedText},
      {"program into a missing folder", folders.file("gone/Hall.ltp"), false, LegacyMessages::kFolderMissingText},
      {"bank into a missing folder", folders.file("gone/Bank.ltb"), true, LegacyMessages::kFolderMissingText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto effect = makeEffect();
    effect->loadProgram(4);
    ScriptedUser user;
    const std::vector<unsigned char> before = tableBytes(*effect);
    bool saved;
    {
      AsUnprivilegedUser unprivileged;
      saved = c.bank ? effect->saveBankFile(c.path.c_str()) : effect->saveProgramFile(c.path.c_str());
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].title, "Error -1544");
    EXPECT_EQ(user.boxes[0].text, c.text);
    EXPECT_EQ(user.boxes[0].icon, kIconError);
    // The record keeps its name, the host its program name, the folder its files.
    EXPECT_EQ(tableBytes(*effect), before);
    char name[64] = {0};
    effect->getProgramName(name);
    EXPECT_STREQ(name, "Program 04");
  }
  EXPECT_EQ(readFile(locked + "/Hall.ltp"), kept);
  EXPECT_EQ(readFile(locked + "/Bank.ltb"), kept);
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(locked)) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 2u);
  EXPECT_FALSE(std::filesystem::exists(folders.file("gone")));
  chmod(locked.c_str(), 0755);
}

}  // namespace
