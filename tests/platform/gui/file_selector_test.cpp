// The older kit's file selector: a VstFileSelect record in, the OS layer's
// file dialog run, the chosen path back in the record's buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CFileSelector.h"
#include "Dialogs.h"

namespace {

// Runs the file selector against a scripted responder in place of a real dialog, and checks both
// directions: how the record is turned into a dialog request, and what comes back in its path
// buffer, count and return value. The responder notes what it was asked and answers with a preset
// path and result. The fixture installs it before each test and removes it afterwards. The record
// points into the fixture's own arrays, which therefore have to outlive every run.
class FileAnswers : public OsResponder {
 public:
  DialogAnswer messageBox(const char*, const char*, MessageBoxButtons, MessageBoxIcon) override { return kAnswerOk; }
  bool askText(const char*, const char*, char*, size_t) override { return false; }
  bool chooseFile(const FileChoice& choice, char* path, size_t size) override {
    ++asked;
    last = choice;
    lastTitle = choice.title;
    lastFilter = choice.filterName;
    lastExtension = choice.extension;
    lastInitial = choice.initialPath;
    // snprintf writes at most size - 1 characters and a terminator, so even the 300-character path
    // used below cannot overrun the buffer.
    std::snprintf(path, size, "%s", chosen.c_str());
    return ok;
  }
  int asked = 0;
  bool ok = true;
  std::string chosen = "/data/Hall.svp";
  FileChoice last;
  std::string lastTitle, lastFilter, lastExtension, lastInitial;
};

class FileSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The responder is a member of the fixture, so TearDown has to unregister it before the
    // fixture is destroyed.
    Dialogs::setResponder(&answers);
    std::memset(&type, 0, sizeof type);
    std::strcpy(type.name, "Save Program");
    // Only this field has a leading dot, so the expected "svp" shows that the extension is not
    // passed on in this form.
    std::strcpy(type.macType, ".svp");
    std::strcpy(type.dosType, "svp");
    std::strcpy(type.unixType, "svp");
    std::memset(&select, 0, sizeof select);
    select.command = kVstFileSave;
    select.type = kVstFileType;
    select.nbFileTypes = 1;
    select.fileTypes = &type;
    select.initialPath = initial;
    select.returnPath = chosen;
    select.sizeReturnPath = sizeof chosen;
  }
  void TearDown() override { Dialogs::setResponder(nullptr); }

  FileAnswers answers;
  VstFileType type;
  VstFileSelect select;
  char initial[32] = "Castle Main Hall";
  char chosen[256] = "stale";
};

TEST_F(FileSelectorTest, TheRecordDescribesTheDialogAndTheChoiceComesBackInIt) {
  CFileSelector selector(nullptr);
  EXPECT_EQ(selector.run(&select), 1);
  EXPECT_STREQ(chosen, "/data/Hall.svp");
  EXPECT_EQ(select.nbReturnPath, 1);
  EXPECT_TRUE(answers.last.save);
  EXPECT_EQ(answers.lastTitle, "");
  EXPECT_EQ(answers.lastFilter, "Save Program");
  EXPECT_EQ(answers.lastExtension, "svp");
  EXPECT_EQ(answers.lastInitial, "Castle Main Hall");

  select.command = kVstFileLoad;
  select.initialPath = nullptr;
  std::strcpy(select.title, "Pick one");
  EXPECT_EQ(selector.run(&select), 1);
  EXPECT_FALSE(answers.last.save);
  EXPECT_EQ(answers.lastTitle, "Pick one");
  // A null initial path reaches the dialog as empty text.
  EXPECT_EQ(answers.lastInitial, "");
}

TEST_F(FileSelectorTest, CancelAndRequestsItCannotServeLeaveNoPath) {
  struct Case {
    const char* what;
    void (*change)(VstFileSelect&, FileAnswers&);
    bool asks;
  };
  const Case cases[] = {
      {"cancelled", [](VstFileSelect&, FileAnswers& a) { a.ok = false; }, true},
      {"path longer than the buffer", [](VstFileSelect& s, FileAnswers& a) { a.chosen = std::string(300, 'p'); }, true},
      {"several files", [](VstFileSelect& s, FileAnswers&) { s.command = kVstMultipleFilesLoad; }, false},
      {"a folder", [](VstFileSelect& s, FileAnswers&) { s.command = kVstDirectorySelect; }, false},
      {"no return buffer size", [](VstFileSelect& s, FileAnswers&) { s.sizeReturnPath = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning to answers resets it in place, so the registered pointer stays valid. SetUp then
    // restores the record, and the case's change has to come last or it would be overwritten.
    answers = FileAnswers();
    SetUp();
    c.change(select, answers);
    // SetUp does not refill this buffer, so the marker is written again for each case. An empty
    // string afterwards proves that run cleared it.
    std::strcpy(chosen, "stale");
    CFileSelector selector(nullptr);
    EXPECT_EQ(selector.run(&select), 0);
    // With a size of 0 the selector has no room even for a terminator, so the buffer is not
    // checked in that case.
    if (select.sizeReturnPath > 0) {
      EXPECT_STREQ(chosen, "");
    }
    EXPECT_EQ(select.nbReturnPath, 0);
    // Cancelling and the overlong path fail only after the dialog was asked; the other requests
    // are turned down before it.
    EXPECT_EQ(answers.asked, c.asks ? 1 : 0);
  }
  CFileSelector selector(nullptr);
  EXPECT_EQ(selector.run(nullptr), 0);
}

}  // namespace
