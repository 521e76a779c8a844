// Preset files and the preset folder, in real folders below a temporary
// documents folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordBytes.h"
#include "SystemFolders.h"
#include "TestEditor.h"
#include "TestFolder.h"
#include "UserSettingsFolder.h"
#include "framework_gen2.h"
#include "framework_gen4.h"
#include "FakeHost.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A file that can't be opened yields an empty vector, so a missing preset shows up as a failed
// size or byte comparison. Binary mode keeps the bytes as they are on disk.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The result ends in a slash, as the folder from getUserSettingsFolder does, so that a file name
// can be appended directly.
std::string productFolderOf(const TestFolder& documents, const char* product) {
  return documents.path() + "/Tarnwell/Plug-In Settings/" + product + "/";
}

// A 4-byte tag, a 32-byte name and one 4-byte float per parameter: 36 + 4 * 5 = 56 bytes.
const VstInt32 kGen2RecordSize = 36 + 4 * FrameworkGen2Effect::kNumParams;

// A second-generation preset file, values big-endian.
Bytes gen2File(const std::string& name, const std::vector<float>& values) {
  // The last argument asks for big-endian values. Expectations for the fourth generation leave it
  // out and get native order.
  return recordbytes::tagged(CCONST('F', 'w', 'G', '2'), name, values, true);
}

TEST(UserSettingsFolder, CreatesEveryMissingLevel) {
  TestFolder documents;
  char path[256] = "unchanged";
  // One call has to build the whole chain, company folder, settings folder, product folder and the
  // user preset folder inside it, because the documents folder starts out empty.
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", path, sizeof(path)));
  EXPECT_EQ(std::string(path), productFolderOf(documents, "Framework Gen2"));
  EXPECT_TRUE(fs::is_directory(documents.path() + "/Tarnwell/Plug-In Settings/Framework Gen2/00-User Presets"));
  // Found again when the levels exist, and also when they are empty.
  char again[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", again, sizeof(again)));
  EXPECT_STREQ(again, path);
}

// Three different causes of failure must look the same to a caller: false is returned and the
// buffer keeps its old text, so a path is usable only after a true result.
TEST(UserSettingsFolder, FailsWithoutTouchingTheBuffer) {
  struct Case {
    const char* what;
    int setup;  // 0 no documents folder, 1 a file in the way, 2 a documents path too long
  };
  const Case cases[] = {{"no documents folder", 0}, {"a file where a level belongs", 1}, {"path too long", 2}};
  for (const Case& c : cases) {
    TestFolder documents;
    std::string deep;
    if (c.setup == 0) SystemFolders::overrideDocumentsFolder(nullptr);
    // A regular file named like the first level keeps that directory from being created.
    if (c.setup == 1) documents.writeFile("Tarnwell", {1, 2, 3});
    if (c.setup == 2) {
      // The 200 letters, their slash and the 55 characters from "/Tarnwell" to the final slash
      // already make 256, one too many for a 256-byte buffer with its terminator, whatever the
      // length of the temporary folder.
      deep = documents.path() + "/" + std::string(200, 'd');
      fs::create_directories(deep);
      SystemFolders::overrideDocumentsFolder(deep.c_str());
    }
    char path[256] = "unchanged";
    EXPECT_FALSE(getUserSettingsFolder("Framework Multiband Product", path, sizeof(path))) << c.what;
    EXPECT_STREQ(path, "unchanged") << c.what;
    if (c.setup == 0) {
      EXPECT_TRUE(documents.allFiles().empty());
    }
    if (c.setup == 2) {
      // The length has to be found too great before the product level is created, or a folder
      // would be left that no caller was told about.
      EXPECT_FALSE(fs::exists(deep + "/Tarnwell/Plug-In Settings/Framework Multiband Product"));
    }
  }
}

TEST(PresetFiles, SecondGenerationWritesBigEndianValuesAndNamesUpToTheDot) {
  TestFolder documents;
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  effect.setParameter(FrameworkGen2Effect::kMix, 0.25f);
  // Only a name is given here: savePreset locates the product folder by itself, and the test asks
  // for the same folder afterwards to find the file.
  ASSERT_EQ(effect.savePreset("Bright.Vox"), CTarnwellVST::PresetSave::kSaved);
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));
  const std::string path = std::string(folder) + "Bright.Vox";

  // The program and record 1 take the name up to the first dot, while the file keeps the full
  // "Bright.Vox" with the extension added. The two names therefore differ from here on.
  EXPECT_STREQ(effect.currentProgramName(), "Bright");
  EXPECT_STREQ(effect.getBank().name(1), "Bright");
  std::vector<float> values;
  for (VstInt32 i = 0; i < FrameworkGen2Effect::kNumParams; ++i) values.push_back(effect.getParameter(i));
  const Bytes bytes = fileBytes(path + ".prg");
  EXPECT_EQ(bytes.size(), (size_t)kGen2RecordSize);
  // The tag written is 0, since nothing has stamped the record of this fresh effect.
  EXPECT_EQ(bytes, recordbytes::tagged(0, "Bright", values, true));
  // The record in memory stays in native order.
  EXPECT_EQ(effect.getBank().values(1)[FrameworkGen2Effect::kMix], 0.25f);
}

TEST(PresetFiles, FourthGenerationWritesNativeValuesAndKeepsTheDots) {
  TestFolder documents;
  FrameworkGen4Effect effect(fakehost::callback);
  ASSERT_EQ(effect.savePreset("Bright.Vox"), CTarnwellVST::PresetSave::kSaved);
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen4", folder, sizeof(folder)));
  // From savePreset the fourth generation writes into the user preset sub-folder, the second
  // generation into the product folder itself.
  const std::string path = std::string(folder) + kUserPresetsFolder + "/Bright.Vox";
  EXPECT_STREQ(effect.currentProgramName(), "Bright.Vox");
  std::vector<float> values;
  for (VstInt32 i = 0; i < FrameworkGen4Effect::kNumParams; ++i) values.push_back(effect.getParameter(i));
  // Here the tag is the effect's unique id and the values are in native order, so the file matches
  // the record in memory.
  EXPECT_EQ(fileBytes(path + ".prg"), recordbytes::tagged(FrameworkGen4Effect::kUniqueId, "Bright.Vox", values));
}

TEST(PresetFiles, SavedPresetsComeBackInOrderWithTheirNamesAndValues) {
  for (int generation : {2, 4}) {
    TestFolder documents;
    // The return type is spelled out because the two branches return pointers to different
    // classes, which a lambda can't reconcile by itself.
    auto make = [&]() -> CTarnwellVST* {
      if (generation == 2) return new FrameworkGen2Effect(fakehost::callback, EffectFamily::kSkarn);
      return new FrameworkGen4Effect(fakehost::callback);
    };
    const char* product = generation == 2 ? "Framework Gen2" : "Framework Gen4";
    std::unique_ptr<CTarnwellVST> writer(make());
    char folder[256];
    ASSERT_TRUE(getUserSettingsFolder(product, folder, sizeof(folder)));
    std::string saveFolder = folder;
    if (generation == 4) saveFolder += std::string(kUserPresetsFolder) + "/";
    const char* names[] = {"Charlie", "Alpha", "Bravo"};
    std::vector<std::vector<float>> saved;
    for (int p = 0; p < 3; ++p) {
      // The three presets get 0, 0.25 and 0.5 in parameter 1, and 1, 0.75 and 0.5 in the last one,
      // so a preset loaded into the wrong record shows in its values as well as in its name.
      writer->setParameter(1, 0.25f * (float)p);
      writer->setParameter(writer->getNumParams() - 1, 1.f - 0.25f * (float)p);
      // The path goes in without an extension; savePresetFile adds ".prg" itself.
      ASSERT_TRUE(writer->savePresetFile((saveFolder + names[p]).c_str()));
      std::vector<float> values;
      for (VstInt32 i = 0; i < writer->getNumParams(); ++i) values.push_back(writer->getParameter(i));
      saved.push_back(values);
    }

    std::unique_ptr<CTarnwellVST> reader(make());
    // The fourth generation is told the first record to fill and a section number; the second
    // generation starts at record 2 by itself. Both return the number of records in use, so three
    // files give 2 + 3 = 5.
    VstInt32 count = generation == 2 ? reader->loadPresetFolder(folder)
                                     : reader->loadPresetFolder(saveFolder.c_str(), 2, 0);
    ASSERT_EQ(count, 5) << generation;
    // loadProgram ignores an index at or above the bank count, so the count has to be set before
    // the presets can be selected.
    reader->setBankCount(count);
    const int order[] = {1, 2, 0};  // the folder lists them by name
    for (int r = 0; r < 3; ++r) {
      const int p = order[r];
      // Sorted, the files are Alpha, Bravo and Charlie in records 2, 3 and 4, although Charlie was
      // saved first.
      reader->loadProgram(2 + r);
      char name[32];
      reader->getProgramName(name);
      EXPECT_STREQ(name, names[p]) << generation;
      for (VstInt32 i = 0; i < reader->getNumParams(); ++i)
        EXPECT_NEAR(reader->getParameter(i), saved[p][i], 1e-6f) << generation << " " << names[p] << " " << i;
    }
  }
}

TEST(PresetFolder, SecondGenerationSkipsWhatIsNoPreset) {
  TestFolder documents;
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  // With no preset found the result is 0, not the 2 that the reserved records alone would make.
  EXPECT_EQ(effect.loadPresetFolder(folder), 0);  // only the "00-User Presets" sub-folder

  const std::string base = std::string("Tarnwell/Plug-In Settings/Framework Gen2/");
  const Bytes good = gen2File("Good", {0.f, 0.25f, 0.5f, 0.75f, 1.f});
  documents.writeFile(base + "Good.prg", good);
  // Records 0 and 1 are not for files, so a single preset lands in record 2 and the count is 3.
  EXPECT_EQ(effect.loadPresetFolder(folder), 3);

  // One byte either side of the exact 56: this generation takes neither 55 nor 57.
  Bytes shorter(good.begin(), good.end() - 1), longer = good;
  longer.push_back(0);
  documents.writeFile(base + "Short.prg", shorter);
  documents.writeFile(base + "Long.prg", longer);
  // The extension is matched by case and at the very end of the name, so "Upper.PRG" and
  // "Backup.prg.bak" are both passed over although their contents are valid.
  documents.writeFile(base + "Upper.PRG", good);
  documents.writeFile(base + "Backup.prg.bak", good);
  documents.writeFile(base + "NoExtension", good);
  documents.writeFile(base + ".Hidden.prg", good);
  documents.writeFile(base + "Empty.prg", {});
  documents.makeFolder(base + "Folder.prg");
  // Zulu sorts behind the rejected entries. Its place in record 3, right after Good, shows that a
  // skipped entry uses up no record.
  documents.writeFile(base + "Zulu.prg", gen2File("Zulu", {1.f, 1.f, 1.f, 1.f, 1.f}));
  EXPECT_EQ(effect.loadPresetFolder(folder), 4);
  EXPECT_STREQ(effect.getBank().name(2), "Good");
  EXPECT_STREQ(effect.getBank().name(3), "Zulu");
  // The tag is kept as the file has it. Only the values went through a byte swap.
  EXPECT_EQ(effect.getBank().tag(2), CCONST('F', 'w', 'G', '2'));
  const float expected[] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(effect.getBank().values(2)[i], expected[i]) << i;
  // The direct call reports what the folder scan silently skips: a wrong length, a missing file,
  // and record numbers outside 0 to 511.
  EXPECT_FALSE(effect.loadPresetFile(2, (std::string(folder) + "Short.prg").c_str()));
  EXPECT_FALSE(effect.loadPresetFile(2, (std::string(folder) + "Missing.prg").c_str()));
  EXPECT_FALSE(effect.loadPresetFile(512, (std::string(folder) + "Good.prg").c_str()));
  EXPECT_FALSE(effect.loadPresetFile(-1, (std::string(folder) + "Good.prg").c_str()));
  EXPECT_EQ(effect.loadPresetFolder((std::string(folder) + "Nowhere/").c_str()), 0);
}

TEST(PresetFolder, SixHundredFilesFillTheBankTo512) {
  TestFolder documents;
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));
  for (int f = 0; f < 600; ++f) {
    char name[32];
    // Three digits with leading zeros make the order by name the same as the order by number.
    std::snprintf(name, sizeof(name), "P%03d", f);
    documents.writeFile(std::string("Tarnwell/Plug-In Settings/Framework Gen2/") + name + ".prg",
                        gen2File(name, {0.f, 0.5f, 0.5f, 0.5f, 0.5f}));
  }
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  // Records 2 to 511 take 510 files, P000 to P509. The last 90 are left out, and the count stops
  // at the size of the bank.
  EXPECT_EQ(effect.loadPresetFolder(folder), 512);
  EXPECT_STREQ(effect.getBank().name(2), "P000");
  EXPECT_STREQ(effect.getBank().name(511), "P509");
}

TEST(PresetFolder, FourthGenerationSectionsCountsAndShortFiles) {
  TestFolder documents;
  // The scope is set up before the effect exists, and its lastEditor is read further down to see
  // which sections the effect announced.
  TestEditorScope editors;
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen4", folder, sizeof(folder)));
  const std::string base = "Tarnwell/Plug-In Settings/Framework Gen4/";
  // These entries mark the limits of a listed folder name: two characters are too few, a leading
  // dot hides it, and 32 characters are too many where 31 still pass.
  documents.makeFolder(base + "AB");
  documents.makeFolder(base + ".Hidden Presets");
  documents.makeFolder(base + std::string(32, 'L'));
  documents.makeFolder(base + std::string(31, 'K'));
  documents.makeFolder(base + "Factory");
  documents.writeFile(base + "Loose File.prg", {});

  FrameworkGen4Effect effect(fakehost::callback);
  // What remains is the user folder, Factory and the 31 letters, in order of name. The loose file
  // is no folder and doesn't count.
  ASSERT_EQ(effect.listPresetFolders(folder), 3);
  EXPECT_STREQ(effect.presetLibrary().folderName(0), "00-User Presets");
  EXPECT_STREQ(effect.presetLibrary().folderName(1), "Factory");
  EXPECT_EQ(std::string(effect.presetLibrary().folderName(2)), std::string(31, 'K'));

  const std::string user = std::string(folder) + "00-User Presets/";
  const Bytes full = recordbytes::tagged(FrameworkGen4Effect::kUniqueId, "Full", {0.f, 0.5f, 0.25f, 1.f});
  // These two files stand on either side of the shortest length accepted: 36 bytes hold a tag and
  // a name but no value, 40 bytes hold exactly one.
  const Bytes header = recordbytes::tagged(7, "Header Only", {});
  const Bytes oneValue = recordbytes::tagged(7, "One Value", {0.375f});
  documents.writeFile(base + "00-User Presets/A Full.prg", full);
  documents.writeFile(base + "00-User Presets/B Header.prg", header);
  documents.writeFile(base + "00-User Presets/B One.prg", oneValue);
  Bytes longer = full;
  longer.push_back(1);
  documents.writeFile(base + "00-User Presets/C Long.prg", longer);
  documents.writeFile(base + "00-User Presets/D Backup.prg.bak", full);
  documents.makeFolder(base + "00-User Presets/E Folder.prg");
  documents.writeFile(base + "00-User Presets/F Other.txt", full);

  // The count is taken without opening the files, so it may be higher than the number that load:
  // here six are counted and only two turn out to be presets.
  EXPECT_EQ(effect.countPresetFiles(user.c_str()), 6);  // counts names, whatever they hold
  EXPECT_EQ(effect.countPresetFiles((user + "Nowhere/").c_str()), 0);

  // Record 3 holds something before the short file lands on it; a file that
  // holds no value at all is skipped.
  for (int i = 0; i < 4; ++i) effect.getBank().values(3)[i] = 0.125f;
  // Starts at record 2 with section number 6. "A Full" goes to 2, "B Header" is skipped without
  // leaving a gap, "B One" goes to 3, and the result 4 is the next free record.
  EXPECT_EQ(effect.loadPresetFolder(user.c_str(), 2, 6), 4);
  EXPECT_STREQ(effect.getBank().name(2), "Full");
  // The file's own tag is kept at this point, even though 7 is not this effect's unique id.
  EXPECT_EQ(effect.getBank().tag(3), 7);
  EXPECT_STREQ(effect.getBank().name(3), "One Value");
  EXPECT_EQ(effect.getBank().values(3)[0], 0.375f);
  // The values the file does not reach are the defaults.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(effect.getBank().values(3)[i], effect.parameters().defaultValue(i)) << i;
  EXPECT_EQ(effect.getBank().values(2)[3], 1.f);  // native order from the fourth generation on
  TestEditor* editor = TestEditorScope::lastEditor;
  ASSERT_EQ(editor->sections.size(), 2u);
  // The editor gets the section number passed in and the file's name without its extension. The
  // name stored inside the file, "Full" here, is not used for this.
  EXPECT_EQ(editor->sections[0], std::make_pair(6, std::string("A Full")));
  EXPECT_EQ(editor->sections[1], std::make_pair(6, std::string("B One")));

  // A folder that can't be read adds nothing, so the start record comes back as it was. That lets
  // several folders be loaded one after another, each from the previous result.
  EXPECT_EQ(effect.loadPresetFolder((user + "Nowhere/").c_str(), 9, 1), 9);
  EXPECT_EQ(effect.loadPresetFolder(user.c_str(), 511, 0), 512);  // stops when the bank is full
}

TEST(PresetFiles, WhatHoldsNoPresetIsSkipped) {
  // From the fourth generation on a file may be shorter than the record, but
  // not than the tag, the name and one value; the second generation needs
  // the exact length. A folder or a FIFO is no preset whatever its name, and
  // reading one never waits.
  enum Kind { kFile, kFolder, kFifo };
  struct Case {
    int generation;
    const char* entry;
    Kind kind;
    size_t size;
    bool loads;
  };
  // The sizes step across the limit: 39 bytes are the 36 before the values and three quarters of a
  // float, 40 are the first complete value.
  const Case cases[] = {{4, "Empty.prg", kFile, 0, false},     {4, "Header.prg", kFile, 36, false},
                        {4, "Almost.prg", kFile, 39, false},   {4, "One.prg", kFile, 40, true},
                        {4, "Folder.prg", kFolder, 0, false},  {4, "Fifo.prg", kFifo, 0, false},
                        {2, "Empty.prg", kFile, 0, false},     {2, "Folder.prg", kFolder, 0, false},
                        {2, "Fifo.prg", kFifo, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.generation) + " " + c.entry);
    TestFolder documents;
    TestEditorScope editors;
    std::unique_ptr<CTarnwellVST> effect(
        c.generation == 2 ? (CTarnwellVST*)new FrameworkGen2Effect(fakehost::callback, EffectFamily::kSkarn)
                          : new FrameworkGen4Effect(fakehost::callback));
    const std::string folder = documents.path() + "/Presets/";
    if (c.kind == kFolder) {
      documents.makeFolder(std::string("Presets/") + c.entry);
    } else if (c.kind == kFifo) {
      documents.makeFolder("Presets");
      // Opening a FIFO for plain reading blocks until someone opens it for writing. Nobody does
      // here, so a loader that tried would hang the test instead of failing it.
      ASSERT_EQ(mkfifo((folder + c.entry).c_str(), 0600), 0);
    } else {
      Bytes bytes = recordbytes::tagged(7, "Short", {0.375f, 0.5f, 0.5f, 0.5f});
      // The full record is 36 + 16 = 52 bytes and is cut to the case's size. At 40 only 0.375
      // survives, and 0 leaves an empty file.
      bytes.resize(c.size);
      documents.writeFile(std::string("Presets/") + c.entry, bytes);
    }
    // Record 5 gets a tag, a name and values that no case's file contains, so a partial write by a
    // refused load can't go unnoticed.
    effect->getBank().setTag(5, 99);
    effect->getBank().setName(5, "Before");
    for (VstInt32 i = 0; i < effect->getNumParams(); ++i) effect->getBank().values(5)[i] = 0.125f;
    const Bytes before = recordbytes::bytesOf(effect->getBank().data(5), effect->getBank().recordSize());

    EXPECT_EQ(effect->loadPresetFile(5, (folder + c.entry).c_str()), c.loads);
    if (c.loads) {
      EXPECT_EQ(effect->getBank().tag(5), 7);
      EXPECT_STREQ(effect->getBank().name(5), "Short");
      EXPECT_EQ(effect->getBank().values(5)[0], 0.375f);
      // Values the file doesn't reach become defaults; the 0.125 put there before must not shine
      // through.
      for (VstInt32 i = 1; i < effect->getNumParams(); ++i)
        EXPECT_EQ(effect->getBank().values(5)[i], effect->parameters().defaultValue(i)) << i;
    } else {
      // The comparison covers the whole record, tag and name included: a refused file must be
      // recognised before anything is copied.
      EXPECT_EQ(recordbytes::bytesOf(effect->getBank().data(5), effect->getBank().recordSize()), before);
    }
    if (c.generation == 4) {
      // Scanning from record 5, one preset makes 6 and none gives back 5. The second generation,
      // below, answers 0 when it finds nothing.
      EXPECT_EQ(effect->loadPresetFolder(folder.c_str(), 5, 3), c.loads ? 6 : 5);
      const TestEditor* editor = TestEditorScope::lastEditor;
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->sections.size(), c.loads ? 1u : 0u);
      if (c.loads) {
        EXPECT_EQ(editor->sections[0], std::make_pair(3, std::string("One")));
      }
    } else {
      EXPECT_EQ(effect->loadPresetFolder(folder.c_str()), 0);
    }
  }
}

TEST(PresetFiles, TypedNamesNeverLeaveThePresetFolder) {
  struct Case {
    const char* typed;
    const char* file;  // nullptr: refused
  };
  // In the first row the two leading dots become "__", the slashes become "_", and later dots
  // stay. Dots and spaces at the end are dropped, which is why "Trailing. . " gives "Trailing".
  // Names with nothing left are refused, and so are the Windows device names, in either case and
  // with an extension, as "nul.txt" shows.
  const Case cases[] = {
      {"../../../../Startup/x", "___.._.._.._Startup_x.prg"},
      {"..\\..\\Startup\\x", "___.._Startup_x.prg"},
      {".Hidden", "_Hidden.prg"},
      {"..Twice.Dotted", "__Twice.Dotted.prg"},
      {"/etc/passwd", "_etc_passwd.prg"},
      {"a:b", "a_b.prg"},
      {"Quote\"Star*What?", "Quote_Star_What_.prg"},
      {"Pipe|Less<More>", "Pipe_Less_More_.prg"},
      {"Trailing. . ", "Trailing.prg"},
      {"Tab\there", "Tab_here.prg"},
      {"Bright.Vox", "Bright.Vox.prg"},
      {"..", nullptr},
      {".", nullptr},
      {"", nullptr},
      {"   ", nullptr},
      {"CON", nullptr},
      {"nul.txt", nullptr},
      {"com1", nullptr},
      {"LPT9", nullptr},
  };
  // The folder either is the effect's located preset folder or one the
  // caller located for itself, the effect's own still empty.
  for (bool located : {true, false}) {
    for (int generation : {2, 4}) {
      for (const Case& c : cases) {
        // A new documents folder for each case means the list of files below contains this one
        // save and nothing else.
        TestFolder documents;
        std::unique_ptr<CTarnwellVST> effect(
            generation == 2 ? (CTarnwellVST*)new FrameworkGen2Effect(fakehost::callback, EffectFamily::kSkarn)
                            : new FrameworkGen4Effect(fakehost::callback));
        const char* product = generation == 2 ? "Framework Gen2" : "Framework Gen4";
        char folder[256];
        ASSERT_TRUE(getUserSettingsFolder(product, folder, sizeof(folder)));
        if (located) {
          // After rescan the effect knows its own preset folder. Without it, savePresetFile has to
          // recognise where the folder ends and the typed name begins from the path alone.
          ASSERT_TRUE(effect->rescan());
        }
        std::string saveFolder = std::string("Tarnwell/Plug-In Settings/") + product + "/";
        if (generation == 4) saveFolder += "00-User Presets/";
        // The typed text is simply glued to the folder, so its slashes and dots look like more
        // path. The effect must turn them into part of the file name, not follow them.
        const std::string path = documents.path() + "/" + saveFolder + c.typed;
        SCOPED_TRACE(std::string(c.typed) + (located ? " located" : " caller's folder") + " gen " +
                     std::to_string(generation));
        EXPECT_EQ(effect->savePresetFile(path.c_str()), c.file != nullptr);
        const std::vector<std::string> files = documents.allFiles();
        if (c.file) {
          ASSERT_EQ(files.size(), 1u);
          EXPECT_EQ(files[0], saveFolder + c.file);
        } else {
          EXPECT_TRUE(files.empty());
          // A refused name is turned down before the program is renamed, unlike a save that fails
          // later while writing.
          EXPECT_STREQ(effect->currentProgramName(), "Factory Setting");
        }
      }
    }
  }
}

TEST(PresetFiles, OtherFoldersMayNotBeClimbedOutOf) {
  TestFolder documents;
  // The inner folder really exists, so "Inner/../x" would be a path that works. It is refused for
  // its ".." and not because it can't be opened.
  documents.makeFolder("Elsewhere/Inner");
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  const std::string elsewhere = documents.path() + "/Elsewhere/";
  EXPECT_FALSE(effect.savePresetFile((elsewhere + "Inner/../x").c_str()));
  EXPECT_FALSE(effect.savePresetFile((elsewhere + "./x").c_str()));
  EXPECT_TRUE(documents.allFiles().empty());
  // Outside the preset folder a slash is a real separator, and the file goes into the sub-folder
  // instead of becoming "Inner_Kept".
  EXPECT_TRUE(effect.savePresetFile((elsewhere + "Inner/Kept").c_str()));
  EXPECT_EQ(documents.allFiles(), std::vector<std::string>{"Elsewhere/Inner/Kept.prg"});
}

TEST(PresetFiles, APathThatDoesNotFitIsRefused) {
  TestFolder documents;
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  // Padded so that the folder is 242 characters long with its slashes. "Fits.prg" brings the path
  // to 250, which is accepted; 20 letters bring it to 266 and 300 letters to 546, which are
  // refused rather than cut short.
  const std::string folder = documents.path() + "/" + std::string(240 - documents.path().size(), 'f') + "/";
  fs::create_directories(folder);
  EXPECT_TRUE(effect.savePresetFile((folder + "Fits").c_str()));
  EXPECT_FALSE(effect.savePresetFile((folder + std::string(20, 'n')).c_str()));
  EXPECT_FALSE(effect.savePresetFile((folder + std::string(300, 'n')).c_str()));
  EXPECT_EQ(documents.allFiles().size(), 1u);
}

TEST(PresetFiles, AFailedSaveSaysSoAndLeavesNothingBehind) {
  TestFolder documents;
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));

  // No such folder: nothing written, but the program already has the name.
  EXPECT_FALSE(effect.savePresetFile((documents.path() + "/Missing/Name").c_str()));
  EXPECT_STREQ(effect.currentProgramName(), "Name");

  // Something that is not a file stands where the preset would go.
  documents.makeFolder("Tarnwell/Plug-In Settings/Framework Gen2/Blocked.prg");
  // The folder in the way has to survive the attempt, and the file list must be empty afterwards.
  EXPECT_FALSE(effect.savePresetFile((std::string(folder) + "Blocked").c_str()));
  EXPECT_TRUE(fs::is_directory(std::string(folder) + "Blocked.prg"));
  EXPECT_TRUE(documents.allFiles().empty());  // no temporary file left over

  // No folder part at all: it would land in whatever folder the host runs in.
  EXPECT_FALSE(effect.savePresetFile("Loose"));
  EXPECT_FALSE(fs::exists("Loose.prg"));
  EXPECT_FALSE(effect.savePresetFile(nullptr));
}

TEST(PresetFiles, SavingAgainReplacesThePresetWhole) {
  TestFolder documents;
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  char folder[256];
  ASSERT_TRUE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));
  const std::string path = std::string(folder) + "Again";
  // Saves 0 first and 1 second, so the last four bytes tell which of the two saves is on disk.
  effect.setParameter(FrameworkGen2Effect::kMix, 0.f);
  ASSERT_TRUE(effect.savePresetFile(path.c_str()));
  effect.setParameter(FrameworkGen2Effect::kMix, 1.f);
  ASSERT_TRUE(effect.savePresetFile(path.c_str()));
  const Bytes bytes = fileBytes(path + ".prg");
  // The exact length shows that the second save replaced the first and was not appended to it.
  ASSERT_EQ(bytes.size(), (size_t)kGen2RecordSize);
  const Bytes one = {0x3f, 0x80, 0x00, 0x00};  // 1.0f, big-endian
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), one);
  EXPECT_EQ(documents.allFiles().size(), 1u);
}

TEST(PresetFiles, AMissingDocumentsFolderMeansNoFolderAndAFailedSave) {
  TestFolder documents;
  SystemFolders::overrideDocumentsFolder(nullptr);
  FrameworkGen2Effect effect(fakehost::callback, EffectFamily::kSkarn);
  char folder[256] = "";
  EXPECT_FALSE(getUserSettingsFolder("Framework Gen2", folder, sizeof(folder)));
  EXPECT_FALSE(effect.rescan());
  EXPECT_STREQ(effect.presetLibrary().folder(), "");
  EXPECT_EQ(effect.savePreset("Name"), CTarnwellVST::PresetSave::kNoFolder);
  // The failed lookup left the buffer empty, so the path is just "Name". It has no folder part and
  // is refused for that reason.
  EXPECT_FALSE(effect.savePresetFile((std::string(folder) + "Name").c_str()));
  EXPECT_EQ(effect.loadPresetFolder(folder), 0);
  EXPECT_TRUE(documents.allFiles().empty());
}

}  // namespace
