// The Linux backend of a frame's window: a child window of the host's X11
// window, on a connection of the editor's own (so nothing here shares the
// host's connection or its thread's state), read only on the editor's
// thread. Events and the kit's timers are handled from the host's idle call
// (through the frame) and, when the host runs a GLib main loop on the
// editor's thread, from a watch on the connection and a timeout added to
// that loop. Closing destroys the window and closes the connection; a parent
// the host destroyed first has taken the window with it, which is noticed
// and not an error.
#pragma once

#include <memory>

#include "NativeEditorWindow.h"

class X11Dialogs;
class X11Image;
class HostMainLoopSource;
struct _XDisplay;
union _XEvent;

class X11EditorWindow : public NativeEditorWindow {
 public:
  static X11EditorWindow* open(CFrame* frame, void* parent, int width, int height);
  ~X11EditorWindow() override;

  void processEvents() override;
  void present(const CSurface& surface, const std::vector<CRect>& damage) override;
  std::vector<long> popUpMenu(COptionMenu* menu, const CRect& control) override;
  void* getHandle() const override;

  // False once the server has destroyed the window (with its parent).
  bool isAlive() const { return alive; }

 private:
  X11EditorWindow(CFrame* frame, int width, int height);
  bool create(unsigned long parentWindow);
  void handle(_XEvent& event);
  // What the event tells of the buttons and modifier keys held, for the
  // controls that ask the OS layer.
  void noteInputState(_XEvent& event);
  // The host's loop woke us (the connection or the timeout).
  static void serviceFromHostLoop(void* self);

  CFrame* frame;
  int width, height;
  _XDisplay* display = nullptr;
  unsigned long window = 0;
  void* gc = nullptr;
  std::unique_ptr<X11Image> image;
  std::unique_ptr<X11Dialogs> dialogs;
  std::unique_ptr<HostMainLoopSource> loopSource;
  bool alive = false;
  bool processing = false;
};
