/*
 * Exercises the dialog calls, the document opener, the input state and the tick count with no
 * person or desktop involved. A scripted responder is installed for each fixture test; it notes
 * what a request carried and gives back whatever the test set beforehand. The tests then compare
 * both ends: what the responder was shown, and what the caller received once Dialogs had adjusted
 * the reply. The settings behind these calls outlive a single test, so the fixture or the test
 * itself puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialogs.h"
#include "InputState.h"
#include "Shell.h"
#include "SystemClock.h"

namespace {

// The reply fields are set before a call and stay in force until changed. The two lists only grow,
// so after a loop over cases they hold the requests of all of them in order.
class ScriptedResponder : public OsResponder {
 public:
  DialogAnswer answer = kAnswerYes;
  // Serves both askText and chooseFile as the user's OK (true) or Cancel (false).
  bool ok = true;
  std::string typed;
  std::vector<std::string> shown;
  std::vector<std::string> opened;

  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override {
    shown.push_back(std::string(caption) + "|" + text + "|" + std::to_string(buttons) + "|" + std::to_string(icon));
    return answer;
  }
  bool askText(const char* title, const char* prompt, char* text, size_t size) override {
    shown.push_back(std::string(title) + "|" + prompt);
    // The text is filled in even when ok is false, so an empty name after Cancel proves that
    // Dialogs empties it.
    std::snprintf(text, size, "%s", typed.c_str());
    return ok;
  }
  void openDocument(const char* address) override { opened.push_back(address); }
  bool chooseFile(const FileChoice& choice, char* path, size_t size) override {
    // Appending a null char pointer to a std::string is undefined, so a null initialPath must have
    // become an empty string before it gets here.
    shown.push_back(std::string(choice.save ? "save" : "open") + "|" + choice.title + "|" + choice.filterName + "|" +
                    choice.extension + "|" + choice.initialPath);
    // snprintf shortens a path that does not fit into size, and ok is still returned, so this
    // reply alone does not reveal a cut.
    std::snprintf(path, size, "%s", chosen.c_str());
    return ok;
  }
  std::string chosen;
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { Dialogs::setResponder(&responder); }
  void TearDown() override {
    // The responder is a member of the fixture and dies with it, so its pointer is withdrawn here
    // first.
    Dialogs::setResponder(nullptr);
    Shell::clearOpenedDocuments();
  }
  ScriptedResponder responder;
};

TEST_F(DialogsTest, MessageBoxReachesTheResponderAndKeepsAnswersToTheButtons) {
  struct Case {
    MessageBoxButtons buttons;
    DialogAnswer given;
    DialogAnswer expected;
  };
  // An answer that the box has no button for is replaced by No in a yes/no box and by Ok in an OK
  // box, so a caller never has to handle a foreign value.
  const Case cases[] = {
      {kButtonsYesNo, kAnswerYes, kAnswerYes}, {kButtonsYesNo, kAnswerNo, kAnswerNo},
      {kButtonsYesNo, kAnswerOk, kAnswerNo},   // not a button of the box
      {kButtonsOk, kAnswerOk, kAnswerOk},      {kButtonsOk, kAnswerNo, kAnswerOk},
  };
  for (const Case& c : cases) {
    responder.answer = c.given;
    EXPECT_EQ(Dialogs::messageBox("Warning", "Sure?", c.buttons, kIconQuestion), c.expected);
  }
  // A replaced answer still counts as a shown box: five cases, five entries.
  ASSERT_EQ(responder.shown.size(), 5u);
  EXPECT_EQ(responder.shown[0], "Warning|Sure?|4|32");
}

TEST_F(DialogsTest, PresetNameDialogCutsTheTypedNameAndCancelEmptiesIt) {
  struct Case {
    std::string typed;
    bool ok;
    bool result;
    std::string name;
  };
  // The name buffer holds 32 bytes, so 40 typed characters become 31 plus the terminator and the
  // call still succeeds. An empty name confirmed with OK also returns true; callers can't take
  // true to mean that there is a name.
  const Case cases[] = {
      {"Vox 1", true, true, "Vox 1"},
      {std::string(40, 'n'), true, true, std::string(31, 'n')},
      {"", true, true, ""},
      {"Vox 2", false, false, ""},
  };
  for (const Case& c : cases) {
    responder.typed = c.typed;
    responder.ok = c.ok;
    // Starts with old text to show that Cancel and an empty entry both overwrite it.
    char name[32] = "old";
    EXPECT_EQ(Dialogs::askPresetName(name, sizeof name), c.result);
    EXPECT_EQ(std::string(name), c.name);
  }
  EXPECT_EQ(responder.shown.back(), "Save Preset As|Enter preset name:");
}

TEST_F(DialogsTest, FileDialogHandsBackTheWholeChosenPathOrNothing) {
  struct Case {
    std::string chosen;
    bool ok;
    bool result;
    std::string path;
  };
  // "/home/u/" has 8 characters: with 23 more the path is 31 long and fits with its terminator,
  // with 24 more it needs 33 bytes and is refused. Unlike a preset name, an empty path fails even
  // after OK.
  const Case cases[] = {
      {"/home/u/Hall.svp", true, true, "/home/u/Hall.svp"},
      {"/home/u/" + std::string(23, 'n'), true, true, "/home/u/" + std::string(23, 'n')},  // 31 of 32 bytes
      {"/home/u/" + std::string(24, 'n'), true, false, ""},  // a cut path would name another file
      {"", true, false, ""},
      {"/home/u/Hall.svp", false, false, ""},  // Cancel
  };
  for (const Case& c : cases) {
    responder.chosen = c.chosen;
    responder.ok = c.ok;
    FileChoice choice;
    choice.save = true;
    choice.filterName = "Save Program";
    choice.extension = "svp";
    choice.initialPath = nullptr;  // taken as empty
    char path[32] = "old";
    EXPECT_EQ(Dialogs::chooseFile(choice, path, sizeof path), c.result) << c.chosen;
    EXPECT_EQ(std::string(path), c.path);
  }
  // The title was never set and the initial path was null; both show up as empty fields between
  // the bars.
  EXPECT_EQ(responder.shown.back(), "save||Save Program|svp|");
}

// With nobody to ask, each dialog takes the answer that changes nothing: No for a yes/no box, Ok
// for a plain notice, and a cancelled result with an emptied buffer for the name and the file.
TEST(DialogsDefault, WithoutResponderTextGoesToStderrAndNothingChanges) {
  Dialogs::setResponder(nullptr);
  testing::internal::CaptureStderr();
  DialogAnswer yesNo = Dialogs::messageBox("Warning", "Overwrite?", kButtonsYesNo, kIconNone);
  DialogAnswer ok = Dialogs::messageBox("SAVING ERROR!", "No folder.", kButtonsOk, kIconError);
  char name[32] = "old";
  bool typed = Dialogs::askPresetName(name, sizeof name);
  FileChoice choice;
  choice.filterName = "Load Bank";
  char path[64] = "old";
  bool chosen = Dialogs::chooseFile(choice, path, sizeof path);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(chosen);
  EXPECT_STREQ(path, "");
  EXPECT_NE(err.find("Load Bank"), std::string::npos);
  EXPECT_EQ(yesNo, kAnswerNo);
  EXPECT_EQ(ok, kAnswerOk);
  EXPECT_FALSE(typed);
  EXPECT_STREQ(name, "");
  EXPECT_NE(err.find("Overwrite?"), std::string::npos);
  EXPECT_NE(err.find("SAVING ERROR!: No folder."), std::string::npos);
  EXPECT_NE(err.find("Enter preset name:"), std::string::npos);
}

// The null address in the middle is dropped before both lists, so three calls leave two entries in
// each.
TEST_F(DialogsTest, OpenedDocumentsAreRecordedAndHandedToTheResponder) {
  Shell::openDocument("https://example.invalid/support");
  Shell::openDocument(nullptr);
  Shell::openDocument("/tmp/manual.pdf");
  const std::vector<std::string> expected = {"https://example.invalid/support", "/tmp/manual.pdf"};
  EXPECT_EQ(Shell::openedDocuments(), expected);
  EXPECT_EQ(responder.opened, expected);
  Shell::clearOpenedDocuments();
  EXPECT_TRUE(Shell::openedDocuments().empty());
}

TEST(InputStateTest, HeldButtonsAndModifiersAreReportedAsSet) {
  struct Case {
    unsigned bits;
    bool held;
  };
  const Case cases[] = {
      {0, false}, {kInputAlt, true}, {kInputShift, true}, {kInputControl, true}, {kInputLeftButton, true},
      {kInputMiddleButton, true}, {kInputRightButton, true}, {kInputShift | kInputRightButton, true},
  };
  for (const Case& c : cases) {
    InputState::set(c.bits);
    EXPECT_EQ(InputState::get(), c.bits);
    EXPECT_EQ(InputState::isAnyHeld(), c.held) << c.bits;
  }
  // Drops the bits set by the last case, which would otherwise still be reported to later tests.
  InputState::useHostState();
  EXPECT_EQ(InputState::get(), 0u) << "no host: nothing held";
}

TEST(SystemClockTest, FixedCountForTestsAndAMonotonicSystemCount) {
  // Six ticks before a 32-bit count wraps to 0, and above the range of a signed int, so a signed
  // conversion or a clamp on the way would show.
  SystemClock::setTickCount(4294967290u);
  EXPECT_EQ(SystemClock::getTickCount(), 4294967290u);
  SystemClock::useSystemTickCount();
  unsigned first = SystemClock::getTickCount();
  unsigned second = SystemClock::getTickCount();
  // Unsigned subtraction copes with a wrap: from 4294967290 to 4 gives 10. One step backwards
  // gives 4294967295 and fails.
  EXPECT_LT(second - first, 60000u) << "ticks went backwards (a wrap would still give a small difference)";
}

}  // namespace
