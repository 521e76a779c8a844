// The Windows backend of a frame's window: a child window of the host's
// HWND, of a window class this module registers on first use and
// unregisters when it is unloaded. WM_PAINT (and WM_PRINTCLIENT, for hosts
// that print the window) copies the frame's surface with SetDIBitsToDevice;
// the dirty rectangles are invalidated as the frame redraws them. Mouse,
// wheel, double-click and key messages become the kit's events with the
// modifier state, and a SetTimer timer runs the kit's timers between the
// host's idle calls. The editor's top-level window owns the boxes and
// dialogs the OS layer shows while the editor is open.
#pragma once

#include <windows.h>

#include <vector>

#include "NativeEditorWindow.h"

class Win32EditorWindow : public NativeEditorWindow {
 public:
  static Win32EditorWindow* open(CFrame* frame, void* parent, int width, int height);
  ~Win32EditorWindow() override;

  void processEvents() override;
  void present(const CSurface& surface, const std::vector<CRect>& damage) override;
  std::vector<long> popUpMenu(COptionMenu* menu, const CRect& control) override;
  void* getHandle() const override { return window; }

 private:
  Win32EditorWindow(CFrame* frame, int width, int height);
  bool create(HWND parent);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  // Copies the surface's pixels inside area into dc.
  void paint(HDC dc, const RECT& area);
  void mouseDown(long button, WPARAM wParam, LPARAM lParam, bool doubleClick);
  void mouseUp(long button, WPARAM wParam, LPARAM lParam);
  // Draws and shows what the event changed, as the host's idle would.
  void afterInput();
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CFrame* frame;
  int width, height;
  HWND window = nullptr;
  // The surface in the DIB's byte order (blue, green, red, unused).
  std::vector<unsigned char> pixels;
  bool inHandler = false;
};
