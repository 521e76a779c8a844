// Partner presets through the test editor on a headless window: the folder
// chain, the groups and their sub-menus, saving through the "Save Preset
// As" dialog and loading back, refused names and paths, failed writes,
// stepping, and the load errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CButtonMenu.h"
#include "CStaticText.h"
#include "PartnerTestSupport.h"
#include "PresetFile.h"

using namespace partnertest;

namespace {

// Gain is the second value and speed the third, the order in which the preset block stores them;
// the other nine are fixed. Tests that check speed after a load count on the 0.2 default.
std::vector<float> valuesWith(float gain, float speed = 0.2f) {
  std::vector<float> v = {1.f, gain, speed, 0.5f, 0.5f, 0.5f, 1.f, 0.f, 0.f, 0.5f, 0.5f};
  return v;
}

float gainOf(Fixture& f) { return f.effect->getParameter(PartnerTestEffect::kGain); }

// Three presets in two groups, and what must not be listed.
void writeLibrary(Fixture& f) {
  // Each file carries its own gain, from 0.1 to 0.7, so the gain after a load tells which file was
  // read.
  f.writePreset(kUser + "Mine.brelkprg", blockBytes(0, "Mine", valuesWith(0.1f)));
  f.writePreset(kProduct + "Factory A/One.brelkprg", blockBytes(0, "One", valuesWith(0.2f)));
  f.writePreset(kProduct + "Factory A/Two.brelkprg", blockBytes(0, "Two", valuesWith(0.3f)));
  // The name contains the preset extension without ending in it. The menu does list this one, as
  // "x.brelkprg", so it is the fourth entry in the counts below.
  f.writePreset(kProduct + "Factory A/x.brelkprg.bak", blockBytes(0, "Bak", valuesWith(0.4f)));
  f.writePreset(kProduct + "Factory A/readme.txt", {1, 2, 3});
  f.writePreset(kProduct + ".hidden/h.brelkprg", blockBytes(0, "H", valuesWith(0.5f)));
  f.writePreset(kProduct + "ab/s.brelkprg", blockBytes(0, "S", valuesWith(0.6f)));
  // This file lies directly in the product folder, outside any group folder, so no sub-menu shows
  // it.
  f.writePreset(kProduct + "loose.brelkprg", blockBytes(0, "Loose", valuesWith(0.7f)));
}

// Matches on ".tmp" as well, so a temporary file left by a failed save also breaks the checks that
// expect an empty result. The extension is searched for anywhere in the name, not just at its end.
std::vector<std::string> presetFiles(Fixture& f) {
  std::vector<std::string> out;
  for (const std::string& file : f.files())
    if (file.find(".brelkprg") != std::string::npos || file.find(".tmp") != std::string::npos) out.push_back(file);
  return out;
}

// The scripted answer has to be queued before this call, because the dialog runs inside choose().
// A failed ASSERT here returns from this helper only; the calling test carries on.
void saveNew(Fixture& f) { ASSERT_TRUE(f.choose(PartnerTestEditor::kSaveTag, 0)); }

}  // namespace

TEST(TemplatePresets, OpenCreatesTheFolderChainAndListsTheGroups) {
  Fixture f;
  // The files must exist before open(), which creates the missing folders and builds the menus
  // from what it finds.
  writeLibrary(f);
  f.open();
  EXPECT_TRUE(std::filesystem::is_directory(f.documents + "/" + kUser));
  EXPECT_STREQ(f.editor->getDocumentsFolder(), f.documents.c_str());
  EXPECT_EQ(f.entries(f.editor->getPresetMenu()),
            (std::vector<std::string>{"Factory Setting", "00-User Presets", "Factory A"}));
  ASSERT_NE(f.editor->getPresetSubMenu(0), nullptr);
  // A sub-menu's tag is 6000 plus its group's index, which is why the tests choose from the user
  // group with 6000 and from "Factory A" with 6001.
  EXPECT_EQ(f.editor->getPresetSubMenu(0)->getTag(), 6000);
  EXPECT_EQ(f.editor->getPresetSubMenu(1)->getTag(), 6001);
  EXPECT_EQ(f.entries(f.editor->getPresetSubMenu(0)), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(f.entries(f.editor->getPresetSubMenu(1)), (std::vector<std::string>{"One", "Two", "x.brelkprg"}));
  const TemplatePresetList& list = f.editor->getPresets();
  EXPECT_EQ(list.presetCount, 4);
  // Despite the name, each entry holds the index just past its group's last preset. "Mine" is
  // preset 0, so group 0 gives 1; "One", "Two" and "x.brelkprg" are 1 to 3, so group 1 gives 4.
  EXPECT_EQ(list.folderFirstIndex[0], 1);
  EXPECT_EQ(list.folderFirstIndex[1], 4);
  EXPECT_EQ(f.entries(f.editor->getSaveMenu()), (std::vector<std::string>{"Save New Preset As...", "Save Current Preset"}));
}

TEST(TemplatePresets, SubMenusLoadTheirPresetsAndRefuseOtherExtensions) {
  Fixture f;
  writeLibrary(f);
  ScriptedUser user;
  f.open();
  ASSERT_TRUE(f.choose(6001, 1));
  EXPECT_FLOAT_EQ(gainOf(f), 0.3f);
  EXPECT_EQ(programName(*f.effect), "Two");
  // The index counts through all groups: one preset in the user group plus entry 1 of "Factory A"
  // makes 2.
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 2);
  EXPECT_EQ(std::string(f.editor->getProgramNameText()->getText()), "Two");
  ASSERT_TRUE(f.choose(6000, 0));
  EXPECT_FLOAT_EQ(gainOf(f), 0.1f);
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);

  // Listed because its name holds the extension, refused because its own
  // extension differs: nothing changes and the status texts stay.
  const int updates = f.editor->statusUpdates();
  ASSERT_TRUE(f.choose(6001, 2));
  EXPECT_FLOAT_EQ(gainOf(f), 0.1f);
  EXPECT_EQ(programName(*f.effect), "Mine");
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
  EXPECT_EQ(f.editor->statusUpdates(), updates);
  EXPECT_TRUE(user.boxes.empty());

  // "Factory Setting" brings every default back, automated.
  fakehost::automations.clear();
  ASSERT_TRUE(f.choose(PartnerTestEditor::kPresetTag, 0));
  EXPECT_EQ(programName(*f.effect), "Factory Setting");
  for (VstInt32 i = 0; i < kN; ++i) EXPECT_EQ(f.effect->getParameter(i), f.effect->defaultValues[i]) << i;
  EXPECT_EQ(fakehost::automations.size(), size_t(kN));
}

TEST(TemplatePresets, SavedThroughTheDialogAppearsInItsGroupAndLoadsBack) {
  Fixture f;
  ScriptedUser user;
  f.open();
  f.effect->setParameter(PartnerTestEffect::kGain, 0.65f);
  f.effect->setParameter(PartnerTestEffect::kPan, 0.2f);
  user.types("Vox 1");
  saveNew(f);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0], "Save Preset As / Enter preset name:");
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(presetFiles(f), (std::vector<std::string>{kUser + "Vox 1.brelkprg"}));
  const std::vector<uint8_t> file = [&] {
    std::vector<uint8_t> bytes;
    PresetFile::read((f.documents + "/" + kUser + "Vox 1.brelkprg").c_str(), 1000, bytes);
    return bytes;
  }();
  // Checked before the bytes are used, since the name at offset 4 and the values are read without
  // further bounds checks here.
  ASSERT_EQ(file.size(), kBlockSize);
  // The file holds the name the program had when it was written.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[4])), "Factory Setting");
  EXPECT_FLOAT_EQ(valuesOf(file)[PartnerTestEffect::kGain], 0.65f);
  // The program takes the typed name only after the write, which is why the block still says
  // "Factory Setting".
  EXPECT_EQ(programName(*f.effect), "Vox 1");
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "Vox 1");
  EXPECT_EQ(f.entries(f.editor->getPresetSubMenu(0)), (std::vector<std::string>{"Vox 1"}));

  // Both values are moved away from what was saved, so the checks after the load can pass only if
  // the file restores them.
  f.effect->setParameter(PartnerTestEffect::kGain, 0.f);
  f.effect->setParameter(PartnerTestEffect::kPan, 1.f);
  ASSERT_TRUE(f.choose(6000, 0));
  EXPECT_FLOAT_EQ(gainOf(f), 0.65f);
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kPan), 0.2f);
  // The block in this file says "Factory Setting", so the name shown after loading comes from the
  // preset's file name and not from its contents.
  EXPECT_EQ(programName(*f.effect), "Vox 1");

  // An overlong typed name is cut to the dialog's 31 characters.
  user.types(std::string(40, 'x'));
  saveNew(f);
  EXPECT_TRUE(std::filesystem::exists(f.documents + "/" + kUser + std::string(31, 'x') + ".brelkprg"));
}

TEST(TemplatePresets, NamesThatLeaveTheFolderOrNameNoFileAreRefused) {
  struct Case {
    const char* what;
    std::string typed;
    const char* text;  // the message, or null for none
  } cases[] = {
      {"a climbing name", "../../../../Escape", CTemplateEditor::kBadNameText},
      {"a separator", "sub/Name", CTemplateEditor::kBadNameText},
      {"a backslash", "..\\..\\Escape", CTemplateEditor::kBadNameText},
      {"dots", "..", CTemplateEditor::kBadNameText},
      {"spaces", "   ", CTemplateEditor::kBadNameText},
      {"a device", "CON", CTemplateEditor::kBadNameText},
      {"nothing", "", CTemplateEditor::kNoNameText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture and user for each case keep files, message boxes and the program name from
    // carrying over to the next.
    Fixture f;
    ScriptedUser user;
    f.open();
    user.types(c.typed);
    saveNew(f);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, "Saving Error");
    EXPECT_EQ(user.boxes[0].text, c.text);
    // The streamed front() is evaluated only when the expectation fails, that is when the list has
    // an element, so it is never called on an empty vector.
    EXPECT_TRUE(presetFiles(f).empty()) << presetFiles(f).front();
    EXPECT_EQ(programName(*f.effect), "Factory Setting");
  }
  // Other characters a file name cannot hold are cleaned, as in the main
  // framework, and the preset stays in its folder.
  Fixture f;
  ScriptedUser user;
  f.open();
  user.types("A:B*C?");
  saveNew(f);
  // Each of the three characters becomes one underscore, so "A:B*C?" is stored as "A_B_C_".
  EXPECT_EQ(presetFiles(f), (std::vector<std::string>{kUser + "A_B_C_.brelkprg"}));
  // A program name from elsewhere is checked the same way before "Save
  // Current Preset" uses it.
  f.effect->setProgramName("../Outside");
  ASSERT_TRUE(f.choose(PartnerTestEditor::kSaveTag, 1));
  EXPECT_EQ(user.boxes.back().text, CTemplateEditor::kBadNameText);
  // The one file is "A_B_C_" from the step before; the refused name added none.
  EXPECT_EQ(presetFiles(f).size(), 1u);
}

TEST(TemplatePresets, APathThatDoesNotFitIsRefused) {
  Fixture f;
  // Deep enough for the folders, too deep for a long preset name in them.
  std::string deep = f.documents;
  while (deep.size() < 950) deep += "/" + std::string(std::min<size_t>(100, 950 - deep.size() - 1), 'd');
  // The loop adds components of at most 100 characters plus a slash until the path is exactly 950
  // long. Its subtraction cannot wrap, because the size is below 950 whenever the body runs.
  std::filesystem::create_directories(deep);
  // The override has to come before open(), which creates the preset folders under it. The deep
  // folder lies inside f.documents, so presetFiles() still sees what is saved there.
  SystemFolders::overrideDocumentsFolder(deep.c_str());
  ScriptedUser user;
  f.open();
  ASSERT_TRUE(std::filesystem::is_directory(deep + "/" + kUser));
  // With the 9 characters of the extension this file name takes 40 characters, while "Short" below
  // takes 14. That difference decides whether the whole path fits.
  user.types(std::string(31, 'n'));
  saveNew(f);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Disk Error during save preset:");
  EXPECT_EQ(user.boxes[0].text, "The preset cannot be saved");
  EXPECT_TRUE(presetFiles(f).empty());
  // A short name still fits.
  user.types("Short");
  saveNew(f);
  EXPECT_EQ(presetFiles(f).size(), 1u);
}

TEST(TemplatePresets, CancelMeansNoNameInThisInstanceWhateverAnotherTyped) {
  Fixture f;
  ScriptedUser user;
  f.open();
  user.types("Alpha");
  saveNew(f);
  ASSERT_EQ(presetFiles(f), (std::vector<std::string>{kUser + "Alpha.brelkprg"}));

  // A second instance of the product, in the same documents folder.
  PartnerTestEffect::editorFactory = &PartnerTestEditor::make;
  std::unique_ptr<PartnerTestEffect> other(new PartnerTestEffect(fakehost::callback));
  PartnerTestEffect::editorFactory = nullptr;
  PartnerTestEditor* otherEditor = static_cast<PartnerTestEditor*>(other->getEditor());
  EditorWindow window;
  std::memset(&window, 0, sizeof window);
  declareEditorWindow(window);
  otherEditor->open(&window);
  // Differs from the 0.5 stored in "Alpha", so if the cancelled save wrote that file after all,
  // the gain read back at the end would show it.
  other->setParameter(PartnerTestEffect::kGain, 0.9f);
  user.cancels();
  // Goes through the second editor's own frame, because the first instance's menu would test the
  // wrong editor.
  ASSERT_TRUE(otherEditor->getFrame()->chooseMenuEntry(PartnerTestEditor::kSaveTag, 0));
  EXPECT_TRUE(user.boxes.empty());  // no question about replacing "Alpha"
  EXPECT_EQ(programName(*other), "Factory Setting");
  EXPECT_STREQ(otherEditor->getProgramNameBuffer(), "Factory Setting");
  EXPECT_STREQ(f.editor->getProgramNameBuffer(), "Alpha");
  std::vector<uint8_t> bytes;
  PresetFile::read((f.documents + "/" + kUser + "Alpha.brelkprg").c_str(), 1000, bytes);
  EXPECT_FLOAT_EQ(valuesOf(bytes)[PartnerTestEffect::kGain], 0.5f);
  // The order matters: the editor closes while its effect and window still exist, then the effect
  // goes, and the window is retracted last.
  otherEditor->close();
  other.reset();
  retractEditorWindow(window);
}

TEST(TemplatePresets, AnExistingPresetIsReplacedOnlyWhenTheUserAgrees) {
  Fixture f;
  ScriptedUser user;
  f.open();
  f.effect->setParameter(PartnerTestEffect::kGain, 0.3f);
  user.types("Vox");
  saveNew(f);
  const std::string path = f.documents + "/" + kUser + "Vox.brelkprg";
  f.effect->setParameter(PartnerTestEffect::kGain, 0.8f);
  // "Save Current Preset" of a preset in the user folder asks to replace it.
  user.answers(false);
  ASSERT_TRUE(f.choose(PartnerTestEditor::kSaveTag, 1));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "PARTNER TEST");
  EXPECT_EQ(user.boxes[0].text,
            "A preset named 'Vox' has been found in your User Presets directory.\n\nDo you want to replace it ?");
  EXPECT_EQ(user.boxes[0].buttons, kButtonsYesNo);
  EXPECT_EQ(user.boxes[0].icon, kIconQuestion);
  std::vector<uint8_t> bytes;
  PresetFile::read(path.c_str(), 1000, bytes);
  EXPECT_FLOAT_EQ(valuesOf(bytes)[PartnerTestEffect::kGain], 0.3f);
  user.answers(true);
  ASSERT_TRUE(f.choose(PartnerTestEditor::kSaveTag, 1));
  PresetFile::read(path.c_str(), 1000, bytes);
  EXPECT_FLOAT_EQ(valuesOf(bytes)[PartnerTestEffect::kGain], 0.8f);
  // Still the one dialog from the first save: saving the current preset reuses its name without
  // asking for it.
  EXPECT_EQ(user.dialogs.size(), 1u);

  // Right after "Factory Setting" it asks for a name instead.
  ASSERT_TRUE(f.choose(PartnerTestEditor::kPresetTag, 0));
  user.cancels();
  ASSERT_TRUE(f.choose(PartnerTestEditor::kSaveTag, 1));
  EXPECT_EQ(user.dialogs.size(), 2u);
}

TEST(TemplatePresets, AFailedWriteIsReportedAndLeavesNothingBehind) {
  Fixture f;
  ScriptedUser user;
  f.open();
  // Something that is not a preset file holds the preset's name.
  std::filesystem::create_directories(f.documents + "/" + kUser + "Busy.brelkprg");
  user.types("Busy");
  saveNew(f);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Disk Error during save preset:");
  EXPECT_EQ(user.boxes[0].text, "The preset cannot be saved");
  EXPECT_TRUE(presetFiles(f).empty());
  EXPECT_EQ(programName(*f.effect), "Factory Setting");
}

TEST(TemplatePresets, NextAndPreviousWrapAndStartFromTheFactorySetting) {
  Fixture f;
  writeLibrary(f);
  ScriptedUser user;
  f.open();
  const auto next = [&] { f.click(PartnerTestEditor::kNext, 0); };
  const auto previous = [&] { f.click(PartnerTestEditor::kPrevious, 0); };
  // Four listed, the last of them refused on load: stepping stops there.
  previous();  // from "Factory Setting": the last preset, which is refused
  EXPECT_EQ(programName(*f.effect), "Factory Setting");
  // The refused step did not move the position, so this one still starts from the factory setting
  // and reaches the first preset.
  next();
  EXPECT_EQ(programName(*f.effect), "Mine");
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
  next();
  // Two steps from "Mine" at index 0 pass "One" and end on "Two" at index 2.
  next();
  EXPECT_EQ(programName(*f.effect), "Two");
  EXPECT_FLOAT_EQ(gainOf(f), 0.3f);
  previous();
  EXPECT_EQ(programName(*f.effect), "One");

  // Without the refused file: next from the last wraps to the first.
  std::filesystem::remove(f.documents + "/" + kProduct + "Factory A/x.brelkprg.bak");
  // Showing the menu reads the folders again; until then the list would still hold the removed
  // file.
  f.editor->showPresetMenu();
  ASSERT_EQ(f.editor->getPresets().presetCount, 3);
  // Index 2 is the last of the three that remain, so the next step has to wrap to 0.
  f.editor->setCurrentPresetIndex(2);
  next();
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
  EXPECT_EQ(programName(*f.effect), "Mine");
  ASSERT_TRUE(f.choose(PartnerTestEditor::kPresetTag, 0));
  previous();
  EXPECT_EQ(programName(*f.effect), "Two");

  // An index a host chunk brought from elsewhere steps from the start.
  f.editor->setCurrentPresetIndex(5000);
  next();
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
  // A negative index counts as before the first preset, so stepping back wraps to the last, index
  // 2.
  f.editor->setCurrentPresetIndex(-3);
  previous();
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 2);
}

TEST(TemplatePresets, StepsWithoutPresetsDoNothing) {
  Fixture f;
  ScriptedUser user;
  f.open();
  ASSERT_EQ(f.editor->getPresets().presetCount, 0);
  f.effect->setParameter(PartnerTestEffect::kGain, 0.4f);
  f.click(PartnerTestEditor::kPrevious, 0);
  f.click(PartnerTestEditor::kNext, 0);
  EXPECT_FLOAT_EQ(gainOf(f), 0.4f);
  EXPECT_EQ(programName(*f.effect), "Factory Setting");
  // The index reads 0 even with an empty list, so it points at a preset only when presetCount is
  // above 0.
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 0);
}

TEST(TemplatePresets, ResetReturnsToTheProgramAsLastLoaded) {
  Fixture f;
  writeLibrary(f);
  f.open();
  ASSERT_TRUE(f.choose(6001, 0));
  // Clears what the load recorded. The two direct setParameter calls that follow must not add
  // entries either, or the final check would fail.
  fakehost::automations.clear();
  f.effect->setParameter(PartnerTestEffect::kGain, 0.9f);
  f.effect->setParameter(PartnerTestEffect::kSpeed, 1.f);
  f.click(PartnerTestEditor::kReset, 0);
  EXPECT_FLOAT_EQ(gainOf(f), 0.2f);
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kSpeed), 0.2f);
  EXPECT_TRUE(fakehost::automations.empty());  // without host automation
}

TEST(TemplatePresets, LoadErrors) {
  Fixture f;
  ScriptedUser user;
  // One byte more than a full block is enough to be refused, whatever the bytes hold.
  f.writePreset(kUser + "Big.brelkprg", std::vector<uint8_t>(kBlockSize + 1, 0));
  // Three values only: the second sets gain to 0.75 and the third sets speed to 0. Pan lies beyond
  // them and must keep the 0.1 set below.
  std::vector<uint8_t> part = blockBytes(0, "Part", {1.f, 0.75f, 0.f});
  f.writePreset(kUser + "Part.brelkprg", part);
  f.open();
  f.effect->setParameter(PartnerTestEffect::kPan, 0.1f);
  ASSERT_TRUE(f.choose(6000, 0));  // Big
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "ERROR");
  EXPECT_EQ(user.boxes[0].text,
            "Cannot load the preset.\n\nThe selected preset file does not match the plug-in parameters.\n\nNo change "
            "occurred.\n(LoadPreset)");
  EXPECT_EQ(programName(*f.effect), "Factory Setting");
  EXPECT_FLOAT_EQ(gainOf(f), 0.5f);
  // A shorter file changes only the values it holds.
  ASSERT_TRUE(f.choose(6000, 1));
  EXPECT_FLOAT_EQ(gainOf(f), 0.75f);
  EXPECT_EQ(f.effect->getParameter(PartnerTestEffect::kSpeed), 0.f);
  EXPECT_FLOAT_EQ(f.effect->getParameter(PartnerTestEffect::kPan), 0.1f);
  EXPECT_EQ(programName(*f.effect), "Part");
  EXPECT_FALSE(f.editor->loadPresetFile((f.documents + "/" + kUser + "Missing.brelkprg").c_str()));
  EXPECT_FALSE(f.editor->loadPresetFile(nullptr));
}

TEST(TemplatePresets, MissingFoldersAndListingFailures) {
  {
    // No documents folder: no folders, the menu keeps the factory setting.
    Fixture f;
    ScriptedUser user;
    SystemFolders::overrideDocumentsFolder(nullptr);
    f.open();
    EXPECT_EQ(f.entries(f.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting"}));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(f.files().empty());
  }
  {
    Fixture f;
    ScriptedUser user;
    writeLibrary(f);
    f.open();
    // open() has just created or found these folders, so they are removed afterwards to make the
    // next listing fail.
    std::filesystem::remove_all(f.documents + "/Tarnwell");
    f.editor->showPresetMenu();
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, "Tarnwell ");
    EXPECT_EQ(user.boxes[0].text,
              "Could not find the PARTNER TEST Presets directory.\n\nThe  PARTNER TEST may not be installed properly.");
    // A failed listing also empties the list, so no entries from the earlier one can still be
    // chosen.
    EXPECT_EQ(f.editor->getPresets().presetCount, 0);
    EXPECT_EQ(f.entries(f.editor->getPresetMenu()), (std::vector<std::string>{"Factory Setting"}));
  }
}

TEST(TemplatePresets, ListsStopAtTheirCapacity) {
  Fixture f;
  const std::vector<uint8_t> preset = blockBytes(0, "P", valuesWith(0.5f));
  for (int g = 0; g < 1000; ++g) {
    char group[32];
    // The zero padding makes the order by name the same as the order by number, so the groups cut
    // off are the highest numbers.
    std::snprintf(group, sizeof group, "G%04d", g);
    f.writePreset(kProduct + group + "/p.brelkprg", preset);
  }
  f.open();
  // "00-User Presets" and the first 997 of these.
  const TemplatePresetList& list = f.editor->getPresets();
  // The user group is index 0 and empty, so G0000 to G0996 take groups 1 to 997 with one preset
  // each. That gives 998 groups but 997 presets, and the last preset has index 996.
  EXPECT_EQ(list.groupCount, 998);
  EXPECT_EQ(list.presetCount, 997);
  EXPECT_EQ(std::string(list.folderNames[997]), "G0996");
  EXPECT_EQ(f.editor->getPresetSubMenu(997)->getTag(), 6997);
  EXPECT_EQ(f.editor->getPresetSubMenu(998), nullptr);
  ASSERT_TRUE(f.choose(6997, 0));
  EXPECT_EQ(f.editor->getCurrentPresetIndex(), 996);

  Fixture g;
  for (int i = 0; i < 1005; ++i) g.writePreset(kUser + "p" + std::to_string(i) + ".brelkprg", preset);
  // A name longer than the menu's 63 characters is cut.
  g.writePreset(kUser + std::string(100, 'a') + ".brelkprg", preset);
  g.open();
  EXPECT_EQ(g.editor->getPresets().presetCount, 999);
  EXPECT_EQ(std::string(g.editor->getPresets().presetNames[0]), std::string(63, 'a'));
}
