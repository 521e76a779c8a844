// Modal message boxes, the one-line "Save Preset As" dialog and the open
// and save file dialogs. With a responder set (a test or a host), it
// answers. Without one Windows shows the real box or dialog, owned by the
// editor window in front; on Linux an open editor window shows the boxes and
// the text dialog as small windows of the kit (ModalOwner). Elsewhere (and
// for a file dialog on Linux) the text goes to stderr and the answer is the
// one that changes nothing: OK, No, Cancel.
#pragma once

#include <cstddef>

#include "OsResponder.h"

class Dialogs {
 public:
  static DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                                 MessageBoxIcon icon);

  // Shows a text dialog and writes the typed text into text, cut to size - 1
  // characters. True for OK (even with an empty text); on Cancel text is emptied.
  // owner: the native window the dialog belongs to (an editor's frame
  // window); without one, or where it is no window, the active window.
  static bool askText(const char* title, const char* prompt, char* text, size_t size, const void* owner = nullptr);

  // The preset name dialog: caption "Save Preset As", prompt "Enter preset name:".
  static bool askPresetName(char* text, size_t size, const void* owner = nullptr);

  // The open or save dialog of choice. True with the chosen file's full
  // path in path; false for Cancel and for a path that does not fit whole
  // (a cut path would name another file), with path emptied.
  static bool chooseFile(const FileChoice& choice, char* path, size_t size);

  // null restores the default; the responder must outlive its use.
  static void setResponder(OsResponder* responder);
  static OsResponder* getResponder();
};
