// The OS layer's message boxes and one-line text dialog, on Linux, while a
// native editor window is open: small windows of the kit, centred over the
// editor and transient for its top-level window, drawn with the kit's font.
// Each runs on a connection of its own until answered: Return or a click on
// the first button (OK, Yes) accepts, Escape, closing the window or the last
// button (Cancel, No) refuses; the text dialog's field takes the keys typed.
#pragma once

#include <string>
#include <vector>

#include "OsResponder.h"

class X11Dialogs : public OsResponder {
 public:
  explicit X11Dialogs(unsigned long editorWindow) : editorWindow(editorWindow) {}

  DialogAnswer messageBox(const char* caption, const char* text, MessageBoxButtons buttons,
                          MessageBoxIcon icon) override;
  bool askText(const char* title, const char* prompt, char* text, size_t size) override;

 private:
  struct Spec {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> buttons;  // the first accepts, the last refuses
    bool textField = false;
    size_t maxLength = 0;
  };
  // Index of the button that answered; typed holds the field's text. -1
  // when no window could be shown.
  int run(const Spec& spec, std::string& typed);

  unsigned long editorWindow;
};
