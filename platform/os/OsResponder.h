// Where the modal boxes and dialogs go: a test or a host answers them in
// place of the user, or a window backend shows them (ModalOwner).
#pragma once

#include <cstddef>

enum MessageBoxButtons { kButtonsOk = 0, kButtonsYesNo = 4 };
enum MessageBoxIcon { kIconNone = 0, kIconError = 0x10, kIconQuestion = 0x20, kIconInformation = 0x40 };
enum DialogAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// An open or save dialog for one kind of file.
struct FileChoice {
  bool save = false;
  const char* title = "";        // the dialog's caption; empty for the system's own
  const char* filterName = "";   // what the dialog calls the files it offers
  const char* extension = "";    // without the dot; empty for every file
  const char* initialPath = "";  // a proposed file name, folder or both; may be empty
};

class OsResponder {
 public:
  virtual ~OsResponder() = default;

  // Answers a message box; kAnswerOk for kButtonsOk, kAnswerYes or kAnswerNo for kButtonsYesNo.
  virtual DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                                  MessageBoxIcon icon) = 0;

  // Answers a one-line text dialog: true for OK with the typed text in text
  // (size bytes; the layer cuts what does not fit), false for Cancel.
  virtual bool askText(const char* title, const char* prompt, char* text, size_t size) = 0;

  // Opening a document or page while a responder is set: it decides, and by
  // default nothing is launched.
  virtual void openDocument(const char* address) {}

  // Answers a file dialog: true for a chosen file with its full path in
  // path (size bytes; a path that does not fit is refused by the layer),
  // false for Cancel, which is also the answer of a responder that does
  // not know file dialogs.
  virtual bool chooseFile(const FileChoice& choice, char* path, size_t size) { return false; }
};
