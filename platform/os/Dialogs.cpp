/*
 * Routes each dialog to whoever is to answer it and brings the answer into a form callers can rely
 * on. The responder set here comes first, then the foreign host hooks, then for boxes and text the
 * presenter of an open editor, and last the system call. Exactly one of them is asked per call.
 * Null texts become empty ones first, and typed or chosen text passes through a local buffer
 * before it reaches the caller's.
 */
#include "Dialogs.h"

#include <initializer_list>
#include <string>

#include "ModalOwner.h"
#include "OsHostHooks.h"
#include "SystemCalls.h"
#include "TextBuffer.h"

namespace {

// Shared by all callers and not owned; null means that the next in line is asked.
OsResponder* currentResponder = nullptr;

// Keeps an answer within what the buttons allow: with Yes and No, anything other than Yes counts
// as No, and any other box yields OK.
DialogAnswer checkedAnswer(int answer, MessageBoxButtons buttons) {
  if (buttons == kButtonsYesNo) return answer == kAnswerYes ? kAnswerYes : kAnswerNo;
  return kAnswerOk;
}

}  // namespace

DialogAnswer Dialogs::messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                                 MessageBoxIcon icon) {
  if (!caption) caption = "";
  if (!text) text = "";
  if (currentResponder) return checkedAnswer(currentResponder->messageBox(caption, text, buttons, icon), buttons);
  if (const TarnwellOsHostHooks* host = foreignOsHostHooks())
    return checkedAnswer(host->messageBox(caption, text, buttons, icon), buttons);
  if (OsResponder* presenter = ModalOwner::presenter())
    return checkedAnswer(presenter->messageBox(caption, text, buttons, icon), buttons);
  return checkedAnswer(systemcalls::showMessageBox(caption, text, buttons, icon), buttons);
}

// Each branch differs only in whom it asks; the result is cut to size, or emptied when the dialog
// was not confirmed. With size 8, "Big Brass" arrives as "Big Bra".
bool Dialogs::askText(const char* title, const char* prompt, char* text, size_t size, const void* owner) {
  if (!text || size == 0) return false;
  if (!title) title = "";
  if (!prompt) prompt = "";
  bool ok = false;
  if (currentResponder) {
    // The responder writes into a roomy scratch buffer, so a long answer is cut
    // here rather than trusted to respect size.
    char typed[1024] = {0};
    ok = currentResponder->askText(title, prompt, typed, sizeof typed);
    // Ends the text even if the responder filled the buffer to its last byte, since the copy below
    // reads up to the terminator.
    typed[sizeof typed - 1] = 0;
    TextBuffer::copyCut(text, size, ok ? typed : "");
  } else if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) {
    char typed[1024] = {0};
    ok = host->askText(title, prompt, typed, (int)sizeof typed) != 0;
    typed[sizeof typed - 1] = 0;
    TextBuffer::copyCut(text, size, ok ? typed : "");
  } else if (OsResponder* presenter = ModalOwner::presenter()) {
    char typed[1024] = {0};
    ok = presenter->askText(title, prompt, typed, sizeof typed);
    typed[sizeof typed - 1] = 0;
    TextBuffer::copyCut(text, size, ok ? typed : "");
  } else {
    char typed[1024] = {0};
    // The only branch that is handed the owner; the others have no parameter for it.
    ok = systemcalls::showTextDialog(title, prompt, typed, sizeof typed, owner);
    TextBuffer::copyCut(text, size, ok ? typed : "");
  }
  return ok;
}

bool Dialogs::chooseFile(const FileChoice& request, char* path, size_t size) {
  if (!path || size == 0) return false;
  // Emptied before anyone is asked, so a cancelled dialog leaves no old path behind.
  path[0] = 0;
  FileChoice choice = request;
  // Goes over the addresses of the members, so that the nulls are replaced in the local copy and
  // the caller's request stays untouched.
  for (const char** text : {&choice.title, &choice.filterName, &choice.extension, &choice.initialPath})
    if (!*text) *text = "";
  // Every answer lands in a roomy scratch buffer first, so a path that does
  // not fit the caller's is refused whole rather than cut.
  char chosen[4096] = {0};
  bool ok = false;
  // The editor's presenter is not asked here, unlike for boxes and text: without a responder or
  // host, the system call answers.
  if (currentResponder) {
    ok = currentResponder->chooseFile(choice, chosen, sizeof chosen);
  } else if (const TarnwellOsHostHooks* host = foreignOsHostHooks()) {
    ok = host->chooseFile(choice.save ? 1 : 0, choice.title, choice.filterName, choice.extension,
                          choice.initialPath, chosen, (int)sizeof chosen) != 0;
  } else {
    ok = systemcalls::showFileDialog(choice, chosen, sizeof chosen);
  }
  chosen[sizeof chosen - 1] = 0;
  // A confirmed dialog with an empty path counts as cancelled.
  return ok && chosen[0] && TextBuffer::copyWhole(path, size, chosen);
}

bool Dialogs::askPresetName(char* text, size_t size, const void* owner) {
  return askText("Save Preset As", "Enter preset name:", text, size, owner);
}

void Dialogs::setResponder(OsResponder* responder) { currentResponder = responder; }

OsResponder* Dialogs::getResponder() { return currentResponder; }
