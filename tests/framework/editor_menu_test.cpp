// The second generation's preset menu, save menu, dialog, next and
// previous and about menu, worked through the test editor's frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SystemFolders.h"
#include "WebAddresses.h"
#include "editor_test_support.h"

using namespace editortest;

namespace {

const VstInt32 kTag = CCONST('F', 'w', 'G', '2');
const std::string kFolder = productFolder("Framework Gen2");

// Three presets whose gains tell them apart; the listing sorts them by name.
struct Preset {
  const char* file;
  const char* name;
  float gain;
};
const Preset kPresets[] = {{"Alpha.prg", "Alpha", 0.1f}, {"Beta.prg", "Beta", 0.2f}, {"Gamma.prg", "Gamma", 0.3f}};

void writePresets(const TestFolder& docs) {
  for (const Preset& p : kPresets)
    docs.writeFile(kFolder + p.file, presetBytes(kTag, p.name, {0.f, p.gain, 0.5f, 0.25f, 0.75f}, true));
}

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

float gainOf(OpenEditor& e) { return e.effect->getParameter(FrameworkGen2Effect::kGain); }

}  // namespace

TEST(EditorPresetMenu, ListsTheFolderAndLoadsTheChosenRecord) {
  TestFolder docs;
  writePresets(docs);
  OpenEditor e(2);
  e.open();
  EXPECT_EQ(e.entries(e.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting", "Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(e.effect->getBankCount(), 5);
  EXPECT_EQ(e.entries(e.editor->getManageMenu()),
            (std::vector<std::string>{"Save New Preset As...", "Save Current Preset"}));

  // Position p (without the separator) loads record p + 1.
  struct Case {
    long position;
    VstInt32 record;
    float gain;
    const char* name;
  };
  const Case cases[] = {{1, 2, 0.1f, "Alpha"}, {3, 4, 0.3f, "Gamma"}, {2, 3, 0.2f, "Beta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(e.choose(e.n() + 1, c.position));
    EXPECT_EQ(e.effect->getCurrentIndex(), c.record);
    EXPECT_NEAR(gainOf(e), c.gain, 1e-6);
    EXPECT_EQ(e.programName(), c.name);
    EXPECT_EQ(e.shownName(), c.name);
  }

  // "Factory Setting" applies every default.
  ASSERT_TRUE(e.choose(e.n() + 1, 0));
  EXPECT_EQ(e.effect->getCurrentIndex(), 1);
  EXPECT_EQ(e.programName(), "Factory Setting");
  for (VstInt32 i = 0; i < e.n(); ++i)
    EXPECT_FLOAT_EQ(e.effect->getParameter(i), e.effect->parameters().defaultValue(i)) << i;
}

TEST(EditorPresetMenu, SavesWhatTheDialogNames) {
  struct Case {
    const char* what;
    bool ok;
    std::string typed;
    const char* file;  // expected below the product folder, or null for none
    const char* program;
    bool refused;  // the user is told the name cannot be used
  };
  const std::string longName(40, 'x');
  const Case cases[] = {
      {"a typed name", true, "Vox 1", "Vox 1.prg", "Vox 1", false},
      {"cancel", false, "Vox 1", nullptr, "Factory Setting", false},
      {"an empty name", true, "", nullptr, "Factory Setting", true},
      {"a blank name", true, "   ", nullptr, "Factory Setting", true},
      {"only dots", true, "..", nullptr, "Factory Setting", true},
      {"a device", true, "aux", nullptr, "Factory Setting", true},
      {"a hidden name", true, ".Vox", "_Vox.prg", "_Vox", false},
      {"a name that climbs out", true, "sub/../../Escape", "sub_.._.._Escape.prg", "sub_", false},
      {"a name too long", true, longName, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder docs;
    ScriptedUser user;
    if (c.ok)
      user.types(c.typed);
    else
      user.cancels();
    OpenEditor e(2);
    e.open();
    e.chooseSave(0);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].title, "Save Preset As");
    EXPECT_EQ(user.dialogs[0].prompt, "Enter preset name:");
    if (c.refused) {
      ASSERT_EQ(user.boxes.size(), 1u);
      EXPECT_EQ(user.boxes[0].caption, "SAVING ERROR!");
      EXPECT_EQ(user.boxes[0].text, CVSTEditor::kInvalidNameText);
    } else {
      EXPECT_TRUE(user.boxes.empty());
    }

    std::vector<std::string> files = docs.allFiles();
    for (const std::string& f : files) EXPECT_EQ(f.compare(0, kFolder.size(), kFolder), 0) << f;
    if (c.typed == longName) {
      // Cut to the dialog's 31 characters.
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files[0], kFolder + std::string(31, 'x') + ".prg");
      EXPECT_EQ(e.programName(), std::string(31, 'x'));
      continue;
    }
    if (c.file) {
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files[0], kFolder + c.file);
      // Listed in the rebuilt menu, and the current program is its record.
      std::vector<std::string> menu = e.entries(e.editor->getPresetMenu());
      ASSERT_EQ(menu.size(), 2u);
      EXPECT_EQ(e.effect->getCurrentIndex(), 2);
    } else {
      EXPECT_TRUE(files.empty());
      EXPECT_STREQ(e.editor->getTypedPresetName(), "");
    }
    if (!c.program) continue;
    EXPECT_EQ(e.programName(), c.program);
    EXPECT_EQ(e.shownName(), c.program);
  }
}

TEST(EditorPresetMenu, SaveCurrentPresetAsksOnlyForAnUntitledProgram) {
  TestFolder docs;
  writePresets(docs);
  ScriptedUser user;
  OpenEditor e(2);
  e.open();

  // After construction the current record is the untitled record 1.
  user.types("First");
  e.chooseSave(1);
  EXPECT_EQ(user.dialogs.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(docs.path() + "/" + kFolder + "First.prg"));

  // A named program is saved at once under its name, without a question.
  ASSERT_TRUE(e.choose(e.n() + 1, 2));  // Beta
  e.effect->setParameter(FrameworkGen2Effect::kGain, 0.9f);
  e.chooseSave(1);
  EXPECT_EQ(user.dialogs.size(), 1u);
  EXPECT_TRUE(user.boxes.empty());
  const std::vector<unsigned char> beta = fileBytes(docs.path() + "/" + kFolder + "Beta.prg");
  EXPECT_EQ(presetName(beta), "Beta");
  ASSERT_EQ(presetValues(beta, true).size(), 5u);
  EXPECT_FLOAT_EQ(presetValues(beta, true)[1], e.effect->getParameter(1));
}

TEST(EditorPresetMenu, TheCurrentIndexFollowsTheSavedPreset) {
  TestFolder docs;
  writePresets(docs);
  ScriptedUser user;
  OpenEditor e(2);
  e.open();
  ASSERT_TRUE(e.choose(e.n() + 1, 1));  // Alpha, record 2
  e.effect->setParameter(FrameworkGen2Effect::kGain, 0.8f);
  user.types("Zed");
  e.chooseSave(0);

  // The re-read bank is Alpha 2, Beta 3, Gamma 4, Zed 5.
  EXPECT_EQ(e.entries(e.editor->getPresetMenu()),
            (std::vector<std::string>{"Factory Setting", "Alpha", "Beta", "Gamma", "Zed"}));
  EXPECT_EQ(e.effect->getCurrentIndex(), 5);
  EXPECT_EQ(e.programName(), "Zed");

  // Saving again writes Zed, and Alpha keeps what it held.
  const std::vector<unsigned char> alpha = fileBytes(docs.path() + "/" + kFolder + "Alpha.prg");
  e.effect->setParameter(FrameworkGen2Effect::kGain, 0.6f);
  e.chooseSave(1);
  EXPECT_EQ(fileBytes(docs.path() + "/" + kFolder + "Alpha.prg"), alpha);
  const std::vector<unsigned char> zed = fileBytes(docs.path() + "/" + kFolder + "Zed.prg");
  EXPECT_EQ(presetName(zed), "Zed");
  ASSERT_EQ(presetValues(zed, true).size(), 5u);
  EXPECT_FLOAT_EQ(presetValues(zed, true)[1], e.effect->getParameter(1));
  EXPECT_EQ(user.dialogs.size(), 1u);

  // Next from Zed wraps to the first preset.
  e.click(FrameworkTestEditor::nextRect());
  EXPECT_EQ(e.effect->getCurrentIndex(), 2);
}

TEST(EditorPresetMenu, NextAndPreviousStepOnReleaseAndWrap) {
  TestFolder docs;
  writePresets(docs);
  OpenEditor e(2);
  e.open();
  ASSERT_TRUE(e.choose(e.n() + 1, 1));
  struct Step {
    bool next;
    float value;  // the button's value when it reports
    VstInt32 record;
  };
  const Step steps[] = {{true, 1.f, 2},  {true, 0.f, 3},  {true, 0.f, 4}, {true, 0.f, 2},
                        {false, 1.f, 2}, {false, 0.f, 4}, {false, 0.f, 3}};
  for (const Step& s : steps) {
    CKickButton* button = s.next ? e.editor->getNextButton() : e.editor->getPreviousButton();
    button->setValue(s.value);
    e.editor->valueChanged(button);
    EXPECT_EQ(e.effect->getCurrentIndex(), s.record) << (s.next ? "next " : "previous ") << s.value;
  }
  // A real click presses and releases: one step.
  e.click(FrameworkTestEditor::previousRect());
  EXPECT_EQ(e.effect->getCurrentIndex(), 2);
  EXPECT_EQ(e.shownName(), "Alpha");
}

TEST(EditorPresetMenu, WithoutADocumentsFolderSavingReportsTheError) {
  TestFolder docs;
  SystemFolders::overrideDocumentsFolder(nullptr);
  ScriptedUser user;
  OpenEditor e(2);
  e.open();
  EXPECT_EQ(e.entries(e.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting"}));
  user.types("Lost");
  e.chooseSave(0);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "SAVING ERROR!");
  EXPECT_EQ(user.boxes[0].text,
            "The Presets Directory does not exist.\n\nPlease ensure the installation succeeded successfully, "
            "reinstall if necessary.");
  EXPECT_EQ(user.boxes[0].buttons, kButtonsOk);
  EXPECT_EQ(user.boxes[0].icon, kIconQuestion);
  EXPECT_TRUE(docs.allFiles().empty());
}

TEST(EditorPresetMenu, AboutMenuShowsTheBoxAndOpensThePages) {
  TestFolder docs;
  ScriptedUser user;
  OpenEditor e(2);
  e.open();
  EXPECT_EQ(e.entries(e.editor->getAboutMenu()),
            (std::vector<std::string>{"About Framework Gen2...", "Tarnwell Website", "Online Support", "Online Store",
                                      "Check Updates"}));
  ASSERT_TRUE(e.choose(e.n() + 5, 0));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "About Framework Gen2");
  EXPECT_EQ(user.boxes[0].text.compare(0, 25, "Version 5.1r3 (08/2015)\n\n"), 0);
  EXPECT_EQ(user.boxes[0].buttons, kButtonsOk);
  EXPECT_TRUE(Shell::openedDocuments().empty());

  const struct {
    long position;
    WebPage page;
  } links[] = {{1, WebPage::kHome}, {2, WebPage::kSupport}, {3, WebPage::kStore}, {4, WebPage::kUpdates}};
  std::vector<std::string> expected;
  for (const auto& l : links) {
    ASSERT_TRUE(e.choose(e.n() + 5, l.position));
    expected.push_back(WebAddresses::get(l.page));
  }
  EXPECT_EQ(Shell::openedDocuments(), expected);
  EXPECT_EQ(user.boxes.size(), 1u);
}

TEST(EditorPresetMenu, OnlyParameterTagsAutomate) {
  TestFolder docs;
  OpenEditor e(2);
  e.open();
  CKnob probe(CRect(0, 0, 10, 10), e.editor, 0, nullptr, nullptr);
  const struct {
    long tag;
    bool automates;
  } cases[] = {{0, false}, {1, true}, {4, true}, {5, false}, {11, false}, {5000, false}};
  for (const auto& c : cases) {
    fakehost::automations.clear();
    probe.setTag(c.tag);
    probe.setValue(0.25f);
    e.editor->valueChanged(&probe);
    ASSERT_EQ(fakehost::automations.size(), c.automates ? 1u : 0u) << c.tag;
    if (c.automates) {
      EXPECT_EQ(fakehost::automations[0].index, c.tag);
      EXPECT_FLOAT_EQ(fakehost::automations[0].value, 0.25f);
    }
  }
}

TEST(EditorPresetMenu, SaveCurrentPresetKeepsTheProgramsNameInsideTheFolder) {
  const struct {
    const char* programName;  // as a host chunk or a preset file may give it
    bool asks;
    const char* file;
  } cases[] = {{"sub/../../Outside", false, "sub_.._.._Outside.prg"},
               {"C:\\Temp\\x", false, "C__Temp_x.prg"},
               {"..", true, "Typed.prg"},
               {"Untitled", true, "Typed.prg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.programName);
    TestFolder docs;
    ScriptedUser user;
    user.types("Typed");
    OpenEditor e(2);
    e.open();
    e.effect->setProgramRecordName(c.programName);
    e.chooseSave(1);
    EXPECT_EQ(user.dialogs.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(docs.allFiles(), std::vector<std::string>{kFolder + c.file});
  }
}
