// The fourth generation's preset menu: one section per preset sub-folder,
// the overwrite question, and saving into the user presets folder.
#include <gtest/gtest.h>

#include <fstream>

#include "SystemFolders.h"
#include "editor_test_support.h"

using namespace editortest;

namespace {

const VstInt32 kTag = CCONST('F', 'w', 'G', '4');
const std::string kFolder = productFolder("Framework Gen4");
const std::string kUser = kFolder + "00-User Presets/";

// A preset whose drive tells it apart.
void writePreset(const TestFolder& docs, const std::string& relative, const std::string& name, float drive) {
  docs.writeFile(relative, presetBytes(kTag, name, {0.f, drive, 0.5f, 0.5f}, false));
}

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(EditorSections, EachSubFolderIsASectionWhosePositionsMapOntoItsRecords) {
  struct Case {
    const char* what;
    bool strayFile;  // a name holding ".prg" that is no preset
  };
  for (const Case& c : {Case{"valid files", false}, Case{"a stray .prg.bak counted but not read", true}}) {
    SCOPED_TRACE(c.what);
    TestFolder docs;
    writePreset(docs, kUser + "A.prg", "A", 0.1f);
    writePreset(docs, kUser + "B.prg", "B", 0.2f);
    writePreset(docs, kUser + "C.prg", "C", 0.3f);
    if (c.strayFile) writePreset(docs, kUser + "Old.prg.bak", "Old", 0.9f);
    writePreset(docs, kFolder + "Factory/D.prg", "D", 0.4f);
    writePreset(docs, kFolder + "Factory/E.prg", "E", 0.5f);
    OpenEditor e(4);
    e.open();

    EXPECT_EQ(e.entries(e.editor->getPresetMenu()),
              (std::vector<std::string>{"Factory Setting", "00-User Presets", "Factory"}));
    ASSERT_EQ(e.editor->getSectionCount(), 2);
    for (int k = 0; k < 2; ++k) {
      COptionMenu* section = e.editor->getSectionMenu(k);
      ASSERT_NE(section, nullptr);
      EXPECT_EQ(section->getTag(), 5000 + k);
      EXPECT_EQ(section->getStyle(), 512);
      EXPECT_EQ(section->getViewSize(), CRect(60, 28, 212, 48));
      EXPECT_EQ(e.editor->getPresetMenu()->getSubMenu(k + 1), section);
    }
    EXPECT_EQ(e.entries(e.editor->getSectionMenu(0)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(e.entries(e.editor->getSectionMenu(1)), (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(e.editor->getCumulativeSectionCount(0), 3);
    EXPECT_EQ(e.editor->getCumulativeSectionCount(1), 5);
    EXPECT_EQ(e.effect->getBankCount(), 7);

    // The second entry of section 1 is record 2 + 1 + 3.
    const struct {
      long tag, position;
      VstInt32 record;
      const char* name;
      float drive;
    } picks[] = {{5001, 1, 6, "E", 0.5f}, {5000, 0, 2, "A", 0.1f}, {5001, 0, 5, "D", 0.4f}, {5000, 2, 4, "C", 0.3f}};
    for (const auto& p : picks) {
      ASSERT_TRUE(e.choose(p.tag, p.position)) << p.name;
      EXPECT_EQ(e.effect->getCurrentIndex(), p.record) << p.name;
      EXPECT_EQ(e.programName(), p.name);
      EXPECT_EQ(e.shownName(), p.name);
      EXPECT_NEAR(e.effect->getParameter(1), p.drive, 1e-6) << p.name;
    }

    // Factory Setting is record 0 with the defaults.
    ASSERT_TRUE(e.choose(e.n() + 1, 0));
    EXPECT_EQ(e.effect->getCurrentIndex(), 0);
    EXPECT_EQ(e.programName(), "Factory Setting");
    EXPECT_FLOAT_EQ(e.effect->getParameter(1), e.effect->parameters().defaultValue(1));
  }
}

TEST(EditorSections, SectionsPastTheHundredthStayReachable) {
  TestFolder docs;
  const int kFolders = 130;
  for (int k = 0; k < kFolders; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "S%03d", k);
    writePreset(docs, kFolder + name + "/P" + (name + 1) + ".prg", std::string("P") + (name + 1), 0.f);
  }
  OpenEditor e(4);
  e.open();
  // At most 127 sections: the empty "00-User Presets" that locating the
  // folder creates, then S000 to S125, each holding one preset.
  ASSERT_EQ(e.editor->getSectionCount(), 127);
  EXPECT_EQ(e.editor->getPresetMenu()->getNbEntries(), 128);
  EXPECT_EQ(e.effect->getBankCount(), 2 + 126);
  EXPECT_FALSE(e.choose(5000, 0));
  for (const long k : {1L, 99L, 100L, 101L, 126L}) {
    ASSERT_TRUE(e.choose(5000 + k, 0)) << k;
    EXPECT_EQ(e.effect->getCurrentIndex(), 2 + k - 1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "P%03d", static_cast<int>(k - 1));
    EXPECT_EQ(e.programName(), expected);
  }
  EXPECT_FALSE(e.choose(5127, 0));
}

TEST(EditorSections, SaveCurrentPresetAsksBeforeOverwriting) {
  const struct {
    bool yes;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    TestFolder docs;
    writePreset(docs, kUser + "A.prg", "A", 0.1f);
    writePreset(docs, kUser + "B.prg", "B", 0.2f);
    ScriptedUser user;
    user.answers(c.yes);
    OpenEditor e(4);
    e.open();
    ASSERT_TRUE(e.choose(5000, 1));  // B
    const std::vector<unsigned char> before = fileBytes(docs.path() + "/" + kUser + "B.prg");
    e.effect->setParameter(1, 0.7f);
    e.chooseSave(1);

    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, "Warning");
    EXPECT_EQ(user.boxes[0].text, "Are you sure you want to save/overwite the current preset to the User Presets Folder?");
    EXPECT_EQ(user.boxes[0].buttons, kButtonsYesNo);
    EXPECT_EQ(user.boxes[0].icon, kIconNone);
    EXPECT_TRUE(user.dialogs.empty());
    const std::vector<unsigned char> after = fileBytes(docs.path() + "/" + kUser + "B.prg");
    if (c.yes) {
      EXPECT_EQ(presetName(after), "B");
      EXPECT_FLOAT_EQ(presetValues(after, false)[1], e.effect->getParameter(1));
    } else {
      EXPECT_EQ(after, before);
    }
    // Rebuilt either way, and still on B.
    EXPECT_EQ(e.entries(e.editor->getSectionMenu(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(e.effect->getCurrentIndex(), 3);
  }
}

TEST(EditorSections, SavingANewPresetListsItAndMakesItCurrent) {
  TestFolder docs;
  writePreset(docs, kUser + "A.prg", "A", 0.1f);
  writePreset(docs, kUser + "C.prg", "C", 0.3f);
  writePreset(docs, kFolder + "Factory/D.prg", "D", 0.4f);
  ScriptedUser user;
  OpenEditor e(4);
  e.open();
  ASSERT_TRUE(e.choose(5000, 0));  // A, record 2
  e.effect->setParameter(1, 0.66f);

  user.types("B.2");
  e.chooseSave(0);
  EXPECT_TRUE(user.boxes.empty());
  const std::vector<unsigned char> saved = fileBytes(docs.path() + "/" + kUser + "B.2.prg");
  EXPECT_EQ(presetName(saved), "B.2");  // dots stay in this generation's names
  EXPECT_EQ(e.entries(e.editor->getSectionMenu(0)), (std::vector<std::string>{"A", "B.2", "C"}));
  EXPECT_EQ(e.effect->getCurrentIndex(), 3);
  EXPECT_EQ(e.shownName(), "B.2");

  // An untitled program asks for a name; cancelling saves nothing.
  e.effect->setProgramName(const_cast<char*>("Untitled"));
  user.cancels();
  e.chooseSave(1);
  EXPECT_EQ(user.dialogs.size(), 2u);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(docs.allFiles().size(), 4u);

  // Next wraps from the last record, across the sections.
  ASSERT_TRUE(e.choose(5001, 0));  // D, record 5
  e.click(FrameworkTestEditor::nextRect());
  EXPECT_EQ(e.effect->getCurrentIndex(), 2);
  e.click(FrameworkTestEditor::previousRect());
  EXPECT_EQ(e.effect->getCurrentIndex(), 5);
}

TEST(EditorSections, WithoutADocumentsFolderTheRebuildReportsTheError) {
  TestFolder docs;
  SystemFolders::overrideDocumentsFolder(nullptr);
  ScriptedUser user;
  OpenEditor e(4);
  e.open();
  EXPECT_EQ(e.entries(e.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting"}));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "SAVING ERROR!");
  EXPECT_EQ(user.boxes[0].icon, kIconNone);
  // The program's name still shows, though no folder could be read.
  EXPECT_EQ(e.shownName(), "Factory Setting");
  user.types("Lost");
  e.chooseSave(0);
  EXPECT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(user.boxes[1].caption, "SAVING ERROR!");
  EXPECT_TRUE(docs.allFiles().empty());
}
