// A small X11 host for the editor tests: a top-level window of its own on
// its own connection, a plug-in loaded through the project's VST host, the
// editor opened on the window's id, the host's idle calls, pixels read back
// with XGetImage and input sent through XTest as a user's would arrive.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "CSurface.h"
#include "VstHost.h"

class X11TestHost {
 public:
  X11TestHost();
  ~X11TestHost();
  X11TestHost(const X11TestHost&) = delete;
  X11TestHost& operator=(const X11TestHost&) = delete;

  bool connected() const { return display != nullptr; }
  bool load(const std::string& path, std::string& error);
  VstHost& vst() { return host; }
  Display* getDisplay() const { return display; }

  // Makes a top-level window the editor's size and opens the editor on it.
  bool openEditor(std::string& error);
  void closeEditor();
  bool isEditorOpen() const { return editorOpen; }
  Window getParent() const { return parent; }
  // The editor's child window of the parent, 0 when there is none.
  Window editorWindow() const;
  int width() const { return editorWidth; }
  int height() const { return editorHeight; }
  // Destroys the parent window with the editor still open.
  void destroyParent();

  // The host's idle call, count times, letting the server catch up between.
  void idle(int count = 1);
  // Idles until done answers true; false when it never did.
  bool idleUntil(const std::function<bool()>& done, int most = 400);

  // The editor's pixels as the screen shows them.
  bool capture(CSurface& pixels);

  // Input at editor pixels, through XTest; each call waits until the server
  // has taken it.
  void moveTo(int x, int y);
  void press(int button);
  void release(int button);
  void click(int x, int y, int button = 1);
  void drag(int x, int y, int dx, int dy);
  void wheel(int x, int y, int button);

  // Root coordinates of the editor's top-left corner.
  void editorOrigin(int& x, int& y) const;

 private:
  VstHost host;
  Display* display = nullptr;
  Window parent = 0;
  bool editorOpen = false;
  int editorWidth = 0, editorHeight = 0;
};

// Mapped override-redirect windows at the root: popped-up menus.
std::vector<Window> poppedUpWindows(Display* display);
// Mapped top-level windows that ask the window manager for a name: dialogs.
std::vector<Window> namedTopLevels(Display* display);
// Waits (bounded) for windows of a kind to appear; empty when none did.
std::vector<Window> waitForWindows(Display* display, std::vector<Window> (*find)(Display*));
