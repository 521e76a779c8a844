// A frame's window in the host's window system: a child of the parent window
// that the host passed to effEditOpen (an X11 window id on Linux, an HWND on
// Windows), the frame's size, showing the frame's surface and feeding the
// frame the system's mouse, wheel and key events. The frame opens one for any
// parent that is neither null nor a declared headless record; where the
// system cannot make one (no display, a parent that is no window) the frame
// stays headless and draws into memory only.
//
// Threads: everything here runs on the editor's thread, the one that opened
// the editor: from the host's idle call through the frame, and from the
// backend's own event source on that same thread (the Windows message loop's
// timer; on Linux a host main loop running on the editor's thread).
#pragma once

#include <vector>

#include "CRect.h"
#include "CSurface.h"

class CFrame;
class COptionMenu;

class NativeEditorWindow {
 public:
  // Null when the parent is no window of this system or no window system
  // is reachable.
  static NativeEditorWindow* open(CFrame* frame, void* parent, int width, int height);
  // Closes the window and frees what it holds, also after the host
  // destroyed the parent.
  virtual ~NativeEditorWindow() = default;

  // Handles the events that are waiting and runs the kit's due timers; the
  // frame's idle calls it before it redraws.
  virtual void processEvents() = 0;
  // Shows the surface's pixels inside the rectangles (frame pixels).
  virtual void present(const CSurface& surface, const std::vector<CRect>& damage) = 0;
  // Pops the menu up below the control's rectangle (frame pixels) and waits
  // for the user: the positions chosen from the menu inwards through its
  // sub-menus, empty when dismissed.
  virtual std::vector<long> popUpMenu(COptionMenu* menu, const CRect& control) = 0;
  // The system's handle of the child window.
  virtual void* getHandle() const = 0;

 protected:
  // Moves the kit's timer clock on to the system's tick count and fires
  // what fell due. One clock for every native window of the module, so two
  // open editors do not each advance it; a long gap (no window open, a
  // host that stopped calling) counts as a short one.
  static void runKitTimers();
  // The native windows of the module opened and closed: the clock starts
  // afresh with the first.
  static void windowOpened();
  static void windowClosed();
};
