// The editor window that modal boxes and dialogs open over. The kit's window
// backends register each native editor window while it is open; the latest
// one still open is the owner. A backend may also hand in a presenter that
// shows the boxes as windows of its own (where the system has no message box
// of its own to show); the dialogs use it when no responder answers.
#pragma once

#include "OsResponder.h"

namespace ModalOwner {

// window is the backend's native handle (an HWND, an X11 window id).
void enter(void* window, OsResponder* presenter);
void leave(void* window);
// Null while no native editor window is open.
void* window();
OsResponder* presenter();

}  // namespace ModalOwner
